// The production chain played end to end through the real headless program and its driver, as a
// QA script would: from a saved record (tutorial done, 20 soft cash) buy line 1, tap its worker,
// tap the lift, let a customer buy, and see the soft cash rise by the sale times the cash modifier.

#include "PastTutorial.h"
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"
#include "driver/HeadlessProcess.h"
#include "persistence/PlayerDictionary.h"
#include "persistence/SaveFileCodec.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using nlohmann::json;

class ProductionChainEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerDictionary record = testing_support::PastTheTutorialRecord();
    record["softCash"] = "20";
    std::ofstream(folder_.Path() / "player.data", std::ios::binary)
        << SaveFileCodec::Encode(DateTime(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Local), record);
    game_ = std::make_unique<driver_test::HeadlessProcess>(std::vector<std::string>{"--data-dir", folder_.Path().string(), "--seed", "11"});
    ASSERT_TRUE(game_->Started());
  }

  // Sends one request and returns its reply's data; a reply with an error fails the test.
  json Send(json request) {
    request["messageId"] = std::to_string(++messages_);
    const std::string sent = request.dump();
    const std::string line = game_->ReadLine(sent);
    game_->Stderr();  // keep the program's log from filling its pipe
    json reply = json::parse(line, nullptr, false);
    EXPECT_FALSE(reply.is_discarded()) << sent << " -> " << line;
    EXPECT_FALSE(reply.contains("error")) << sent << " -> " << line;
    return reply.is_object() && reply.contains("data") ? reply["data"] : json();
  }
  json Property(const std::string& path, const std::string& component, const std::string& property) {
    return Send({{"commandName", "getProperty"}, {"path", path}, {"component", component}, {"property", property}});
  }
  double SoftCash() { return std::stod(Send({{"commandName", "getPlayerData"}, {"key", "softCash"}}).get<std::string>()); }
  void Tap(const std::string& path) {
    const json tap = Send({{"commandName", "tapElement"}, {"path", path}});
    EXPECT_EQ(tap.value("reached", false), true) << path << ": " << tap.dump();
  }
  void Advance(double seconds) { Send({{"commandName", "advanceTime"}, {"seconds", seconds}, {"frame", 1.0 / 30.0}}); }

  testing_support::TemporaryFolder folder_;
  std::unique_ptr<driver_test::HeadlessProcess> game_;
  int messages_ = 0;
};

TEST_F(ProductionChainEndToEnd, BuyLineOneWorkCarryAndSell) {
  Advance(3);  // the loading scene reads the record and opens the first location
  ASSERT_EQ(Send({{"commandName", "findObject"}, {"path", "//Lines/Line1/Seller"}}).value("active", false), true);
  EXPECT_DOUBLE_EQ(SoftCash(), 20);

  const double price = Property("//Lines/Line1/Seller", "LineSeller", "price").get<double>();
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 20);
  Tap("//Lines/Line1/Seller");
  EXPECT_DOUBLE_EQ(SoftCash(), 20 - price);
  EXPECT_EQ(Property("//Lines/Line1", "LineHolder", "level").get<int>(), 1);
  const double afterPurchase = SoftCash();

  // One cycle of the worker fills the silo with one load.
  const double capacity = Property("//Lines/Line1/Worker1", "LineWorker", "capacity").get<double>();
  ASSERT_GT(capacity, 0);
  Tap("//Lines/Line1/Worker1");
  EXPECT_EQ(Property("//Lines/Line1/Worker1", "LineWorker", "state").get<std::string>(), "MOVE_TO_WORK");
  Advance(15);
  EXPECT_DOUBLE_EQ(Property("//Lines/Line1/Silo", "ResourcesSilo", "resources").get<double>(), capacity);

  // The lift carries it down to its base.
  Tap("//Lift");
  Advance(20);
  EXPECT_DOUBLE_EQ(Property("//Lines/Line1/Silo", "ResourcesSilo", "resources").get<double>(), 0);
  EXPECT_DOUBLE_EQ(Property("//LiftBase", "LiftBase", "resourcesAmount").get<double>(), capacity);

  // The customer called at the start waits at the counter; a tap makes the sale.
  const json waiting = Send({{"commandName", "findObjects"}, {"path", "//Customers/*[@state=SHOP_IDLE]"}});
  ASSERT_EQ(waiting.size(), 1u) << waiting.dump();
  const std::string customer = waiting[0]["path"].get<std::string>();
  const double cashModifier = Property("//GameManager", "GameManager", "cashModifier").get<double>();
  Tap(customer);
  Advance(10);
  EXPECT_DOUBLE_EQ(Property("//LiftBase", "LiftBase", "resourcesAmount").get<double>(), 0);
  EXPECT_DOUBLE_EQ(SoftCash(), afterPurchase + capacity * cashModifier);

  Send({{"commandName", "appEvent"}, {"event", "quit"}});
  EXPECT_EQ(game_->Wait(), 0) << game_->Stderr();
}

TEST_F(ProductionChainEndToEnd, SeatedManagersRunTheFactoryWithoutTaps) {
  Advance(100);  // a manager joins the hiring stack about every thirty seconds
  Tap("//Lines/Line1/Seller");
  for (const std::string seat : {"//Lines/Line1/Line/Manager", "//LiftShaft/Manager", "//Shop/Manager"}) {
    Tap(seat);
    Advance(0.5);
    Tap("//ManagerPanel/Window/Hire");
    Tap("//ManagerPanel/Window/Close");
    Advance(0.5);
  }
  EXPECT_EQ(Property("//Lines/Line1/Line/Manager", "BaseManager", "hasManager").get<bool>(), true);
  EXPECT_EQ(Property("//LiftShaft/Manager", "BaseManager", "hasManager").get<bool>(), true);
  EXPECT_EQ(Property("//Shop/Manager", "TowerManager", "hasManager").get<bool>(), true);

  // From here on nobody taps: goods are made, carried down and sold again and again.
  double cash = SoftCash();
  for (int minute = 0; minute < 3; ++minute) {
    Advance(60);
    const double now = SoftCash();
    EXPECT_GT(now, cash) << "minute " << minute + 1 << " earned nothing";
    cash = now;
  }

  Send({{"commandName", "appEvent"}, {"event", "quit"}});
  EXPECT_EQ(game_->Wait(), 0) << game_->Stderr();
}

}  // namespace
}  // namespace corvanta
