#pragma once
// Fits the game's portrait logical screen (1080 x 1920) into a drawable of any size, centred, at the
// largest scale that shows all of it; the rest is bars. Everything is drawn in drawable pixels, so
// shapes and text stay sharp on high-DPI screens instead of being stretched from a small target.

#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace corvanta {

class Letterbox {
 public:
  static constexpr int LogicalWidth = 1080;
  static constexpr int LogicalHeight = 1920;

  // The game's area is 1080 logical pixels wide and as tall as the window's shape asks, between a
  // very tall phone's and a tablet's proportions (width / height); past them, bars fill the rest.
  static constexpr float TallestAspect = 0.4f;
  static constexpr float WidestAspect = 0.75f;
  struct Size {
    int width = LogicalWidth;
    int height = LogicalHeight;
  };
  static Size GameAreaFor(int drawableWidth, int drawableHeight);

  Letterbox() = default;
  // A drawable with no area (minimised) keeps a usable scale so nothing divides by zero.
  static Letterbox Fit(int drawableWidth, int drawableHeight, int logicalWidth = LogicalWidth,
                       int logicalHeight = LogicalHeight);

  // Drawable pixels per logical pixel.
  float Scale() const { return scale_; }
  // The game's area in drawable pixels.
  Rect Viewport() const { return viewport_; }
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }

  Vector2 ToDrawable(Vector2 logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + logical.y * scale_};
  }
  Rect ToDrawable(const Rect& logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + logical.y * scale_, logical.width * scale_,
            logical.height * scale_};
  }
  Vector2 ToLogical(Vector2 drawable) const {
    return {(drawable.x - viewport_.x) / scale_, (drawable.y - viewport_.y) / scale_};
  }
  // Whether a drawable point lies on the game's area (not on a bar).
  bool Contains(Vector2 drawable) const { return viewport_.Contains(drawable); }

 private:
  float scale_ = 1;
  Rect viewport_{0, 0, LogicalWidth, LogicalHeight};
  int drawableWidth_ = LogicalWidth;
  int drawableHeight_ = LogicalHeight;
};

}  // namespace corvanta
