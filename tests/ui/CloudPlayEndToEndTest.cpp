// Two devices and two players against the local backend program, each game a headless program
// driven as a player would drive it: sign in through the dialog, play, save to the cloud; the same
// player on an empty device gets that record; another player sees the first on the global board
// and, once they are friends, on the friends board.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendClientApi.h"
#include "backend/BackendProcess.h"
#include "driver/HeadlessProcess.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

class Device {
 public:
  Device(const std::filesystem::path& folder, const std::string& backendUrl) : folder_(folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "services.json") << json{{"cloudBackend", {{"baseUrl", backendUrl}, {"titleId", "CORVANTA"}}}}.dump();
    game_ = std::make_unique<driver_test::HeadlessProcess>(std::vector<std::string>{"--data-dir", folder.string(), "--seed", "3"});
  }

  json Send(json request) {
    const std::string sent = request.dump();
    const std::string line = game_->ReadLine(sent);
    game_->Stderr();  // keep the log from filling its pipe
    json reply = json::parse(line, nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.contains("data")) << sent << " -> " << line;
    return reply.is_object() && reply.contains("data") ? reply["data"] : json();
  }
  // Frames until the network has answered, then game time.
  void Play(double seconds) {
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Send({{"commandName", "waitForNetwork"}, {"timeout", 20}}).value("pending", -1), 0);
      Send({{"commandName", "advanceTime"}, {"seconds", seconds / 6}, {"frame", 1.0 / 30}});
    }
    EXPECT_EQ(Send({{"commandName", "waitForNetwork"}, {"timeout", 20}}).value("pending", -1), 0);
  }
  void Tap(const std::string& path) {
    EXPECT_TRUE(Send({{"commandName", "tapElement"}, {"path", path}}).value("reached", false)) << path;
  }
  json Property(const std::string& path, const std::string& component) {
    return Send({{"commandName", "getProperty"}, {"path", path}, {"component", component}});
  }
  std::string Text(const std::string& path) { return Send({{"commandName", "getText"}, {"path", path}}).get<std::string>(); }

  // From the leaderboard panel's sign-in, through the sign-in dialog, to the reloaded location.
  void SignIn(const std::string& name) {
    Tap("//Canvas/Overlay/LeaderboardButton");
    Tap("//LeaderboardPanel/Window/SignInBlock/SignInButton");
    Play(0.5);
    EXPECT_EQ(Property("//SignInDialog", "SignInDialog").value("state", ""), "asking");
    const json typed = Send({{"commandName", "typeText"}, {"path", "//SignInDialog/Window/NameField"}, {"text", name}});
    EXPECT_EQ(typed.value("text", ""), name);
    Tap("//SignInDialog/Window/SignIn");
    Play(4);  // the sign-in, the reload of the first scene and the way back to the location
    EXPECT_EQ(Property("//SaveLoadManager", "SaveLoadManager").value("cloudLoaded", false), true);
  }

  int Quit() {
    Send({{"commandName", "appEvent"}, {"event", "quit"}});
    return game_->Wait();
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<driver_test::HeadlessProcess> game_;
};

TEST(CloudPlayEndToEnd, ARecordSavedToTheCloudIsChosenOnAnotherDeviceAndPlayersMeetOnTheBoards) {
  testing_support::TemporaryFolder folder;
  backend_test::BackendProcess backend(CORVANTA_BACKEND_EXE);
  ASSERT_TRUE(backend.Start({"--db", (folder.Path() / "backend.db").string()}));

  // ---- Alice on her first device: signs in, plays a factory of three lines, saves to the cloud ----
  std::string alicesId;
  {
    Device first(folder.Path() / "alice-1", backend.Url());
    first.Play(3);
    first.SignIn("Alice");
    alicesId = first.Property("//SaveLoadManager", "SaveLoadManager").value("playFabId", "");
    EXPECT_FALSE(alicesId.empty());
    first.Send({{"commandName", "setPlayerData"},
                {"values", {{"LocationLevelJson_0", {{"levels", {{{"level", 10}, {"isUnlocked", true}},
                                                                 {{"level", 10}, {"isUnlocked", true}},
                                                                 {{"level", 10}, {"isUnlocked", true}}}}}},
                            {"hardCash", 77}}}});
    first.Send({{"commandName", "loadScene"}, {"buildIndex", 0}});
    first.Play(4);
    // Each stage's level times its line, and the lift and the shop at level 1.
    EXPECT_EQ(first.Property("//AFLController", "AFLController").value("points", 0), 10 + 20 + 30 + 1 + 1);
    const json paused = first.Send({{"commandName", "appEvent"}, {"event", "pause"}});
    EXPECT_EQ(paused.value("saved", false), true);
    first.Play(0.5);
    EXPECT_EQ(first.Quit(), 0);
  }

  // ---- Alice on an empty device: signing in brings her factory ----
  {
    Device second(folder.Path() / "alice-2", backend.Url());
    second.Play(3);
    EXPECT_EQ(second.Property("//Lines/Line3", "LineHolder").value("level", -1), 0) << "a new player's factory";
    second.SignIn("Alice");
    EXPECT_EQ(second.Property("//SaveLoadManager", "SaveLoadManager").value("cloudChosen", false), true);
    EXPECT_EQ(second.Property("//Lines/Line3", "LineHolder").value("level", -1), 10);
    EXPECT_EQ(second.Send({{"commandName", "getPlayerData"}, {"key", "hardCash"}}), "77");
    EXPECT_EQ(second.Property("//SaveLoadManager", "SaveLoadManager").value("playFabId", ""), alicesId);
    EXPECT_EQ(second.Quit(), 0);
  }

  // ---- Bob: Alice stands above him on the global board, and on his friends board once friends ----
  {
    Device bob(folder.Path() / "bob", backend.Url());
    bob.Play(3);
    bob.SignIn("Bob");
    backend_test::BackendCaller api(backend.Port());
    ASSERT_EQ(api.Befriend(api.ProviderToken("Bob"), "Alice").status, 200);
    bob.Send({{"commandName", "loadScene"}, {"buildIndex", 0}});  // the boards are read at every start
    bob.Play(4);
    bob.Tap("//Canvas/Overlay/LeaderboardButton");
    const std::string global = "//LeaderboardPanel/Window/Boards/Pages/Global/List/Content/Rows/";
    EXPECT_EQ(bob.Text(global + "Row1/Name"), "Alice");
    EXPECT_EQ(bob.Text(global + "Row1/PointsBack/Points"), "62");
    EXPECT_EQ(bob.Text(global + "Row2/Name"), "Bob");
    EXPECT_EQ(bob.Property(global + "Row2", "RankedPlayerView").value("type", ""), "CurrentPlayer");
    bob.Tap("//LeaderboardPanel/Window/Boards/FriendsTab");
    const std::string friends = "//LeaderboardPanel/Window/Boards/Pages/Friends/List/Content/Rows/";
    EXPECT_EQ(bob.Text(friends + "Row1/Name"), "Alice");
    EXPECT_EQ(bob.Text(friends + "Row2/Name"), "Bob");
    EXPECT_EQ(bob.Text("//LeaderboardPanel/Window/Boards/Header/PlayerName"), "Bob");
    EXPECT_EQ(bob.Quit(), 0);
  }
}

}  // namespace
}  // namespace corvanta
