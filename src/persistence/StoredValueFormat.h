#pragma once
// The text forms in which the player record and the DataWorker sub-records keep numbers, flags and
// dates. Culture-independent, so a record written on one device reads on any other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace corvanta::stored {

std::string FromInt(std::int32_t value);
std::string FromBool(bool value);  // "1" or "0"
// General number form, 7 significant digits.
std::string FromFloat(float value);
// General number form, 15 significant digits: more precise doubles are rounded when stored.
std::string FromDouble(double value);
// "MM/dd/yyyy HH:mm:ss"
std::string FromDateTime(DateTime value);

// Surrounding white space and a leading sign allowed; nullopt when the text does not parse.
std::optional<std::int32_t> ToInt(std::string_view text);
std::optional<float> ToFloat(std::string_view text);
std::optional<double> ToDouble(std::string_view text);
std::optional<DateTime> ToDateTime(std::string_view text);

}  // namespace corvanta::stored
