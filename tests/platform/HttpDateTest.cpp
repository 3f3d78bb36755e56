// The HTTP date field as a recipient must read it: the preferred form and both obsolete ones,
// nothing else.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/HttpDate.h"

namespace corvanta {
namespace {

// The forms differ in day padding, year length and place of the year. Spaces and tabs around the
// whole text are accepted.
TEST(HttpDate, TheThreeFormsReadAsTheSameMoment) {
  const DateTime expected(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc);
  for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
                           "Sun Nov 06 08:49:37 1994", "  Sun, 06 Nov 1994 08:49:37 GMT\t"}) {
    // The second argument matters only for the two-digit year: read in 2024, 94 would be 2094,
    // seventy years ahead, so it becomes 1994.
    const std::optional<DateTime> date = ParseHttpDate(text, 2024);
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(date->Ticks(), expected.Ticks()) << text;
    EXPECT_EQ(date->Kind(), DateTimeKind::Utc) << text;
  }
}

// Near misses, mostly one change away from a valid form: letter case, digit counts, a missing or
// different zone, trailing text. Others have the right shape but name no real moment, such as 31
// April, 29 February 2023 or 24:00.
TEST(HttpDate, AnythingElseIsNoDate) {
  for (const char* text : {"", "GMT", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 UTC", "sun, 06 Nov 1994 08:49:37 GMT",
                           "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 06 nov 1994 08:49:37 GMT", "Sun, 06 Nov 94 08:49:37 GMT",
                           "Sun, 06 Nov 1994 8:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT extra", "Sun,06 Nov 1994 08:49:37 GMT",
                           "Sunday, 06-Nov-1994 08:49:37 GMT", "Sun Nov 6 08:49:37 1994", "2024-03-10T12:00:00Z",
                           "03/10/2024 12:00:00", "Sun, 31 Apr 2024 10:00:00 GMT", "Thu, 29 Feb 2023 10:00:00 GMT",
                           "Sun, 06 Nov 1994 24:00:00 GMT", "Sun, 06 Nov 1994 23:60:00 GMT", "Sun, 06 Nov 0000 08:49:37 GMT",
                           "Xyz, 06 Nov 1994 08:49:37 GMT"}) {
    EXPECT_FALSE(ParseHttpDate(text, 2024)) << "\"" << text << "\"";
  }
}

// Second 60 is folded back to 59 and does not roll over into 2017.
TEST(HttpDate, ALeapSecondIsTheLastSecondOfItsMinute) {
  const std::optional<DateTime> date = ParseHttpDate("Sat, 31 Dec 2016 23:59:60 GMT", 2024);
  ASSERT_TRUE(date);
  EXPECT_EQ(date->ToString(), "12/31/2016 23:59:59");
  EXPECT_TRUE(ParseHttpDate("Thu, 29 Feb 2024 00:00:00 GMT", 2024)) << "a leap day";
}

// Reading 74 in 2024 gives 2074, exactly fifty years ahead, and is kept; 75 would be fifty-one
// ahead and falls back to 1975. The century follows the reference, so 10 read in 2090 is 2110.
// Every row says Monday, though 1 January 1975 was a Wednesday: the weekday must be a known name
// but is not compared with the date.
TEST(HttpDate, ATwoDigitYearIsAtMostFiftyYearsAhead) {
  struct Case {
    const char* text;
    int reference;
    int year;
  };
  for (const Case& c : {Case{"Monday, 01-Jan-74 00:00:00 GMT", 2024, 2074}, Case{"Monday, 01-Jan-75 00:00:00 GMT", 2024, 1975},
                        Case{"Monday, 01-Jan-99 00:00:00 GMT", 2024, 1999}, Case{"Monday, 01-Jan-24 00:00:00 GMT", 2024, 2024},
                        Case{"Monday, 01-Jan-10 00:00:00 GMT", 2090, 2110}}) {
    const std::optional<DateTime> date = ParseHttpDate(c.text, c.reference);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->Year(), c.year) << c.text << " read in " << c.reference;
  }
}

// One-digit day, hour, minute and second values show that the writer pads to two digits, which the
// reader insists on.
TEST(HttpDate, ThePreferredFormIsWrittenAndReadBack) {
  const DateTime moment(2024, 3, 10, 7, 5, 9, 0, DateTimeKind::Utc);
  EXPECT_EQ(FormatHttpDate(moment), "Sun, 10 Mar 2024 07:05:09 GMT");
  EXPECT_EQ(ParseHttpDate(FormatHttpDate(moment), 2024)->Ticks(), moment.Ticks());
}

}  // namespace
}  // namespace corvanta
