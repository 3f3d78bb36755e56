/*
 * Turns numbers, flags and dates into stored text and back through the fmt helpers and DateTime.
 * Text that does not parse comes back as nullopt, leaving the fallback to the caller; FromBool has
 * no counterpart among the readers.
 */
#include "persistence/StoredValueFormat.h"

#include "base/NumberFormat.h"

namespace corvanta::stored {

std::string FromInt(std::int32_t value) { return fmt::Integer(value); }
std::string FromBool(bool value) { return value ? "1" : "0"; }
std::string FromFloat(float value) { return fmt::General(value); }
std::string FromDouble(double value) { return fmt::General(value); }
std::string FromDateTime(DateTime value) { return value.ToString(); }

std::optional<std::int32_t> ToInt(std::string_view text) { return fmt::ParseInt32(text); }
std::optional<float> ToFloat(std::string_view text) { return fmt::ParseFloat(text); }
std::optional<double> ToDouble(std::string_view text) { return fmt::ParseDouble(text); }
std::optional<DateTime> ToDateTime(std::string_view text) { return DateTime::TryParse(text); }

}  // namespace corvanta::stored
