#pragma once
// The shop: a scrolling panel where hard cash buys boosters (one more of the booster in stock) and
// packages of soft cash worth days of the location's current income. It also holds the daily
// reward entry and shows the soft and hard cash while open.

#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "shop/DaysItem.h"

namespace corvanta {

class BoosterBuyViewScript;
class GameBooster;
class GameManager;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;

class ShopManager : public Component {
 public:
  static constexpr double SecondsPerDay = 86400;
  static constexpr std::string_view NoIncomeText = "No income yet: seated managers earn what a pack holds";

  static ShopManager* Instance();

  // ---- Scene references ----
  SceneObject* shopPanel = nullptr;
  ScrollRect* scrollView = nullptr;
  RectTransform* shopContentTransform = nullptr;
  GameManager* gm = nullptr;
  std::vector<DaysItem> products;
  Text* softCashText = nullptr;
  Text* hardCashText = nullptr;
  std::vector<GameBooster*> boostersForSale;
  std::vector<BoosterBuyViewScript*> boosterSaleView;
  // How far the content scrolls down to show the daily reward entry (canvas units).
  float dailyRewardScroll = 1000;
  Color packageColor{0.3f, 0.45f, 0.85f, 1};
  Color packageShortColor{0.32f, 0.34f, 0.42f, 1};

  bool IsShopOpened() const { return isShopOpened_; }

  void OpenShop(bool open, bool fromCalendar);
  void OpenShop();
  void OpenShopWithOffset(float offset);
  void OpenShopFromCalendar();
  void CloseShop();
  void InitBoosters();
  // True when bought. A package worth no soft cash is not sold: the hard cash would buy nothing.
  bool BuyDaysByHardCurrency(double cash, int hardPrice);
  void UpdateSoftCashValue(double value);
  void UpdateHardCashValue(int value);

  // Soft cash per second of the location now (the offline formula over one second, undivided).
  double IncomePerSecond() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Buy(DaysItem* item, double cash, int hardPrice);
  void PriceProducts();
  void RefreshPackageLooks();
  Coroutine ScrollToDailyReward();

  bool isShopOpened_ = false;
  std::vector<Connection> balanceConnections_;
  std::vector<Connection> boosterConnections_;
};

}  // namespace corvanta
