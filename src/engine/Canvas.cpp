/*
 * Works out the canvas scale from the screen on each call and tells the engine when a setting that
 * affects it changes.
 */
#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

void Canvas::LayoutChanged() {
  // The setters also work before the canvas is attached, when there is no engine to tell.
  if (IsAttached()) GetEngine().LayoutChanged();
}

float Canvas::ScaleFactor() const {
  if (fixedScale_ > 0) return fixedScale_;
  const Engine& engine = GetEngine();
  const float w = static_cast<float>(engine.ScreenWidth());
  const float h = static_cast<float>(engine.ScreenHeight());
  // Falling back to 1 keeps CanvasSize from dividing by zero.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || w <= 0 || h <= 0) return 1;
  // A 1080 x 2400 screen gives min(1, 1.25) = 1, so the canvas becomes 1080 x 2400 units.
  return std::min(w / referenceResolution_.x, h / referenceResolution_.y);
}

Vector2 Canvas::CanvasSize() const {
  const float s = ScaleFactor();
  return {static_cast<float>(GetEngine().ScreenWidth()) / s, static_cast<float>(GetEngine().ScreenHeight()) / s};
}

void Canvas::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("sortingOrder", sortingOrder_);
  sink.Set("scaleFactor", ScaleFactor());
  sink.Set("referenceResolution", {referenceResolution_.x, referenceResolution_.y});
}

}  // namespace corvanta
