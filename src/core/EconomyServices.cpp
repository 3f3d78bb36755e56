/*
 * Passes the side effects of a purchase to the hooks kept in the current Runtime's state. Without
 * a hook, the spend effect goes to FeedbackServices and the buy sound to ChainServices.
 */
#include "core/EconomyServices.h"

#include "core/ChainServices.h"
#include "core/FeedbackServices.h"

#include "engine/Runtime.h"
#include "persistence/SaveLoadManager.h"

namespace corvanta {

EconomyServices::Hooks& EconomyServices::Current() { return Runtime::Current().State<Hooks>(); }

void EconomyServices::RecalculatePoints() {
  // Calling an empty std::function throws, hence the test.
  if (auto& hook = Current().recalculatePoints) hook();
}

void EconomyServices::SpendCashUiEffect() {
  if (auto& hook = Current().spendCashUiEffect) hook();
  else FeedbackServices::SpendCashUiEffect();
}

void EconomyServices::BuyOrUpgradeSound() {
  if (auto& hook = Current().buyOrUpgradeSound) hook();
  else ChainServices::BuyOrUpgradeSound();
}

void EconomyServices::SaveLocalData() {
  if (auto& hook = Current().saveLocalData) {
    // The hook takes the save manager's place; the two never both run.
    hook();
    return;
  }
  if (SaveLoadManager* saver = SaveLoadManager::Instance()) saver->SaveLocalData();
}

}  // namespace corvanta
