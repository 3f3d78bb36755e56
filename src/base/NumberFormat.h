#pragma once
// Culture-independent number formatting and parsing ("." as decimal point, no group separators),
// exact to the forms the game stores and shows. Built on std::to_chars / std::from_chars.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::fmt {

// "F<decimals>": fixed point, rounding half away from zero on the exact decimal value of the double.
// Negative zero after rounding is written without a sign ("-0.4" with F0 gives "0"). NaN gives "NaN",
// infinities "Infinity" and "-Infinity".
std::string Fixed(double value, int decimals);

// Custom patterns: "0" (integer, half away from zero), "0.##" (up to two decimals, at least one
// integer digit), ".#" (up to one decimal, no integer digit when it is zero: 0.5 -> ".5", 0 -> "").
// Other patterns built from '0', '#', '.' follow the same rules.
std::string Custom(double value, std::string_view pattern);

// General form with 15 (double) significant digits: the shorter of fixed and exponent notation,
// exponent as "E+XX" / "E-XX" with at least two digits ("1E+20", "1E-05", "1.5E+300").
std::string General(double value);
// General form with 7 significant digits, for single-precision values.
std::string General(float value);
// Shortest text that reads back to the same double, in the general form's notation rules.
std::string RoundTrip(double value);
std::string RoundTrip(float value);

std::string Integer(std::int64_t value);

// Integer parsing: surrounding white space and a leading '+' or '-' allowed; nothing else; range-checked.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// Culture-independent floating point: surrounding white space, sign, digits with '.', exponent,
// "Infinity"/"-Infinity"/"NaN". Out of range gives infinity (as the platform parser does for double).
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace corvanta::fmt
