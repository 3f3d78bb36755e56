// A game closed while the plane is away and opened again after its return, through the headless
// program on one data folder: the rewards are there at once, the same ones after another restart,
// and what the claim credits is kept.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "driver/HeadlessProcess.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

class Game {
 public:
  explicit Game(const std::string& dir) : process_({"--data-dir", dir, "--seed", "9"}) {}
  json Send(json request) {
    const std::string line = process_.ReadLine(request.dump());
    process_.Stderr();  // keep the log from filling its pipe
    json reply = json::parse(line, nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.contains("data")) << request.dump() << " -> " << line;
    return reply.is_object() && reply.contains("data") ? reply["data"] : json();
  }
  void Advance(double seconds) { Send({{"commandName", "advanceTime"}, {"seconds", seconds}, {"frame", 1.0 / 30.0}}); }
  void Tap(const std::string& path) { EXPECT_EQ(Send({{"commandName", "tapElement"}, {"path", path}}).value("reached", false), true) << path; }
  json Airport() { return Send({{"commandName", "getProperty"}, {"path", "/Airport/AirportController"}, {"component", "AirportController"}}); }
  std::string Data(const std::string& key) { return Send({{"commandName", "getPlayerData"}, {"key", key}}).get<std::string>(); }
  void Enter() {
    Send({{"commandName", "loadScene"}, {"scene", "Airport"}});
    Advance(1);
  }
  void Quit() {
    Send({{"commandName", "appEvent"}, {"event", "quit"}});
    EXPECT_EQ(process_.Wait(), 0) << process_.Stderr();
  }
  bool Started() const { return process_.Started(); }

 private:
  driver_test::HeadlessProcess process_;
};

TEST(AirportRestartEndToEnd, AFlightOutlivesTheGameAndItsRewardsStayTheSameUntilClaimed) {
  testing_support::TemporaryFolder folder;
  const std::string dir = folder.Path().string();
  {
    Game game(dir);
    ASSERT_TRUE(game.Started());
    game.Advance(3);
    // Past the tutorial first: an unfinished one starts the next run from scratch.
    EXPECT_EQ(game.Send({{"commandName", "playTutorial"}}).value("finished", false), true);
    game.Enter();
    game.Tap("//ChoicePanel/Expedition0");
    game.Tap("//Grid/Places/Place0/Cell0");
    game.Tap("//StartPanel/StartButton");
    ASSERT_EQ(game.Airport()["state"], "EXP_PROGRESS");
    game.Quit();
  }
  std::vector<std::string> rewards;
  {
    Game game(dir);
    game.Advance(3);
    // Twenty minutes later, as the clock of a new start goes.
    game.Send({{"commandName", "setClock"}, {"dateTime", "01/01/2024 12:20:00"}});
    game.Enter();
    const json airport = game.Airport();
    ASSERT_EQ(airport["state"], "EXP_REWARD") << airport.dump();
    rewards = airport["rewards"].get<std::vector<std::string>>();
    ASSERT_EQ(rewards.size(), 1u) << "a fast expedition brings its main reward";
    ASSERT_EQ(rewards[0].rfind("Gems x", 0), 0u) << "the fast pool holds gems";
    game.Quit();
  }
  {
    Game game(dir);
    game.Advance(3);
    game.Send({{"commandName", "setClock"}, {"dateTime", "01/01/2024 12:40:00"}});
    game.Enter();
    EXPECT_EQ(game.Airport()["rewards"].get<std::vector<std::string>>(), rewards);
    game.Advance(3);
    game.Tap("//RewardBlock/Panel/Window/ClaimButton");
    EXPECT_EQ(game.Airport()["state"], "EXP_CHOICE");
    game.Quit();
  }
  {
    Game game(dir);
    game.Advance(3);
    EXPECT_EQ(game.Data("hardCash"), rewards[0].substr(6)) << "the claimed gems were kept";
    EXPECT_EQ(game.Data("AirportCurrentRewardsJson"), "");
    game.Quit();
  }
}

}  // namespace
}  // namespace corvanta
