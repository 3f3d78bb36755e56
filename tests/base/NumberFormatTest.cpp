/*
 * Checks the conversion between numbers and text in both directions. Tables of literal cases pin
 * the rounding, the notation and the parse failures, and two randomised sweeps then widen the
 * range of values. One sweep formats and parses back; the other compares the results with a slow
 * reference built from exact decimal digits, in which RoundExactly supplies the digits and
 * FixedExactly lays them out. The generators have constant seeds, so a failing value comes up
 * again on the next run.
 */
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace corvanta::fmt {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Two roundings happen in sequence, and the first can create the tie that the second resolves.
// 0.24999999999999997 becomes 0.250000000000000 at 15 digits and then 0.3 at one decimal, while
// 0.2499999999999994 becomes 0.249999999999999 and then 0.2.
TEST(NumberFormat, FixedRoundsToFifteenDigitsThenToItsDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      // Below the half in binary, but the half at 15 significant digits.
      {2.05, 1, "2.1"},    // 2.04999999999999982...
      {1.15, 1, "1.2"},    // 1.14999999999999991...
      {0.15, 1, "0.2"},    // 0.14999999999999999...
      {0.35, 1, "0.4"},
      {1.005, 2, "1.01"},  // 1.00499999999999989...
      {2.675, 2, "2.68"},
      {0.045, 2, "0.05"},
      // Above the half in binary anyway.
      {999.95, 1, "1000.0"},
      {99.95, 1, "100.0"},
      {1.05, 1, "1.1"},
      {0.45, 1, "0.5"},
      // Exact ties go away from zero, not to even.
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {9.5, 0, "10"},
      {0.125, 2, "0.13"},
      {0.0005, 3, "0.001"},
      // Beside a tie: within half a unit of the 15th digit the tie decides, further away the value.
      {0.24999999999999997, 1, "0.3"},
      {0.2499999999999994, 1, "0.2"},
      {0.25000000000000006, 1, "0.3"},
      {0.049999999999999996, 1, "0.1"},
      {0.0499999999999994, 1, "0.0"},
      {0.0004999999999999999, 3, "0.001"},
      {2.4999999999999996, 0, "3"},
      {2.499999999999994, 0, "2"},
      {999.4999999999999, 0, "1000"},
      {999.4999999999994, 0, "999"},
      {12345.649999999998, 1, "12345.7"},
      {12345.649999999, 1, "12345.6"},
      {123456789.49999999, 0, "123456790"},  // 123456789.499999985...
      {123456789.49999, 0, "123456789"},
      {99999999999999.48, 0, "100000000000000"},
      {99999999999999.95, 1, "100000000000000.0"},
      {123456789012345.67, 1, "123456789012346.0"},  // 15 whole digits leave no decimal
      // At and above 1e15 the digits past the 15th are zeros.
      {999999999999999.9, 1, "1000000000000000.0"},
      {1e15, 0, "1000000000000000"},
      {1e15, 1, "1000000000000000.0"},
      {1234567890123456.0, 0, "1234567890123460"},
      {9007199254740993.0, 0, "9007199254740990"},
      {1.5e15, 1, "1500000000000000.0"},
      {2.5e20, 1, "250000000000000000000.0"},
      {1e22, 0, "10000000000000000000000"},
      // Negatives round their magnitude; a zero result has no sign.
      {-2.05, 1, "-2.1"},
      {-0.15, 1, "-0.2"},
      {-2.5, 0, "-3"},
      {-999.95, 1, "-1000.0"},
      {-1234567890123456.0, 0, "-1234567890123460"},
      {-5000, 0, "-5000"},
      {-0.05, 1, "-0.1"},
      {-0.04, 1, "0.0"},
      {-0.4, 0, "0"},
      {-0.0, 1, "0.0"},
      // Plain values and the edges of the arguments.
      {999, 0, "999"},
      {999.6, 0, "1000"},
      {1000, 1, "1000.0"},
      {1.234, 1, "1.2"},
      {123.456, 3, "123.456"},
      {4.9e-324, 1, "0.0"},
      {0.0, 0, "0"},
      {0.1, 20, "0.10000000000000000000"},
      {1.0, -3, "1"},
      {std::nan(""), 1, "NaN"},
      {Inf, 0, "Infinity"},
      {-Inf, 1, "-Infinity"},
  };
  // A failure message prints the value through RoundTrip, because default stream output has six
  // digits and would show neighbouring cases as the same number.
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << RoundTrip(c.value) << " F" << c.decimals;

  const std::string huge = Fixed(1e308, 1);
  EXPECT_EQ(huge, "1" + std::string(308, '0') + ".0");
  // The largest double rounds up to 1.79769313486232 at 15 digits, and 294 zeros fill the
  // remaining places of its 309 digits. Fixed may round up here although the result lies beyond
  // the double range; General cuts the same value off at ...231.
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::max(), 0), "-179769313486232" + std::string(294, '0'));
  std::string appended = "x";
  AppendFixed(appended, 2.05, 1);
  EXPECT_EQ(appended, "x2.1");
}

