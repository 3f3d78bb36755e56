/*
 * Sells soft-cash packages and boosters for hard cash and keeps the shown balances up to date.
 * Each OpenShop() call first runs PriceProducts(), which fixes what every package gives from the
 * present income and binds its buttons to Buy(). While the shop is open, balance listeners refresh
 * the texts and the package colours; closing drops them. Buy() does all its checks before it
 * touches a balance, then charges, grants and saves. Listeners hold pointers into products, so
 * that vector must not be resized while they are bound.
 */
#include "shop/ShopManager.h"

#include <algorithm>

#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include <nlohmann/json.hpp>
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/MyMath.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/BoosterBuyViewScript.h"
#include "progression/RefusalFeedback.h"

namespace corvanta {

namespace {
// Held in the Runtime's state; Statics() gives null when no Runtime exists, as can happen during
// shutdown.
struct ShopStatics {
  ShopManager* instance = nullptr;
};
ShopStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<ShopStatics>() : nullptr;
}
}  // namespace

ShopManager* ShopManager::Instance() {
  ShopStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void ShopManager::Awake() {
  Statics()->instance = this;
  InitBoosters();
}

// The listeners capture this and pointers to the items, so all three groups are dropped before the
// object goes.
void ShopManager::OnDestroy() {
  balanceConnections_.clear();
  boosterConnections_.clear();
  for (DaysItem& item : products) item.bound.clear();
  ShopStatics* statics = Statics();
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

void ShopManager::InitBoosters() {
  boosterConnections_.clear();
  // Boosters and views are paired by index, and the shorter list sets the count; extra entries on
  // either side are ignored.
  const std::size_t count = std::min(boostersForSale.size(), boosterSaleView.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (boostersForSale[i] == nullptr || boosterSaleView[i] == nullptr) continue;
    boosterSaleView[i]->SetupBoosterView(*boostersForSale[i], this);
    boosterConnections_.push_back(boosterSaleView[i]->onBuySuccesEvent.Subscribe([this] {
      // Looked up at the time of the purchase, so a GameManager that appears after Awake() is
      // found too.
      GameManager* session = gm != nullptr ? gm : GameManager::Instance();
      if (session != nullptr) session->RefreshBoosters();
    }));
  }
}

// Gives zero without a session or level data and never a negative number. A zero makes the
// packages worth nothing, and Buy() then refuses them.
double ShopManager::IncomePerSecond() const {
  GameManager* session = gm != nullptr ? gm : GameManager::Instance();
  if (session == nullptr || GameManager::CurrentLevelData() == nullptr) return 0;
  return std::max(0.0, session->CalculateOfflineIncome(TimeSpan::FromSeconds(1), 1));
}

void ShopManager::PriceProducts() {
  const double perSecond = IncomePerSecond();
  for (DaysItem& item : products) {
    // Two days at an income of 5 per second give 2 * 86400 * 5 = 864000 soft cash. The amount is
    // kept until the next pricing, even if the income changes while the shop is open.
    item.cash = item.saveCount * SecondsPerDay * perSecond;
    if (item.cashCountText != nullptr) item.cashCountText->SetText(MyMath::ToMyString(item.cash));
    for (Text* text : item.buttonTexts)
      if (text != nullptr) text->SetText(item.tempPrice);
    // Each opening replaces the listeners of the one before: one tap, one purchase.
    item.bound.clear();
    for (Button* button : item.buttons) {
      if (button == nullptr) continue;
      // The listener keeps a pointer to the item in the vector and reads the amount and price at
      // the tap.
      DaysItem* bound = &item;
      item.bound.push_back(button->onClick.Subscribe([this, bound] { Buy(bound, bound->cash, bound->hardPrice); }));
    }
  }
  // Comes after the loop because the colours depend on the amounts just computed.
  RefreshPackageLooks();
}

void ShopManager::RefreshPackageLooks() {
  const int hard = PData::IsInited() ? PlayerData::HardCash() : 0;
  for (DaysItem& item : products) {
    if (item.buttonImage == nullptr) continue;
    // Uses the same two conditions as Buy(), a package worth something and enough hard cash, so
    // the colour agrees with what a tap would do.
    const bool canBuy = item.cash > 0 && hard >= item.hardPrice;
    item.buttonImage->SetColor(canBuy ? packageColor : packageShortColor);
  }
}

void ShopManager::OpenShop(bool open, bool fromCalendar) {
  PriceProducts();
  // The coroutine waits briefly before it scrolls; moved at once, the content would be sent back
  // to the top by the position set further down.
  if (fromCalendar) StartCoroutine(ScrollToDailyReward());
  isShopOpened_ = open;
  if (shopPanel != nullptr) shopPanel->SetActive(open);
  if (!open) {
    balanceConnections_.clear();
    return;
  }
  // Opening an already open shop would otherwise add a second set of listeners beside the first.
  balanceConnections_.clear();
  balanceConnections_.push_back(PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { UpdateSoftCashValue(cash); }));
  balanceConnections_.push_back(PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t cash) {
    UpdateHardCashValue(cash);
    RefreshPackageLooks();
  }));
  if (scrollView != nullptr) scrollView->SetVerticalNormalizedPosition(1);
  if (PData::IsInited()) {
    // The listeners report later changes only, so the present balances are written once by hand.
    UpdateSoftCashValue(PlayerData::SoftCash());
    UpdateHardCashValue(PlayerData::HardCash());
  }
}

