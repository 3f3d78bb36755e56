/*
 * Reports the component's own properties first, then the colour, the hit flag and the screen
 * rectangle, which RectTransform works out on each call.
 */
#include "engine/Graphic.h"

#include "engine/PropertySink.h"
#include "engine/RectTransform.h"

namespace corvanta {

Rect Graphic::ScreenRect() const { return RectTransform::ScreenRectOf(Object()); }

void Graphic::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("color", {color_.r, color_.g, color_.b, color_.a});
  sink.Set("raycastTarget", raycastTarget_);
  const Rect r = ScreenRect();
  sink.Set("screenRect", {r.x, r.y, r.width, r.height});
}

}  // namespace corvanta
