/*
 * Adds the sprite, fill amount and numeric type (Filled is 2) to what Graphic reports.
 */
#include "engine/Image.h"

#include "engine/PropertySink.h"

namespace corvanta {

void Image::DescribeProperties(PropertySink& sink) const {
  Graphic::DescribeProperties(sink);
  sink.Set("sprite", sprite_);
  sink.Set("fillAmount", fillAmount_);
  sink.Set("type", static_cast<int>(type_));
}

}  // namespace corvanta
