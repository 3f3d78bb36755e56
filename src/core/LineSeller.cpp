/*
 * Keeps a buy button's price and look in step with one balance and turns a tap into a purchase.
 * OnEnable subscribes to hard or soft cash depending on isHardPricedSeller, and each change runs
 * RefreshView, which compares balance and price and passes the result to SetButtonActive. That
 * look does not gate the tap: OnSellerTap checks the balance again before it asks the controller
 * to buy.
 */
#include "core/LineSeller.h"

#include "core/GameServices.h"
#include "core/LineController.h"
#include "core/MyMath.h"
#include "engine/PropertySink.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"

namespace corvanta {

double LineSeller::Price() const {
  if (ctrl == nullptr) return 0;
  return isHardPricedSeller ? static_cast<double>(ctrl->LineHardPrice()) : ctrl->LineSoftPrice();
}

void LineSeller::OnEnable() {
  if (isHardPricedSeller) {
    // The hard seller looks off while the hard cash does not cover it (a tap still says why).
    cashConnection_ = PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t) { RefreshView(0); });
  } else {
    cashConnection_ = PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { RefreshView(cash); });
  }
  // Balances are only read once the player data is initialised; until then the button keeps its
  // earlier look.
  if (PData::IsInited()) RefreshView(PlayerData::SoftCash());
}

void LineSeller::OnDisable() { cashConnection_.Disconnect(); }

// The line's balance asset is handed over after the sellers woke; show the price once it is there.
void LineSeller::Start() {
  if (PData::IsInited()) RefreshView(PlayerData::SoftCash());
}

void LineSeller::RefreshView(double softCash) {
  if (ctrl == nullptr) return;
  if (isHardPricedSeller) {
    if (priceText != nullptr) priceText->SetText(std::to_string(ctrl->LineHardPrice()));
    if (PData::IsInited()) SetButtonActive(PlayerData::HardCash() >= ctrl->LineHardPrice());
    return;
  }
  const double price = ctrl->LineSoftPrice();
  if (priceText != nullptr) priceText->SetText(MyMath::ToMyString(price));
  SetButtonActive(softCash >= price);
}

void LineSeller::SetButtonActive(bool active) {
  // Stored before the null check, so IsButtonActive is right even for a seller without a sprite.
  buttonActive_ = active;
  if (button == nullptr) return;
  // Sprites are swapped only if both are given; with one missing, the button is faded to 30%
  // opacity instead.
  if (!activeButton.empty() && !disabledButton.empty()) {
    button->SetSprite(active ? activeButton : disabledButton);
  } else {
    Color color = button->GetColor();
    color.a = active ? 1.0f : 0.3f;
    button->SetColor(color);
  }
}

void LineSeller::OnSellerTap() {
  if (ctrl == nullptr || !IsActiveAndEnabled()) return;
  // An open panel swallows the tap, except in the tutorial.
  if (GameServices::Current().isAnyUiOrPanel() && !GameServices::Current().isTutorial()) return;
  if (isHardPricedSeller) {
    if (PlayerData::HardCash() >= ctrl->LineHardPrice()) {
      ctrl->BuyLineHard();
    } else {
      GameServices::RefuseHardCashPurchase(ctrl->LineHardPrice());
      GameServices::Current().openGameShop();
    }
    return;
  }
  // A soft seller that cannot be afforded ignores the tap silently, unlike the hard one, which
  // opens the shop.
  if (ctrl->LineSoftPrice() <= PlayerData::SoftCash()) ctrl->BuyLine();
}

void LineSeller::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isHardPricedSeller", isHardPricedSeller);
  sink.Set("price", Price());
  sink.Set("priceText", priceText != nullptr ? priceText->GetText() : std::string());
  sink.Set("buttonActive", buttonActive_);
  if (ctrl != nullptr) sink.Set("line", ctrl->LineIndex());
}

}  // namespace corvanta
