// The lab's reading of its runs: the pacing checks, the spans and times it reads and writes.

#include <utility>

#include <gtest/gtest.h>

#include "balance/BalanceChecks.h"
#include "balance/LabOptions.h"
#include "balance/ManagerFirstStrategy.h"
#include "balance/MilestoneTable.h"
#include "balance/TappingStrategy.h"

namespace corvanta {
namespace {

RunLog LogOf(const std::string& strategy, double ended) {
  RunLog log;
  log.strategy = strategy;
  log.span = 2 * 86400;
  log.ended = ended;
  log.firstTimer = 15 * 60;
  return log;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(BalanceChecks, EachCheckPassesFailsOrIsNotTold) {
  RunLog tapping = LogOf(TappingStrategy::StrategyName, 2 * 86400);
  tapping.milestones.push_back({LineKey(0, 0, 5), 540, 0, 0, 0});
  tapping.milestones.push_back({LocationKey(1), 30 * 3600, 0, 0, 0});
  for (const auto& [line, time] : {std::pair{2, 100.0}, {3, 300.0}, {4, 500.0}}) tapping.milestones.push_back({LineKey(0, 0, line), time, 0, 0, 0});
  RunLog managers = LogOf(ManagerFirstStrategy::StrategyName, 2 * 86400);
  managers.milestones.push_back({LineKey(0, 0, 11), 7200, 0, 0, 0});
  // 16 minutes with nothing to buy before line 11, and an hour after it (the hour-long block).
  managers.waits.push_back({1800, 16 * 60, 0, 7, "line 8"});
  managers.waits.push_back({8000, 3600, 0, 15, "unlock line 16"});
  std::vector<std::string> skipped;
  std::vector<std::string> problems = CheckBalance({tapping, managers}, BalanceLimits{}, &skipped);
  ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
  EXPECT_TRUE(Mentions(problems, "managers player has the second location never"));
  EXPECT_TRUE(Mentions(problems, "waits 0:16:00 from 0:30:00 (with 7 lines) for line 8"));
  EXPECT_TRUE(skipped.empty());

  // Line 5 after eleven minutes; the second location after three days of a run that went on.
  tapping.milestones[0].time = 660;
  tapping.milestones[1].time = 3 * 86400;
  tapping.ended = 4 * 86400;
  problems = CheckBalance({tapping}, BalanceLimits{}, &skipped);
  EXPECT_TRUE(Mentions(problems, "tapping player has line 5 after 0:11:00, wanted within 0:10:00"));
  EXPECT_TRUE(Mentions(problems, "the second location after 3d 00:00:00"));

  // A run that stopped early tells nothing of what it never reached.
  RunLog short_ = LogOf(TappingStrategy::StrategyName, 120);
  skipped.clear();
  EXPECT_TRUE(CheckBalance({short_}, BalanceLimits{}, &skipped).empty());
  EXPECT_TRUE(Mentions(skipped, "line 5 within 0:10:00 for the tapping player: the run ended at 0:02:00"));
  EXPECT_TRUE(Mentions(skipped, "the second location"));
}

TEST(BalanceChecks, LinesBetweenBlocksComeEverSlowerWithoutARushAfterABlock) {
  // Lines 6 and 11 wait for an unlock; lines 7 to 10 come faster than 2 to 5, and line 7 at once
  // after line 6.
  RunLog run = LogOf(ManagerFirstStrategy::StrategyName, 86400);
  run.blockedLines = {6, 11};
  run.lineCount = 12;
  const std::vector<double> times{0, 60, 120, 180, 240, 1200, 1210, 1250, 1290, 1330, 5000, 5600};
  for (int prestige : {0, 1})
    for (std::size_t i = 0; i < times.size(); ++i)
      run.milestones.push_back({LineKey(0, prestige, static_cast<int>(i) + 1), prestige * 20000 + times[i], 0, 0, 0});
  std::vector<std::string> problems = CheckBalance({run}, BalanceLimits{});
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  EXPECT_TRUE(Mentions(problems, "loc 0: lines 7-10 come no slower (0:00:33 a line) than those from line 2 (0:01:00)"));
  EXPECT_TRUE(Mentions(problems, "loc 0: line 7 follows blocked line 6 after 0:00:10, the line before the block took 0:01:00"));
  // A replay after a prestige may rush past a block, but not buy a later stretch faster.
  EXPECT_TRUE(Mentions(problems, "loc 0 P1: lines 7-10 come no slower"));

  // Slower stretches, the block's next line in its own time: nothing to tell. The last stretch
  // (line 12 only) is compared once it is bought whole.
  run.milestones.clear();
  for (double t : {0.0, 60.0, 120.0, 180.0, 240.0, 1200.0, 1300.0, 1400.0, 1500.0, 1600.0, 5000.0, 5300.0})
    run.milestones.push_back({LineKey(0, 0, static_cast<int>(run.milestones.size()) + 1), t, 0, 0, 0});
  EXPECT_TRUE(CheckBalance({run}, BalanceLimits{}).empty()) << ::testing::PrintToString(CheckBalance({run}, BalanceLimits{}));

  // The tapping player's first lines, each within six minutes of the one before.
  RunLog tapping = LogOf(TappingStrategy::StrategyName, 3600);
  for (const auto& [line, time] : {std::pair{1, 2.0}, {2, 100.0}, {3, 520.0}, {4, 560.0}, {5, 590.0}})
    tapping.milestones.push_back({LineKey(0, 0, line), time, 0, 0, 0});
  problems = CheckBalance({tapping}, BalanceLimits{});
  EXPECT_TRUE(Mentions(problems, "the tapping player has line 3 0:07:00 after line 2, wanted within 0:06:00"));
  EXPECT_FALSE(Mentions(problems, "line 4"));
}

TEST(LabOptions, SpansAndTimes) {
  EXPECT_EQ(ParseSpan("14d"), 14 * 86400.0);
  EXPECT_EQ(ParseSpan("36h"), 36 * 3600.0);
  EXPECT_EQ(ParseSpan("90m"), 5400.0);
  EXPECT_EQ(ParseSpan("600s"), 600.0);
  EXPECT_EQ(ParseSpan("2.5"), 2.5);
  for (const char* bad : {"", "d", "-1d", "0", "12x", "1e400", "nan"}) EXPECT_EQ(ParseSpan(bad), std::nullopt) << bad;
  EXPECT_EQ(FormatGameTime(0), "0:00:00");
  EXPECT_EQ(FormatGameTime(3 * 86400 + 4 * 3600 + 5 * 60 + 6), "3d 04:05:06");
  EXPECT_EQ(FormatCash(20), "20");
  EXPECT_EQ(FormatCash(12345), "12.3K");
  EXPECT_EQ(FormatCash(4.13e20), "4.13e+20");
}

TEST(MilestoneTable, RunsSideBySideAndComparedInTheGamesOrder) {
  RunLog a = LogOf(TappingStrategy::StrategyName, 1000), b = a;
  a.milestones = {{LineKey(0, 0, 10), 900, 6e9, 0, 0}, {LineKey(0, 0, 2), 44, 20, 0, 0}, {PrestigeKey(0, 1), 990, 4e20, 0, 0}};
  b.milestones = {{LineKey(0, 0, 2), 50, 20, 0, 0}, {LineKey(0, 1, 2), 995, 20, 0, 0}};
  const std::string table = MilestoneTable({a});
  EXPECT_LT(table.find("loc 0 line 2 "), table.find("loc 0 line 10"));
  EXPECT_LT(table.find("loc 0 line 10"), table.find("loc 0 prestige 1"));
  EXPECT_NE(table.find("6B"), std::string::npos);
  const std::string compared = CompareTable({a}, {b});
  EXPECT_NE(compared.find("+0:00:06"), std::string::npos) << compared;
  EXPECT_NE(compared.find("not reached"), std::string::npos);
  EXPECT_NE(compared.find("new"), std::string::npos);
  EXPECT_LT(compared.find("loc 0 prestige 1"), compared.find("loc 0 P1 line 2"));
}

}  // namespace
}  // namespace corvanta
