#pragma once
// A customer of the shop tower: walks from the spawn point to the counter, waits for a tap (or
// buys at once with a manager seated), buys goods from the lift base, pays soft cash for them and
// walks home, then returns to the pool.

#include "core/MovingCustomerState.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;
class CustmerPoolManager;
class LiftBase;
class SceneObject;
class SpriteRenderer;
class Text;
class TowerController;
class Transform;

class Customer : public Component {
 public:
  // ---- Scene references ----
  Text* resourcesCountText = nullptr;  // the cash paid, on the way home
  SceneObject* progressBarBase = nullptr;
  SceneObject* progressBarLineScale = nullptr;
  TowerController* controller = nullptr;
  CustmerPoolManager* customerPoolManager = nullptr;
  Transform* getPos = nullptr;     // the spot at the counter
  Transform* finishPos = nullptr;  // where the customer leaves the scene
  SpriteRenderer* elementView = nullptr;
  LiftBase* liftBase = nullptr;
  Animator* animator = nullptr;  // "Move", "MoveBack"
  bool isGreenSuite = false;     // belongs to the early set (fewer than 2 lines bought)

  // ---- State ----
  Transform* moveToPos = nullptr;
  bool canBuy = false;
  double getTimer = 0;
  double baseTimer = 0;

  MovingCustomerState State() const { return state_; }
  double ResourcesCapacity() const;
  double Resources() const { return resources_; }
  void SetResources(double value);
  // Forgets the cash paid without touching the text (back in the pool).
  void ClearResources() { resources_ = 0; }

  void MoveToPos();
  void StartShoping();
  void StartWork();
  void InitState(MovingCustomerState newState);
  void ProgressBar(double progress);
  bool IsBuying() const { return state_ == MovingCustomerState::BUY; }
  // What a tap does; false when it was refused.
  bool OnCustomerTap();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnMouseUpAsButton() override { OnCustomerTap(); }

 private:
  Coroutine BuySequence();
  bool ManagerSeated() const;

  MovingCustomerState state_ = MovingCustomerState::MOVE_TO_SHOP;
  double resources_ = 0;
};

}  // namespace corvanta
