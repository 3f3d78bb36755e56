// The world map: the purchase panel with one or two costs, buying, the enter panel's income and
// crowns, the currency counters, the camera's borders, and the switches between map and locations
// (each refused while one is under way, and possible again once it is done).

#include "PastTutorial.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestGame.h"
#include "core/DesignData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/SceneButton.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/StorageKeys.h"
#include "ui/LocationMapView.h"
#include "ui/LocationMenu.h"
#include "ui/MapCameraMove.h"
#include "ui/MapCurrency.h"
#include "ui/MapCurrencyController.h"
#include "ui/MapUiManager.h"

namespace corvanta {
namespace {

// Drives the map scene and the switches to and from it by writing balances and level records,
// loading a scene and then reading what the menu, pins and counters show. The constructor puts an
// empty data container in place before the records and the tutorial marks, so a test starts
// without earlier progress. Tests that need special records or balances at load time set them
// before loading the scene. Switches started by the game itself are followed frame by frame with
// ArriveAt, while LoadScene carries out a load at once.
class MapTest : public testing_support::TestGame {
 protected:
  MapTest() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    testing_support::MarkPastTheTutorial();
  }
  void LoadScene(const std::string& name) {
    // The load is only requested here; the next call carries it out, and two frames then let the
    // new scene's objects run.
    GetEngine().GetSceneManager().LoadScene(name);
    GetEngine().GetSceneManager().CarryOutPending();
    Frames(2);
  }
  // Runs frames until `scene` is the active one (a switch takes the delay and a few frames).
  bool ArriveAt(const std::string& scene, double seconds = 3) {
    // The scene is checked before each frame, so one that is already active returns true without
    // running any. The default 3 seconds allow about 180 frames before giving up.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      const Scene* active = GetEngine().GetSceneManager().GetActiveScene();
      if (active != nullptr && active->Name() == scene) return true;
      Frames(1);
    }
    return false;
  }
  // Writes the stored balance directly; the postfix picks which currency's key is used.
  static void Cash(std::string_view postfix, double value) { PData::SetDouble(keys::SoftCash(postfix), value); }
  static double CashOf(std::string_view postfix) { return PData::GetDouble(keys::SoftCash(postfix)); }
  LocationMapView& Pin(int location) { return *MapUiManager::Instance()->locations.at(static_cast<std::size_t>(location)); }
  LocationMenu& Menu() { return *LocationMenu::Instance(); }
  // Calls the menu directly with the pin's own position, so no tap has to hit the pin.
  void Open(int location) { Menu().OpenLocationPanel(Pin(location), Pin(location).GetTransform().Position()); }
  static bool Shown(const SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
  const LocationBase& Location(int k) { return DesignData::Current().Location(k).location; }
};

TEST_F(MapTest, PurchasePanelShowsEachCostAndWantsThemAllCovered) {
  struct Case {
    int location;
    double firstCurrency, secondCurrency;  // the location's first and second cost's currency
    bool rowTwo, canBuy;
  };
  const Case cases[] = {
      {1, 0, 0, false, false},
      {1, 1, 0, false, true},        // exactly the price is enough
      {2, 1, 0.99, true, false},     // both currencies are needed
      {2, 1, 1, true, true},
  };
  LoadScene("Map");
  for (const Case& c : cases) {
    SCOPED_TRACE("location " + std::to_string(c.location));
    const auto& costs = Location(c.location).costs;
    // Each case overwrites the balances its costs use, so what the case before left there does not
    // matter. A price of 200 with a factor of 0.99 gives 198, just short.
    Cash(costs[0].costSoftPostfix, costs[0].price * c.firstCurrency);
    if (costs.size() > 1) Cash(costs[1].costSoftPostfix, costs[1].price * c.secondCurrency);
    Open(c.location);
    EXPECT_TRUE(Shown(Menu().purchasePanel));
    EXPECT_FALSE(Shown(Menu().enterPanel));
    EXPECT_TRUE(Shown(Menu().backgrounds[0]));
    EXPECT_EQ(Shown(Menu().backgrounds[1]), c.rowTwo);
    EXPECT_EQ(Shown(&Menu().priceTexts[1]->Object()), c.rowTwo);
    EXPECT_EQ(Menu().coinRendPurchases[0]->Sprite(), costs[0].priceCashIcon);
    EXPECT_EQ(Menu().purchaseButton->Interactable(), c.canBuy);
  }
}

TEST_F(MapTest, BuyingPaysInTheOtherCurrencyUnlocksThePinAndOpensTheWayIn) {
  LoadScene("Map");
  const Cost& cost = Location(1).costs[0];
  // One and a half prices leave half a price after buying: with a price of 1000, 1500 becomes 500.
  // A remainder shows that the price was subtracted and the balance not simply cleared.
  Cash(cost.costSoftPostfix, cost.price * 1.5);
  Cash(Location(1).produceSoftPostfix, 3);
  EXPECT_TRUE(Shown(Pin(1).lockObject));
  Open(1);
  ASSERT_TRUE(Menu().purchaseButton->Tap());
  EXPECT_DOUBLE_EQ(CashOf(cost.costSoftPostfix), cost.price * 0.5);
  EXPECT_EQ(CashOf(Location(1).produceSoftPostfix), 3) << "the location's own currency is not touched";
  EXPECT_TRUE(LevelDataHolder::GetLevelData(1).isPropertyInUse);
  EXPECT_FALSE(Shown(Pin(1).lockObject));
  EXPECT_TRUE(Shown(Menu().enterPanel));
  EXPECT_FALSE(Shown(Menu().purchasePanel));
}

TEST_F(MapTest, EnterPanelShowsIncomeAndOneCrownPerPrestigeLevel) {
  LevelData& record = LevelDataHolder::GetLevelData(3);
  record.isPropertyInUse = true;
  // Two prestige levels must give the crowns at index 0 and 1 the second sprite and the rest the
  // first. The size check of at least five below makes sure both kinds are compared.
  record.prestigeLevel = 2;
  record.resPerSecond = 1500;
  LoadScene("Map");
  Open(3);
  EXPECT_TRUE(Shown(Menu().enterPanel));
  EXPECT_EQ(Menu().cashperSecondText->GetText(), "1.5K/s");
  EXPECT_EQ(Menu().coinRendEnter->Sprite(), Location(3).produceCashIcon);
  ASSERT_GE(Menu().crownsRends.size(), 5u);
  for (std::size_t i = 0; i < Menu().crownsRends.size(); ++i)
    EXPECT_EQ(Menu().crownsRends[i]->Sprite(), Menu().crownTypes[i < 2 ? 1 : 0]) << i;
}

TEST_F(MapTest, FirstLocationIsAlwaysOpenAndNeverLocked) {
  // Shows that the first location opens although its record does not mark it as in use.
  ASSERT_FALSE(LevelDataHolder::GetLevelData(0).isPropertyInUse);
  LoadScene("Map");
  EXPECT_FALSE(Shown(Pin(0).lockObject));
  for (int k = 1; k < 12; ++k) EXPECT_TRUE(Shown(Pin(k).lockObject)) << k;
  Open(0);
  EXPECT_TRUE(Shown(Menu().enterPanel));
}

TEST_F(MapTest, OnlyCurrenciesWithAPositiveBalanceAreCountedEveryThreeSeconds) {
  Cash(Location(0).produceSoftPostfix, 1200);
  // Zero and a negative balance are both tried, since neither may show a counter; only locations 0
  // and 9 hold a positive one.
  Cash(Location(4).produceSoftPostfix, 0);
  Cash(Location(7).produceSoftPostfix, -50);
  Cash(Location(9).produceSoftPostfix, 2);
  LoadScene("Map");
  auto* controller = GetEngine().FindObjectOfType<MapCurrencyController>();
  ASSERT_NE(controller, nullptr);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Shown(&controller->currencies[static_cast<std::size_t>(k)]->Object()), k == 0 || k == 9) << k;
  MapCurrency& first = *controller->currencies[0];
  EXPECT_EQ(first.text->GetText(), "1.2K");
  Cash(Location(0).produceSoftPostfix, 5000);
  // The two steps fall on either side of the three-second refresh: after 2.5 seconds the old text
  // still stands, after 3.1 the new one is there.
  Advance(2.5);
  EXPECT_EQ(first.text->GetText(), "1.2K");
  Advance(0.6);
  EXPECT_EQ(first.text->GetText(), "5K");
}

