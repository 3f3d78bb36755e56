/*
 * Pins down the text forms of stored values and the way PlayerDataContainer and DataWorker use
 * them. Both turn typed values into text when writing and parse that text when reading, with a
 * default for what is missing or unreadable. They differ in who holds the dictionary: a record can
 * share one with an outside holder through SetData, while a worker exposes its own as a public
 * field. Null keys are refused by both with the same message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "persistence/DataWorker.h"
#include "persistence/NullReferenceError.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {
namespace {

TEST(StoredValueFormat, WritesTheTextFormsOfTheRecord) {
  EXPECT_EQ(stored::FromInt(-42), "-42");
  EXPECT_EQ(stored::FromBool(true), "1");
  EXPECT_EQ(stored::FromBool(false), "0");
  EXPECT_EQ(stored::FromFloat(0.1f), "0.1");
  // Floats keep 7 significant digits, so the fraction is rounded away: 1234567.9 becomes 1234568.
  EXPECT_EQ(stored::FromFloat(1234567.9f), "1234568");
  EXPECT_EQ(stored::FromFloat(1e20f), "1E+20");
  EXPECT_EQ(stored::FromDouble(1e20), "1E+20");
  EXPECT_EQ(stored::FromDouble(-125.5), "-125.5");
  EXPECT_EQ(stored::FromDouble(0.1 + 0.2), "0.3");  // 15 significant digits
  // The number has 18 digits and 15 are kept: ...345678 rounds up to ...346, and the text switches
  // to exponent form.
  EXPECT_EQ(stored::FromDouble(123456789012345678.0), "1.23456789012346E+17");
  EXPECT_EQ(stored::FromDateTime(DateTime(2024, 1, 5, 7, 3, 9)), "01/05/2024 07:03:09");
}

TEST(StoredValueFormat, ReadsBackCultureIndependently) {
  // Surrounding spaces and a leading sign are accepted.
  EXPECT_EQ(stored::ToInt(" -17 "), -17);
  EXPECT_EQ(stored::ToInt("+5"), 5);
  EXPECT_FALSE(stored::ToInt("12abc"));
  EXPECT_FALSE(stored::ToInt("1,5"));
  // One more than the largest 32-bit int. Overflow gives no value instead of wrapping round.
  EXPECT_FALSE(stored::ToInt("2147483648"));
  EXPECT_EQ(stored::ToDouble("1.5E+20"), 1.5e20);
  // A comma is neither a decimal point nor a digit separator; skipping it would turn this text
  // into 15.
  EXPECT_FALSE(stored::ToDouble("1,5"));
  EXPECT_EQ(stored::ToFloat("0.25"), 0.25f);
  EXPECT_EQ(stored::ToDateTime("01/05/2024 07:03:09"), DateTime(2024, 1, 5, 7, 3, 9));
  EXPECT_FALSE(stored::ToDateTime("yesterday"));
}

TEST(PlayerDataContainer, TypedReadsGiveTheDefaultForMissingOrUnparsableValues) {
  PlayerDataContainer record;
  // A record that was never given data has the earliest date there is.
  EXPECT_EQ(record.SaveDate(), DateTime::MinValue());
  record.SetString("bad", "not a number");
  record.SetInt("n", -7);
  record.SetFloat("f", 2.5f);
  EXPECT_EQ(record.GetInt("n"), -7);
  EXPECT_EQ(record.GetString("n"), "-7");
  EXPECT_EQ(record.GetInt("missing"), 0);
  EXPECT_EQ(record.GetInt("missing", 9), 9);
  // The caller's default covers text that does not parse as well as a missing key.
  EXPECT_EQ(record.GetInt("bad", 9), 9);
  EXPECT_EQ(record.GetFloat("f"), 2.5f);
  EXPECT_EQ(record.GetFloat("bad"), 0.0f);
  EXPECT_EQ(record.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(record.GetString("missing"), "");
  EXPECT_EQ(record.GetString("missing", "fallback"), "fallback");
  EXPECT_TRUE(record.HasKey("n"));
  record.DeleteKey("n");
  // Deleting an absent key is no error.
  record.DeleteKey("never there");
  EXPECT_FALSE(record.HasKey("n"));
}

TEST(PlayerDataContainer, DeleteAllLeavesAHolderWithTheOldDictionary) {
  PlayerDataContainer record;
  auto holderData = std::make_shared<PlayerDictionary>(PlayerDictionary{{"hardCash", "5"}});
  record.SetData(holderData, DateTime(2024, 1, 1));
  EXPECT_EQ(record.GetInt("hardCash"), 5);
  record.SetInt("hardCash", 6);
  EXPECT_EQ(holderData->at("hardCash"), "6");  // shared, not copied

  // The record moves to a new dictionary instead of clearing the shared one. The holder therefore
  // keeps its "6", and the save date stays as it was.
  record.DeleteAll();
  EXPECT_FALSE(record.HasKey("hardCash"));
  EXPECT_EQ(holderData->at("hardCash"), "6");
  EXPECT_EQ(record.SaveDate(), DateTime(2024, 1, 1));
  // A null dictionary is refused when it is set, not at the first read.
  EXPECT_THROW(record.SetData(std::shared_ptr<PlayerDictionary>(), DateTime()), NullReferenceError);
}

TEST(DataWorker, EncodesLikeTheRecord) {
  DataWorker worker;
  worker.SetDouble("d", 0.1 + 0.2);
  worker.SetBool("on", true);
  worker.SetBool("off", false);
  worker.SetFloat("f", 1e20f);
  worker.SetString("empty", "");
  EXPECT_EQ(worker.data.at("d"), "0.3");
  EXPECT_EQ(worker.data.at("on"), "1");
  EXPECT_EQ(worker.data.at("off"), "0");
  EXPECT_EQ(worker.data.at("f"), "1E+20");
  EXPECT_EQ(worker.GetDouble("empty"), 0.0);
  EXPECT_EQ(worker.GetDouble("missing", 4.5), 4.5);
  // Only text is stored, so a value written as a double can be read as a float: "0.3" gives 0.3f.
  EXPECT_EQ(worker.GetFloat("d"), 0.3f);
  EXPECT_TRUE(worker.GetBool("on"));
  EXPECT_FALSE(worker.GetBool("off"));
  worker.DeleteAll();
  EXPECT_TRUE(worker.data.empty());
}

// The text is parsed and compared with 1, so " 1 " is true once trimmed and "2" is false.
// PData::GetBool takes any positive integer, so the same text can read differently through the two
// classes.
TEST(DataWorker, GetBoolIsTrueOnlyForExactlyOne) {
  DataWorker worker;
  for (const auto& [text, expected] :
       std::initializer_list<std::pair<const char*, bool>>{{"1", true}, {" 1 ", true}, {"2", false}, {"-1", false}, {"yes", false}}) {
    worker.SetString("flag", text);
    EXPECT_EQ(worker.GetBool("flag"), expected) << text;
  }
  EXPECT_FALSE(worker.GetBool("missing"));
}

TEST(DataWorker, GetFloatGivesTheDefaultOnAnyParseError) {
  DataWorker worker;
  // The valid "1.5" at the front is not used, as the whole text has to parse.
  worker.SetString("f", "1.5.5");
  EXPECT_EQ(worker.GetFloat("f", 3.0f), 3.0f);
  worker.SetString("f", "");
  EXPECT_EQ(worker.GetFloat("f", 3.0f), 3.0f);
}

TEST(NullKey, EveryKeyedOperationOfRecordAndSubRecordFails) {
  // Has a null data pointer, unlike "", which has zero length but points at real storage.
  const std::string_view null;
  PlayerDataContainer record;
  DataWorker worker;
  // HasKey and DeleteKey are listed as well: a null key makes them throw rather than answer false
  // or do nothing.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"record GetInt", [&] { record.GetInt(null); }},
      {"record GetInt default", [&] { record.GetInt(null, 3); }},
      {"record GetFloat", [&] { record.GetFloat(null); }},
      {"record GetString", [&] { record.GetString(null); }},
      {"record HasKey", [&] { record.HasKey(null); }},
      {"record SetInt", [&] { record.SetInt(null, 1); }},
      {"record SetFloat", [&] { record.SetFloat(null, 1); }},
      {"record SetString", [&] { record.SetString(null, "x"); }},
      {"record DeleteKey", [&] { record.DeleteKey(null); }},
      {"worker GetInt", [&] { worker.GetInt(null); }},
      {"worker GetFloat", [&] { worker.GetFloat(null, 2); }},
      {"worker GetDouble", [&] { worker.GetDouble(null); }},
      {"worker GetString", [&] { worker.GetString(null); }},
      {"worker GetBool", [&] { worker.GetBool(null); }},
      {"worker HasKey", [&] { worker.HasKey(null); }},
      {"worker SetInt", [&] { worker.SetInt(null, 1); }},
      {"worker SetFloat", [&] { worker.SetFloat(null, 1); }},
      {"worker SetDouble", [&] { worker.SetDouble(null, 1); }},
      {"worker SetString", [&] { worker.SetString(null, "x"); }},
      {"worker SetBool", [&] { worker.SetBool(null, true); }},
      {"worker DeleteKey", [&] { worker.DeleteKey(null); }},
  };
  for (const auto& [name, operation] : operations) {
    try {
      operation();
      ADD_FAILURE() << name << " did not fail";
    } catch (const NullReferenceError& e) {
      EXPECT_STREQ(e.what(), "Key can't be null") << name;
    }
  }
  // An empty key is a key like any other.
  record.SetInt("", 4);
  EXPECT_EQ(record.GetInt(""), 4);
  EXPECT_TRUE(record.Data().contains(""));
  // The key is checked before anything is written, so the worker's failed setters left no entry
  // behind.
  EXPECT_TRUE(worker.data.empty());
}

}  // namespace
}  // namespace corvanta
