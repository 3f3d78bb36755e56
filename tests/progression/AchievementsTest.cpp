// Achievements in a real location scene: each connected to the game event that advances it, the
// notices shown one at a time, the prestige reset and the prestige's own notice after the reload,
// the star counts, the list's entries; and the design file's checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ChainGame.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/PrestigeResetStep.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "managers/ManagersController.h"
#include "managers/MergeGrid.h"
#include "progression/AchievementCatalog.h"
#include "progression/AchievementView.h"
#include "progression/AchievementsController.h"
#include "progression/BoosterCatalog.h"
#include "progression/PrestigeController.h"
#include "presentation/AudioController.h"

namespace corvanta {
namespace {

// Runs a small made-up list of achievements inside a loaded location, then checks the loader of
// the real design file. The first fixture installs its catalog before a scene is loaded. Game
// events then advance the entries, and each grade reached queues a notice, which the controller
// shows later by the game clock. Grades and partial progress live in the location's record, so
// they outlast a second Load, while controllers and views belong to the scene they were taken
// from. The second fixture needs no scene: it writes a design file, loads it and reads back the
// reported problems.
Achievement Entry(const std::string& tag, EAchievementType type, std::vector<TargetValues> targets,
                  BoosterType boosters = BoosterType::ANY) {
  Achievement a;
  a.achievementName = tag + " name";
  a.saveProgressTag = tag;
  a.type = type;
  a.description = "Reach {0}";
  a.icon = "achievement/" + tag;
  a.targetValues = std::move(targets);
  a.boosterType = boosters;
  return a;
}

class AchievementsTest : public chain_test::ChainGame {
 protected:
  // Runs before the test body, so the catalog is in place by the time Start or Load builds the
  // scene.
  AchievementsTest() {
    using T = EAchievementType;
    auto catalog = std::make_unique<AchievementCatalog>();
    // Twelve locations, as in the design file the loader tests write. The tests play in the first
    // one, so the others stay empty.
    catalog->locations.resize(12);
    // The order matters: tests reach the cash entry as index 1 and the merge entry as index 6,
    // both in the list and in the views.
    catalog->locations[0] = {
        Entry("lines", T::OPEN_LINES, {{1, 2}, {1, 3}, {1, 30}}),
        Entry("cash", T::CASH, {{1, 100}, {2, 1000}, {1, 1e9}}),
        Entry("lift", T::UPGRADE_LIFT, {{1, 3}, {1, 5}, {1, 10}}),
        Entry("boosts", T::BOOSTERS_CASH_USE_COUNTER, {{1, 0}, {2, 0}, {3, 0}}, BoosterType::CASH),
        Entry("multiplier", T::CASH_INCOME_MULTIPLIER, {{1, 2}, {1, 6}, {1, 30}}),
        Entry("prestige", T::PRESTIGE, {{1, 1}, {1, 2}, {1, 3}}),
        Entry("merge", T::MANAGERS_5, {{1, 2}, {1, 3}, {1, 4}}),
    };
    AchievementCatalog::SetCurrent(std::move(catalog));
  }

