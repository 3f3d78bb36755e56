/*
 * Chooses the height of the logical area from the window's shape, then centres that area in the
 * drawable with one scale for both axes, so its proportions are kept.
 */
#include "frontend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

// A 1000 x 2000 drawable has aspect 0.5 and gives 1080 x 2160. A 2000 x 1000 one is clamped from 2
// to 0.75 and gives 1080 x 1440. With no area the default size is returned.
Letterbox::Size Letterbox::GameAreaFor(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  const float aspect =
      std::clamp(static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight), TallestAspect, WidestAspect);
  return {LogicalWidth, static_cast<int>(std::lround(static_cast<float>(LogicalWidth) / aspect))};
}

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
  Letterbox box;
  logicalWidth = std::max(logicalWidth, 1);
  logicalHeight = std::max(logicalHeight, 1);
  box.drawableWidth_ = std::max(drawableWidth, 1);
  box.drawableHeight_ = std::max(drawableHeight, 1);
  // The smaller ratio makes both sides fit. For 1080 x 1920 in a 1920 x 1080 drawable it is
  // 0.5625, so the area is 607.5 wide and starts at x = 656.
  box.scale_ = std::min(static_cast<float>(box.drawableWidth_) / static_cast<float>(logicalWidth),
                        static_cast<float>(box.drawableHeight_) / static_cast<float>(logicalHeight));
  const float width = static_cast<float>(logicalWidth) * box.scale_;
  const float height = static_cast<float>(logicalHeight) * box.scale_;
  // Whole-pixel offsets keep the bars' edges crisp.
  box.viewport_ = Rect(std::floor((static_cast<float>(box.drawableWidth_) - width) * 0.5f),
                       std::floor((static_cast<float>(box.drawableHeight_) - height) * 0.5f), width, height);
  return box;
}

}  // namespace corvanta
