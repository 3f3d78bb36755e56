/*
 * Checks the text form of a cloud record in both directions. Encode turns a date and a dictionary
 * into the date, the pair count, then keys and values, with a separator after each piece; Decode
 * splits such a text back into a record. Either one refuses by leaving its optional empty and
 * setting an error. The cases are a round trip, records whose keys or values would blur the
 * separators, and hand-built texts for Decode alone.
 */
#include "persistence/CloudRecordCodec.h"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

// Month 3 and day 10 differ, so swapping them in the month-first text would fail the comparison.
// The fraction is 0 because the text stops at whole seconds.
const DateTime Saved{2024, 3, 10, 12, 5, 9, 0, DateTimeKind::Local};
const std::string D(CloudRecordCodec::Delimiter);

TEST(CloudRecordCodec, WritesTheDelimitedFormAndReadsItBack) {
  // No pairs: the date, the separator, "0" and the separator.
  EXPECT_EQ(*CloudRecordCodec::Encode(Saved, {}).text, "03/10/2024 12:05:09" + D + "0" + D);
  // The text lists the pairs sorted by key, not in this order: in byte order 'L' comes before 'e',
  // and 'e' before 'h'.
  const PlayerDictionary record{{"hardCash", "35"}, {"empty", ""}, {"LocationLevelJson_0", "{\"a\":[1,2]}"}};
  const std::string text = *CloudRecordCodec::Encode(Saved, record).text;
  // The empty value keeps its place as two separators in a row; dropping it would shift the later
  // pieces by one.
  EXPECT_EQ(text, "03/10/2024 12:05:09" + D + "3" + D + "LocationLevelJson_0" + D + "{\"a\":[1,2]}" + D + "empty" + D +
                      D + "hardCash" + D + "35" + D);
  const auto decoded = CloudRecordCodec::Decode(text);
  ASSERT_TRUE(decoded.contents) << decoded.error;
  EXPECT_EQ(decoded.contents->data, record);
  EXPECT_EQ(decoded.contents->saveDate, Saved);
}

TEST(CloudRecordCodec, RefusesARecordTheFormCannotCarry) {
  auto inKey = CloudRecordCodec::Encode(Saved, {{"a" + D + "b", "1"}});
  EXPECT_FALSE(inKey.text);
  EXPECT_NE(inKey.error.find("key"), std::string::npos);
  auto inValue = CloudRecordCodec::Encode(Saved, {{"name", "x" + D}});
  EXPECT_FALSE(inValue.text);
  EXPECT_NE(inValue.error.find("\"name\""), std::string::npos);
  // The separator's beginning at the end of a value runs into the separator after it.
  EXPECT_FALSE(CloudRecordCodec::Encode(Saved, {{"name", "x~DELIMETER"}}).text);
  EXPECT_FALSE(CloudRecordCodec::Encode(Saved, {{"x~DELIMETER", "1"}}).text);
  for (const char* fine : {"~", "x~DELIMETE", "DELIMETER~x", "~DELIMETER~x"}) {
    // Encode refuses an entry that holds the whole separator, so just the near misses go through
    // the round trip.
    if (std::string(fine).find(D) != std::string::npos) continue;
    const auto encoded = CloudRecordCodec::Encode(Saved, {{"k", fine}});
    ASSERT_TRUE(encoded.text) << fine;
    EXPECT_EQ(CloudRecordCodec::Decode(*encoded.text).contents->data.at("k"), fine);
  }
}

TEST(CloudRecordCodec, ReadsWhatTheGameReadsAndRefusesTheRest) {
  const std::string date = "03/10/2024 12:05:09";
  struct Case {
    const char* what;
    std::string text;
    bool readable;
    std::size_t pairs;
  } cases[] = {
      {"no pairs", date + D + "0" + D, true, 0},
      {"pieces after the counted pairs", date + D + "1" + D + "k" + D + "v" + D + "x" + D + "y" + D, true, 1},
      {"a count with white space", date + D + " 1 " + D + "k" + D + "v" + D, true, 1},
      {"no trailing separator", date + D + "1" + D + "k" + D + "v", true, 1},
      {"a count of 3 with 2 pairs", date + D + "3" + D + "a" + D + "1" + D + "b" + D + "2" + D, false, 0},
      {"a count that is not a number", date + D + "three" + D, false, 0},
      {"a negative count", date + D + "-1" + D, false, 0},
      {"a count beyond any text", date + D + "2147483647" + D, false, 0},
      {"a date that does not parse", "yesterday" + D + "0" + D, false, 0},
      {"only a date", date, false, 0},
      {"nothing", "", false, 0},
      {"a key twice", date + D + "2" + D + "a" + D + "1" + D + "a" + D + "2" + D, false, 0},
  };
  // The pair count matters for readable rows alone; a refused row must give a reason instead.
  for (const Case& c : cases) {
    const auto decoded = CloudRecordCodec::Decode(c.text);
    EXPECT_EQ(decoded.contents.has_value(), c.readable) << c.what << ": " << decoded.error;
    if (decoded.contents) {
      EXPECT_EQ(decoded.contents->data.size(), c.pairs) << c.what;
    } else {
      EXPECT_FALSE(decoded.error.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace corvanta