TEST_F(MapTest, CameraStaysBetweenItsBorders) {
  LoadScene("Map");
  MapCameraMove& camera = *MapCameraMove::Instance();
  const float left = camera.leftBorder->Position().x, right = camera.rightBorder->Position().x;
  struct Case {
    float scroll, x;
  };
  // The horizontal scroll is multiplied by the sensitivity and held between the borders: 0.5 lands
  // at half the sensitivity, -0.4 stops at the left border, and both 1 and 1.7 at the right. The
  // vertical 0.3 must leave y at 0.
  for (const Case& c : {Case{-0.4f, left}, Case{0.5f, 0.5f * camera.mouseSensitivity}, Case{1.7f, right}, Case{1, right}}) {
    camera.ScrollViewChange({c.scroll, 0.3f});
    EXPECT_FLOAT_EQ(camera.cameraTranform->Position().x, c.x) << c.scroll;
    EXPECT_FLOAT_EQ(camera.cameraTranform->Position().y, 0);
  }
}

TEST_F(MapTest, SecondTapOnEnterWhileLoadingIsIgnored) {
  LoadScene("Map");
  int loads = 0;
  // Subscribed after the map has loaded, so only the loads that follow are counted.
  Connection count = GetEngine().GetSceneManager().sceneLoaded.Subscribe([&](Scene&, LoadSceneMode) { ++loads; });
  Open(0);
  ASSERT_TRUE(Menu().enterButton->Tap());
  EXPECT_TRUE(Menu().isLoading);
  // Calls the handler instead of tapping the button, so it is the menu's own loading state that
  // must refuse, not a disabled button.
  Menu().OpenCurrentLevel();  // the second tap
  ASSERT_TRUE(ArriveAt("MainScene"));
  // Half a second more gives a wrongly accepted second load time to show up in the count.
  Frames(30);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(PlayerData::LastLocationIndex(), 0);
  EXPECT_FALSE(PlayerData::IsLastLocationMap());
}