// The argument type selects the precision. 2.05f holds 2.0499999523..., which is 2.050000 at seven
// digits and so gives 2.1. Passed as a double it is 2.04999995231628 at 15 digits and gives 2.0.
TEST(NumberFormat, FloatsRoundToSevenDigitsFirst) {
  struct Case {
    float value;
    int decimals;
    const char* text;
    const char* asDouble;  // the same value passed as a double
  };
  const std::vector<Case> cases = {
      {2.05f, 1, "2.1", "2.0"},  // 2.04999995231628...
      {-2.05f, 1, "-2.1", "-2.0"},
      {0.35f, 1, "0.4", "0.3"},  // 0.349999994039535...
      {0.15f, 1, "0.2", "0.2"},  // 0.150000005960464...
      {1.45f, 1, "1.5", "1.5"},
      {0.2499999f, 1, "0.2", "0.2"},
      {16777217.0f, 0, "16777220", "16777216"},
      {1e10f, 0, "10000000000", "10000000000"},
      {3.4028235e38f, 0, "340282300000000000000000000000000000000", "340282346638529000000000000000000000000"},
      {85.0f, 0, "85", "85"},
      {0.0f, 1, "0.0", "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << RoundTrip(c.value) << " F" << c.decimals;
    EXPECT_EQ(Fixed(static_cast<double>(c.value), c.decimals), c.asDouble) << RoundTrip(c.value) << " F" << c.decimals;
  }
  EXPECT_EQ(Fixed(std::numeric_limits<float>::infinity(), 1), "Infinity");
  EXPECT_EQ(Custom(2.05f, ".#"), "2.1");
  // One decimal of 2.04999995... is 2.0, and '#' drops the zero together with the point, which
  // leaves "2".
  EXPECT_EQ(Custom(static_cast<double>(2.05f), ".#"), "2");
  EXPECT_EQ(Custom(0.35f, "0.#"), "0.4");
  EXPECT_EQ(Custom(0.1f, ""), "0.1");
}

TEST(NumberFormat, CustomPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1.5, ".#", "1.5"},
      {0.5, ".#", ".5"},
      {0, ".#", ""},
      {2, ".#", "2"},
      {1.25, ".#", "1.3"},
      {0.15, ".#", ".2"},  // 15 significant digits first: 0.150000000000000
      {-0.4, ".#", "-.4"},
      {-0.04, ".#", ""},
      {0.04, ".#", ""},
      {0.96, ".#", "1"},
      {1.005, "0.##", "1.01"},
      {0.5, "0.##", "0.5"},
      {0.125, "0.##", "0.13"},
      {12.3456, "0.##", "12.35"},
      {3, "0.##", "3"},
      {0, "0.##", "0"},
      {-0.001, "0.##", "0"},
      {0.999, "0.##", "1"},
      {-1.5, "0.##", "-1.5"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.49, "0", "0"},
      {1234567, "0", "1234567"},
      {1.5, "0.00", "1.50"},
      {7, "00.0#", "07.0"},
      {7.125, "#.##", "7.13"},
      {0.5, "#", "1"},
      {0.4, "#", ""},
      {2.5, "x0.#y", "x2.5y"},
      {123456789012345680.0, "0", "123456789012346000"},
      {std::nan(""), "0.##", "NaN"},
      {-Inf, ".#", "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Custom(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  EXPECT_EQ(Custom(1e300, "0").size(), 301u);
}

// The exponent of the rounded value picks the notation. Scientific form starts at 1E+15 for
// doubles, at 1E+07 for floats, and at 1E-05 on the small side. 999999999999999.9 is below 1e15
// but rounds to it, so it is written 1E+15. Exponents have at least two digits.
TEST(NumberFormat, GeneralUsesFifteenOrSevenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> doubles = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-60, "-60"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345680.0, "1.23456789012346E+17"},
      {1e20, "1E+20"},
      {1e15, "1E+15"},
      {1e14, "100000000000000"},
      {123456789012345.6, "123456789012346"},
      {999999999999999.9, "1E+15"},
      {1e-5, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1.5e300, "1.5E+300"},
      {-2.5e-300, "-2.5E-300"},
      {5e-324, "4.94065645841247E-324"},
      // Rounding up would read back as infinity: cut off instead.
      {1.7976931348623157e308, "1.79769313486231E+308"},
      {-std::nextafter(1.7976931348623157e308, 0.0), "-1.79769313486231E+308"},
      {1.79769313486231e308, "1.79769313486231E+308"},
      {1.7976931348623e308, "1.7976931348623E+308"},
      {1000000000000005.0, "1.00000000000001E+15"},  // an exact tie at the 16th digit goes up
      {0.30000000000000004, "0.3"},
      {std::nan(""), "NaN"},
      {Inf, "Infinity"},
      {-Inf, "-Infinity"},
  };
  for (const auto& c : doubles) EXPECT_EQ(General(c.value), c.text) << c.value;

  struct FloatCase {
    float value;
    const char* text;
  };
  const std::vector<FloatCase> floats = {
      {0.1f, "0.1"},         {3.14159265f, "3.141593"}, {1234567.0f, "1234567"}, {16777216.0f, "1.677722E+07"},
      {1e7f, "1E+07"},       {1e-5f, "1E-05"},          {-0.5f, "-0.5"},         {1.0f / 3, "0.3333333"},
      {2.5e-7f, "2.5E-07"},  {3.4028235e38f, "3.402823E+38"},
  };
  // c.value is a float, so this call takes the seven-digit overload; widening it to double would
  // yield 15 digits, for instance 0.100000001490116 for 0.1f.
  for (const auto& c : floats) EXPECT_EQ(General(c.value), c.text) << c.value;
}

