#pragma once
// The game's duration format: days, hours, minutes and seconds, with a budget on the parts.

#include <cstdint>
#include <string>

#include "base/TimeSpan.h"

namespace corvanta {

// Days and hours are always written when present; minutes and seconds only while the budget
// `maxSigns` lasts. Zero parts are skipped, so a zero or negative span gives "". The pieces are
// "{d}d ", " {h}h", " {m}m", " {s}s", joined as they are (two blanks between days and hours).
std::string SpanToString(TimeSpan span, std::uint8_t maxSigns);

}  // namespace corvanta
