/*
 * Runs a customer's round trip: walk to the counter, wait, buy from the lift's store, walk home
 * and go back to the pool. MoveToPos carries the two walks and switches state on arrival, while
 * BuySequence is a coroutine that times the purchase and hands the proceeds to the controller.
 * InitState is the common gate for state changes and keeps animation, count text and progress bar
 * in step with state_. A purchase starts by itself when a manager is seated, otherwise by
 * OnCustomerTap.
 */
#include "core/Customer.h"

#include <algorithm>

#include "core/BaseController.h"
#include "core/CustmerPoolManager.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LiftBase.h"
#include "core/ManagerSeat.h"
#include "core/MyMath.h"
#include "core/TowerController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace corvanta {

const char* MovingCustomerStateName(MovingCustomerState state) {
  switch (state) {
    case MovingCustomerState::MOVE_TO_SHOP: return "MOVE_TO_SHOP";
    case MovingCustomerState::SHOP_IDLE: return "SHOP_IDLE";
    case MovingCustomerState::BUY: return "BUY";
    case MovingCustomerState::GO_HOME: return "GO_HOME";
  }
  // Reached only by a value outside the enumerators.
  return "MOVE_TO_SHOP";
}

namespace {
// A sale below this pays nothing (the single-precision 0.1 the game has always compared with).
constexpr double MinimumPaidSale = 0.10000000149011612;
}  // namespace

double Customer::ResourcesCapacity() const { return controller != nullptr ? controller->ResourcesCapacity() : 0; }

bool Customer::ManagerSeated() const {
  return controller != nullptr && controller->Manager() != nullptr && controller->Manager()->Active();
}

void Customer::SetResources(double value) {
  resources_ = value;
  if (resourcesCountText == nullptr) return;
  SceneObject& textObject = resourcesCountText->Object();
  std::string text = MyMath::ToMyString(value);
  // An empty text hides the label instead of showing a blank one. The active flag is compared
  // first here and below, so that SetActive runs only on a real change.
  if (text.empty()) {
    if (textObject.ActiveSelf()) textObject.SetActive(false);
    return;
  }
  if (!textObject.ActiveSelf()) textObject.SetActive(true);
  resourcesCountText->SetText(std::move(text));
}

void Customer::StartShoping() {
  InitState(MovingCustomerState::MOVE_TO_SHOP);
  moveToPos = getPos;
}

void Customer::StartWork() { StartCoroutine(BuySequence()); }

// Reads canBuy and resources_ when entering GO_HOME, so both must be final before that call.
// Entering SHOP_IDLE under a seated manager goes straight on to StartWork.
void Customer::InitState(MovingCustomerState newState) {
  state_ = newState;
  const bool animate = animator != nullptr && animator->IsActiveAndEnabled();
  switch (newState) {
    case MovingCustomerState::MOVE_TO_SHOP:
      if (animate) {
        animator->SetBool("Move", true);
        animator->SetBool("MoveBack", false);
      }
      if (elementView != nullptr) elementView->SetFlipX(false);
      break;
    case MovingCustomerState::SHOP_IDLE:
      if (animate) {
        animator->SetBool("Move", false);
        animator->SetBool("MoveBack", false);
      }
      break;
    case MovingCustomerState::BUY:
      if (animate) {
        animator->SetBool("Move", false);
        animator->SetBool("MoveBack", false);
      }
      if (elementView != nullptr) elementView->SetFlipX(false);
      break;
    case MovingCustomerState::GO_HOME:
      if (animate) {
        // Exactly one of the two flags is set on the way home: MoveBack after a purchase that had
        // something to buy, Move when the customer leaves with nothing.
        animator->SetBool("MoveBack", canBuy);
        animator->SetBool("Move", !canBuy);
      }
      if (elementView != nullptr) elementView->SetFlipX(true);
      break;
  }
  if (resourcesCountText != nullptr) {
    // The carried amount is shown only on the way home, and only if there is one.
    const bool show = newState == MovingCustomerState::GO_HOME && resources_ > 0;
    SceneObject& textObject = resourcesCountText->Object();
    if (textObject.ActiveSelf() != show) textObject.SetActive(show);
  }
  if (progressBarBase != nullptr) {
    const bool show = newState == MovingCustomerState::BUY;
    if (progressBarBase->ActiveSelf() != show) progressBarBase->SetActive(show);
  }
  if (newState == MovingCustomerState::SHOP_IDLE && ManagerSeated()) StartWork();
}

