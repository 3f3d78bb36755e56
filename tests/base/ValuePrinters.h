#pragma once
// Readable GoogleTest failure messages for the base value types (found by argument lookup).

#include <ostream>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace corvanta {

inline void PrintTo(const DateTime& value, std::ostream* out) { *out << value.ToIsoString(); }
inline void PrintTo(const TimeSpan& value, std::ostream* out) { *out << value.ToString(); }

}  // namespace corvanta
