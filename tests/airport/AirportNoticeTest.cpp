// The airport's notice in the factory: nothing before the map is unlocked; then the airport button
// with the badge of rewards waiting or of no expedition under way (none while a plane is still
// away, until it is back); the map button from the third line on; the button leads to the airport.

#include <gtest/gtest.h>

#include "AirportGame.h"
#include "airport/AirportShopController.h"
#include "core/LevelData.h"
#include "core/LinesManager.h"
#include "engine/Button.h"
#include "ui/UiManager.h"

namespace corvanta {
namespace {

using airport_test::AirportGame;

class AirportNoticeTest : public AirportGame {
 protected:
  AirportShopController& Notice() { return *GetEngine().FindObjectsOfType<AirportShopController>().at(0); }
  static bool Shown(const SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
  static void BuyLines(int count) {
    for (int i = 0; i < count; ++i) LevelDataHolder::GetLevelData(0).levels[static_cast<std::size_t>(i)].level = 1;
  }
  static void StoreExpedition(AirportState state, DateTime eta) {
    Expedition e;
    e.SetState(state);
    e.eta = eta;
    e.mainRewardIndex = 1;
    AirportStorage::SetString(keys::AirportExpeditionJson, e.ToJson());
  }
};

TEST_F(AirportNoticeTest, APlayerWhoHasNotUnlockedTheMapSeesNoAirportNotice) {
  BuyLines(2);
  StoreExpedition(AirportState::EXP_REWARD, Now());
  LoadScene("MainScene");
  Advance(6);
  EXPECT_FALSE(Shown(Notice().airportIcon));
  EXPECT_FALSE(Shown(&UiManager::Instance()->mapButton->Object()));
  EXPECT_FALSE(PData::GetBool(keys::IsMapUnlocked));
  // The third line opens the map; the next check shows the notice.
  GetEngine().FindObjectsOfType<LinesManager>().at(0)->OnLineBuyEvent.Raise(3);
  EXPECT_TRUE(Shown(&UiManager::Instance()->mapButton->Object()));
  EXPECT_TRUE(PData::GetBool(keys::IsMapUnlocked));
  Advance(5.1);
  EXPECT_TRUE(Shown(Notice().airporCompleteExpeditionIcon));
}

TEST_F(AirportNoticeTest, TheBadgeTellsWhatTheAirportWaitsFor) {
  const struct {
    const char* what;
    AirportState state;
    double etaFromNow;  // seconds
    const char* notice;
  } cases[] = {
      {"no expedition", AirportState::EXP_CHOICE, 0, "empty"},
      {"a chosen one not started", AirportState::EXP_START, 900, "empty"},
      {"a plane back", AirportState::EXP_PROGRESS, -1, "complete"},
      {"rewards waiting", AirportState::EXP_REWARD, -600, "complete"},
      {"a plane still away", AirportState::EXP_PROGRESS, 3600, "none"},
  };
  BuyLines(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreExpedition(c.state, Now() + TimeSpan::FromSeconds(c.etaFromNow));
    LoadScene("MainScene");
    Advance(0.5);
    EXPECT_TRUE(Shown(&UiManager::Instance()->mapButton->Object()));
    const std::string notice = c.notice;
    EXPECT_EQ(Shown(Notice().airportIcon), notice != "none");
    EXPECT_EQ(Shown(Notice().airportEmptyExpeditionIcon), notice == "empty");
    EXPECT_EQ(Shown(Notice().airporCompleteExpeditionIcon), notice == "complete");
  }
  // The plane still away: its return is told at the next check after it.
  SetLocalNow(Now() + TimeSpan::FromSeconds(3600));
  Advance(5.1);
  EXPECT_TRUE(Shown(Notice().airporCompleteExpeditionIcon));
  TapObject(*Notice().airportIcon);
  EXPECT_TRUE(ArriveAt("Airport"));
  EXPECT_EQ(State(), AirportState::EXP_REWARD);
}

TEST_F(AirportNoticeTest, ALaterLocationHasTheMapOpen) {
  LevelDataHolder::GetLevelData(1).isPropertyInUse = true;
  LoadScene("Level_1");
  Advance(0.5);
  EXPECT_TRUE(Shown(&UiManager::Instance()->mapButton->Object()));
  EXPECT_TRUE(Shown(Notice().airportEmptyExpeditionIcon));
}

}  // namespace
}  // namespace corvanta
