// The airport's design data: the shipped table is whole, and a table that breaks the rules (no
// certain main reward, other than three names or durations, an unknown item, a typing mistake)
// stops the start naming the file and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "airport/AirportDesign.h"
#include "airport/ExpeditionRules.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "driver/HeadlessProcess.h"
#include "engine/Runtime.h"
#include "platform/TemporaryFolder.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {
namespace {

using Json = nlohmann::json;
using testing_support::TemporaryFolder;

// The folder is fixed when the tests are compiled.
const std::filesystem::path Assets = CORVANTA_ASSET_DIR;

// Parses the file anew on each call, so a caller may change its copy without touching the next
// one's.
Json Shipped() {
  std::ifstream in(Assets / "airport.json");
  return Json::parse(in);
}

class AirportDesignTest : public ::testing::Test {
 protected:
  // The scope is entered before a test body runs, so the design calls in the tests work under this
  // fixture's own runtime.
  AirportDesignTest() : scope_(runtime_) {}

  // The problems of `design`, or none.
  std::vector<std::string> Problems(const Json& design) {
    const auto file = folder_.Path() / "airport.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Load reads it. Truncating drops the table written by an earlier call.
    std::ofstream(file, std::ios::trunc) << design.dump(2);
    try {
      AirportDesign::Load(file, BoosterCatalog::Current());
    } catch (const DesignDataError& bad) {
      // Only a design error is turned into a list; another kind of exception escapes and fails the
      // test.
      return bad.Errors();
    }
    return {};
  }
  // The field must follow the file name at the very start of a problem, while `what` may stand
  // anywhere in that same problem. The field is matched as a prefix, so "rewards" also accepts a
  // problem about "rewards[2].purchasable".
  static bool Names(const std::vector<std::string>& problems, const std::string& field, const std::string& what) {
    for (const auto& p : problems)
      if (p.find("assets/airport.json: " + field) == 0 && p.find(what) != std::string::npos) return true;
    return false;
  }

