// A restart opens the place the player left: the map when the game was closed on it, else the
// location entered last. Played through the headless program, closed and started again on the
// same data folder.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "driver/HeadlessProcess.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

json Send(driver_test::HeadlessProcess& game, json request) {
  const std::string line = game.ReadLine(request.dump());
  game.Stderr();  // keep the log from filling its pipe
  json reply = json::parse(line, nullptr, false);
  EXPECT_TRUE(reply.is_object() && reply.contains("data")) << request.dump() << " -> " << line;
  return reply.is_object() && reply.contains("data") ? reply["data"] : json();
}

void Advance(driver_test::HeadlessProcess& game, double seconds) {
  Send(game, {{"commandName", "advanceTime"}, {"seconds", seconds}, {"frame", 1.0 / 30.0}});
}

void Tap(driver_test::HeadlessProcess& game, const std::string& path) {
  EXPECT_EQ(Send(game, {{"commandName", "tapElement"}, {"path", path}}).value("reached", false), true) << path;
}

// Whether `path` names an active object now.
bool Has(driver_test::HeadlessProcess& game, const std::string& path) {
  const std::string line = game.ReadLine(json{{"commandName", "findObject"}, {"path", path}}.dump());
  game.Stderr();
  return json::parse(line, nullptr, false).contains("data");
}

void Quit(driver_test::HeadlessProcess& game) {
  Send(game, {{"commandName", "appEvent"}, {"event", "quit"}});
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

TEST(RestartPlaceEndToEnd, ARestartOpensTheMapOrTheLocationLeftLast) {
  testing_support::TemporaryFolder folder;
  const std::string dir = folder.Path().string();
  {
    driver_test::HeadlessProcess game({"--data-dir", dir});
    ASSERT_TRUE(game.Started());
    Advance(game, 3);
    ASSERT_TRUE(Has(game, "/MainScene/GameManager"));
    EXPECT_EQ(Send(game, {{"commandName", "playTutorial"}}).value("finished", false), true);
    // The way to the map opens with the third line.
    Send(game, {{"commandName", "setPlayerData"}, {"values", {{"softCash", 1000}}}});
    for (const char* line : {"//Lines/Line2/Seller", "//Lines/Line3/Seller"}) Tap(game, line);
    Tap(game, "//MapButton");
    Advance(game, 1.5);
    ASSERT_TRUE(Has(game, "/Map/MapUiManager"));
    Quit(game);
  }
  {
    driver_test::HeadlessProcess game({"--data-dir", dir});
    ASSERT_TRUE(game.Started());
    Advance(game, 3);
    EXPECT_TRUE(Has(game, "/Map/MapUiManager")) << "closed on the map, back on the map";
    Tap(game, "//Locations/Location0");
    Tap(game, "//Menu/Card/Enter/EnterButton");
    Advance(game, 2);
    ASSERT_TRUE(Has(game, "/MainScene/GameManager"));
    Quit(game);
  }
  driver_test::HeadlessProcess game({"--data-dir", dir});
  ASSERT_TRUE(game.Started());
  Advance(game, 3);
  EXPECT_TRUE(Has(game, "/MainScene/GameManager")) << "closed in location 0, back in it";
  EXPECT_FALSE(Has(game, "/Map/MapUiManager"));
}

}  // namespace
}  // namespace corvanta
