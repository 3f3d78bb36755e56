// The airport's stored records: the expedition (ISO 8601 date-time with the local offset, the
// span as "[d.]hh:mm:ss"), the reward index lists and the grid's arrays, as written and as read,
// and what cannot be read.

#include <gtest/gtest.h>

#include "airport/AirportRewards.h"
#include "airport/Expedition.h"
#include "airport/PilotGridRecord.h"
#include "base/ScopedTimeZone.h"

namespace corvanta {
namespace {

TEST(ExpeditionRecord, WrittenAsTheJsonSerializerWritesIt) {
  testing_support::ScopedTimeZone berlin("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3");
  Expedition e;
  EXPECT_EQ(e.ToJson(),
            R"({"state":0,"eta":"0001-01-01T00:00:00","span":"00:00:00","pilotLevel":0,"pilotType":0,"expeditionIndex":0,"mainRewardIndex":-1})");
  e.SetState(AirportState::EXP_PROGRESS);
  e.eta = DateTime(2024, 3, 10, 20, 5, 9, 250, DateTimeKind::Local);
  e.span = TimeSpan::FromHours(8);
  e.pilotLevel = 7;
  e.pilotType = 3;
  e.expeditionIndex = 2;
  e.mainRewardIndex = 9;
  EXPECT_EQ(e.ToJson(),
            R"({"state":3,"eta":"2024-03-10T20:05:09.25+01:00","span":"08:00:00","pilotLevel":7,"pilotType":3,"expeditionIndex":2,"mainRewardIndex":9})");
  e.span = TimeSpan::FromMinutes(1.5 * 1440);
  EXPECT_NE(e.ToJson().find(R"("span":"1.12:00:00")"), std::string::npos);
  const auto back = Expedition::FromJson(e.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, e);
  // Members in another order, and members the game does not know, as the serializer reads them.
  const auto other = Expedition::FromJson(R"({"mainRewardIndex":4,"extra":true,"state":4,"expeditionIndex":1})");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->State(), AirportState::EXP_REWARD);
  EXPECT_EQ(other->mainRewardIndex, 4);
}

TEST(ExpeditionRecord, WhatCannotBeReadSaysWhy) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"state\":3,", "not valid JSON"},
      {"[3]", "not a JSON object"},
      {R"({"state":"3"})", "state"},
      {R"({"state":5})", "state"},
      {R"({"state":-1})", "state"},
      {R"({"pilotLevel":1.5})", "pilotLevel"},
      {R"({"pilotLevel":4294967296})", "pilotLevel"},
      {R"({"expeditionIndex":3})", "expeditionIndex"},
      {R"({"eta":"tomorrow"})", "eta"},
      {R"({"eta":12})", "eta"},
      {R"({"span":"-00:15:00"})", "span"},
      {R"({"span":"15 minutes"})", "span"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Expedition::FromJson(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
  }
}

TEST(AirportRewardsRecord, IndexListsReadAndWrite) {
  AirportRewards offer;
  offer.rewardsIndexes = {3, 0, 12};
  EXPECT_EQ(offer.ToJson(), R"({"rewardsIndexes":[3,0,12]})");
  EXPECT_EQ(AirportRewards::FromJson(offer.ToJson()), offer);
  EXPECT_TRUE(offer.AllWithin(13));
  EXPECT_FALSE(offer.AllWithin(12));
  EXPECT_EQ(AirportRewards::FromJson(R"({"rewardsIndexes":null})")->rewardsIndexes.size(), 0u);
  for (const char* bad : {"x", "[1,2,3]", R"({"rewardsIndexes":"1,2,3"})", R"({"rewardsIndexes":[1,"2",3]})",
                          R"({"rewardsIndexes":[1,2.5]})", R"({"rewardsIndexes":[9999999999]})"}) {
    std::string error;
    EXPECT_FALSE(AirportRewards::FromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(PilotGridRecordTest, ArraysReadLeniently) {
  EXPECT_EQ(PilotGridRecord::Format({2, 0, 5}), "[2,0,5]");
  EXPECT_EQ(PilotGridRecord::Parse("[2,0,5]").values, (std::vector<int>{2, 0, 5}));
  // Entries that are not whole numbers are empty cells; a text that is no list reads as nothing.
  EXPECT_EQ(PilotGridRecord::Parse(R"([2,"x",1.5,null,4])").values, (std::vector<int>{2, 0, 0, 0, 4}));
  for (const char* bad : {"", "{}", "[1,2", "3"}) {
    const auto parsed = PilotGridRecord::Parse(bad);
    EXPECT_FALSE(parsed.error.empty()) << bad;
    EXPECT_TRUE(parsed.values.empty()) << bad;
  }
  // Cells beyond either array stay empty; a level of 0 or less is an empty cell whatever its type.
  const auto pilots = PilotGridRecord::Combine({3, -2, 1}, {2, 3}, 4);
  ASSERT_EQ(pilots.size(), 4u);
  EXPECT_EQ(pilots[0], (Pilot{3, 2}));
  EXPECT_EQ(pilots[1], Pilot{});
  EXPECT_EQ(pilots[2], (Pilot{1, 0}));
  EXPECT_EQ(pilots[3], Pilot{});
}

}  // namespace
}  // namespace corvanta