  // Location 0 with the first `lines` lines bought.
  void Start(int lines, double cash = 0) {
    // Replaces the whole record, stored achievements included, so nothing from an earlier start
    // carries over.
    const LevelData fresh(Now());
    Record() = fresh;
    for (int i = 0; i < lines; ++i) {
      Record().levels[static_cast<std::size_t>(i)].level = 1;
      Record().levels[static_cast<std::size_t>(i)].isUnlocked = true;
    }
    // Set before the scene is loaded, so the location opens with this amount.
    PlayerData::SetSoftCash(cash);
    Load();
  }
  // Reads the scene's pointer at each call, so after another Load it gives the new controller. A
  // reference kept from before that Load must not be used.
  AchievementsController& Achievements() { return *scene.achievements; }
  int Grades(const std::string& tag) {
    for (const Achievement& a : Achievements().achievements)
      if (a.saveProgressTag == tag) return a.Progress();
    // An unknown tag fails the test here, and -1 matches no expected grade count, so the
    // comparison at the caller fails too.
    ADD_FAILURE() << "no achievement " << tag;
    return -1;
  }
  std::vector<std::string> Pending() {
    std::vector<std::string> out;
    for (const AchievementNotice& notice : Achievements().PendingNotices()) out.push_back(notice.message);
    return out;
  }
  // Gives an empty string while no notice is up, whatever text the message field holds then.
  std::string Shown() {
    AchievementsController& a = Achievements();
    return a.IsNoticeShown() ? a.notificationMessage->GetText() : std::string();
  }
};

TEST_F(AchievementsTest, EachIsAdvancedByItsGameEvent) {
  // Two bought lines meet the first target of 2 as the scene starts, with no purchase made in it.
  Start(2);
  EXPECT_EQ(Grades("lines"), 1) << "the lines bought are tested at the start";
  Holder(3).seller->OnSellerTap();  // buying line 3 needs soft cash: none, so nothing is bought
  EXPECT_EQ(Grades("lines"), 1);

  // 250 passes the first cash target of 100. The second asks for 1000 twice, so the cash grade
  // stays at 1 from here on.
  PlayerData::SetSoftCash(250);
  EXPECT_EQ(Grades("cash"), 1);
  Holder(3).seller->OnSellerTap();
  EXPECT_EQ(Record().levels[2].level, 1);
  EXPECT_EQ(Grades("lines"), 2) << "line 3 bought";

  // Level 2 is just below the first lift target of 3, and the next call reaches it exactly.
  LiftStage().SetLevel(2);
  EXPECT_EQ(Grades("lift"), 0);
  LiftStage().SetLevel(3);
  EXPECT_EQ(Grades("lift"), 1);

  // A cash booster for sale counts as a use and doubles the cash modifier; the advert booster
  // (not for sale) counts as no use.
  GameBooster& cash2 = BoosterCatalog::Current().sale.front();
  ASSERT_EQ(cash2.Type(), BoosterType::CASH);
  // Puts one booster in stock for the activation that follows.
  cash2.SetCount(1);
  cash2.ActivateBooster();
  EXPECT_EQ(Grades("boosts"), 1);
  EXPECT_EQ(Grades("multiplier"), 1);
  BoosterCatalog::Current().advert.ActivateBooster();
  // The second grade asks for two uses in total and already holds one. Had the advert booster
  // counted, this would read 2.
  EXPECT_EQ(Grades("boosts"), 1);

  // 3 is the second merge target, but the open grade asks for 2, so the merge gives nothing and is
  // not saved up for later.
  ManagersController::Instance()->grid->OnManagerMergeLevelEvent.Raise(3);
  EXPECT_EQ(Grades("merge"), 0) << "a merge must make exactly the target level";
  ManagersController::Instance()->grid->OnManagerMergeLevelEvent.Raise(2);
  EXPECT_EQ(Grades("merge"), 1);

  EXPECT_EQ(Pending(), (std::vector<std::string>{"lines name III", "cash name III", "lines name II", "lift name III",
                                                 "boosts name III", "multiplier name III", "merge name III"}));
}

TEST_F(AchievementsTest, NoticesShowOneAtATimeEveryThreeSecondsFromTwo) {
  Start(3, 150);  // lines (2 and 3: one grade at the start) and cash
  // A change of cash above 100 queues the second notice. The amount stays below 1000, so no third
  // one follows.
  PlayerData::SetSoftCash(160);
  ASSERT_EQ(Pending(), (std::vector<std::string>{"lines name III", "cash name III"}));
  ASSERT_NE(AudioController::Instance(), nullptr);
  AudioSource& sounds = *AudioController::Instance()->effectsPlayer;
  // Compared as a difference, since other effects may have played on the same source while the
  // scene started.
  const auto shotsBefore = sounds.OneShotCount();

  struct Moment {
    double at;
    std::string shown;
  };
  // From the scene's start: shown at 2 s for 2.6 s, the next at 5 s; the sound 0.1 s in.
  const Moment moments[] = {{1.9, ""}, {2.05, "lines name III"}, {4.5, "lines name III"}, {4.7, ""},
                            {5.05, "cash name III"}, {7.7, ""}, {8.2, ""}};
  // The scene's start is taken as one frame of 1/60 s before the clock's present time.
  const double start = GetEngine().GetClock().Time() - 1.0 / 60;
  for (const Moment& m : moments) {
    // Advance takes a span, so the rest of the way is worked out from the clock each time. Frame
    // rounding then does not add up from one moment to the next.
    Advance(start + m.at - GetEngine().GetClock().Time());
    EXPECT_EQ(Shown(), m.shown) << "at " << m.at << " s";
    // At 2.05 s the notice has been up for 0.05 s, which is less than the sound's delay of 0.1 s.
    if (m.at == 2.05) {
      EXPECT_EQ(sounds.OneShotCount(), shotsBefore) << "the sound follows the notice by 0.1 s";
    }
    // Just before the notice goes at 4.6 s, its sound has played once and was not repeated.
    if (m.at == 4.5) {
      EXPECT_EQ(sounds.OneShotCount(), shotsBefore + 1);
      EXPECT_EQ(sounds.LastOneShot(), "achieved");
    }
  }
  // The icon of the last notice stays set after the notice itself has gone.
  EXPECT_EQ(Achievements().iconImage->Sprite(), "achievement/cash");
  EXPECT_TRUE(Pending().empty());
}

TEST_F(AchievementsTest, PrestigeResetClearsPartialProgressAndThePrestigeNoticeShowsInTheNextScene) {
  Start(15);
  PlayerData::SetSoftCash(150);   // the first cash grade
  PlayerData::SetSoftCash(1000);  // the second needs two matches: this is one
  // Index 1 is the cash entry. This reference belongs to the present scene and is not used after
  // the Load further down.
  Achievement& cash = Achievements().achievements[1];
  ASSERT_EQ(cash.Progress(), 1);
  ASSERT_DOUBLE_EQ(cash.CurrentProgress(), 1000);
  // The event is raised once per reset step with the step as its argument, so listeners have to
  // check which step it is. This one belongs to the manager grid.
  GameManager::OnPrestigeResetEvent().Raise(PrestigeResetStep::ManagerGrid);
  EXPECT_DOUBLE_EQ(cash.CurrentProgress(), 1000) << "only the achievements' own step resets them";
  GameManager::OnPrestigeResetEvent().Raise(PrestigeResetStep::Achievements);
  EXPECT_DOUBLE_EQ(cash.CurrentProgress(), 0);
  // 2000 is one match for the second grade. Together with the match lost in the reset it would
  // have made two.
  PlayerData::SetSoftCash(2000);
  EXPECT_EQ(cash.Progress(), 1) << "the match before the reset is gone: one more is not enough";

  // The purchase raises the level change, then resets and leaves the scene.
  PrestigeController& prestige = *static_cast<PrestigeController*>(scene.gameManager->prestigeController);
  // Raised by hand, so only the listeners run: the record is not reset and the scene stays until
  // the test loads the next one.
  prestige.OnPrestigeLevelChange.Raise(1);
  // The grade is in the record at once, before the notice has been shown.
  EXPECT_EQ(Record().achievements.GetInt("prestige_achievement"), 1);
  Load();  // the location's next scene
  EXPECT_EQ(Grades("prestige"), 1);
  EXPECT_EQ(Grades("cash"), 1) << "grades survive the prestige";
  // Reached as the old scene went, the notice waits for the new one, behind those before it.
  const std::vector<std::string> pending = Pending();
  ASSERT_FALSE(pending.empty());
  EXPECT_NE(std::find(pending.begin(), pending.end(), "prestige name III"), pending.end()) << ::testing::PrintToString(pending);
  std::vector<std::string> shown;
  // 80 steps of 0.25 s make 20 s, enough for notices at 2, 5, 8, 11, 14 and 17 s. One notice stays
  // up for 2.6 s and is seen at several steps, so a message is added only when it differs from the
  // last one.
  for (int step = 0; step < 80; ++step) {
    Advance(0.25);
    if (!Shown().empty() && (shown.empty() || shown.back() != Shown())) shown.push_back(Shown());
  }
  EXPECT_EQ(shown, pending) << "shown one by one, in the order reached";
}

TEST_F(AchievementsTest, StarsCountAchievementsByGradesReachedAndTheListShowsThem) {
  // Starts from an empty record and writes the grades directly under the keys the save tags give.
  // The entries not named here stay at 0.
  Record() = LevelData(Now());
  Record().achievements.SetInt("merge_achievement", 3);
  Record().achievements.SetInt("cash_achievement", 2);
  Record().achievements.SetInt("lift_achievement", 1);
  PlayerData::SetSoftCash(500);
  Load();
  // The counts run from the highest grade down and include the better ones: merge alone has three
  // grades, merge and cash have at least two, and merge, cash and lift have at least one.
  EXPECT_EQ(Achievements().GetStarsCount(), (std::array<int, 3>{1, 2, 3}));

  const AchievementView& cashView = *Achievements().achievementViews[1];
  EXPECT_EQ(cashView.nameText->GetText(), "cash name");
  EXPECT_EQ(cashView.descriptionText->GetText(), "Reach 1B") << "the third grade's target";
  // Two grades are reached, so the first two stars are on and the third is off.
  for (int s = 0; s < 3; ++s) EXPECT_EQ(cashView.stars[static_cast<std::size_t>(s)]->ActiveSelf(), s < 2) << s;
  // The left side is the player's soft cash now, not the stored partial progress.
  EXPECT_EQ(cashView.progressText->GetText(), "500 / 1B");
  const AchievementView& mergeView = *Achievements().achievementViews[6];
  EXPECT_EQ(mergeView.progressText->GetText(), "Complete");
}

TEST_F(AchievementsTest, ListsOfDifferentLengthsHideEveryViewAndSayWhy) {
  // Must be added before Start, because it changes the scene while it is built. It leaves one view
  // fewer than the catalog needs.
  AddLocationScenePart([](LocationSceneObjects& built) { built.achievements->achievementViews.pop_back(); });
  Start(1);
  for (AchievementView* view : Achievements().achievementViews) EXPECT_FALSE(view->Object().ActiveSelf());
  bool logged = false;
  for (const std::string& line : Errors()) logged = logged || line.find("Different Achievements arrays length") != std::string::npos;
  EXPECT_TRUE(logged);
}

class AchievementCatalogTest : public testing_support::TestGame {
 protected:
  // Wraps the entry text as the list of location 0 and gives the other eleven locations empty
  // lists. The result is empty when the file loads. The text may hold several entries joined by
  // commas, as the duplicate tag case does.
  std::vector<std::string> ProblemsOf(const std::string& achievement) {
    std::string locations;
    for (int k = 0; k < 12; ++k) {
      locations += std::string(k ? "," : "") + "{\"locationIndex\":" + std::to_string(k) + ",\"achievements\":[" +
                   (k == 0 ? achievement : "") + "]}";
    }
    const auto file = DataPath() / "achievements.json";
    // The stream is a temporary, so it is closed and the file fully written at the end of this
    // statement, before Load reads it.
    std::ofstream(file) << "{\"_doc\":[\"x\"],\"locations\":[" << locations << "]}";
    try {
      // The catalog itself is dropped, since only the problems matter here. An error of another
      // type is not caught and fails the test.
      AchievementCatalog::Load(file, "achievements.json");
    } catch (const DesignDataError& error) {
      return error.Errors();
    }
    return {};
  }
};

TEST_F(AchievementCatalogTest, TheGamesListsLoadForEveryLocation) {
  // Reads the design file from the assets, not the small catalog used above, so a mistake in the
  // game's own data fails here.
  const auto catalog = AchievementCatalog::Load(DesignData::DefaultAssetDirectory() / "achievements.json");
  ASSERT_EQ(catalog->locations.size(), 12u);
  for (const auto& list : catalog->locations) {
    EXPECT_GE(list.size(), 10u);
    for (const Achievement& a : list) EXPECT_EQ(a.targetValues.size(), 3u) << a.saveProgressTag;
  }
}

TEST_F(AchievementCatalogTest, EveryBadFieldIsNamed) {
  const std::string good = R"({"achievementName":"A","saveProgressTag":"a","type":"CASH","description":"d","targetValues":[{"count":1,"value":10},{"count":1,"value":20},{"count":1,"value":30}]})";
  // Shows that the wrapping and a plain entry load cleanly, so a problem in the cases below comes
  // from the entry.
  EXPECT_TRUE(ProblemsOf(good).empty());
  struct Case {
    std::string entry;
    std::string problem;
  };
  // Each row gives an entry and a part of the message it must cause. The equal targets 10 and 10
  // show that values must rise strictly. In the blocked line case 6, 7 and 11 do rise, so the
  // order rule is not what rejects them.
  const Case cases[] = {
      {R"({"achievementName":"A","saveProgressTag":"a","type":"CASH","description":"d","targetValue":[]})", "targetValue: unknown field"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"TIME_IN_GAME_TOTAL","description":"d","targetValues":[{"count":1,"value":1},{"count":1,"value":2},{"count":1,"value":3}]})",
       "never advances"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"CASH","description":"d","targetValues":[{"count":1,"value":10},{"count":1,"value":10},{"count":1,"value":30}]})",
       "targetValues[1]: must ask more than the grade before"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"CASH","description":"d","targetValues":[{"count":1,"value":10}]})",
       "expected a list of 3 targets"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"LINE_BLOCKS","description":"d","targetValues":[{"count":1,"value":6},{"count":1,"value":7},{"count":1,"value":11}]})",
       "expected a blocked line"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"BOOSTERS_CASH_USE_COUNTER","boosterType":"WORK_SPEED","description":"d","targetValues":[{"count":1},{"count":2},{"count":3}]})",
       "boosterType: must be CASH"},
      {R"({"achievementName":"A","saveProgressTag":"a","type":"CASH","description":"d","targetValues":[{"count":0,"value":10},{"count":1,"value":20},{"count":1,"value":30}]})",
       "targetValues[0].count: must be at least 1, found 0"},
      {R"({"achievementName":"","saveProgressTag":"a","type":"CASHH","description":"d","targetValues":[]})", "type: expected MANAGERS_5, LINE_BLOCKS, CASH"},
      {good + "," + good, "\"a\" is used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::vector<std::string> problems = ProblemsOf(c.entry);
    bool found = false;
    // One entry can cause several problems, so it is enough that one of them contains the expected
    // text.
    for (const std::string& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << "problems: " << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace corvanta
