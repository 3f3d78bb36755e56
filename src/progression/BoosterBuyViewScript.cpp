/*
 * Runs one booster's entry in the shop, from display to purchase. SetupBoosterView binds the
 * booster and fills the fixed texts, while Refresh updates what changes with the balance and the
 * stock: the button colour and the owned count. A purchase checks the balance, takes the price,
 * adds the booster and then saves. Reads of the balance and stock wait until PData is initialised.
 */
#include "progression/BoosterBuyViewScript.h"

#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include "core/GameServices.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/RefusalFeedback.h"

namespace corvanta {

void BoosterBuyViewScript::Awake() {
  // The click stays subscribed for the component's life, unlike the balance subscription, which
  // follows enable and disable.
  if (buyButton != nullptr) click_ = buyButton->onClick.Subscribe([this] { BuyBooster(); });
}

void BoosterBuyViewScript::OnEnable() {
  hardCash_ = PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t) { Refresh(); });
  // The balance may have changed while the entry was disabled and unsubscribed.
  Refresh();
}

void BoosterBuyViewScript::OnDisable() { hardCash_.Disconnect(); }

void BoosterBuyViewScript::SetupBoosterView(GameBooster& booster, Component* shop) {
  booster_ = &booster;
  shop_ = shop;
  if (icon != nullptr) icon->SetSprite(booster.Icon());
  if (typeIcon != nullptr) typeIcon->SetSprite(booster.typeIcon);
  if (nameText != nullptr) nameText->SetText(booster.Name());
  if (timeText != nullptr) timeText->SetText(std::to_string(booster.UseMins()) + " mins");
  if (priceText != nullptr) priceText->SetText(std::to_string(booster.HardPrice()));
  Object().SetActive(true);
  // An entry that was already active gets no OnEnable from SetActive, so the refresh is made
  // explicitly.
  Refresh();
}

bool BoosterBuyViewScript::Affordable() const {
  // A balance equal to the price is enough.
  return booster_ != nullptr && PData::IsInited() && PlayerData::HardCash() >= booster_->HardPrice();
}

bool BoosterBuyViewScript::BuyBooster() {
  if (booster_ == nullptr || !PData::IsInited()) return false;
  // Read once, so the check, the refusal and the deduction use the same figure.
  const std::int32_t price = booster_->HardPrice();
  if (PlayerData::HardCash() < price) {
    GameServices::RefuseHardCashPurchase(price);
    if (refusal != nullptr) refusal->Play();
    return false;
  }
  PlayerData::SetHardCash(PlayerData::HardCash() - price);
  FeedbackServices::SpendHardCashUiEffect();
  CustomDebug::Log("Buy Item: " + booster_->Name(), LogColor::Green, LogType_::Gameplay);
  booster_->AddBooster(1);
  // Comes after AddBooster so that the owned count includes the new one.
  Refresh();
  onBuySuccesEvent.Raise();
  // Spent and owned: on disk at once, so a crash cannot take the gems and leave no booster.
  GameServices::SaveLocalData();
  return true;
}

void BoosterBuyViewScript::Refresh() {
  if (booster_ == nullptr || !PData::IsInited()) return;
  if (buyButtonImage != nullptr) buyButtonImage->SetColor(Affordable() ? affordableColor : shortColor);
  if (ownedText != nullptr) {
    const int owned = booster_->Count();
    // With none owned the label is emptied rather than showing a zero.
    ownedText->SetText(owned > 0 ? "Owned: " + std::to_string(owned) : "");
  }
}

void BoosterBuyViewScript::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("booster", booster_ != nullptr ? booster_->SaveName() : "");
  sink.Set("price", booster_ != nullptr ? booster_->HardPrice() : 0);
  sink.Set("count", booster_ != nullptr && PData::IsInited() ? booster_->Count() : 0);
  sink.Set("affordable", Affordable());
  sink.Set("timeText", timeText != nullptr ? timeText->GetText() : "");
}

}  // namespace corvanta
