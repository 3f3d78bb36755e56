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

TEST(NumberFormat, FixedRoundsHalfAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      {999, 0, "999"},
      {1000, 1, "1000.0"},
      {1.234, 1, "1.2"},
      {999.95, 1, "1000.0"},  // 999.950000000000045...: above the half
      {999.6, 0, "1000"},
      {-5000, 0, "-5000"},
      {0.5, 0, "1"},  // exact ties go away from zero, not to even
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},
      {9.5, 0, "10"},
      {99.95, 1, "100.0"},  // 99.9500000000000028...
      {1.05, 1, "1.1"},     // 1.0500000000000000444...: above the half
      {0.15, 1, "0.1"},     // 0.1499999999999999944...: below
      {0.35, 1, "0.3"},     // 0.3499999999999999777...
      {0.45, 1, "0.5"},     // 0.4500000000000000111...
      {1.005, 2, "1.00"},   // 1.00499999999999989...
      {2.675, 2, "2.67"},
      {-0.4, 0, "0"},  // no "-0"
      {-0.04, 1, "0.0"},
      {-0.0, 1, "0.0"},
      {-0.05, 1, "-0.1"},
      {4.9e-324, 1, "0.0"},
      {0.0, 0, "0"},
      {123.456, 3, "123.456"},
      {0.1, 20, "0.10000000000000000555"},
      {1e22, 0, "10000000000000000000000"},
      {9007199254740993.0, 0, "9007199254740992"},
      {1.0, -3, "1"},
      {std::nan(""), 1, "NaN"},
      {Inf, 0, "Infinity"},
      {-Inf, 1, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;

  // The largest values keep every digit of their exact value.
  const std::string huge = Fixed(1e308, 1);
  EXPECT_EQ(huge.size(), 311u);
  EXPECT_EQ(huge.substr(0, 20), "10000000000000000109");
  EXPECT_EQ(huge.substr(huge.size() - 5), "336.0");
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::max(), 0).size(), 310u);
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
    const double d = std::bit_cast<double>(random());
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(d)) {
      ASSERT_EQ(ParseDouble(RoundTrip(d)), d) << RoundTrip(d);
      const std::string general = General(d);
      ASSERT_TRUE(std::isfinite(ParseDouble(general).value())) << general;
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
  int exponent;        // of d0
};

ExactDigits RoundExactly(double value, int significant) {
  std::string text(1200, '\0');
  auto r = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::scientific, 800);
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  const std::size_t e = text.find('e');
  ExactDigits out{text.substr(0, 1) + text.substr(2, e - 2), std::stoi(text.substr(e + 1))};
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

std::string FixedExactly(double value, int decimals) {
  std::string text(1500, '\0');
  auto r = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::fixed, 1100);
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  const std::size_t point = text.find('.');
  std::string kept = text.substr(0, point + 1 + static_cast<std::size_t>(decimals));
  if (decimals == 0) kept.pop_back();
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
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
  const bool zero = kept.find_first_of("123456789") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + kept;
}

TEST(NumberFormat, RoundingMatchesTheExactExpansion) {
  std::mt19937_64 random(777);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    values.push_back(std::bit_cast<double>(random()));
    // Ties at the 16th significant digit: whole numbers of 16 digits ending in 5.
    values.push_back(static_cast<double>(1'000'000'000'000'000 + random() % 8'000'000'000'000'000 / 10 * 10 + 5));
    // Ties for the fixed forms: a few binary fraction digits.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2'000'001) - 1'000'000) / 1024.0);
    values.push_back(static_cast<double>(random() % 100'000) / 8.0 + 0.0625);
    // Values just beside a decimal midpoint.
    values.push_back(std::nextafter(static_cast<double>(random() % 10000) + 0.5, 0.0));
  }
  for (double v : values) {
    if (!std::isfinite(v) || v == 0) continue;
    const ExactDigits g = RoundExactly(v, 15);
    const std::string reference = (v < 0 ? "-" : "") + g.digits.substr(0, 1) + "." + g.digits.substr(1) + "e" +
                                  std::to_string(g.exponent);
    if (std::isfinite(ParseDouble(reference).value())) {
      ASSERT_EQ(ParseDouble(General(v)), ParseDouble(reference)) << RoundTrip(v) << " written " << General(v);
    }
    const float f = static_cast<float>(v);
    if (std::isfinite(f) && f != 0) {
      const ExactDigits g7 = RoundExactly(f, 7);
      const std::string reference7 = (f < 0 ? "-" : "") + g7.digits.substr(0, 1) + "." + g7.digits.substr(1) + "e" +
                                     std::to_string(g7.exponent);
      ASSERT_EQ(ParseFloat(General(f)), ParseFloat(reference7)) << RoundTrip(f) << " written " << General(f);
    }
    if (std::fabs(v) < 1e30) {
      for (int decimals : {0, 1, 2, 3, 4, 10}) {
        ASSERT_EQ(Fixed(v, decimals), FixedExactly(v, decimals)) << RoundTrip(v) << " F" << decimals;
      }
    }
  }
}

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
  EXPECT_EQ(Integer(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Integer(-5), "-5");
}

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
      {"1e400", Inf},
      {"-1e400", -Inf},
      {"1e-400", 0.0},
      {"0.000000000000000000000000000000000000000000000000000000000001e-300", 0.0},
      {"1000000000000000000000000000000000000000000000000e300", Inf},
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
  EXPECT_TRUE(std::isnan(ParseDouble("NaN").value()));
  EXPECT_TRUE(std::signbit(ParseDouble("-0").value()));
  EXPECT_EQ(ParseFloat("3.4028236e38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat(" -1.5E-07"), -1.5e-7f);
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  // Read straight into a float, not through a double (which would round twice).
  EXPECT_EQ(ParseFloat("1.00000005960464477539062500001"), 1.00000011920928955078125f);
}

}  // namespace
}  // namespace corvanta::fmt
