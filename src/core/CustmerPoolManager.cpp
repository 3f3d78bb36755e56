/*
 * Keeps the scene's customers in a list and reuses them by switching their objects on and off; an
 * inactive object marks a free customer. RandomCustomer tries CallOne, and a call that finds
 * nobody suitable is counted in pendingCalls_. A returning customer is hidden through
 * ReturnCustomer and, once it has reset itself, triggers CallPending to work the count off.
 */
#include "core/CustmerPoolManager.h"

#include "core/Customer.h"
#include "core/GameManager.h"
#include "core/LinesManager.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"

namespace corvanta {

void CustmerPoolManager::Awake() {
  customers_.clear();
  if (customersRoot == nullptr) return;
  for (SceneObject* child : customersRoot->Children())
    if (auto* customer = child->GetComponent<Customer>()) customers_.push_back(customer);
}

void CustmerPoolManager::Start() {
  // The first customer comes from here; later ones are called by a customer finishing at the
  // counter. Player data must be initialised before the tutorial flag is read.
  if (PData::IsInited() && PlayerData::IsTutorialDone()) RandomCustomer();
}

std::vector<Customer*> CustmerPoolManager::CurrentActiveCustomers() const {
  std::vector<Customer*> waiting;
  for (Customer* customer : customers_)
    if (customer->Object().ActiveInHierarchy() && customer->State() == MovingCustomerState::SHOP_IDLE) waiting.push_back(customer);
  return waiting;
}

void CustmerPoolManager::RandomCustomer() {
  if (!CallOne()) ++pendingCalls_;
}

bool CustmerPoolManager::CallOne() {
  const LinesManager* lines = gameManager != nullptr ? gameManager->linesManager : nullptr;
  const int bought = lines != nullptr ? lines->GetMaxLineIndex() : 0;
  // The highest line index picks the kind: 0 or 1 calls customers with isGreenSuite set, 2 and
  // above calls the others. Without a lines manager it counts as 0.
  const bool early = bought < 2;
  std::vector<Customer*> candidates;
  for (Customer* customer : customers_)
    if (!customer->Object().ActiveSelf() && customer->isGreenSuite == early) candidates.push_back(customer);
  if (candidates.empty()) return false;
  Customer* chosen = candidates[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(candidates.size())))];
  // Activation comes before StartShoping, because the customer sets its animator flags only while
  // the animator is active and enabled.
  chosen->Object().SetActive(true);
  if (instatiateCustomerPos != nullptr) chosen->GetTransform().SetPosition(instatiateCustomerPos->Position());
  chosen->StartShoping();
  return true;
}

void CustmerPoolManager::ReturnCustomer(Customer& customer) { customer.Object().SetActive(false); }

// The count drops only after a successful call, and the loop ends at the first failure, so with 3
// pending and one customer free, 2 remain for the next return.
void CustmerPoolManager::CallPending() {
  while (pendingCalls_ > 0 && CallOne()) --pendingCalls_;
}

void CustmerPoolManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  int out = 0;
  for (const Customer* customer : customers_) out += customer->Object().ActiveSelf() ? 1 : 0;
  sink.Set("customers", customers_.size());
  sink.Set("customersOut", out);
  sink.Set("pendingCalls", pendingCalls_);
}

}  // namespace corvanta
