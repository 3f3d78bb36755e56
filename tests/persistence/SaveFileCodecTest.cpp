/*
 * Save files are decoded and encoded here against stored fixtures and against byte strings
 * assembled by hand. A save is a length-prefixed date text, a little-endian 32-bit pair count,
 * length-prefixed keys and values, then a trailer of marker and checksum. Small helpers build
 * these parts, so a test can damage one and leave the rest intact. Files without the trailer must
 * still read, and the hand-built damaged cases rely on that to reach the parser's own errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "persistence/PersistenceTestSupport.h"
#include "persistence/SaveFileCodec.h"

namespace corvanta {
namespace {

using persistence_test::Fixture;

// Must equal the date stored in both layout fixtures: one test compares the decoded date with it,
// another rebuilds sorted_layout.data from it.
const DateTime kFixtureDate(2023, 3, 14, 9, 26, 53);

std::string Int32Le(std::int32_t v) {
  std::string out;
  // Going through unsigned keeps the shifts well defined for negative counts: -1 becomes FF FF FF
  // FF, and 1 becomes 01 00 00 00.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
  return out;
}

// The length counts bytes, not characters. It comes from the codec's own AppendLength, whose exact
// output is pinned separately by the 300 and 0xFFFFFFFF checks.
std::string Text(std::string_view s) {
  std::string out;
  SaveFileCodec::AppendLength(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
  return out;
}

// Nineteen characters need a one-byte prefix, so the header is 20 bytes and the pair count starts
// at offset 20.
const std::string kHeader = Text("01/31/2024 13:05:09");

TEST(SaveFileCodec, ReadsAFileInTheOriginalLayout) {
  auto result = SaveFileCodec::Decode(Fixture("original_layout.data"));
  ASSERT_TRUE(result.contents) << result.error;
  const auto& data = result.contents->data;
  EXPECT_EQ(result.contents->saveDate, kFixtureDate);
  // The lookups below name seven of the ten pairs; the size check is what notices a lost or extra
  // one among the others.
  EXPECT_EQ(data.size(), 10u);
  EXPECT_EQ(data.at("softCash"), "-125.5");
  EXPECT_EQ(data.at("hardCash"), "42");
  EXPECT_EQ(data.at("softCash_ice"), "1.5E+20");
  EXPECT_EQ(data.at("\xD0\x98\xD0\xBC\xD1\x8F \xD0\xB8\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0"),  // "Имя игрока"
            "Zo\xC3\xAB \xF0\x9F\x8F\xAD \xE3\x83\x95\xE3\x82\xA1\xE3\x82\xAF\xE3\x83\x88\xE3\x83\xAA\xE3\x83\xBC");
  // at() throws for an absent key, so this tells a stored empty value from a missing one.
  EXPECT_EQ(data.at("emptyValue"), "");
  // Two- and three-byte length prefixes.
  EXPECT_GT(data.at("LocationLevelJson_0").size(), 128u);
  // A prefix byte carries seven bits of length, so 128 is the first length that needs two bytes
  // and 16384 the first that needs three.
  EXPECT_GT(data.at("LocationLevelJson_1").size(), 16384u);
  EXPECT_EQ(data.at("LocationLevelJson_1").rfind("{\"locationSoftPostfix\":null", 0), 0u);
  EXPECT_TRUE(data.at("LocationLevelJson_1").ends_with("\"managersInGridJson\":null}"));
}

// The trailer a save of `layout` ends with: the marker, then the checksum of the layout's bytes.
std::string TrailerOf(const std::string& layout) {
  // The literal is split because C is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  std::string trailer("\xFF" "CK\x01", 4);
  const std::uint64_t checksum = SaveFileCodec::Checksum(layout);
  for (int k = 0; k < 8; ++k) trailer.push_back(static_cast<char>((checksum >> (8 * k)) & 0xFF));
  return trailer;
}

TEST(SaveFileCodec, WritesTheOriginalLayoutByteForByteThenTheTrailer) {
  auto read = SaveFileCodec::Decode(Fixture("original_layout.data"));
  ASSERT_TRUE(read.contents) << read.error;
  // An old file has no trailer to verify; it is accepted, but the result must say that no checksum
  // vouched for it.
  EXPECT_FALSE(read.checksummed);
  // Our dictionary enumerates keys in byte order; the fixture holds the same pairs in that order.
  // Everything before the trailer is the layout every reader knows, so one that stops after the last
  // pair reads the same record.
  const std::string layout = Fixture("sorted_layout.data");
  EXPECT_EQ(SaveFileCodec::Encode(kFixtureDate, read.contents->data), layout + TrailerOf(layout));
  auto again = SaveFileCodec::Decode(layout + TrailerOf(layout));
  ASSERT_TRUE(again.contents) << again.error;
  EXPECT_TRUE(again.checksummed);
  EXPECT_EQ(again.contents->data, read.contents->data);
}

// Flips one bit at a time over the whole save. This record takes 116 bytes of layout and 12 of
// trailer, which makes 1024 flips. Only the 32 flips inside the four marker bytes may still read,
// so at least 992 must be caught.
TEST(SaveFileCodec, EveryChangedByteIsCaughtOrChangesNothing) {
  const PlayerDictionary data{{"softCash", "1234.5"}, {"hardCash", "42"}, {"IsTutorialDone3", "1"},
                              {"LocationLevelJson_0", "{\"levels\":[{\"level\":12}]}"}};
  const std::string saved = SaveFileCodec::Encode(kFixtureDate, data);
  int caught = 0;
  for (std::size_t at = 0; at < saved.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = saved;
      changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
      auto result = SaveFileCodec::Decode(changed);
      if (!result.contents) {
        ++caught;
        continue;
      }
      // Only a change of the marker itself can read: the file is then the old layout with bytes after
      // its last pair, and its pairs are the ones written.
      EXPECT_GE(at, saved.size() - SaveFileCodec::TrailerSize) << "byte " << at << " bit " << bit;
      EXPECT_EQ(result.contents->data, data) << "byte " << at << " bit " << bit;
      EXPECT_EQ(result.contents->saveDate, kFixtureDate);
    }
  }
  EXPECT_GE(caught, static_cast<int>(8 * (saved.size() - 4)));
  // Byte 0 is the length prefix, so byte 5 is the second digit of the day and 03/14 turns into
  // 03/1X. The date is now unreadable too, yet the error must name the checksum.
  auto mismatch = SaveFileCodec::Decode(saved.substr(0, 5) + "X" + saved.substr(6));
  EXPECT_NE(mismatch.error.find("checksum does not match"), std::string::npos) << mismatch.error;
}

TEST(SaveFileCodec, IgnoresBytesAfterTheLastPair) {
  auto result = SaveFileCodec::Decode(Fixture("trailing_bytes.data"));
  ASSERT_TRUE(result.contents) << result.error;
  EXPECT_EQ(result.contents->data, (PlayerDictionary{{"softCash", "-125.5"}, {"hardCash", "42"}, {"softCash_ice", "1.5E+20"}}));
}

TEST(SaveFileCodec, LengthPrefixesRoundTripAtEveryGroupBoundary) {
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u}) {
    // The second key is filled with y so that at length 1 it can't collide with k. At length 0 it
    // also covers an empty key.
    PlayerDictionary data{{"k", std::string(length, 'x')}, {std::string(length, 'y'), ""}};
    std::string bytes = SaveFileCodec::Encode(kFixtureDate, data);
    auto result = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(result.contents) << length << ": " << result.error;
    EXPECT_EQ(result.contents->data, data) << length;
  }
  std::string prefix;
  SaveFileCodec::AppendLength(prefix, 300);
  // 300 is 2 * 128 + 44: the low group 44 gets the continuation bit and becomes AC, then 02
  // follows.
  EXPECT_EQ(prefix, "\xAC\x02");
  prefix.clear();
  SaveFileCodec::AppendLength(prefix, 0xFFFFFFFFu);
  // Four groups hold 28 bits, which leaves four bits, 0F, for the fifth byte.
  EXPECT_EQ(prefix, "\xFF\xFF\xFF\xFF\x0F");
}

TEST(SaveFileCodec, AnEmptyRecordIsAHeaderAndAZeroCount) {
  const std::string layout = kHeader + Int32Le(0);
  EXPECT_EQ(SaveFileCodec::Encode(DateTime(2024, 1, 31, 13, 5, 9), {}), layout + TrailerOf(layout));
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* reasonPart;
};

TEST(SaveFileCodec, DamagedFilesGiveNoContentsAndSayWhy) {
  // The long prefixes sit on either side of the 32-bit limit. A fifth byte of 1F sets bit 32 and
  // doesn't fit, while 0F fits but gives -1 as a signed length. 80 A8 D6 B9 07 decodes to
  // 2000000000 with two bytes left, and the date prefix 40 claims 64 bytes where ten follow.
  const DamagedCase cases[] = {
      {"truncated in the middle of a pair", Fixture("truncated_mid_pair.data"), "only"},
      {"first text not a date", Fixture("bad_date.data"), "is not a date"},
      {"duplicate key", Fixture("duplicate_key.data"), "duplicate key \"hardCash\""},
      {"count of two billion in 40 bytes", Fixture("huge_count.data"), "pair count 2000000000"},
      {"no bytes at all", "", "ends inside a length prefix"},
      {"ends inside the count", kHeader + "\x01\x00", "ends inside the pair count"},
      {"negative count", kHeader + Int32Le(-1), "pair count -1"},
      {"length prefix of six bytes", kHeader + Int32Le(1) + "\x80\x80\x80\x80\x80\x01", "does not fit 32 bits"},
      {"length prefix above 32 bits", kHeader + Int32Le(1) + "\xFF\xFF\xFF\xFF\x1F", "does not fit 32 bits"},
      {"negative length", kHeader + Int32Le(1) + "\xFF\xFF\xFF\xFF\x0F" + "ab", "negative text length"},
      {"length of two billion", kHeader + Int32Le(1) + "\x80\xA8\xD6\xB9\x07" + "ab", "only 2 bytes remain"},
      {"key without a value", kHeader + Int32Le(1) + Text("hardCash"), "value at byte"},
      {"date length past the end", std::string("\x40", 1) + "01/31/2024", "save date at byte 0"},
  };
  for (const auto& c : cases) {
    auto result = SaveFileCodec::Decode(c.bytes);
    EXPECT_FALSE(result.contents) << c.name;
    EXPECT_NE(result.error.find(c.reasonPart), std::string::npos) << c.name << ": " << result.error;
  }
}

TEST(SaveFileCodec, InvalidUtf8ReadsWithReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A sequence that starts correctly but is cut short becomes one replacement; bytes that can't
  // form a valid sequence are replaced one by one.
  const std::pair<std::string, std::string> cases[] = {
      {"ok\xC3\xA9", "ok\xC3\xA9"},                 // valid two-byte text stays as it is
      {"a\x80" "b", "a" + fffd + "b"},              // lone continuation byte
      {"a\xE3\x83", "a" + fffd},                    // sequence cut by the end of the text
      {"\xE3\x83" "b", fffd + "b"},                 // cut by an ASCII byte: one replacement
      {"\xC0\x80", fffd + fffd},                    // overlong form: each byte replaced
      {"\xED\xA0\x80", fffd + fffd + fffd},         // surrogate half
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"\xF0\x9F\x8F\xAD", "\xF0\x9F\x8F\xAD"},     // four-byte text stays
  };
  for (const auto& [stored, expected] : cases) {
    // The prefix counts the stored bytes, not the repaired text: a, 80, b is stored as three bytes
    // and reads back as five.
    std::string bytes = kHeader + Int32Le(1) + Text("k") + Text(stored);
    auto result = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(result.contents) << result.error;
    EXPECT_EQ(result.contents->data.at("k"), expected);
  }
}

}  // namespace
}  // namespace corvanta