TEST(NumberFormat, RoundTripIsTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {1234567890123456.7, "1234567890123456.8"},  // 17 digits: fixed notation still fits
      {1e15, "1E+15"},
      {1e14, "100000000000000"},
      {-60, "-60"},
      {5e-324, "5E-324"},
      {1e-5, "1E-05"},
      {-0.0, "-0"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.value), c.text) << c.value;
  EXPECT_EQ(RoundTrip(3.14159265f), "3.1415927");
  EXPECT_EQ(RoundTrip(16777216.0f), "16777216");
  EXPECT_EQ(RoundTrip(1e7f), "1E+07");
  EXPECT_EQ(RoundTrip(0.1f), "0.1");

  // Random bit patterns: every finite double and float reads back exactly, and the 15-digit general
  // form reads back as itself.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    // Raw bits reach subnormals and both ends of the exponent range, which evenly spread numbers
    // would hardly touch. They also yield NaN and infinities, hence the isfinite checks below.
    const double d = std::bit_cast<double>(random());
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(d)) {
      // A failed parse fails this check as well, since an empty optional never equals a number.
      ASSERT_EQ(ParseDouble(RoundTrip(d)), d) << RoundTrip(d);
      const std::string general = General(d);
      ASSERT_TRUE(std::isfinite(ParseDouble(general).value())) << general;
      // The 15-digit text need not give back d itself, so the comparison is between texts:
      // formatting the parsed value again must change nothing.
      ASSERT_EQ(General(ParseDouble(general).value()), general);
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(ParseFloat(RoundTrip(f)), f) << RoundTrip(f);
      ASSERT_EQ(General(ParseFloat(General(f)).value()), General(f));
    }
  }
}