TEST_F(MapTest, SwitchToTheMapEndsSoASecondOneWorksLater) {
  LoadScene("MainScene");
  int maps = 0;
  // Adds 1 only when the loaded scene is the map, so loads of the location do not count.
  Connection count = GetEngine().GetSceneManager().sceneLoaded.Subscribe([&](Scene& scene, LoadSceneMode) { maps += scene.Name() == "Map"; });
  GameManager& session = *GameManager::Instance();
  session.LoadMapAsync();
  EXPECT_TRUE(GameManager::IsMapLoading());
  session.LoadMapAsync();  // refused: one switch at a time
  ASSERT_TRUE(ArriveAt("Map"));
  Frames(30);
  EXPECT_EQ(maps, 1);
  EXPECT_TRUE(PlayerData::IsLastLocationMap());
  // Arriving is not the end of the switch: the overlay still has to finish before another switch
  // is accepted.
  Advance(1);
  EXPECT_FALSE(GameManager::IsMapLoading()) << "the overlay has finished, and with it the switch";

  Open(0);
  ASSERT_TRUE(Menu().enterButton->Tap());
  ASSERT_TRUE(ArriveAt("MainScene"));
  Advance(1);
  // The instance is fetched again here, because the location has been loaded anew since `session`
  // was taken.
  GameManager::Instance()->LoadMapAsync();
  EXPECT_TRUE(ArriveAt("Map")) << "a second switch in one run";
}

TEST_F(MapTest, LeavingALocationStoresItsIncomePerSecond) {
  LevelData& record = LevelDataHolder::GetLevelData(0);
  // A value the income should not take, so the comparison below can only pass if leaving has
  // written the record.
  record.resPerSecond = -1;
  LoadScene("MainScene");
  GameManager::Instance()->LoadMapAsync();
  // No frame runs between the call and this check, so the income must be stored within
  // LoadMapAsync itself, before the scene changes. The expected value is one second of offline
  // income at a factor of 1.
  EXPECT_EQ(record.resPerSecond, GameManager::Instance()->CalculateOfflineIncome(TimeSpan::FromSeconds(1), 1));
  // Comparing the saved text with the record as it is now also proves that saving came after the
  // income was updated.
  EXPECT_EQ(PData::GetString(LevelDataHolder::SaveKey(0)), record.ToJson()) << "and the records are written";
}

}  // namespace
}  // namespace corvanta