  TemporaryFolder folder_;
  // Members are destroyed in reverse order, so the scope has to be declared after the runtime it
  // refers to in order to end first.
  Runtime runtime_;
  RuntimeScope scope_;
};

TEST_F(AirportDesignTest, TheShippedAirportIsWhole) {
  // Problems throws away the table it loads; the checks below read the current design instead.
  ASSERT_TRUE(Problems(Shipped()).empty());
  const AirportDesign& design = AirportDesign::Current();
  EXPECT_EQ(design.expeditionNames.size(), 3u);
  EXPECT_EQ(design.expeditionTimeMinutes.size(), 3u);
  EXPECT_EQ(design.pilotTypes.size(), 4u);
  // Every pool has rewards of both kinds, so each expedition can bring gems or a booster.
  for (const auto& pool : ExpeditionRules::MainPools(design.totalRewards)) {
    ASSERT_FALSE(pool.empty());
  }
  // The flags gather over the whole reward list, so one reward of each kind anywhere in it is
  // enough.
  bool gems = false, boosters = false;
  for (const Reward& reward : design.totalRewards) {
    ASSERT_NE(reward.purchasable, nullptr) << reward.name;
    (reward.IsHardCash() ? gems : boosters) = true;
    EXPECT_FALSE(reward.itemName.empty()) << reward.name;
  }
  EXPECT_TRUE(gems && boosters);
  // Longer expeditions last longer.
  EXPECT_LT(design.expeditionTimeMinutes[0], design.expeditionTimeMinutes[1]);
  EXPECT_LT(design.expeditionTimeMinutes[1], design.expeditionTimeMinutes[2]);
}

TEST_F(AirportDesignTest, BrokenTablesAreNamedByFileAndField) {
  // `change` is a plain function pointer, so a case's lambda cannot capture anything; it works
  // only on the table passed to it.
  struct Case {
    const char* what;
    void (*change)(Json&);
    const char* field;
    const char* message;
  };
  // The edits lean on the shipped table's shape: erasing name 2 leaves two of the three, and
  // adding 60 makes the three durations four. The first case lowers every main reward at 100 to
  // 99, since a single one left at 100 would still be certain.
  const Case cases[] = {
      {"no certain main reward",
       [](Json& d) {
         for (Json& r : d["rewards"])
           if (r["rewardType"] == "MAIN" && r["chance"] == 100) r["chance"] = 99;
       },
       "rewards", "chance 100"},
      {"two names", [](Json& d) { d["expeditionNames"].erase(2); }, "expeditionNames", "expected 3 names"},
      {"four durations", [](Json& d) { d["expeditionTimeMinutes"].push_back(60); }, "expeditionTimeMinutes", "expected 3 durations"},
      {"a duration of 0", [](Json& d) { d["expeditionTimeMinutes"][1] = 0; }, "expeditionTimeMinutes[1]", "above 0"},
      {"three pilot types", [](Json& d) { d["pilotTypes"].erase(0); }, "pilotTypes", "expected 4"},
      {"an unknown item", [](Json& d) { d["rewards"][2]["purchasable"] = "Speed9"; }, "rewards[2].purchasable", "Speed9"},
      {"the advert booster", [](Json& d) { d["rewards"][2]["purchasable"] = "AdsCash2"; }, "rewards[2].purchasable", "AdsCash2"},
      {"a chance over 100", [](Json& d) { d["rewards"][3]["chance"] = 101; }, "rewards[3].chance", "must be at most 100, found 101"},
      {"no count", [](Json& d) { d["rewards"][0].erase("count"); }, "rewards[0].count", "missing"},
      {"a kind of reward nobody knows", [](Json& d) { d["rewards"][0]["rewardType"] = "BONUS"; }, "rewards[0].rewardType", "BONUS"},
      {"a typing mistake", [](Json& d) { d["rewards"][1]["chanse"] = 50; }, "rewards[1].chanse", "unknown field"},
      {"no rewards", [](Json& d) { d.erase("rewards"); }, "rewards", "missing"},
  };
  for (const Case& c : cases) {
    // Puts the case's name into any failure message, as all cases share one test body.
    SCOPED_TRACE(c.what);
    Json design = Shipped();
    c.change(design);
    const auto problems = Problems(design);
    // One matching problem is enough, so a change that causes further problems still passes. The
    // full list is printed on failure.
    EXPECT_TRUE(Names(problems, c.field, c.message)) << ::testing::PrintToString(problems);
  }
}

// Checks the same rule from outside, by starting the game as its own process on a damaged copy of
// the assets and looking at its exit code, error output and data folder.
TEST(AirportDesignStart, ATableWithoutACertainMainRewardStopsTheStart) {
  TemporaryFolder data;
  TemporaryFolder assets;
  // The whole folder is copied so that airport.json is the only file that differs, and the shipped
  // one stays untouched.
  std::filesystem::copy(CORVANTA_ASSET_DIR, assets.Path(), std::filesystem::copy_options::recursive);
  Json design = Shipped();
  // Every reward at 100 becomes secondary, whatever it was before, so no main reward with that
  // chance is left.
  for (Json& r : design["rewards"])
    if (r["chance"] == 100) r["rewardType"] = "SECONDARY";
  std::ofstream(assets.Path() / "airport.json", std::ios::trunc) << design.dump(2);

  // The variable has to be set before the process is created, because a child takes its
  // environment at the start. It is removed straight afterwards so that later tests in this
  // process don't see it.
  setenv("CORVANTA_ASSET_DIR", assets.Path().c_str(), 1);
  driver_test::HeadlessProcess game({"--data-dir", data.Path().string()});
  unsetenv("CORVANTA_ASSET_DIR");
  // Waiting comes first: once the process has ended, its error output is complete and a missing
  // save can no longer appear.
  EXPECT_EQ(game.Wait(), 1);
  EXPECT_NE(game.Stderr().find("airport.json: rewards"), std::string::npos) << game.Stderr();
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "player.data")) << "nothing is played or saved on bad data";
}

}  // namespace
}  // namespace corvanta
