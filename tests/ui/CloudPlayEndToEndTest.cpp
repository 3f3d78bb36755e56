// Two devices and two players against the local backend program, each game a headless program
// driven as a player would drive it: sign in through the dialog, play, save to the cloud; the same
// player on an empty device gets that record; another player sees the first on the global board
// and, once they are friends, on the friends board. And a backend that is down, slow or answers
// nonsense: the player is told, plays on and loses nothing.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/BackendClientApi.h"
#include "backend/BackendProcess.h"
#include "driver/HeadlessProcess.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

json ServicesFor(const std::string& backendUrl) {
  return json{{"cloudBackend", {{"baseUrl", backendUrl}, {"titleId", "CORVANTA"}}}};
}

class Device {
 public:
  Device(const std::filesystem::path& folder, const std::string& backendUrl) : Device(folder, ServicesFor(backendUrl)) {}
  Device(const std::filesystem::path& folder, const json& services) : folder_(folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "services.json") << services.dump();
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
  std::string PlayerData(const std::string& key) {
    const json value = Send({{"commandName", "getPlayerData"}, {"key", key}});
    return value.is_string() ? value.get<std::string>() : value.dump();
  }
  // A new player's first minutes, the comic and the tutorial, played through.
  void PlayTutorial() {
    EXPECT_EQ(Send({{"commandName", "playTutorial"}}).value("finished", false), true);
  }
  json SaveManager() { return Property("//SaveLoadManager", "SaveLoadManager"); }
  const std::string& Log() { return game_->Stderr(); }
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
    first.PlayTutorial();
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
    second.PlayTutorial();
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
    bob.PlayTutorial();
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

// Stands where the backend and the sign-in provider should be and answers every request badly: with
// a page that is no answer of theirs, or only after the client has stopped waiting.
class TroubledServer {
 public:
  enum class Trouble { Nonsense, Slow };
  explicit TroubledServer(Trouble trouble) {
    const auto answer = [this, trouble](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      if (trouble == Trouble::Slow) {
        for (int i = 0; i < 30 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      response.status = 200;
      response.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
    };
    server_.Get(R"(/.*)", answer);
    server_.Post(R"(/.*)", answer);
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TroubledServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_.load(); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stopping_{false};
};

// Short waits and few attempts, so a failing backend is given up on quickly.
json ImpatientServicesFor(const std::string& url) {
  return json{{"cloudBackend", {{"baseUrl", url}, {"titleId", "CORVANTA"}, {"timeoutSeconds", 1}, {"connectTimeoutSeconds", 1},
                                {"maxAttempts", 2}, {"retryBaseDelaySeconds", 0.1}, {"retryMaxDelaySeconds", 0.2}}},
              {"identityProvider", {{"baseUrl", url}, {"timeoutSeconds", 1}}}};
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CloudPlayEndToEnd, ABackendThatIsDownSlowOrSpeaksNonsenseCostsNoProgressAndIsToldPlainly) {
  testing_support::TemporaryFolder folder;
  const std::filesystem::path db = folder.Path() / "backend.db";
  const std::filesystem::path device = folder.Path() / "alice";
  backend_test::BackendProcess backend(CORVANTA_BACKEND_EXE);
  ASSERT_TRUE(backend.Start({"--db", db.string()}));
  std::string log;

  // Alice signs in and keeps a factory of fives in the cloud.
  std::vector<std::string> tokens;
  const auto keepToken = [&](const std::filesystem::path& data) {
    const json stored = json::parse(ReadAll(data / "identity-token.json"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    tokens.push_back(stored.value("access_token", ""));
    EXPECT_FALSE(tokens.back().empty());
  };
  {
    Device game(device, ImpatientServicesFor(backend.Url()));
    game.Play(3);
    game.PlayTutorial();
    game.SignIn("Alice");
    game.Send({{"commandName", "setPlayerData"},
               {"values", {{"LocationLevelJson_0", {{"levels", {{{"level", 5}, {"isUnlocked", true}},
                                                                {{"level", 5}, {"isUnlocked", true}},
                                                                {{"level", 5}, {"isUnlocked", true}}}}}},
                           {"hardCash", 50}}}});
    EXPECT_EQ(game.Send({{"commandName", "appEvent"}, {"event", "pause"}}).value("saved", false), true);
    game.Play(0.5);
    // The backend goes down in the middle of play: the next saves still keep everything here.
    backend.Kill();
    game.Send({{"commandName", "setPlayerData"}, {"values", {{"hardCash", 60}}}});
    EXPECT_EQ(game.Send({{"commandName", "appEvent"}, {"event", "pause"}}).value("saved", false), true);
    game.Play(1);
    EXPECT_EQ(game.Quit(), 0);
    log += game.Log();
    keepToken(device);
  }
  EXPECT_NE(log.find("Cloud save failed: "), std::string::npos) << log;

  // A remembered player starts while the backend is down, then while something else answers in its
  // place with nonsense, then too slowly: each start plays the record of this device, says why the
  // cloud is out of reach, and keeps the device's progress.
  TroubledServer nonsense(TroubledServer::Trouble::Nonsense);
  TroubledServer slow(TroubledServer::Trouble::Slow);
  const struct {
    const char* what;
    std::string url;
    const char* told;
  } starts[] = {
      {"down", backend.Url(), "could not connect"},
      {"nonsense", nonsense.Url(), "PlayFab Error: "},
      {"slow", slow.Url(), "PlayFab Error: "},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    Device game(device, ImpatientServicesFor(start.url));
    game.Play(3);
    EXPECT_EQ(game.SaveManager().value("cloudLoaded", true), false);
    EXPECT_EQ(game.SaveManager().value("cloudChosen", true), false);
    EXPECT_EQ(game.PlayerData("hardCash"), "60");
    EXPECT_EQ(game.Property("//Lines/Line3", "LineHolder").value("level", -1), 5);
    EXPECT_EQ(game.Send({{"commandName", "appEvent"}, {"event", "pause"}}).value("saved", false), true);
    EXPECT_EQ(game.Quit(), 0);
    const std::string& told = game.Log();
    EXPECT_NE(told.find(start.told), std::string::npos) << told;
    log += told;
  }
  EXPECT_GT(nonsense.Requests(), 0);
  EXPECT_GT(slow.Requests(), 0);

  // A new player signing in against nonsense is told in the dialog, and nothing is lost.
  {
    Device game(folder.Path() / "zed", ImpatientServicesFor(nonsense.Url()));
    game.Play(3);
    game.PlayTutorial();
    game.Send({{"commandName", "setPlayerData"}, {"values", {{"hardCash", 33}}}});
    game.Tap("//Canvas/Overlay/LeaderboardButton");
    game.Tap("//LeaderboardPanel/Window/SignInBlock/SignInButton");
    game.Play(0.5);
    game.Send({{"commandName", "typeText"}, {"path", "//SignInDialog/Window/NameField"}, {"text", "Alice"}});
    game.Tap("//SignInDialog/Window/SignIn");
    game.Play(1);
    const json dialog = game.Property("//SignInDialog", "SignInDialog");
    EXPECT_EQ(dialog.value("state", ""), "failed");
    EXPECT_EQ(dialog.value("message", "").rfind("Could not sign in: ", 0), 0u) << dialog.dump();
    game.Tap("//SignInDialog/Window/Cancel");
    EXPECT_EQ(game.PlayerData("hardCash"), "33");
    EXPECT_EQ(game.Quit(), 0);
    log += game.Log();
  }

  // The backend back (from its database, on a new port): the device's record, the higher one, stays
  // in play and goes up to the cloud again, where another device of the player finds it.
  ASSERT_TRUE(backend.Start({"--db", db.string()}));
  {
    Device game(device, ImpatientServicesFor(backend.Url()));
    game.Play(3);
    EXPECT_EQ(game.SaveManager().value("cloudLoaded", false), true) << "the remembered player, signed in again without a word";
    EXPECT_EQ(game.SaveManager().value("cloudChosen", true), false);
    EXPECT_EQ(game.PlayerData("hardCash"), "60");
    EXPECT_EQ(game.Send({{"commandName", "appEvent"}, {"event", "pause"}}).value("saved", false), true);
    game.Play(0.5);
    EXPECT_EQ(game.Quit(), 0);
    log += game.Log();
    keepToken(device);
  }
  {
    Device other(folder.Path() / "alice-elsewhere", ImpatientServicesFor(backend.Url()));
    other.Play(3);
    other.PlayTutorial();
    other.SignIn("Alice");
    EXPECT_EQ(other.PlayerData("hardCash"), "60");
    EXPECT_EQ(other.Quit(), 0);
    log += other.Log();
    keepToken(folder.Path() / "alice-elsewhere");
  }

  // Neither the sign-in token nor a session ticket is ever written to the log, and the token is kept
  // where only its owner can read it.
  for (const std::string& token : tokens) EXPECT_EQ(log.find(token), std::string::npos);
  EXPECT_EQ(log.find("X-Authorization"), std::string::npos);
  EXPECT_EQ(log.find("SessionTicket"), std::string::npos);
  struct stat tokenFile {};
  ASSERT_EQ(stat((device / "identity-token.json").c_str(), &tokenFile), 0);
  EXPECT_EQ(tokenFile.st_mode & 0077, 0u);
  for (const auto& entry : std::filesystem::directory_iterator(device)) {
    if (entry.path().filename() == "identity-token.json") continue;
    for (const std::string& token : tokens) EXPECT_EQ(ReadAll(entry.path()).find(token), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace corvanta
