#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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
      {0.5, "1"},
      {12.5, "13"},
      {999, "999"},
      {999.4, "999"},
      {999.4999999999999, "1000"},  // the half at 15 digits
      {999.5, "1000"},
      {999.6, "1000"},  // rounding happens after the suffix is chosen
      {1000, "1K"},     // "1.0" loses its ".0"
      {1234, "1.2K"},
      {1050, "1.1K"},
      {1150, "1.2K"},  // 1.15 lies a hair below the half in binary, but not at 15 digits
      {1250, "1.3K"},  // half away from zero
      {2050, "2.1K"},
      {std::nextafter(2050.0, 0.0), "2.1K"},
      {2049.9999999, "2K"},
      {10500, "10.5K"},
      {999949, "999.9K"},
      {999950, "1000K"},
      {999999, "1000K"},
      {1e6, "1M"},
      {1150000, "1.2M"},
      {2050000, "2.1M"},
      {999949999, "999.9M"},
      {999950000, "1000M"},
      {1e9, "1B"},
      {1.15e9, "1.2B"},
      {2.05e9, "2.1B"},
      {1e12, "1T"},
      {999940000000000, "999.9T"},
      {999999999999999, "1000T"},
      {1e15, "1aa"},
      {2.05e15, "2.1aa"},
      {1.5e18, "1.5ab"},
      {1.5e306, "1.5dt"},
      {DBL_MAX, "179.8dt"},  // the largest double still has a suffix
      {-5000, "-5000"},      // negative values keep every digit
      {-2050, "-2050"},
      {-2.5, "-3"},
      {-0.5, "-1"},
      {-0.4, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MyMath::ToMyString(c.value), c.text);
  }
  EXPECT_EQ(MyMath::ToMyString(std::int32_t{1500}), "1.5K");
  EXPECT_EQ(MyMath::ToMyString(std::int32_t{2050}), "2.1K");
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
