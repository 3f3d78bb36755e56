#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "core/MyMath.h"
#include "core/SpanFormat.h"
#include "engine/Runtime.h"
#include "core/Settings.h"
#include "remote/SettingsSO.h"

namespace corvanta {
namespace {

class GameFormatsTest : public ::testing::Test {
 protected:
  GameFormatsTest() : scope_(runtime_) { Settings::CopyPostfixesOnce(SettingsSO()); }

  Runtime runtime_;
  RuntimeScope scope_;
};

TEST_F(GameFormatsTest, ToMyStringPicksTheSuffixThenRounds) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases{
      {0, "0"},
      {999, "999"},
      {999.4, "999"},
      {999.6, "1000"},     // rounding happens after the suffix is chosen
      {1000, "1K"},        // "1.0" loses its ".0"
      {1234, "1.2K"},
      {1250, "1.3K"},      // half away from zero
      {10500, "10.5K"},
      {999950, "1000K"},   // 999.95 is a hair above the half in binary, so it rounds up
      {999949, "999.9K"},
      {1e6, "1M"},
      {2.5e9, "2.5B"},
      {1e12, "1T"},
      {1e15, "1aa"},
      {1.5e18, "1.5ab"},
      {1.5e306, "1.5dt"},
      {DBL_MAX, "179.8dt"},  // the largest double still has a suffix
      {-5000, "-5000"},      // negative values keep every digit
      {-0.4, "0"},
      {12.5, "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MyMath::ToMyString(c.value), c.text);
  }
  EXPECT_EQ(MyMath::ToMyString(std::int32_t{1500}), "1.5K");
  EXPECT_EQ(MyMath::ToMyString(std::int64_t{3'000'000'000}), "3B");
}

TEST_F(GameFormatsTest, ToMyStringOutsideTheSuffixTable) {
  // Non-finite amounts never loop dividing; they show as the fixed-point format writes them.
  EXPECT_EQ(MyMath::ToMyString(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(MyMath::ToMyString(std::numeric_limits<double>::quiet_NaN()), "NaN");
  // A short table keeps its last suffix and lets the digits grow, so the amount stays right.
  Settings::mFloatPostfixes() = {"", "K"};
  EXPECT_EQ(MyMath::ToMyString(5e6), "5000K");
  EXPECT_EQ(MyMath::ToMyString(1234), "1.2K");
  Settings::mFloatPostfixes().clear();
  EXPECT_EQ(MyMath::ToMyString(1234567), "1234567");
  EXPECT_EQ(MyMath::ToMyString(12.3), "12");
}

// The count texts are written with integer arithmetic where they can be; the fixed-point format is
// the oracle: suffix, then the format's own rounding, then ".0" dropped.
TEST_F(GameFormatsTest, ToMyStringWritesWhatTheFixedPointFormatWrites) {
  const auto& postfixes = Settings::mFloatPostfixes();
  auto oracle = [&](double value) {
    std::size_t k = 0;
    int decimals = 0;
    if (std::isfinite(value) && value >= 1000) {
      decimals = 1;
      while (value >= 1000 && k + 1 < postfixes.size()) {
        value /= 1000;
        ++k;
      }
    }
    std::string text = fmt::Fixed(value, decimals);
    if (text.size() >= 3 && text.ends_with(".0")) text.erase(text.find('.'));
    return text + (k < postfixes.size() ? postfixes[k] : "");
  };
  std::vector<double> values{0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 0.49999999999999994, 999.5, 999.4999999999999,
                             1000, 1050, 1150, 1250, 999950, 999949.99999999988, 1.25e6, 1.35e9, 4.5e14, 1e15,
                             9.99949999e17, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 5e-324, 1e-310, -1234.5, 1e300};
  // Ties and near-ties at the kept digit of every magnitude, and a spread of ordinary loads.
  for (double scale = 1; scale < 1e20; scale *= 1000)
    for (double n : {0.05, 0.15, 0.25, 0.45, 0.55, 0.95, 1.05, 9.95, 99.95, 999.95, 999.45, 0.5, 12.5})
      for (double v : {n * scale, std::nextafter(n * scale, 0.0), std::nextafter(n * scale, 1e308)}) values.push_back(v);
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    values.push_back(std::pow(10.0, unit * 21 - 3) * (i % 7 == 0 ? -1 : 1));
    values.push_back(std::round(unit * 2e6) / 20);  // quarter and half steps, often exact
  }
  for (double v : values) ASSERT_EQ(MyMath::ToMyString(v), oracle(v)) << std::hexfloat << v;
}

TEST_F(GameFormatsTest, PostfixesAreCopiedOnlyOnce) {
  SettingsSO other;
  other.mFloatPostfixes = {"", "k"};
  Settings::CopyPostfixesOnce(other);
  EXPECT_EQ(MyMath::ToMyString(2000), "2K");
}

TEST(MyMathTest, ClampAndMin) {
  EXPECT_EQ(MyMath::Clamp(5, 0, 10), 5);
  EXPECT_EQ(MyMath::Clamp(-1, 0, 10), 0);
  EXPECT_EQ(MyMath::Clamp(11, 0, 10), 10);
  EXPECT_EQ(MyMath::Clamp(std::nan(""), 0, 10), 0);  // not within the bounds and not above: the minimum
  EXPECT_EQ(MyMath::Min(3, 2), 2);
  EXPECT_EQ(MyMath::Min(2, 3), 2);
}

TEST(SpanFormatTest, BudgetLimitsMinutesAndSeconds) {
  struct Case {
    TimeSpan span;
    std::uint8_t budget;
    std::string text;
  };
  const std::vector<Case> cases{
      {TimeSpan(1, 2, 3, 4), 2, "1d  2h"},
      {TimeSpan(1, 2, 3, 4), 3, "1d  2h 3m"},
      {TimeSpan(1, 2, 3, 4), 4, "1d  2h 3m 4s"},
      {TimeSpan(0, 2, 3, 4), 2, " 2h 3m"},
      {TimeSpan(0, 0, 0, 45), 2, " 45s"},
      {TimeSpan(3, 0, 5, 0), 0, "3d "},       // days despite a zero budget, minutes not
      {TimeSpan(0, 5, 0, 0), 0, " 5h"},
      {TimeSpan(2, 0, 0, 0), 3, "2d "},
      {TimeSpan(0, 1, 0, 59), 3, " 1h 59s"},  // zero parts are skipped, not counted
      {TimeSpan(0, 0, 59, 59), 1, " 59m"},
      {TimeSpan(0, 0, 0, 0), 3, ""},
      {TimeSpan(-1, -2, 0, 0), 3, ""},        // negative spans give nothing
      {TimeSpan::FromSeconds(0.9), 3, ""},    // under a second
      {TimeSpan(400, 23, 59, 59), 255, "400d  23h 59m 59s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SpanToString(c.span, c.budget), c.text);
  }
}

}  // namespace
}  // namespace corvanta
