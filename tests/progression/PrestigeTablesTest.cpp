// The prestige tables as design data: the game's own file loads with a closing row for every
// location, and each kind of bad table stops the start with the field named.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "platform/TemporaryFolder.h"
#include "progression/PrestigeTables.h"

namespace corvanta {
namespace {

using nlohmann::json;

// Builds a file the loader accepts, so each bad case differs from it only by its own change. It
// has twelve locations whose index equals their position, and three rows each, priced 0, 100 and
// 1e300. The last two rows share multiplier 2: a multiplier may repeat, but a price has to rise
// from row to row.
json GoodFile() {
  json locations = json::array();
  for (int k = 0; k < 12; ++k) {
    locations.push_back({{"locationIndex", k},
                         {"prestiges", {{{"prestigeMultiplier", 1}, {"prestigePrice", 0}},
                                        {{"prestigeMultiplier", 2}, {"prestigePrice", 100}},
                                        {{"prestigeMultiplier", 2}, {"prestigePrice", 1e300}}}}});
  }
  return {{"_doc", "comment"}, {"locations", locations}};
}

TEST(PrestigeTablesTest, TheGamesTablesCloseWithARowNobodyReaches) {
  const auto tables = PrestigeTables::Load(DesignData::DefaultAssetDirectory() / "prestige.json");
  ASSERT_EQ(tables->locations.size(), 12u);
  for (const auto& table : tables->locations) {
    // An ASSERT, because the lines below read table[1] and a shorter table would be read past its
    // end.
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table.front().Multiplier(), 1);
    EXPECT_GT(table[1].Multiplier(), 1) << "the first prestige is worth something";
    // The closing row only marks the end of the table, so its price has to lie beyond any cash a
    // player could hold.
    EXPECT_GE(table.back().Price(), 1e100) << "the closing row";
  }
}

TEST(PrestigeTablesTest, BadTablesNameTheirField) {
  struct Case {
    const char* what;
    void (*change)(json&);
    const char* message;
  };
  // Each change edits a fresh GoodFile. In the first case erase(1) runs twice because the old row
  // 2 moves to index 1 after the first call, which leaves one row.
  const Case cases[] = {
      {"one row", [](json& f) { f["locations"][3]["prestiges"].erase(1); f["locations"][3]["prestiges"].erase(1); },
       "locations[3].prestiges: expected 2 to 10 rows"},
      {"eleven rows", [](json& f) {
         // 3 rows plus 8 make 11, one more than the 10 allowed.
         for (int i = 0; i < 8; ++i) f["locations"][0]["prestiges"].push_back({{"prestigeMultiplier", 2}, {"prestigePrice", 1e301 + i}});
       }, "locations[0].prestiges: expected 2 to 10 rows"},
      {"cheaper level", [](json& f) { f["locations"][1]["prestiges"][2]["prestigePrice"] = 50; },
       "locations[1].prestiges[2].prestigePrice: must be above the row before"},
      {"shrinking", [](json& f) { f["locations"][2]["prestiges"][1]["prestigeMultiplier"] = 0.5; },
       "locations[2].prestiges[1].prestigeMultiplier: must be at least 1"},
      {"free level", [](json& f) { f["locations"][4]["prestiges"][1]["prestigePrice"] = 0; },
       "locations[4].prestiges[1].prestigePrice: must be above 0"},
      {"misspelt", [](json& f) { f["locations"][5]["prestiges"][1]["prestigeMultiplyer"] = 3; },
       "locations[5].prestiges[1].prestigeMultiplyer: unknown field"},
      {"text price", [](json& f) { f["locations"][6]["prestiges"][1]["prestigePrice"] = "100"; },
       "locations[6].prestiges[1].prestigePrice: expected a number, found the text \"100\""},
      {"out of order", [](json& f) { f["locations"][7]["locationIndex"] = 8; }, "locations[7].locationIndex: expected 7"},
      {"a location short", [](json& f) { f["locations"].erase(11); }, "locations: expected 12 tables"},
  };
  testing_support::TemporaryFolder folder;
  const auto path = folder.Path() / "prestige.json";
  {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << GoodFile().dump();
    EXPECT_NO_THROW(PrestigeTables::Load(path, "prestige.json"));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json file = GoodFile();
    c.change(file);
    std::ofstream(path, std::ios::trunc) << file.dump();
    try {
      PrestigeTables::Load(path, "prestige.json");
      // ADD_FAILURE does not leave the loop, so the remaining cases still run after one bad table
      // has loaded.
      ADD_FAILURE() << "loaded";
    } catch (const DesignDataError& error) {
      // The second argument of Load is the name the message starts with, followed by the path of
      // the field.
      EXPECT_NE(std::string(error.what()).find(std::string("prestige.json: ") + c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace corvanta
