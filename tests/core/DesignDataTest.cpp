/*
 * Checks that design data is read from JSON correctly, that mistakes are reported in full, and
 * that the game's real numbers make a playable progression. Single fixture files go through
 * LoadLocationFile, and damaged copies of the real assets go through LoadDirectory; both report
 * problems as a list carried by DesignDataError. The balance tests share one read-only load of the
 * real assets. The last test switches between two runtimes to show that a change made in one does
 * not reach the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignDataLoader.h"
#include "core/UpgradeEconomy.h"
#include "engine/Runtime.h"
#include "platform/TemporaryFolder.h"
#include "remote/GameConstants.h"
#include "core/Settings.h"

namespace corvanta {
namespace {

// Assets is the game's real data and is only read here; a test that needs to damage it works on an
// AssetCopy.
const std::filesystem::path Fixtures = std::filesystem::path(CORVANTA_FIXTURE_DIR) / "design";
const std::filesystem::path Assets = CORVANTA_ASSET_DIR;

// Loads a fixture as location 3 and turns the outcome into a list: empty when it loads, otherwise
// the collected messages. The second argument of the loader is the label that starts each message.
// Another kind of exception is not caught and fails the test.
std::vector<std::string> LocationErrors(const std::string& name) {
  try {
    DesignDataLoader::LoadLocationFile(Fixtures / name, "design/" + name, 3, SettingsSO());
  } catch (const DesignDataError& e) {
    return e.Errors();
  }
  return {};
}

TEST(DesignDataLoaderTest, ReportsEveryBadFieldWithFileAndPath) {
  struct Case {
    std::string file;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases{
      {"valid_location.json", {}},
      {"line_499_rows.json", {"design/line_499_rows.json: lines[5].lineStats: expected 500 rows, found 499"}},
      {"negative_price.json",
       {"design/negative_price.json: shop.baseCapacityAmount: must be above 0, found 0",
        "design/negative_price.json: lines[2].linePrice: must be at least 0, found -5"}},
      {"missing_field.json",
       {"design/missing_field.json: lift.baseCapacityAmount: missing",
        "design/missing_field.json: lines[1].weedAlias: missing"}},
      {"mistyped_fields.json",
       {"design/mistyped_fields.json: location.locationIndex: expected 3 (the file's location), found 4",
        "design/mistyped_fields.json: lines[0].hardLinePrice: expected a whole number, found the text \"five\"",
        "design/mistyped_fields.json: lines[4].blockTime: line 5 is not a blocked line (6, 11, 16, 21, 26): "
        "expected 0, found 60",
        "design/mistyped_fields.json: lines[7].linePirce: unknown field"}},
      {"no_such_file.json", {"design/no_such_file.json: cannot be read"}},
  };
  for (const Case& c : cases) {
    // Names the file in a failure, since all cases share one comparison.
    SCOPED_TRACE(c.file);
    EXPECT_EQ(LocationErrors(c.file), c.errors);
  }
}

TEST(DesignDataLoaderTest, ExpandsGeneratedRowsAndLineDefaults) {
  const LocationDesign design =
      DesignDataLoader::LoadLocationFile(Fixtures / "valid_location.json", "valid", 3, SettingsSO());
  // Later checks index up to lines[5] and row 9, so the sizes are asserted first.
  ASSERT_EQ(design.lines.size(), 30u);
  const BaseStats& line = design.lines[0];
  EXPECT_EQ(line.controllerName, "Line");
  EXPECT_EQ(line.weedAlias, "Goods");
  ASSERT_EQ(line.lineStats.size(), 500u);
  // income: 2, then x1.06 + 0.7 per level, x2 at level 10; cost: 4, then x1.1.
  EXPECT_EQ(line.lineStats[0].income, 2);
  EXPECT_DOUBLE_EQ(line.lineStats[1].income, 2 * 1.06 + 0.7);
  double income = 2;
  // Rebuilds the income step by step, since each level grows from the one before. Level 2 gives 2
  // x 1.06 + 0.7 = 2.82, and at level 10 the doubling applies after the growth and the addition.
  // Level 10 sits in row 9.
  for (int level = 2; level <= 10; ++level) income = (income * 1.06 + 0.7) * (level == 10 ? 2 : 1);
  EXPECT_DOUBLE_EQ(line.lineStats[9].income, income);
  EXPECT_DOUBLE_EQ(line.lineStats[1].cost, 4.4);
  EXPECT_EQ(design.lines[5].blockTime, 600);
  EXPECT_EQ(design.lines[5].hardBlockPrice, 20);
  EXPECT_EQ(design.lines[4].blockTime, 0);
  EXPECT_EQ(design.lift.baseCapacityAmount, 12);
  EXPECT_EQ(design.location.costs.size(), 1u);
  EXPECT_EQ(design.location.SceneName(), "Level_3");
}

// A copy of the real assets that a test may damage.
class AssetCopy {
 public:
  // The copy is recursive because the location files sit in a subfolder.
  AssetCopy() { std::filesystem::copy(Assets, folder_.Path(), std::filesystem::copy_options::recursive); }
  const std::filesystem::path& Path() const { return folder_.Path(); }

  template <typename Edit>
  void EditJson(const std::string& relative, Edit edit) {
    // Applies an edit to one JSON file of the copy, named by its path inside the folder. The edit
    // must take the document by reference, or its changes are lost.
    const auto file = folder_.Path() / relative;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in);
    edit(doc);
    // Opening the file for writing empties it, so this must come after the whole document has been
    // parsed.
    std::ofstream(file) << doc.dump(1);
  }

 private:
  testing_support::TemporaryFolder folder_;
};

TEST(DesignDataLoaderTest, OneRunReportsProblemsOfEveryFile) {
  // Four files are damaged in different ways before a single load, so a loader that stopped at the
  // first bad file would miss most of the expected messages.
  AssetCopy copy;
  copy.EditJson("settings.json", [](nlohmann::json& doc) {
    // This one edit causes two errors: index 3 repeats index 1, and four suffixes are fewer than
    // the 103 required.
    doc["mFloatPostfixes"] = {"", "K", "M", "K"};
    doc.erase("baseWorkTime");
  });
  copy.EditJson("locations/location_5.json", [](nlohmann::json& doc) {
    doc["location"]["produceSoftPostfix"] = "_2";
    doc["lines"][10]["blockTime"] = 0;
  });
  copy.EditJson("locations/location_4.json",
                [](nlohmann::json& doc) { doc["location"]["costs"][0]["costSoftPostfix"] = "_7"; });
  // The text ends where a value should follow. The temporary stream closes at the end of the
  // statement, so the content is on disk before the load.
  std::ofstream(copy.Path() / "locations/location_9.json") << "{ \"location\": ";

  std::vector<std::string> errors;
  try {
    // If nothing is thrown, errors stays empty and the checks below fail.
    DesignDataLoader::LoadDirectory(copy.Path());
  } catch (const DesignDataError& e) {
    errors = e.Errors();
    EXPECT_NE(std::string(e.what()).find("assets/settings.json: baseWorkTime: missing"), std::string::npos);
  }
  const std::vector<std::string> expected{
      "assets/settings.json: mFloatPostfixes[3]: \"K\" repeats mFloatPostfixes[1]",
      "assets/settings.json: mFloatPostfixes: expected at least 103 suffixes (one per power of 1000 up to the "
      "largest number), found 4",
      "assets/settings.json: baseWorkTime: missing",
      "assets/locations/location_5.json: lines[10].blockTime: line 11 is a blocked line: must be above 0, found 0",
      "assets/locations/location_5.json: location.produceSoftPostfix: \"_2\" is already the currency of location 2",
      "assets/locations/location_4.json: location.costs[0].costSoftPostfix: \"_7\" is not the currency of an "
      "earlier location",
  };
  // Messages are looked up one by one, so the order in which files are read does not matter.
  for (const std::string& message : expected) {
    EXPECT_NE(std::find(errors.begin(), errors.end(), message), errors.end()) << message;
  }
  // Just the start of the message is compared, because the rest is the JSON parser's own wording.
  const bool brokenJsonReported = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.starts_with("assets/locations/location_9.json: not valid JSON: parse error at line 1");
  });
  EXPECT_TRUE(brokenJsonReported);
  // The extra one is the broken JSON message, seven in total. The exact count also rules out
  // follow-on errors, such as a second complaint about the file that could not be parsed.
  EXPECT_EQ(errors.size(), expected.size() + 1);
}

// Loads the real assets once for the whole suite and hands them out as const, so no test can
// change what the next one sees.
class GameDesignDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data_ = DesignDataLoader::LoadDirectoryCached(Assets); }
  static const DesignData& Data() { return *data_; }

  // What the whole crew of a line brings in one load: the number of workers times the capacity of
  // one.
  static double LineOutputPerLoad(const BaseStats& line, int level) {
    return UpgradeEconomy::LineWorkers(level) * UpgradeEconomy::LineCapacity(line, level);
  }

 private:
  static inline std::shared_ptr<const DesignData> data_;
};

TEST_F(GameDesignDataTest, HoldsTwelveCompleteLocations) {
  ASSERT_EQ(Data().locations.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE("location " + std::to_string(k));
    const LocationDesign& design = Data().Location(k);
    EXPECT_EQ(design.location.locationIndex, k);
    EXPECT_EQ(design.location.SceneName(), k == 0 ? "MainScene" : "Level_" + std::to_string(k));
    // Location 0 is where the game starts and has no costs; the other eleven must have at least
    // one.
    EXPECT_EQ(design.location.costs.empty(), k == 0);
    ASSERT_EQ(design.lines.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
      const BaseStats& line = design.lines[static_cast<std::size_t>(n - 1)];
      ASSERT_EQ(line.lineStats.size(), 500u);
      // Checked in both directions: a blocked line must have a block time, and an ordinary line
      // must not.
      EXPECT_EQ(line.blockTime > 0, GameConstants::IsBlockedLine(n)) << "line " << n;
      EXPECT_FALSE(line.weedAlias.empty());
    }
  }
  EXPECT_EQ(Data().Location(0).location.produceSoftPostfix, "");
  // Indexes run from 0 to 11, so 12 is the first one out of range and must throw.
  EXPECT_THROW(Data().Location(12), std::out_of_range);
}

TEST_F(GameDesignDataTest, BalanceMakesAPlayableGame) {
  const SettingsSO& settings = Data().settings;
  const BaseStats& first = Data().Location(0).lines[0];
  // A new player must be able to buy the first line from the starting cash, or the game could not
  // begin.
  EXPECT_LE(first.linePrice, settings.startPlayerSoftCash);
  // The first upgrades of line 1 are affordable from its first few loads.
  EXPECT_LE(UpgradeEconomy::LinePrice(first, 2), 5 * UpgradeEconomy::LineCapacity(first, 1));

  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE("location " + std::to_string(k));
    const LocationDesign& design = Data().Location(k);
    for (std::size_t i = 1; i < design.lines.size(); ++i) {
      const BaseStats& previous = design.lines[i - 1];
      const BaseStats& line = design.lines[i];
      // Prices and starting capacities must rise strictly from line to line. The index counts from
      // 0, hence i + 1 in the message.
      EXPECT_GT(line.linePrice, previous.linePrice) << "line " << i + 1;
      EXPECT_GT(UpgradeEconomy::LineCapacity(line, 1), UpgradeEconomy::LineCapacity(previous, 1)) << "line " << i + 1;
      // A new line is worth more than several levels of the one before it.
      EXPECT_GT(UpgradeEconomy::LineCapacity(line, 1), 3 * UpgradeEconomy::LineCapacity(previous, 1));
    }
    for (const BaseStats& line : design.lines) {
      for (int level = 2; level <= 500; ++level) {
        // Income may stay level between two upgrades, but the cost must rise each time. The
        // assertion stops at the first bad row, as one wrong formula could otherwise report
        // hundreds of rows.
        ASSERT_GE(line.lineStats[static_cast<std::size_t>(level - 1)].income,
                  line.lineStats[static_cast<std::size_t>(level - 2)].income);
        ASSERT_GT(line.lineStats[static_cast<std::size_t>(level - 1)].cost,
                  line.lineStats[static_cast<std::size_t>(level - 2)].cost);
      }
    }
    // Fully upgraded, the lift carries and the shop sells in one trip more than every line at
    // its maximum makes in one load.
    double allLines = 0;
    // Adds up one full load of all thirty lines at maximum level, the amount the lift and the shop
    // must each exceed in the next two checks.
    for (const BaseStats& line : design.lines) allLines += LineOutputPerLoad(line, settings.maxLineLevel);
    EXPECT_GT(UpgradeEconomy::LiftCapacity(design.lift, settings.maxLiftLevel), allLines);
    EXPECT_GT(UpgradeEconomy::TowerCapacity(design.shop, settings.maxShopLevel), allLines);
    // Early on, the level-1 lift and shop keep up with line 1.
    EXPECT_GE(UpgradeEconomy::LiftCapacity(design.lift, 1), LineOutputPerLoad(design.lines[0], 1));
    EXPECT_GE(UpgradeEconomy::TowerCapacity(design.shop, 1), LineOutputPerLoad(design.lines[0], 1));
    // Location 0 has no earlier location to compare with. From there on, the first line must start
    // at more than 100 times the capacity of the previous location's first line, and the last line
    // must also end higher.
    if (k > 0) {
      const LocationDesign& before = Data().Location(k - 1);
      EXPECT_GT(UpgradeEconomy::LineCapacity(design.lines[0], 1), 100 * UpgradeEconomy::LineCapacity(before.lines[0], 1));
      EXPECT_GT(UpgradeEconomy::LineCapacity(design.lines[29], 500), UpgradeEconomy::LineCapacity(before.lines[29], 500));
    }
  }
}

TEST(DesignDataCurrentTest, EachGameGetsItsOwnCopy) {
  Runtime first;
  Runtime second;
  {
    RuntimeScope scope(first);
    // Changes the copy of the first runtime; the block then ends its scope before the second
    // runtime is entered.
    DesignData::Current().Location(0).lines[0].controllerName = "Renamed by the spreadsheet";
    // Installing the design data fills the number-format suffixes.
    EXPECT_EQ(Settings::mFloatPostfixes().size(), Settings::Asset().mFloatPostfixes.size());
  }
  RuntimeScope scope(second);
  // The unchanged name shows that the second runtime did not receive the rename.
  EXPECT_EQ(DesignData::Current().Location(0).lines[0].controllerName, "Line 1");
  EXPECT_EQ(DesignData::Current().Location(0).lines[0].ControllerName(), "Floor 1");
  // Booster quality colours come from the asset; outside the list they are white.
  EXPECT_EQ(Settings::Item(0), Settings::Asset().itemsQualityColors[0]);
  // An entry inside the list that is not white makes the white results below meaningful: they come
  // from the range check, at -1 and at one past the last index.
  EXPECT_NE(Settings::Item(1), Color::White());
  EXPECT_EQ(Settings::Item(-1), Color::White());
  EXPECT_EQ(Settings::Item(static_cast<int>(Settings::Asset().itemsQualityColors.size())), Color::White());
}

}  // namespace
}  // namespace corvanta
