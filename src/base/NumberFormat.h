#pragma once
// Culture-independent number formatting and parsing ("." as decimal point, no group separators),
// exact to the forms the game stores and shows. Built on std::to_chars / std::from_chars.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::fmt {

// "F<decimals>": fixed point. The value is rounded to 15 significant digits (a float to 7) and then to
// `decimals`, both half away from zero, so 2.05 with F1 gives "2.1" although the double lies a hair
// below the half. Every integer digit is written, zeros past the significant ones (1e308 F1 is "1"
// followed by 308 zeros and ".0"). Negative zero after rounding is written without a sign ("-0.4"
// with F0 gives "0"). NaN gives "NaN", infinities "Infinity" and "-Infinity". `decimals` is taken
// within 0..1100.
std::string Fixed(double value, int decimals);
std::string Fixed(float value, int decimals);
// Fixed(value, decimals) appended to `out`; with up to 3 decimals and |value| below 1e15 it needs no
// scratch string (the count texts are written this way every few frames).
void AppendFixed(std::string& out, double value, int decimals);

// Custom patterns: "0" (integer, half away from zero), "0.##" (up to two decimals, at least one
// integer digit), ".#" (up to one decimal, no integer digit when it is zero: 0.5 -> ".5", 0 -> "").
// Other patterns built from '0', '#', '.' follow the same rules; text before the first and after the
// last placeholder is copied as it is. As with Fixed, the value is first rounded to 15 significant
// digits (a float to 7) and then to the pattern's decimals, both half away from zero (so 0.15 with
// ".#" gives ".2"). A result that rounds to zero has no sign. An empty pattern gives General.
std::string Custom(double value, std::string_view pattern);
std::string Custom(float value, std::string_view pattern);

// General form with 15 (double) significant digits, rounded half away from zero, trailing zeros dropped.
// Exponent notation when the decimal exponent is at least 15 or below -4, written "E+XX" / "E-XX"
// with at least two digits ("1E+20", "1E-05", "1.5E+300", 123456789012345680 -> "1.23456789012346E+17");
// fixed notation otherwise ("0.0001", "100000000000000"). Negative zero gives "0". The values next to
// the largest double, whose rounded text would read back as infinity, are cut off instead
// (1.7976931348623157E+308 gives "1.79769313486231E+308"), so the text always reads back finite.
std::string General(double value);
// General form with 7 significant digits (exponent from 7), for single-precision values.
std::string General(float value);
// Shortest text that reads back to the same value, in the general form's notation rules, where the
// exponent threshold is the larger of 15 (7 for float) and the number of digits: 1e15 -> "1E+15",
// 1234567890123456.7 -> "1234567890123456.8". Negative zero gives "-0".
std::string RoundTrip(double value);
std::string RoundTrip(float value);

std::string Integer(std::int64_t value);

// Integer parsing: surrounding white space and a leading '+' or '-' allowed; nothing else; range-checked.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// Culture-independent floating point: surrounding white space, sign, digits with '.', exponent,
// "Infinity"/"-Infinity"/"NaN" (any letter case). A number beyond the type's range does not parse
// (nullopt, as any other bad text); one too small to tell from zero gives zero. No group separators,
// no hexadecimal.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace corvanta::fmt