// The exact decimal expansion of |value| (every double has one of at most 767 significant digits),
// rounded half away from zero by hand: the oracle for the fast paths.
struct ExactDigits {
  std::string digits;  // d0 d1 ... without the point
  // Power of ten of the first digit: 0.045 has digits starting with 45 and exponent -2.
  int exponent;        // of d0
};

// Drops the sign and expects a finite value and a significant count of at most 800. When every
// kept digit is 9 the result is one digit longer than asked: 9.96875 at two digits keeps "99",
// sees a 6 next, and becomes "100" with exponent 1.
ExactDigits RoundExactly(double value, int significant) {
  std::string text(1200, '\0');
  // 800 digits after the point exceed the longest expansion, so nothing is rounded here and the
  // rest is padded with zeros. Point and exponent included, the text stays well within the 1200
  // characters.
  auto r = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::scientific, 800);
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  const std::size_t e = text.find('e');
  // Joins the digits on both sides of the point; stoi accepts the sign that to_chars writes in the
  // exponent.
  ExactDigits out{text.substr(0, 1) + text.substr(2, e - 2), std::stoi(text.substr(e + 1))};
  // The digits are exact, so the first dropped one settles the rounding: 5 or more is at least
  // half, and a tie goes up like anything above it.
  const bool up = out.digits[static_cast<std::size_t>(significant)] >= '5';
  out.digits.resize(static_cast<std::size_t>(significant));
  if (up) {
    int i = significant - 1;
    for (; i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9'; --i) out.digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      out.digits.insert(out.digits.begin(), '1');
      ++out.exponent;
    } else {
      ++out.digits[static_cast<std::size_t>(i)];
    }
  }
  return out;
}

