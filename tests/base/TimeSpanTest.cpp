/*
 * Pins down how TimeSpan prints, parses, splits into components and does arithmetic. The first two
 * tests push tables of values through ToString and TryParse: one needs the round trip to be exact,
 * the other covers short forms and text that must be refused. The last two check the components
 * and totals, then the limits, where results stop at MinValue or MaxValue instead of wrapping. One
 * tick is a ten-millionth of a second, so TimeSpan(1) prints as 00:00:00.0000001.
 */
#include "base/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ValuePrinters.h"

namespace corvanta {

namespace {

TEST(TimeSpan, TextTableWritesAndReadsBack) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Days appear only when they are not zero, and a fraction is either left out or written with all
  // seven digits: 1.5 seconds ends in 01.5000000.
  const std::vector<Case> cases = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan(0, 0, 1, 30, 0), "00:01:30"},
      {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {TimeSpan(1, 2, 3, 4, 0), "1.02:03:04"},
      {TimeSpan(-1, -2, -3, -4, -500), "-1.02:03:04.5000000"},
      {TimeSpan(0, 23, 59, 59, 999), "23:59:59.9990000"},
      {TimeSpan(365, 0, 0, 0, 0), "365.00:00:00"},
      {TimeSpan::FromTicks(-1), "-00:00:00.0000001"},
      {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.ToString(), c.text);
    auto back = TimeSpan::TryParse(c.text);
    // An empty result must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.span) << c.text;
  }
}

TEST(TimeSpan, ParsesShortFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    TimeSpan expected;
  };
  // A bare number counts days and two parts are hours and minutes. The fraction is read from the
  // left, so .5 is 500 ms, not 5 ticks. Spaces around the text are accepted.
  const std::vector<Case> accepted = {
      {"5", TimeSpan(5, 0, 0, 0, 0)},
      {"-5", TimeSpan(-5, 0, 0, 0, 0)},
      {"1:2", TimeSpan(1, 2, 0)},
      {"01:02:03.5", TimeSpan(0, 1, 2, 3, 500)},
      {" -00:00:01 ", TimeSpan(0, 0, -1)},
      {"1.02:03", TimeSpan(1, 2, 3, 0, 0)},
      {"2.23:59:59.1234567", TimeSpan(TimeSpan(2, 23, 59, 59, 0).Ticks() + 1234567)},
      {"10675199", TimeSpan(10675199, 0, 0, 0, 0)},
  };
  for (const auto& c : accepted) {
    auto parsed = TimeSpan::TryParse(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
  // Hours end at 23 and minutes and seconds at 59, although the constructor lets such parts carry
  // over. The negative side reaches one tick further: ...4775808 is too large as a positive span
  // but is MinValue with a minus sign.
  for (const char* text : {"", " ", "-", "abc", "24:00:00", "00:60", "00:00:60", "1.2", "1:2:3:4", "1.", "1.02",
                           "00:00:00.12345678", "00:00:00.", "10675200", "10675199.02:48:05.4775808",
                           "-10675199.02:48:05.4775809", "--1", "+1:00", "1 :00", "001:00", "1:00 x", "1e3"}) {
    EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
  }
}

TEST(TimeSpan, ComponentsAndTotals) {
  const TimeSpan s(1, 2, 3, 4, 567);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
  EXPECT_EQ(s.Milliseconds(), 567);
  EXPECT_DOUBLE_EQ(s.TotalHours(), 26 + 3 / 60.0 + 4.567 / 3600);
  EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.567);
  // Negation turns the sign of each component, so no part of -s is borrowed from the next larger
  // one.
  const TimeSpan n = -s;
  EXPECT_EQ(n.Days(), -1);
  EXPECT_EQ(n.Hours(), -2);
  EXPECT_EQ(n.Minutes(), -3);
  EXPECT_EQ(n.Seconds(), -4);
  EXPECT_EQ(n.Milliseconds(), -567);
  EXPECT_EQ(n.Duration(), s);
  EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));  // components beyond their range add up
  EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
}

TEST(TimeSpan, ConversionsRoundToTheTickAndSaturate) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
  // 0.00005 ms is half a tick, and halves round away from zero on both sides.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00005).Ticks(), -1);
  EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(-2.5), TimeSpan(0, -2, -30));
  EXPECT_EQ(TimeSpan::FromHours(std::nan("")), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromDays(-INFINITY), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), TimeSpan::MaxValue());

  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
  // MinValue is one tick larger in magnitude than MaxValue, so its exact opposite does not fit and
  // the result is clamped.
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
  TimeSpan acc = TimeSpan::MaxValue();
  acc += TimeSpan::MaxValue();
  EXPECT_EQ(acc, TimeSpan::MaxValue());

  EXPECT_EQ(TimeSpan::FromSeconds(10) * 1.5, TimeSpan::FromSeconds(15));
  EXPECT_EQ(TimeSpan::FromSeconds(10) / 4, TimeSpan::FromSeconds(2.5));
  // Division by zero does not trap: a positive span goes to the maximum, while zero by zero gives
  // zero, as NaN does above.
  EXPECT_EQ(TimeSpan::FromSeconds(10) / 0, TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::Zero() / 0, TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::FromSeconds(1) * 1e300, TimeSpan::MaxValue());
}

}  // namespace
}  // namespace corvanta
