// The lab's runs: the same seed gives the same table whatever the span, a small change of the design data moves the
// milestone it should, coarse frames keep the pacing, and the idle player plays only on its visits.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "balance/IdleStrategy.h"
#include "balance/LabRun.h"
#include "balance/ManagerFirstStrategy.h"
#include "balance/MilestoneTable.h"
#include "balance/RunLog.h"
#include "balance/TappingStrategy.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

RunRequest Tapping(double span, const std::filesystem::path& assets = CORVANTA_ASSET_DIR) {
  RunRequest request;
  request.strategy = TappingStrategy::StrategyName;
  request.assets = assets;
  request.seed = 7;
  request.span = span;
  request.until = LineKey(0, 0, 5);
  return request;
}

double TimeOf(const RunLog& log, const std::string& key) {
  const Milestone* m = log.Find(key);
  return m != nullptr ? m->time : -1;
}

TEST(LabRun, TheSameSeedGivesTheSameTable) {
  // Two runs side by side, each in a process of its own, as the program plays them.
  const std::vector<RunLog> logs = PlayRuns({Tapping(900), Tapping(900)}, 2);
  ASSERT_EQ(logs.size(), 2u);
  ASSERT_TRUE(logs[0].Has(LineKey(0, 0, 5))) << MilestoneTable(logs);
  EXPECT_EQ(MilestoneTable({logs[0]}), MilestoneTable({logs[1]}));
  EXPECT_EQ(WaitsCsv({logs[0]}), WaitsCsv({logs[1]}));
  EXPECT_EQ(SamplesCsv({logs[0]}), SamplesCsv({logs[1]}));
  EXPECT_EQ(logs[0].taps, logs[1].taps);
  EXPECT_EQ(logs[0].refusals, 0u) << "a strategy should not try what the game refuses";
}

TEST(LabRun, TheSpanAskedForDoesNotChangeThePlay) {
  // A run asked for two weeks samples its curves less often than one of an hour; up to the closing
  // milestone both play the same game.
  RunRequest hour = Tapping(3600), weeks = Tapping(14 * 86400);
  hour.strategy = weeks.strategy = ManagerFirstStrategy::StrategyName;
  hour.until = weeks.until = LineKey(0, 0, 8);
  const std::vector<RunLog> logs = PlayRuns({hour, weeks}, 2);
  ASSERT_TRUE(logs[0].Has(hour.until)) << MilestoneTable({logs[0]});
  EXPECT_EQ(MilestonesCsv({logs[0]}), MilestonesCsv({logs[1]}));
}

TEST(LabRun, ADearerLineComesLaterAndTheOnesBeforeItStay) {
  testing_support::TemporaryFolder dearer;
  std::filesystem::copy(CORVANTA_ASSET_DIR, dearer.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path file = dearer.Path() / "locations" / "location_0.json";
  nlohmann::json asset;
  std::ifstream(file) >> asset;
  asset["lines"][3]["linePrice"] = asset["lines"][3]["linePrice"].get<double>() * 3;
  std::ofstream(file) << asset.dump(2);

  const std::vector<RunLog> logs = PlayRuns({Tapping(900), Tapping(900, dearer.Path())}, 2);
  const std::string line3 = LineKey(0, 0, 3), line4 = LineKey(0, 0, 4);
  EXPECT_DOUBLE_EQ(TimeOf(logs[1], line3), TimeOf(logs[0], line3));
  EXPECT_GT(TimeOf(logs[1], line4), TimeOf(logs[0], line4) + 30) << CompareTable({logs[0]}, {logs[1]});
  EXPECT_NE(CompareTable({logs[0]}, {logs[1]}).find("loc 0 line 4"), std::string::npos);
}

TEST(LabRun, TheLabsFramesKeepThePacingOfFineOnes) {
  RunRequest fine = Tapping(900), coarse = Tapping(900);
  fine.frameSeconds = 1.0 / 30;
  ASSERT_DOUBLE_EQ(coarse.frameSeconds, 0.1);
  const std::vector<RunLog> logs = PlayRuns({fine, coarse}, 2);
  for (int line = 2; line <= 5; ++line) {
    const double a = TimeOf(logs[0], LineKey(0, 0, line)), b = TimeOf(logs[1], LineKey(0, 0, line));
    ASSERT_GT(a, 0) << line;
    EXPECT_NEAR(b, a, 0.05 * a + 5) << "line " << line;
  }
}

TEST(LabRun, TheIdlePlayerPlaysOnlyOnItsVisits) {
  RunRequest request;
  request.strategy = IdleStrategy::StrategyName;
  request.assets = CORVANTA_ASSET_DIR;
  request.span = 86400;
  request.settings.visitsPerDay = 3;
  request.settings.visitMinutes = 4;
  const RunLog log = PlayRun(request);
  EXPECT_NEAR(log.played, 3 * 4 * 60, 5);
  const std::vector<double> visits = IdleStrategy(request.settings).VisitTimes();
  ASSERT_FALSE(log.milestones.empty());
  for (const Milestone& m : log.milestones) {
    bool inVisit = false;
    for (double start : visits) inVisit = inVisit || (m.time >= start && m.time <= start + 4 * 60 + 1);
    EXPECT_TRUE(inVisit) << m.key << " at " << FormatGameTime(m.time);
  }
  // The time away paid: the second and third visits begin by collecting the offline income.
  EXPECT_EQ(log.offlineCollections, 2u);
  EXPECT_GT(log.offlineCollected, 0);
}

}  // namespace
}  // namespace corvanta
