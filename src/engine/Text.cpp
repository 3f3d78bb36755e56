/*
 * Adds the string, font size and numeric alignment to the properties that Graphic already reports.
 */
#include "engine/Text.h"

#include "engine/PropertySink.h"

namespace corvanta {

void Text::DescribeProperties(PropertySink& sink) const {
  Graphic::DescribeProperties(sink);
  sink.Set("text", text_);
  sink.Set("fontSize", fontSize_);
  sink.Set("alignment", static_cast<int>(alignment_));
}

}  // namespace corvanta