Coroutine ShopManager::ScrollToDailyReward() {
  // After the jump to the top that the opening makes.
  co_await WaitSeconds(0.01);
  if (shopContentTransform == nullptr) co_return;
  const Vector2 at = shopContentTransform->AnchoredPosition();
  // Only the vertical position changes: with the default of 1000, y becomes -1000 and x stays as
  // it was.
  shopContentTransform->SetAnchoredPosition({at.x, -dailyRewardScroll});
}

void ShopManager::OpenShop() {
  OpenShop(true, false);
  FeedbackServices::Sound(SoundCue::CommonButton);
}

void ShopManager::OpenShopWithOffset(float offset) {
  OpenShop(true, false);
  // Has to follow OpenShop(), which sets the position to 1 and would overwrite the offset.
  if (scrollView != nullptr) scrollView->SetVerticalNormalizedPosition(offset);
  FeedbackServices::Sound(SoundCue::CommonButton);
}

void ShopManager::OpenShopFromCalendar() {
  // Before the tutorial is done the call has no effect at all, not even the sound.
  if (!(PData::IsInited() && PlayerData::IsTutorialDone())) return;
  OpenShop(true, true);
  FeedbackServices::Sound(SoundCue::CommonButton);
}

void ShopManager::CloseShop() { OpenShop(false, false); }

// Sells without a product row, so a refusal still gives its general feedback but plays no row
// animation.
bool ShopManager::BuyDaysByHardCurrency(double cash, int hardPrice) { return Buy(nullptr, cash, hardPrice); }

// Returns true only after both balances have changed; every refusal leaves them as they were. item
// may be null and is used only for the refusal animation.
bool ShopManager::Buy(DaysItem* item, double cash, int hardPrice) {
  if (!PData::IsInited() || GameManager::CurrentLevelData() == nullptr) return false;
  // Written as a negation so that a NaN amount is refused as well, which cash <= 0 would let
  // through.
  if (!(cash > 0)) {
    // Without income the package holds nothing: hard cash is never spent on nothing.
    CustomDebug::Log("Days package refused: the location earns nothing yet", LogColor::Yellow, LogType_::Gameplay);
    FeedbackServices::Sound(SoundCue::NotEnoughHardCash);
    GameServices::Current().showNotice(std::string(NoIncomeText));
    if (item != nullptr && item->refusal != nullptr) item->refusal->Play();
    return false;
  }
  // A negative price is refused too, because subtracting it below would add hard cash.
  if (hardPrice < 0 || PlayerData::HardCash() < hardPrice) {
    GameServices::RefuseHardCashPurchase(hardPrice);
    if (item != nullptr && item->refusal != nullptr) item->refusal->Play();
    return false;
  }
  PlayerData::SetHardCash(PlayerData::HardCash() - hardPrice);
  FeedbackServices::SpendHardCashUiEffect();
  PlayerData::SetSoftCash(PlayerData::SoftCash() + cash);
  FeedbackServices::CoinEffect();
  CustomDebug::Log("Buy Item: Days", LogColor::Green, LogType_::Gameplay);
  // Saved once, after the charge and the grant, so this save holds both sides of the trade.
  GameServices::SaveLocalData();
  return true;
}

void ShopManager::UpdateSoftCashValue(double value) {
  if (softCashText != nullptr) softCashText->SetText(MyMath::ToMyString(value));
}

void ShopManager::UpdateHardCashValue(int value) {
  if (hardCashText != nullptr) hardCashText->SetText(std::to_string(value));
}

void ShopManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isShopOpened", isShopOpened_);
  sink.Set("incomePerSecond", IncomePerSecond());
  nlohmann::json packages = nlohmann::json::array();
  // cash is the amount from the last pricing, while incomePerSecond above is computed now, so the
  // two can disagree.
  for (const DaysItem& item : products) packages.push_back({{"days", item.saveCount}, {"hardPrice", item.hardPrice}, {"cash", item.cash}});
  sink.SetJson("packages", packages);
  sink.Set("boosters", static_cast<int>(std::min(boostersForSale.size(), boosterSaleView.size())));
}

}  // namespace corvanta
