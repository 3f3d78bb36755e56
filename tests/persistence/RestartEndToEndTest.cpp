// The headless program started on an empty data folder, played a little and quit; a second start on
// the same folder restores everything the first one left.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include <csignal>

#include "base/AtomicFile.h"
#include "driver/HeadlessProcess.h"
#include "persistence/SaveFileCodec.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

json Data(driver_test::HeadlessProcess& game, json request) {
  const std::string sent = request.dump();
  const std::string line = game.ReadLine(sent);
  game.Stderr();  // keep the log from filling its pipe
  json reply = json::parse(line, nullptr, false);
  EXPECT_TRUE(reply.is_object() && reply.contains("data")) << sent << " -> " << line;
  return reply.is_object() && reply.contains("data") ? reply["data"] : json();
}

json Advance(driver_test::HeadlessProcess& game, double seconds) {
  return Data(game, {{"commandName", "advanceTime"}, {"seconds", seconds}, {"frame", 1.0 / 30.0}});
}

json Level(driver_test::HeadlessProcess& game) {
  return Data(game, {{"commandName", "getProperty"}, {"path", "//Lines/Line1"}, {"component", "LineHolder"}, {"property", "level"}});
}

TEST(RestartEndToEnd, ASecondStartOnTheSameFolderRestoresTheFirstOnesGame) {
  testing_support::TemporaryFolder folder;
  const std::string dir = (folder.Path() / "fresh").string();  // not there yet: the program makes it
  json before;
  {
    driver_test::HeadlessProcess game({"--data-dir", dir, "--seed", "5"});
    ASSERT_TRUE(game.Started());
    // A first start: the privacy agreement comes first, and the game waits for it.
    Advance(game, 3);
    EXPECT_EQ(Data(game, {{"commandName", "getTimeScale"}}), 0.0);
    Data(game, {{"commandName", "tapElement"}, {"path", "//AgreementPopup/Window/Agree"}});
    Advance(game, 3);  // loading scene, then the first location
    EXPECT_EQ(Data(game, {{"commandName", "findObject"}, {"path", "/MainScene/Lines/Line1/Seller"}}).value("active", false), true);
    // A new player's first minutes: the comic, then the tutorial to its end.
    EXPECT_EQ(Data(game, {{"commandName", "playTutorial"}}).value("finished", false), true);
    EXPECT_EQ(Level(game), 2);
    before = Data(game, {{"commandName", "getPlayerData"}});
    ASSERT_TRUE(before.is_object()) << before.dump();
    EXPECT_EQ(before.value("IsTutorialDone3", ""), "1");
    EXPECT_EQ(before.value("IsComixDone", ""), "1");
    Data(game, {{"commandName", "appEvent"}, {"event", "quit"}});
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  }
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "player.data"));

  driver_test::HeadlessProcess again({"--data-dir", dir, "--seed", "5"});
  ASSERT_TRUE(again.Started());
  Advance(again, 3);
  EXPECT_EQ(Level(again), 2) << "line 1 stays bought and upgraded";
  EXPECT_EQ(Data(again, {{"commandName", "getProperty"}, {"path", "//TutorialController"}, {"component", "TutorialController"},
                         {"property", "step"}}),
            18)
      << "the tutorial is not shown again";
  for (const char* seat : {"//Lines/Line1/Line/Manager", "//LiftShaft/Manager"}) {
    EXPECT_EQ(Data(again, {{"commandName", "getProperty"}, {"path", seat}, {"component", "BaseManager"}, {"property", "hasManager"}}), true)
        << seat;
  }
  const json after = Data(again, {{"commandName", "getPlayerData"}});
  for (const auto& [key, value] : before.items()) {
    // The location record is live and the cash moves on with the managers at work, the score is
    // worked out anew from the levels at every start; the rest must come back as it was.
    if (key.rfind("LocationLevelJson_", 0) == 0 || key == "LastGameTime" || key == "softCash" || key == "PlayerScore") continue;
    EXPECT_EQ(after.value(key, json()), value) << key;
  }
  EXPECT_GE(std::stod(after.value("softCash", std::string("0"))), std::stod(before.value("softCash", std::string("0"))));
  Data(again, {{"commandName", "appEvent"}, {"event", "quit"}});
  EXPECT_EQ(again.Wait(), 0) << again.Stderr();
}

// However the game is closed, it goes to the background first: the offline period starts when the
// player left, not when the session began, and the next start pays nothing for the time played.
TEST(RestartEndToEnd, ClosingTheGameStartsTheOfflinePeriodAtTheClose) {
  testing_support::TemporaryFolder folder;
  for (const std::string way : {"end of input", "stop signal", "quit event"}) {
    SCOPED_TRACE(way);
    const std::filesystem::path dir = folder.Path() / way;
    std::filesystem::create_directories(dir);
    driver_test::HeadlessProcess game({"--data-dir", dir.string(), "--seed", "5"});
    ASSERT_TRUE(game.Started());
    Advance(game, 3);
    Data(game, {{"commandName", "tapElement"}, {"path", "//Lines/Line1/Seller"}});
    Advance(game, 600);  // ten minutes of play: the clock reads 12:10:03
    if (way == "end of input") {
      game.CloseInput();
    } else if (way == "stop signal") {
      kill(game.Pid(), SIGTERM);
    } else {
      Data(game, {{"commandName", "appEvent"}, {"event", "quit"}});
    }
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();

    const std::optional<std::string> bytes = ReadWholeFile(dir / "player.data");
    ASSERT_TRUE(bytes.has_value());
    const SaveFileCodec::DecodeResult save = SaveFileCodec::Decode(*bytes);
    ASSERT_TRUE(save.contents.has_value()) << save.error;
    const json record = json::parse(save.contents->data.at("LocationLevelJson_0"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.value("lastGameTimeOfflineCash", std::string()).substr(0, 19), "2024-01-01T12:10:03");
  }
}

}  // namespace
}  // namespace corvanta
