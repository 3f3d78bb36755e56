/*
 * Checks how a save record turns into JSON text and back. ToJson is compared member by member and
 * as whole text, so a change in order, null handling or number form shows up. FromJson takes the
 * text, a time that fills in for missing ones and an optional place for the reason, and its result
 * tests false when the text is refused. Gaps in the text are filled with the values of a new
 * record.
 */
#include "core/LevelData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace corvanta {
namespace {

const DateTime kNow(2024, 1, 31, 13, 5, 9, 0, DateTimeKind::Local);

TEST(LevelData, NewRecordWritesEveryMemberInOrderWithNullsForUnsetTexts) {
  LevelData record(kNow);
  // ordered_json keeps the members in the order of the text; the plain json type would sort the
  // keys and hide a change of order.
  auto json = nlohmann::ordered_json::parse(record.ToJson());
  std::vector<std::string> names;
  for (auto& [key, value] : json.items()) names.push_back(key);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "locationSoftPostfix", "isPropertyInUse", "prestigeLevel", "playerScore", "prestigeScore",
                       "levels", "managersInGridJson", "managersInStackCount", "managersInStackAfterPrestigeCount",
                       "lastSessionTime", "lastGameTimeOfflineCash", "offlineIncome", "resPerSecond",
                       "achievements", "boosters", "liftLevel", "liftBaseResourcesAmount", "liftManagerStringJson",
                       "shopLevel", "shopManagerStringJson"}));
  EXPECT_TRUE(json["managersInGridJson"].is_null());
  EXPECT_EQ(json["levels"].size(), 30u);
  EXPECT_EQ(json["levels"][0].dump(),
            R"({"level":0,"unlockTime":"0001-01-01T00:00:00","isUnlocked":false,"isLineWaiting":false,)"
            R"("managerJson":null,"currentResources":0.0})");
  EXPECT_EQ(json["boosters"].dump(), R"({"data":{}})");
  EXPECT_EQ(json["liftLevel"], 1);
  EXPECT_EQ(json["shopLevel"], 1);
}

TEST(LevelData, RoundTripKeepsEveryValue) {
  LevelData record(kNow);
  record.isPropertyInUse = true;
  record.prestigeLevel = 2;
  record.levels[4].level = 17;
  // The 250 milliseconds make the test fail if the date text drops fractions of a second.
  record.levels[4].unlockTime = DateTime(2024, 2, 1, 8, 0, 0, 250, DateTimeKind::Local);
  record.levels[4].isLineWaiting = true;
  record.levels[4].SetManagerStringJson("2:1:3");
  record.levels[4].currentResources = 1.5e20;
  record.boosters.SetBool("GameBoosterActiveCash2", true);
  record.achievements.SetInt("lines_achievement", 3);
  record.SaveLiftManager("lift");
  record.offlineIncome = 1234.5;

  std::string error;
  // The fallback time differs from kNow, so the lastSessionTime check can pass only if the time
  // was read from the text.
  auto back = LevelData::FromJson(record.ToJson(), DateTime(2030, 1, 1), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->levels, record.levels);
  EXPECT_EQ(back->boosters, record.boosters);
  EXPECT_EQ(back->achievements, record.achievements);
  EXPECT_EQ(back->lastSessionTime, kNow);
  EXPECT_EQ(back->liftManagerStringJson, "lift");
  EXPECT_FALSE(back->shopManagerStringJson);
  EXPECT_EQ(back->offlineIncome, 1234.5);
  // Also covers members not compared singly above, such as prestigeLevel and isPropertyInUse.
  EXPECT_EQ(back->ToJson(), record.ToJson());
}

TEST(LevelData, MissingMembersKeepNewRecordValues) {
  const DateTime later(2030, 5, 6, 7, 8, 9);
  // Only two lines are stored, so the other 28 must be filled in with default ones.
  auto back = LevelData::FromJson(R"({"prestigeLevel":3,"levels":[{"level":0},{"level":9}]})", later);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->prestigeLevel, 3);
  EXPECT_EQ(back->shopLevel, 1);
  EXPECT_EQ(back->liftLevel, 1);
  ASSERT_EQ(back->levels.size(), 30u);
  EXPECT_EQ(back->levels[0].level, 0);  // a stored line at level 0 stays at 0
  EXPECT_EQ(back->levels[1].level, 9);
  EXPECT_EQ(back->levels[29], Line{});
  EXPECT_EQ(back->lastGameTimeOfflineCash, later);
}

TEST(LevelData, UnreadableTextsAreRejectedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A reason gives the path to the failing member, with the index inside a list. 99999999999 is a
  // whole number but above the 32-bit maximum of 2147483647.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"levels\":[", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"liftLevel":"7"})", "liftLevel: expected a number"},
      {R"({"levels":[{"level":1.5}]})", "levels[0].level: expected an integer"},
      {R"({"levels":[{"unlockTime":"yesterday"}]})", "levels[0].unlockTime: expected an ISO 8601 date-time"},
      {R"({"boosters":{"data":{"a":1}}})", "boosters.data.a: expected a string"},
      {R"({"prestigeLevel":99999999999})", "prestigeLevel: expected a 32-bit integer"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that the reason of an earlier case cannot match a later one.
    std::string error;
    EXPECT_FALSE(LevelData::FromJson(c.text, kNow, &error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

}  // namespace
}  // namespace corvanta