void Customer::ProgressBar(double progress) {
  if (progressBarLineScale == nullptr) return;
  // InitState shows the bar on entering BUY, but the first step reports progress 0 and hides it
  // again; it returns once progress passes 0.05. At exactly 0.05 nothing changes.
  if (progress < 0.05) {
    if (progressBarLineScale->ActiveSelf() && progressBarBase != nullptr && progressBarBase->ActiveSelf())
      progressBarBase->SetActive(false);
    return;
  }
  if (progress > 0.05) {
    if (progressBarBase != nullptr && !progressBarBase->ActiveSelf()) progressBarBase->SetActive(true);
    Transform& fill = progressBarLineScale->GetTransform();
    fill.SetLocalScale(Vector3(static_cast<float>(std::clamp(progress, 0.0, 1.0)), 1, fill.LocalScale().z));
  }
}

void Customer::MoveToPos() {
  if (moveToPos == nullptr || !Object().ActiveInHierarchy()) return;
  // Only the two walking states move; a customer waiting or buying stays put although moveToPos is
  // still set.
  if (state_ != MovingCustomerState::MOVE_TO_SHOP && state_ != MovingCustomerState::GO_HOME) return;
  Transform& self = GetTransform();
  // The customers out share one read of the shop's speed a frame.
  const float speed = controller != nullptr ? controller->FrameMoveSpeed() : 0.0f;
  const Vector3 target = moveToPos->Position();
  // MoveTowards does not overshoot: at speed 2 and a frame of 0.02 s the step is at most 0.04, or
  // the remaining distance if that is shorter.
  const Vector3 position = Vector3::MoveTowards(self.Position(), target, speed * GetEngine().FrameDeltaTime());
  self.SetPosition(position);
  // Arrival is judged in the plane, so a difference in z cannot keep the customer from arriving.
  if (Vector2::Distance(position.XY(), target.XY()) > 0.1f) return;
  if (state_ == MovingCustomerState::GO_HOME) {
    if (customerPoolManager != nullptr) {
      customerPoolManager->ReturnCustomer(*this);
    } else {
      Object().SetActive(false);
    }
    InitState(MovingCustomerState::MOVE_TO_SHOP);
    ClearResources();
    // Must stay last: this customer is now hidden and may itself be chosen for a pending call, and
    // resetting state or resources after that would disturb the new trip.
    if (customerPoolManager != nullptr) customerPoolManager->CallPending();
  } else {
    InitState(MovingCustomerState::SHOP_IDLE);
  }
}

Coroutine Customer::BuySequence() {
  InitState(MovingCustomerState::BUY);
  const double capacity = ResourcesCapacity();
  const double available = liftBase != nullptr ? liftBase->ResourcesAmount() : 0;
  // The purchase is limited by the free room and by what the lift holds, and never drops below
  // zero.
  const double r = std::max(0.0, std::min(capacity - resources_, available));
  const double workSpeed = controller != nullptr ? controller->WorkSpeed() : 0;
  // The time is WorkSpeed scaled by the share of capacity bought: with capacity 100, 40 available
  // and a WorkSpeed of 5, r is 40 and the timer 2 seconds. Zero capacity gives 0 and avoids the
  // division.
  getTimer = baseTimer = capacity > 0 ? r / capacity * workSpeed : 0;
  // With nothing to buy the loop below is skipped and the customer turns for home at once.
  canBuy = getTimer > 0;
  while (getTimer > 0) {
    ProgressBar((baseTimer - getTimer) / baseTimer);
    const double frame = GetEngine().GetClock().DeltaTimeDouble();
    // The same frame length is taken off the timer and then waited for, so the countdown follows
    // the game clock.
    getTimer -= frame;
    co_await WaitSeconds(frame);
  }
  // The store may have changed during the wait, so the sale is based on what GetResources hands
  // back now and not on r.
  const double taken = liftBase != nullptr ? liftBase->GetResources(r) : 0;
  const double got = taken * GameManager::CashModifier();
  if (got > MinimumPaidSale && controller != nullptr) SetResources(Resources() + controller->PutResources(got));
  // The next customer is called while this one is still active, so the pool cannot pick this one
  // again.
  if (customerPoolManager != nullptr) customerPoolManager->RandomCustomer();
  // The target is set before the state changes, so the walk home never starts toward the counter.
  moveToPos = finishPos;
  InitState(MovingCustomerState::GO_HOME);
}

bool Customer::OnCustomerTap() {
  // With a manager seated, purchases start from InitState, so taps are refused. The result tells
  // the caller whether the tap started a purchase.
  if (ManagerSeated() || !Enabled() || state_ != MovingCustomerState::SHOP_IDLE) return false;
  StartWork();
  return true;
}

void Customer::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("state", MovingCustomerStateName(state_));
  sink.Set("resources", resources_);
  sink.Set("capacity", ResourcesCapacity());
  sink.Set("isGreenSuite", isGreenSuite);
  sink.Set("canBuy", canBuy);
  sink.Set("buyTimer", getTimer);
}

}  // namespace corvanta
