// Expeditions in the airport: from the three offers through the pilot and the start to the flight,
// the return and the claim; a game closed during a flight; the chances on the start panel; and
// stored records that cannot be used.

#include <gtest/gtest.h>

#include <map>

#include "AirportGame.h"
#include "airport/AirportDesign.h"
#include "airport/AirportPanelBaseController.h"
#include "airport/AirportRewardBlock.h"
#include "airport/AirportRewards.h"
#include "airport/ExpeditionProgressView.h"
#include "airport/ExpeditionRules.h"
#include "airport/ExpeditionStartView.h"
#include "airport/ExpeditionView.h"
#include "airport/Reward.h"
#include "airport/RewardView.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "persistence/PlayerData.h"

namespace corvanta {
namespace {

using airport_test::AirportGame;

// Runs the airport scene from stored records, taps and a moved clock, then checks the state, the
// panels and what is written back. A test stores its offers, grid or expedition before
// LoadAirport, because the scene takes them up as it loads. From there the state goes from
// EXP_CHOICE through PILOTS_CHOICE and EXP_START to EXP_PROGRESS and EXP_REWARD, and Claim leads
// back to EXP_CHOICE. Loading the Map scene and then the airport again stands for leaving and
// coming back, with the stored texts carrying the flight across.
class ExpeditionFlowTest : public AirportGame {
 protected:
  const std::vector<Reward>& Table() { return AirportDesign::Current().totalRewards; }
  // Finds a reward by name, so the tests do not depend on the order of the design's table. An
  // unknown name marks the test as failed but does not stop it; the -1 then goes on into whatever
  // the caller builds.
  int IndexOf(const std::string& name) {
    for (std::size_t i = 0; i < Table().size(); ++i)
      if (Table()[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no reward " << name;
    return -1;
  }
  static void StoreOffers(const std::string& json) { AirportStorage::SetString(keys::AirportExpeditionsRewardsJson, json); }
  // Copies the names instead of keeping the pointers, so a list taken in one visit can be compared
  // with that of a later scene load.
  std::vector<std::string> RewardNames() {
    std::vector<std::string> names;
    for (const Reward* reward : Airport().currentRewards) names.push_back(reward->name);
    return names;
  }
  static int BoosterCount(const std::string& saveName) { return PData::GetInt(keys::GameBoosterCount(saveName)); }
  // The ASSERT leaves only this helper, not the test that called it: with the button hidden
  // nothing is tapped, and the caller's own checks still run and fail.
  void Claim() {
    Advance(4);  // the reveal, one reward after the other, then the claim button
    ASSERT_TRUE(Airport().claimButton->Object().ActiveInHierarchy());
    TapObject(Airport().claimButton->Object());
  }
  // The gems and booster counts a list of rewards adds.
  static std::pair<int, std::map<std::string, int>> Gains(const std::vector<const Reward*>& rewards) {
    int gems = 0;
    std::map<std::string, int> boosters;
    for (const Reward* r : rewards) {
      if (r->IsHardCash()) {
        gems += r->count;
      } else {
        // Two rewards may share a booster, so counts add up: x1 and x2 under one saveTag give 3.
        boosters[r->purchasable->saveTag] += r->count;
      }
    }
    return {gems, boosters};
  }
};

TEST_F(ExpeditionFlowTest, FromTheOffersThroughTheFlightToTheClaim) {
  // The position in the list decides the expedition: the first index is the fast one's main
  // reward, the last the long one's. Fixed offers make the result of expedition 0 known in
  // advance.
  StoreOffers("{\"rewardsIndexes\":[" + std::to_string(IndexOf("Speed x2")) + "," + std::to_string(IndexOf("Gems x15")) + ",1]}");
  // Levels first, then types: cell 0 holds a level-1 pilot of type 2, cell 1 a level-1 pilot of
  // type 0.
  StoreGrid({1, 1}, {2, 0});
  PlayerData::SetHardCash(10);
  LoadAirport();
  ASSERT_EQ(State(), AirportState::EXP_CHOICE);
  EXPECT_TRUE(Airport().expChoicePanel->IsShown());
  EXPECT_EQ(Airport().expeditionsView[0]->nameText->GetText(), AirportDesign::Current().expeditionNames[0]);
  EXPECT_EQ(Airport().expeditionsView[0]->durationText->GetText(), "0h 15m");
  EXPECT_EQ(Airport().expeditionsView[2]->durationText->GetText(), "8h 0m");
  EXPECT_EQ(Airport().expeditionsView[0]->reward->countText->GetText(), "x1");
  // Both pilots are level 1, the lowest step: 14 for the second reward and 6.5 for the third.
  EXPECT_EQ(Airport().expeditionsView[2]->extrasText->GetText(), "Best pilot: 14% | 6.5%");

  // Read before the start, since the return is the start time plus the span: 15 minutes are 900
  // seconds. The tolerance below allows for clock time passing during the taps.
  const DateTime start = Now();
  Fly(0, 0);
  ASSERT_EQ(State(), AirportState::EXP_PROGRESS);
  EXPECT_EQ(Record().pilotLevel, 1);
  EXPECT_EQ(Record().pilotType, 2);
  EXPECT_EQ(Record().span, TimeSpan::FromMinutes(15));
  EXPECT_NEAR((Record().eta - start).TotalSeconds(), 900, 0.1);
  EXPECT_EQ(AirportStorage::GetString(keys::AirportExpeditionJson), Record().ToJson());
  EXPECT_EQ(AirportController::ExpeditionReturnTime(), Record().eta);
  EXPECT_EQ(Levels()[0], 0) << "the pilot has left the grid";
  // A second tap while the plane takes off sends nobody else.
  Airport().startButton->Press();
  // Called directly as well, so the check covers the controller's method and not just the button.
  // The pilot in cell 1 must stay.
  Airport().StartExpedition();
  EXPECT_EQ(Levels()[1], 1);

  Advance(3.2);  // the take-off, then the flight's panel
  EXPECT_TRUE(Airport().expProgressPanel->IsShown());
  EXPECT_TRUE(Airport().airplaneFly->ActiveSelf());
  EXPECT_FALSE(Airport().airplaneOnAirport->ActiveSelf());
  // rfind with position 0 matches only at the very start, so this is a prefix check. About three
  // seconds into 15 minutes the text is near "14m 57s"; the last digit is left open.
  EXPECT_EQ(Airport().expeditionProgressView->remainingText->GetText().rfind("14m 5", 0), 0u)
      << Airport().expeditionProgressView->remainingText->GetText();

  SetLocalNow(Record().eta);
  Advance(1.1);
  ASSERT_EQ(State(), AirportState::EXP_REWARD);
  EXPECT_TRUE(Airport().airplaneOnAirport->ActiveSelf());
  EXPECT_EQ(RewardNames(), std::vector<std::string>{"Speed x2"}) << "a fast expedition brings its main reward only";
  // The rolled rewards are stored before the claim, which is what lets a later visit show the same
  // ones.
  EXPECT_EQ(AirportStorage::GetString(keys::AirportCurrentRewardsJson), "{\"rewardsIndexes\":[" + std::to_string(IndexOf("Speed x2")) + "]}");
  EXPECT_EQ(AirportController::ExpeditionReturnTime(), std::nullopt);

  Claim();
  EXPECT_EQ(BoosterCount("Speed2"), 1);
  EXPECT_EQ(PlayerData::HardCash(), 10);
  EXPECT_EQ(State(), AirportState::EXP_CHOICE);
  EXPECT_EQ(AirportStorage::GetString(keys::AirportCurrentRewardsJson), "");
  // After the claim the stored expedition is a default record, not an empty text as for the
  // rewards above.
  EXPECT_EQ(AirportStorage::GetString(keys::AirportExpeditionJson), Expedition{}.ToJson());
  const auto offer = AirportRewards::FromJson(AirportStorage::GetString(keys::AirportExpeditionsRewardsJson));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->rewardsIndexes, Airport().currentExpeditionsRewards.rewardsIndexes);
  EXPECT_EQ(Table()[static_cast<std::size_t>(offer->rewardsIndexes[0])].chance, 100) << "three new offers from their pools";
  EXPECT_FALSE(Airport().rewardController->panel->ActiveSelf());
}

TEST_F(ExpeditionFlowTest, AGameClosedDuringAFlightShowsTheSameRewardsWheneverItOpensAfterTheReturn) {
  StoreGrid({7}, {3});
  LoadAirport();
  Fly(2, 0);
  ASSERT_EQ(State(), AirportState::EXP_PROGRESS);
  const DateTime eta = Record().eta;
  // Leaving the scene in mid-flight means the return has to be worked out from the stored eta on
  // the next load.
  LoadScene("Map");
  SetLocalNow(eta + TimeSpan::FromMinutes(3));
  LoadAirport();
  ASSERT_EQ(State(), AirportState::EXP_REWARD) << "back at once";
  EXPECT_TRUE(Airport().rewardController->panel->ActiveInHierarchy());
  const std::vector<std::string> first = RewardNames();
  // Each level adds 15 to the second chance: 14 + 6 * 15 = 104 at level 7, above any roll. The
  // third stands at 51.5, so two or three rewards are both right.
  ASSERT_GE(first.size(), 2u) << "a level-7 pilot always brings the second reward";
  const std::string stored = AirportStorage::GetString(keys::AirportCurrentRewardsJson);
  // The state is the first member written, so it starts at index 1, right after the brace; 3 is
  // EXP_PROGRESS. The stored record still says the plane is flying while the controller is already
  // at EXP_REWARD.
  EXPECT_EQ(AirportStorage::GetString(keys::AirportExpeditionJson).find("\"state\":3"), 1u) << "the record stays as saved at the start";

  // Rewards rolled anew on each load could pass once by luck; several visits make a change far
  // more likely to show.
  for (int visit = 0; visit < 3; ++visit) {
    LoadScene("Map");
    LoadAirport();
    EXPECT_EQ(RewardNames(), first);
    EXPECT_EQ(AirportStorage::GetString(keys::AirportCurrentRewardsJson), stored);
  }
  const int gems = PlayerData::HardCash();
  const auto [gained, boosters] = Gains(Airport().currentRewards);
  std::map<std::string, int> before;
  // Taken before the claim, because the checks below compare differences. The key is the reward's
  // saveTag, used as it is, whereas BoosterCount builds its key from a name.
  for (const auto& [key, count] : boosters) before[key] = PData::GetInt(key);
  Claim();
  EXPECT_EQ(PlayerData::HardCash(), gems + gained);
  for (const auto& [key, count] : boosters) EXPECT_EQ(PData::GetInt(key), before[key] + count) << key;
}

TEST_F(ExpeditionFlowTest, TheStartPanelShowsTheChancesOfThePickedPilot) {
  StoreGrid({7, 12, 1}, {0, 1, 2});
  LoadAirport();
  // The offers tell the chances of the best pilot there is (level 12 counts as level 10).
  EXPECT_EQ(Airport().expeditionsView[0]->extrasText->GetText(), "Main reward only");
  EXPECT_EQ(Airport().expeditionsView[1]->extrasText->GetText(), "Best pilot: 100%");
  EXPECT_EQ(Airport().expeditionsView[2]->extrasText->GetText(), "Best pilot: 100% | 74%");
  // The cell picks the pilot from the grid above: 0 is level 7, 1 is level 12, 2 is level 1. For
  // level 7 the second chance of 104 is shown as 100%, and the third is 6.5 + 6 * 7.5 = 51.5.
  const struct {
    int expedition, cell;
    const char* second;  // "" when the row is hidden
    const char* third;
  } cases[] = {
      {2, 0, "100%", "51.5%"},
      {2, 1, "100%", "74%"},  // level 12 counts as level 10
      {1, 2, "14%", ""},
      {0, 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("expedition " + std::to_string(c.expedition) + ", cell " + std::to_string(c.cell));
    TapPath("Canvas/ExpeditionsBlock/ChoicePanel/Expedition" + std::to_string(c.expedition));
    ASSERT_EQ(State(), AirportState::PILOTS_CHOICE);
    EXPECT_TRUE(Airport().gridView->ActiveInHierarchy());
    // No pilot is picked yet, so the start must stay locked until a cell is tapped.
    EXPECT_FALSE(Airport().startButton->Interactable());
    TapObject(Cell(c.cell).Object());
    ASSERT_EQ(State(), AirportState::EXP_START);
    const ExpeditionStartView& view = *Airport().expeditionStartView;
    EXPECT_EQ(view.pilotLevelText->GetText(), std::to_string(Cell(c.cell).pilot.level));
    // A hidden row counts as an empty text, so one comparison checks both whether the row shows
    // and what it says.
    EXPECT_EQ(view.secondChanceRow->ActiveSelf() ? view.secondChanceText->GetText() : std::string(), c.second);
    EXPECT_EQ(view.thirdChanceRow->ActiveSelf() ? view.thirdChanceText->GetText() : std::string(), c.third);
    EXPECT_TRUE(Airport().startButton->Interactable());
    // Cancelling brings the state back to EXP_CHOICE, which the next round needs before it can tap
    // another offer.
    TapPath("Canvas/ChoiceButtons/CancelButton");
    EXPECT_EQ(State(), AirportState::EXP_CHOICE);
    EXPECT_TRUE(Airport().expChoicePanel->IsShown());
  }
  EXPECT_EQ(Levels()[0], 7) << "nobody has flown";
}

TEST_F(ExpeditionFlowTest, APilotWhoLeftItsCellBeforeTheStartMustBePickedAgain) {
  StoreGrid({2}, {1});
  LoadAirport();
  TapPath("Canvas/ExpeditionsBlock/ChoicePanel/Expedition0");
  TapObject(Cell(0).Object());
  ASSERT_EQ(State(), AirportState::EXP_START);
  TapPath("Canvas/PilotsTab/Hit");
  // Moves the picked pilot to the empty cell 5 while the state is still EXP_START, so the pick now
  // points at an empty cell.
  DragCell(0, 5);
  TapPath("Canvas/ExpeditionsTab/Hit");
  TapPath("Canvas/ExpeditionsBlock/StartPanel/StartButton");
  // The start sends nobody and asks for a pilot again; the level-2 pilot is untouched in its new
  // cell.
  EXPECT_EQ(State(), AirportState::PILOTS_CHOICE);
  EXPECT_EQ(Levels()[5], 2);
  TapObject(Cell(5).Object());
  TapPath("Canvas/ExpeditionsBlock/StartPanel/StartButton");
  EXPECT_EQ(State(), AirportState::EXP_PROGRESS);
  EXPECT_EQ(Record().pilotLevel, 2);
  EXPECT_EQ(Grid().PilotCount(), 0);
}

TEST_F(ExpeditionFlowTest, ATapOnAPilotPicksOnlyWhileAnExpeditionWaitsForOne) {
  StoreGrid({1, 1}, {0, 0});
  LoadAirport();
  TapPath("Canvas/PilotsTab/Hit");
  TapObject(Cell(0).Object());
  EXPECT_EQ(State(), AirportState::EXP_CHOICE);
  EXPECT_EQ(PilotMergeGrid::CurrentMergePilotForExpedition(), nullptr);
}

TEST_F(ExpeditionFlowTest, StoredOffersThatCannotBeUsedAreReplacedAndNothingElseIsLost) {
  // The logged texts are matched as the game spells them. Each case has its own, so a message from
  // an earlier round cannot satisfy a later one.
  const struct {
    const char* stored;
    const char* logged;
  } cases[] = {
      {"", "Generate new Rawards"},
      {"{\"rewardsIndexes\":[1,2]}", "2 offers instead of 3"},
      {"{\"rewardsIndexes\":[1,2,3,4]}", "4 offers instead of 3"},
      {"{\"rewardsIndexes\":[1,2,999]}", "a reward the table does not have"},
      {"rewardsIndexes: 1 2 3", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreOffers(c.stored);
    // Gems and a pilot are stored next to the bad offers, to show that replacing the offers leaves
    // both alone.
    PData::SetInt(keys::HardCash, 33);
    StoreGrid({4}, {1});
    LoadAirport();
    EXPECT_FALSE(ErrorsContaining(c.logged).empty());
    const auto& offer = Airport().currentExpeditionsRewards.rewardsIndexes;
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(Table()[static_cast<std::size_t>(offer[0])].chance, 100);
    EXPECT_EQ(AirportStorage::GetString(keys::AirportExpeditionsRewardsJson), Airport().currentExpeditionsRewards.ToJson());
    EXPECT_EQ(PData::GetInt(keys::HardCash), 33);
    EXPECT_EQ(Levels()[0], 4);
    LoadScene("Map");
  }
}

TEST_F(ExpeditionFlowTest, AnExpeditionRecordThatCannotBeReadIsLoggedAndANewOneOffered) {
  // State 9 lies outside the known states, so the whole record is refused although its eta is well
  // formed.
  const std::string damaged = R"({"state":9,"eta":"2024-03-10T12:15:00+01:00"})";
  AirportStorage::SetString(keys::AirportExpeditionJson, damaged);
  PData::SetInt(keys::HardCash, 12);
  LoadAirport();
  EXPECT_EQ(State(), AirportState::EXP_CHOICE);
  ASSERT_EQ(ErrorsContaining("the stored expedition cannot be read").size(), 1u);
  EXPECT_NE(ErrorsContaining(damaged).size(), 0u) << "the damaged text is in the log";
  EXPECT_EQ(PData::GetInt(keys::HardCash), 12);
  EXPECT_EQ(AirportStorage::GetString(keys::AirportExpeditionJson), damaged) << "replaced only by the next start";

  // A flight whose main reward the table does not have keeps flying, for a reward of its range.
  Expedition flying;
  flying.SetState(AirportState::EXP_PROGRESS);
  flying.expeditionIndex = 1;
  flying.mainRewardIndex = 999;
  // The return is still five minutes ahead, so the load has to keep the flight going instead of
  // moving on to the rewards.
  flying.eta = Now() + TimeSpan::FromMinutes(5);
  flying.span = TimeSpan::FromMinutes(120);
  AirportStorage::SetString(keys::AirportExpeditionJson, flying.ToJson());
  LoadScene("Map");
  LoadAirport();
  EXPECT_EQ(State(), AirportState::EXP_PROGRESS);
  // Must hold before the next line, where a negative index cast to std::size_t would read far
  // outside the table. Expedition 1 is the medium one, whose pool holds main rewards with a chance
  // above 49.
  ASSERT_GE(Record().mainRewardIndex, 0);
  EXPECT_GT(Table()[static_cast<std::size_t>(Record().mainRewardIndex)].chance, 49);
}

TEST_F(ExpeditionFlowTest, StoredRewardsThatCannotBeUsedAreRolledAgain) {
  Expedition back;
  back.SetState(AirportState::EXP_PROGRESS);
  // The fast expedition brings its main reward only, so even a new roll has one possible result:
  // table entry 1.
  back.expeditionIndex = 0;
  back.mainRewardIndex = 1;
  back.eta = Now() - TimeSpan::FromMinutes(1);
  AirportStorage::SetString(keys::AirportExpeditionJson, back.ToJson());
  AirportStorage::SetString(keys::AirportCurrentRewardsJson, "{\"rewardsIndexes\":[500]}");
  LoadAirport();
  ASSERT_EQ(State(), AirportState::EXP_REWARD);
  EXPECT_FALSE(ErrorsContaining("the stored rewards cannot be used").empty());
  EXPECT_EQ(RewardNames(), std::vector<std::string>{Table()[1].name});
}

TEST_F(ExpeditionFlowTest, TheBackButtonReturnsToTheMapOrTheLastLocationOnce) {
  PData::SetBool(keys::IsLastLocationMap, true);
  LoadAirport();
  TapObject(Airport().backButton->Object());
  EXPECT_TRUE(Airport().isMapLoading);
  // A second call while the map is already loading must not disturb the first; the scene reached
  // is still Map.
  Airport().LoadLastSceneAsync();
  EXPECT_TRUE(ArriveAt("Map"));

  PData::SetBool(keys::IsLastLocationMap, false);
  // With the map flag off, the stored location index names the scene: 2 leads to Level_2.
  PlayerData::SetLastLocationIndex(2);
  LoadAirport();
  TapObject(Airport().backButton->Object());
  EXPECT_TRUE(ArriveAt("Level_2"));
}

}  // namespace
}  // namespace corvanta
