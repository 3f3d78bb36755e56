// The achievement rules on their own: each at, just below and just above its target, level jumps
// that pass several grades, counted targets, booster uses, the prestige reset, and the stored keys.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/Achievements.h"
#include "core/GameBooster.h"
#include "progression/Achievement.h"

namespace corvanta {
namespace {

// Feeds single Achievement objects with plain numbers and checks how many grades they reach, with
// no scene or game events running. An achievement holds only its rule. Its progress goes into the
// fixture's record, under keys that start with its save tag. Two achievements with the same tag
// and record therefore share progress, so the tests clear the record between them or give them
// separate tags. Progress() is the number of grades reached, and CurrentProgress() is the partial
// amount toward an open one.
class AchievementRulesTest : public testing_support::TestGame {
 protected:
  // The result points at the fixture's record, so it must not outlive the test. Each call uses the
  // tag "t": a second achievement made in the same test continues the first one's progress unless
  // the record is cleared or the tag changed.
  Achievement Make(EAchievementType type, std::vector<TargetValues> targets, BoosterType boosters = BoosterType::ANY) {
    Achievement a;
    a.achievementName = "Test";
    a.saveProgressTag = "t";
    a.type = type;
    a.targetValues = std::move(targets);
    a.boosterType = boosters;
    a.record = &record_;
    return a;
  }
  // One booster of each type (boosters are not copied: they carry an event).
  static const GameBooster& Booster(BoosterType type) {
    // The array is built once and kept for the whole test run, so a returned reference stays
    // valid. The enum value is the index, so it must lie between 0 and 4.
    static GameBooster boosters[5];
    GameBooster& booster = boosters[static_cast<int>(type)];
    booster.type = type;
    return booster;
  }
  // The framework builds a new fixture for each test, so the record starts empty in each of them.
  Achievements record_;
};

TEST_F(AchievementRulesTest, EachRuleAtJustBelowAndJustAboveItsTarget) {
  using Step = std::function<void(Achievement&)>;
  auto value = [](double v) { return Step([v](Achievement& a) { a.UpdateAchievementStatus(v); }); };
  // Passes a float where the helper above passes a double, so the call is resolved with that
  // argument type.
  auto multiplier = [](float v) { return Step([v](Achievement& a) { a.UpdateAchievementStatus(v); }); };
  auto prestige = [](double level) { return Step([level](Achievement& a) { a.UpdatePrestigeAchievementStatus(level); }); };
  auto line = [](int index) { return Step([index](Achievement& a) { a.UpdateOpenLinesAchievementStatus(index); }); };
  // Takes the level before and after an upgrade. A target counts when it is above the first and
  // not above the second: 24 to 25 passes 25, while 25 to 26 does not.
  auto crossing = [](int from, int to) { return Step([from, to](Achievement& a) { a.UpdateLineAchievementStatus(from, to); }); };
  auto uses = [](int count, BoosterType type) {
    return Step([count, type](Achievement& a) {
      const GameBooster& booster = Booster(type);
      // One event stands for one use, so the count is built up by repeated calls, not passed as a
      // number.
      for (int i = 0; i < count; ++i) a.UpdateBoosterUseEvent(booster);
    });
  };
  // One row of the table. The booster type comes last with a default, so that only rows about a
  // particular booster need to give it.
  struct Case {
    std::string what;
    EAchievementType type;
    TargetValues target;
    Step step;
    int grades;
    BoosterType boosterType = BoosterType::ANY;
  };
  using T = EAchievementType;
  // A target is written as count, then value. {1, 1000} asks for one match at 1000, and {3, 0}
  // asks for three booster uses, where the value plays no part. Merges and opened blocks must
  // equal the value, while cash, the modifier, prestige and bought lines may also exceed it. With
  // one target per row the result can be only 0 or 1, which is why four uses of three still give
  // 1.
  const Case cases[] = {
      {"a merge into level 4 is below 5", T::MANAGERS_5, {1, 5}, value(4), 0},
      {"a merge into level 5 is the target", T::MANAGERS_5, {1, 5}, value(5), 1},
      {"a merge into level 6 is not the exact 5", T::MANAGERS_5, {1, 5}, value(6), 0},
      {"block 6 opened", T::LINE_BLOCKS, {1, 6}, value(6), 1},
      {"block 11 is not block 6", T::LINE_BLOCKS, {1, 6}, value(11), 0},
      {"999 soft cash", T::CASH, {1, 1000}, value(999), 0},
      {"1000 soft cash", T::CASH, {1, 1000}, value(1000), 1},
      {"1001 soft cash", T::CASH, {1, 1000}, value(1001), 1},
      {"cash modifier 1.5", T::CASH_INCOME_MULTIPLIER, {1, 2}, multiplier(1.5f), 0},
      {"cash modifier 2", T::CASH_INCOME_MULTIPLIER, {1, 2}, multiplier(2.0f), 1},
      {"cash modifier 3", T::CASH_INCOME_MULTIPLIER, {1, 2}, multiplier(3.0f), 1},
      {"prestige 1 of 2", T::PRESTIGE, {1, 2}, prestige(1), 0},
      {"prestige 2", T::PRESTIGE, {1, 2}, prestige(2), 1},
      {"prestige 3", T::PRESTIGE, {1, 2}, prestige(3), 1},
      {"line 4 bought", T::OPEN_LINES, {1, 5}, line(4), 0},
      {"line 5 bought", T::OPEN_LINES, {1, 5}, line(5), 1},
      {"line 6 bought", T::OPEN_LINES, {1, 5}, line(6), 1},
      {"a line from 20 to 24", T::UPGRADE_ONE_LINE, {1, 25}, crossing(20, 24), 0},
      {"a line from 24 to 25", T::UPGRADE_ONE_LINE, {1, 25}, crossing(24, 25), 1},
      {"a line from 24 to 26", T::UPGRADE_ONE_LINE, {1, 25}, crossing(24, 26), 1},
      {"a line already at 25 going to 26", T::UPGRADE_ONE_LINE, {1, 25}, crossing(25, 26), 0},
      {"the lift from 9 to 10", T::UPGRADE_LIFT, {1, 10}, crossing(9, 10), 1},
      {"the shop from 10 to 11", T::UPGRADE_SHOP, {1, 10}, crossing(10, 11), 0},
      {"two cash boosters of three", T::BOOSTERS_CASH_USE_COUNTER, {3, 0}, uses(2, BoosterType::CASH), 0, BoosterType::CASH},
      {"three cash boosters", T::BOOSTERS_CASH_USE_COUNTER, {3, 0}, uses(3, BoosterType::CASH), 1, BoosterType::CASH},
      {"four cash boosters", T::BOOSTERS_CASH_USE_COUNTER, {3, 0}, uses(4, BoosterType::CASH), 1, BoosterType::CASH},
      {"work boosters do not count for cash", T::BOOSTERS_CASH_USE_COUNTER, {3, 0}, uses(5, BoosterType::WORK_SPEED), 0, BoosterType::CASH},
      {"any booster counts for the total", T::BOOSTERS_TOTAL_USE_COUNTER, {3, 0}, uses(3, BoosterType::MOVE_SPEED), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one save tag. Without this, the grade reached by a merge into level 5 would
    // still be stored when the next row expects 0 for level 6.
    record_.DeleteAll();
    Achievement a = Make(c.type, {c.target}, c.boosterType);
    c.step(a);
    EXPECT_EQ(a.Progress(), c.grades);
  }
}

TEST_F(AchievementRulesTest, OneLevelJumpCanCompleteTwoGrades) {
  Achievement a = Make(EAchievementType::UPGRADE_ONE_LINE, {{1, 10}, {1, 25}, {1, 50}});
  // 5 to 30 passes both 10 and 25, so a single call has to go on testing later targets after it
  // completes a grade.
  a.UpdateLineAchievementStatus(5, 30);
  EXPECT_EQ(a.Progress(), 2) << "10 and 25 are passed in one upgrade, 50 is not";
  // 30 to 49 has no target inside it: 25 lies behind and 50 is still ahead.
  a.UpdateLineAchievementStatus(30, 49);
  EXPECT_EQ(a.Progress(), 2);
  a.UpdateLineAchievementStatus(49, 60);
  EXPECT_EQ(a.Progress(), 3);
  EXPECT_TRUE(a.IsDone());
  // This range spans all three targets again, yet the count must not go past the number of
  // targets.
  a.UpdateLineAchievementStatus(1, 100);
  EXPECT_EQ(a.Progress(), 3) << "nothing past the last grade";
}

TEST_F(AchievementRulesTest, CountedCrossingsCountEachLineOnceAndFillLaterGradesEarly) {
  Achievement five = Make(EAchievementType::UPGRADE_5_LINES, {{5, 25}, {5, 50}, {5, 100}});
  // The achievement is told levels but not which line they belong to, so four equal calls stand
  // for four lines. 20 to 30 passes 25 once per call.
  for (int line = 0; line < 4; ++line) five.UpdateLineAchievementStatus(20, 30);
  five.UpdateLineAchievementStatus(30, 40);  // a line already past 25 counts no more
  EXPECT_EQ(five.Progress(), 0);
  // Partial progress is stored as matches times the target value: four lines at 25 give 100 of the
  // 125 needed.
  EXPECT_DOUBLE_EQ(five.CurrentProgressGet(0), 4 * 25);
  five.UpdateLineAchievementStatus(24, 25);
  EXPECT_EQ(five.Progress(), 1) << "the fifth line to pass 25";

  // Lines that pass 25 and 50 in one go fill grade 2 while grade 1 is still open.
  record_.DeleteAll();
  Achievement jump = Make(EAchievementType::UPGRADE_5_LINES, {{5, 25}, {5, 50}, {5, 100}});
  // 1 to 60 passes 25 and 50 but not 100. After four calls the first grade holds 4 * 25 = 100 of
  // 125 and the second 4 * 50 = 200 of 250, so both lack one line.
  for (int line = 0; line < 4; ++line) jump.UpdateLineAchievementStatus(1, 60);
  EXPECT_EQ(jump.Progress(), 0);
  EXPECT_DOUBLE_EQ(jump.CurrentProgressGet(1), 4 * 50);
  jump.UpdateLineAchievementStatus(1, 60);
  EXPECT_EQ(jump.Progress(), 2) << "the fifth jump completes both grades";
}

// Unlike level crossings, a cash change is tested against the open grade alone, so one large
// change cannot complete two grades.
TEST_F(AchievementRulesTest, SoftCashJumpingPastTwoTargetsReachesOneGradePerChange) {
  Achievement a = Make(EAchievementType::CASH, {{1, 1000}, {1, 100000}, {1, 10000000}});
  a.UpdateAchievementStatus(500.0);
  EXPECT_EQ(a.Progress(), 0);
  // 200000 is above both 1000 and 100000, but it completes the first grade only. The second has to
  // wait for another change, even one to the same amount.
  a.UpdateAchievementStatus(200000.0);
  EXPECT_EQ(a.Progress(), 1);
  a.UpdateAchievementStatus(200000.0);
  EXPECT_EQ(a.Progress(), 2) << "the next change while cash stays at least 100 000";
}

TEST_F(AchievementRulesTest, CountedValueTargetsNeedThatManyMatches) {
  Achievement a = Make(EAchievementType::CASH, {{2, 1000}, {3, 5000}, {1, 1e9}});
  // The match adds the target's 1000 and not the actual 1500, so partial progress shows 1000 of 2
  // * 1000.
  a.UpdateAchievementStatus(1500.0);
  EXPECT_EQ(a.Progress(), 0);
  EXPECT_DOUBLE_EQ(a.CurrentProgress(), 1000);
  a.UpdateAchievementStatus(900.0);  // below: no match
  // Equal to the target is enough for a match. It is the second one, since the 900 before it
  // neither added to the progress nor took from it.
  a.UpdateAchievementStatus(1000.0);
  EXPECT_EQ(a.Progress(), 1);
  EXPECT_DOUBLE_EQ(a.CurrentProgress(), 0) << "the next grade starts from nothing";

  // Sums of a fraction are counted by matches: 0.7 + 0.7 + 0.7 is three.
  record_.DeleteAll();
  Achievement fraction = Make(EAchievementType::CASH_INCOME_MULTIPLIER, {{3, 0.7}});
  for (int i = 0; i < 3; ++i) fraction.UpdateAchievementStatus(0.7);
  EXPECT_EQ(fraction.Progress(), 1);
}

// A use is counted for all open grades together, so the targets are totals from the start: the
// second grade comes at use 10, not ten uses after the first one at use 3.
TEST_F(AchievementRulesTest, BoosterUsesCountTowardEveryOpenGrade) {
  Achievement a = Make(EAchievementType::BOOSTERS_CASH_USE_COUNTER, {{3, 0}, {10, 0}, {30, 0}}, BoosterType::CASH);
  const GameBooster& cash = Booster(BoosterType::CASH);
  std::vector<int> gradesAfter;
  for (int use = 1; use <= 31; ++use) {
    a.UpdateBoosterUseEvent(cash);
    // Samples just before and at each target: uses 2 and 3, 9 and 10, 29 and 30. The list below
    // holds the grades at those six moments.
    if (use == 2 || use == 3 || use == 9 || use == 10 || use == 29 || use == 30) gradesAfter.push_back(a.Progress());
  }
  EXPECT_EQ(gradesAfter, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST_F(AchievementRulesTest, PrestigeResetClearsPartialProgressButKeepsGradesAndMerges) {
  Achievement cash = Make(EAchievementType::CASH, {{1, 10}, {2, 1000}, {2, 1e6}});
  // Completes the first grade, so that the next change counts toward the second, which asks for
  // 1000 twice.
  cash.UpdateAchievementStatus(10.0);
  cash.UpdateAchievementStatus(1000.0);  // one of two matches
  Achievement boosters = Make(EAchievementType::BOOSTERS_TOTAL_USE_COUNTER, {{3, 0}, {5, 0}, {9, 0}});
  // The three achievements live in one record at the same time, so they need separate tags to keep
  // their keys apart.
  boosters.saveProgressTag = "b";
  for (int i = 0; i < 2; ++i) boosters.UpdateBoosterUseEvent(Booster(BoosterType::CASH));
  Achievement merges = Make(EAchievementType::MANAGERS_5, {{2, 3}});
  merges.saveProgressTag = "m";
  // Set directly to one match of the two needed: 1 * 3.
  merges.SetCurrentProgress(3);

  // The loop goes over pointers so that the reset is called on the achievements themselves and not
  // on copies.
  for (Achievement* a : {&cash, &boosters, &merges}) a->ResetCurrentProgress();
  EXPECT_EQ(cash.Progress(), 1) << "reached grades stay";
  EXPECT_DOUBLE_EQ(cash.CurrentProgress(), 0);
  EXPECT_DOUBLE_EQ(boosters.CurrentProgressGet(0), 0);
  EXPECT_DOUBLE_EQ(merges.CurrentProgress(), 3) << "merges keep theirs";

  cash.UpdateAchievementStatus(1000.0);
  EXPECT_EQ(cash.Progress(), 1) << "the match before the prestige is gone: two new ones are needed";
  cash.UpdateAchievementStatus(1000.0);
  EXPECT_EQ(cash.Progress(), 2);
}

TEST_F(AchievementRulesTest, ProgressLivesUnderTheSaveTagsKeys) {
  Achievement a = Make(EAchievementType::UPGRADE_5_LINES, {{1, 5}, {2, 10}, {3, 20}});
  a.saveProgressTag = "five";
  // 1 to 25 passes 5, 10 and 20. The first grade needs one line and is done. The other two need
  // more, so they keep one match each, 10 and 20, under keys that end in the grade's index.
  a.UpdateLineAchievementStatus(1, 25);
  EXPECT_EQ(record_.GetInt("five_achievement"), 1);
  EXPECT_DOUBLE_EQ(record_.GetDouble("five_achievementCurrentProgress_1"), 10);
  EXPECT_DOUBLE_EQ(record_.GetDouble("five_achievementCurrentProgress_2"), 20);
  // Written straight into the record to show which key is read: CurrentProgress() takes the one
  // without an index, even though one grade is already reached.
  record_.SetDouble("five_achievementCurrentProgress", 7);
  EXPECT_DOUBLE_EQ(a.CurrentProgress(), 7);

  // A stored grade count the game cannot have written reads as the nearest it can.
  record_.SetInt("five_achievement", 9);
  // The stored count is held between 0 and the number of targets, here 3, when it is read. Code
  // that uses it as an index relies on that range.
  EXPECT_EQ(a.Progress(), 3);
  record_.SetInt("five_achievement", -4);
  EXPECT_EQ(a.Progress(), 0);
}

TEST_F(AchievementRulesTest, NoticesNameTheGradeAndDescriptionsTheTarget) {
  // The numerals run downwards: the first grade reached is III and the last is I.
  EXPECT_EQ(Achievement::GradeName(1), "III");
  EXPECT_EQ(Achievement::GradeName(2), "II");
  EXPECT_EQ(Achievement::GradeName(3), "I");
  Achievement a = Make(EAchievementType::UPGRADE_5_LINES, {{5, 25}, {5, 50}, {6, 100}});
  // {0} stands for the target's value and {1} for its count, so the order in the text may differ
  // from the order in the target.
  a.description = "Bring {1} lines to level {0}";
  EXPECT_EQ(a.DescriptionText(), "Bring 5 lines to level 25");
  a.SetProgress(1);
  EXPECT_EQ(a.DescriptionText(), "Bring 5 lines to level 50");
  // With three grades reached there is no open target at index 3, so the text falls back to the
  // one at index 2.
  a.SetProgress(3);
  EXPECT_EQ(a.DescriptionText(), "Bring 6 lines to level 100") << "a finished one shows its last target";
}

}  // namespace
}  // namespace corvanta