// The fixed-point rule written out on the exact expansion: `significant` digits, then `decimals`,
// both half away from zero.
std::string FixedExactly(double value, int decimals, int significant) {
  std::string whole = "0";
  // Holds one digit more than is printed; that last digit decides the second rounding.
  std::string fraction(static_cast<std::size_t>(decimals) + 1, '0');
  if (value != 0) {
    const ExactDigits g = RoundExactly(value, significant);
    const int n = static_cast<int>(g.digits.size());
    // Positions outside the stored digits read as zero. Negative ones are the zeros between the
    // point and the first digit of a small value, and those past the end are the places after the
    // last significant digit.
    auto digit = [&](int i) { return i >= 0 && i < n ? g.digits[static_cast<std::size_t>(i)] : '0'; };
    if (g.exponent >= 0) {
      whole.clear();
      for (int i = 0; i <= g.exponent; ++i) whole.push_back(digit(i));
    }
    // For 0.045 and two decimals the exponent is -2, so the indexes are -1, 0 and 1 and the digits
    // 0, 4 and 5. kept starts as "0.04" and ends as "0.05".
    for (int i = 0; i <= decimals; ++i) fraction[static_cast<std::size_t>(i)] = digit(g.exponent + 1 + i);
  }
  std::string kept = whole + "." + fraction.substr(0, static_cast<std::size_t>(decimals));
  if (decimals == 0) kept.pop_back();
  if (fraction[static_cast<std::size_t>(decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    // Carries leftwards across the point: each 9 turns to 0 until another digit can take the one.
    // If none can, i ends below zero and a leading 1 is added, as when "999.9" becomes "1000.0".
    for (; i >= 0; --i) {
      char& c = kept[static_cast<std::size_t>(i)];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  // Tested after rounding, so -0.04 with one decimal loses its minus sign.
  const bool zero = kept.find_first_of("123456789") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + kept;
}

TEST(NumberFormat, RoundingMatchesTheExactExpansion) {
  std::mt19937_64 random(777);
  std::vector<double> values;
  // Ties and near-ties of the kept decimal at every magnitude the count texts reach.
  for (double scale = 1e-3; scale < 1e20; scale *= 10) {
    for (double n : {0.05, 0.15, 0.25, 0.45, 0.55, 0.95, 1.05, 2.05, 9.95, 99.95, 999.95, 999.45, 0.5, 12.5}) {
      const double v = n * scale;
      double below = v, above = v;
      // Takes eight adjacent doubles on each side of the tie, which covers the closest values that
      // could round the other way.
      for (int step = 0; step < 8; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, 1e308);
        values.insert(values.end(), {below, above, -below});
      }
      values.push_back(v);
      // For leading digits such as 9.95, half a unit of the 15th digit is about 5e-16 of the
      // value, which lies between the offsets used here and on the next line.
      values.push_back(v * (1 - 4e-16));
      values.push_back(v * (1 - 6e-16));
    }
  }
  for (int i = 0; i < 3000; ++i) {
    values.push_back(std::bit_cast<double>(random()));
    // Ties at the 16th significant digit: whole numbers of 16 digits ending in 5.
    values.push_back(static_cast<double>(1'000'000'000'000'000 + random() % 8'000'000'000'000'000 / 10 * 10 + 5));
    // Ties for the fixed forms: a few binary fraction digits.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2'000'001) - 1'000'000) / 1024.0);
    // Yields odd multiples of 1/16, exact in binary, whose fourth decimal is the last and is 5:
    // exact ties at three decimals.
    values.push_back(static_cast<double>(random() % 100'000) / 8.0 + 0.0625);
    // Values just beside a decimal midpoint.
    values.push_back(std::nextafter(static_cast<double>(random() % 10000) + 0.5, 0.0));
    // A spread of magnitudes, and amounts in halves and quarters.
    const double unit = static_cast<double>(random() >> 11) / 9007199254740992.0;
    // unit lies in [0, 1), so magnitudes run from 1e-5 up to 1e19, and every seventh value is
    // negative.
    values.push_back(std::pow(10.0, unit * 24 - 5) * (i % 7 == 0 ? -1 : 1));
    // Multiples of 0.05 up to 100000; the odd ones are ties at one decimal.
    values.push_back(std::round(unit * 2e6) / 20);
  }
  for (double v : values) {
    // The reference needs a finite value, because RoundExactly searches the text for an exponent
    // that NaN and infinity do not have.
    if (!std::isfinite(v)) continue;
    for (int decimals : {0, 1, 2, 3, 4, 10}) {
      ASSERT_EQ(Fixed(v, decimals), FixedExactly(v, decimals, 15)) << RoundTrip(v) << " F" << decimals;
    }
    const float f = static_cast<float>(v);
    if (std::isfinite(f)) {
      for (int decimals : {0, 1, 3}) {
        // FixedExactly takes a double, but widening a float is exact, so the reference expands the
        // float's own value and differs only in using seven digits.
        ASSERT_EQ(Fixed(f, decimals), FixedExactly(f, decimals, 7)) << RoundTrip(f) << " F" << decimals;
      }
    }
    if (v == 0) continue;
    const ExactDigits g = RoundExactly(v, 15);
    const std::string reference = (v < 0 ? "-" : "") + g.digits.substr(0, 1) + "." + g.digits.substr(1) + "e" +
                                  std::to_string(g.exponent);
    // Near the largest double the rounded-up reference can exceed the range and fail to parse.
    // General cuts off there instead, so there is nothing to compare.
    if (auto back = ParseDouble(reference)) {
      // Compares parsed values rather than texts, so General's notation and dropped trailing zeros
      // do not matter.
      ASSERT_EQ(ParseDouble(General(v)), back) << RoundTrip(v) << " written " << General(v);
    }
    // A small nonzero v can become zero as a float, so f needs its own zero check.
    if (std::isfinite(f) && f != 0) {
      const ExactDigits g7 = RoundExactly(f, 7);
      const std::string reference7 = (f < 0 ? "-" : "") + g7.digits.substr(0, 1) + "." + g7.digits.substr(1) + "e" +
                                     std::to_string(g7.exponent);
      // No range check is needed at seven digits: the largest float, 3.40282346...e38, rounds down
      // to 3.402823e38 and still parses.
      ASSERT_EQ(ParseFloat(General(f)), ParseFloat(reference7)) << RoundTrip(f) << " written " << General(f);
    }
  }
}

// White space may surround the number but not split it from its sign. A value one past either
// limit gives an empty result and is neither wrapped nor clamped.
TEST(NumberFormat, IntegerParsingAllowsSpacesAndOneSign) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"42", 42},
      {" +7\t", 7},
      {"\n-13\r\n", -13},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"- 5", std::nullopt},
      {"7 8", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x1F", std::nullopt},
      {"12abc", std::nullopt},
      {"1,000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(ParseInt64(" -9223372036854775808 "), INT64_MIN);
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  // The lowest value has no positive counterpart in 64 bits, so a formatter that simply negated
  // its argument would overflow here.
  EXPECT_EQ(Integer(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Integer(-5), "-5");
}

// Overflow and underflow are treated differently: a number too large gives an empty result, one
// too small gives zero. Infinity comes only from the word itself, in either case of its first
// letter, and the short form "inf" is refused.
TEST(NumberFormat, FloatingParsingIsCultureIndependent) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"1.5", 1.5},
      {" -2.25 ", -2.25},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1E+20", 1e20},
      {"1e-05", 1e-5},
      {"1.23456789012346E+17", 1.23456789012346e17},
      {"1e400", std::nullopt},  // beyond the range: a failed parse, not an infinity
      {"-1e400", std::nullopt},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", std::nullopt},  // past the midpoint to the next power of two
      {"1e-400", 0.0},
      {"0.000000000000000000000000000000000000000000000000000000000001e-300", 0.0},
      {"1000000000000000000000000000000000000000000000000e300", std::nullopt},
      {"4.9e-324", 4.9e-324},
      {"Infinity", Inf},
      {"-Infinity", -Inf},
      {"infinity", Inf},
      {"1,5", std::nullopt},
      {"1 5", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1.5f", std::nullopt},
      {"nan(1)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
  // NaN equals nothing, itself included, so it cannot be a table row. Negative zero equals zero,
  // so its sign has to be read separately.
  EXPECT_TRUE(std::isnan(ParseDouble("NaN").value()));
  EXPECT_TRUE(std::signbit(ParseDouble("-0").value()));
  EXPECT_EQ(ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
  // The midpoint between the largest float and the next power of two is about 3.40282357e38. The
  // text above lies below it and rounds to the maximum; this one lies beyond it and fails.
  EXPECT_EQ(ParseFloat("3.4028236e38"), std::nullopt);
  EXPECT_EQ(ParseFloat("-1e39"), std::nullopt);
  EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat(" -1.5E-07"), -1.5e-7f);
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  // Read straight into a float, not through a double (which would round twice).
  EXPECT_EQ(ParseFloat("1.00000005960464477539062500001"), 1.00000011920928955078125f);
}

}  // namespace
}  // namespace corvanta::fmt
