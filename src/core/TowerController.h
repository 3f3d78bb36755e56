#pragma once
// The shop tower's stage: its level (stored in the location record, 1 .. 1500) sets how much one
// customer buys; it pays the soft cash of each sale and shows floating cash texts.

#include <vector>

#include "base/Event.h"
#include "core/BaseController.h"
#include "engine/Color.h"

namespace corvanta {

class LiftBase;
class LinesManager;
class SceneObject;
class SpriteRenderer;
class Transform;
struct LineView;

class TowerController : public BaseController {
 public:
  static constexpr double AnimateCashDelay = 0.35;
  static constexpr double CashTextShowTime = 1.75;

  LiftBase* liftBase = nullptr;
  std::vector<SceneObject*> putCashAnimations;        // pool of floating cash texts
  std::vector<Transform*> putCashAnimationsPositions;  // where they may appear
  LinesManager* linesManager = nullptr;
  std::vector<SpriteRenderer*> linesRenderers;
  const LineView* lineView = nullptr;

  Event<int, int> OnLevelMainChangeAchEvent;  // old level, new level

  int Level() const override;
  void SetLevel(int value) override;
  LiftBase* GetLiftBase() const { return liftBase; }

  void Init() override;
  void RefreshView() override {}
  double CalculateResourcesCapacity(const BaseStats& stats, int level) const override;
  float CalculateMovementSpeed(const BaseStats& stats, int level) const override;
  int CalculateWorkersCount(int level) const override;
  double CalculateUpgradePrice(int level) const override;

  // Pays `cash` soft cash (showing a floating text when above 0) and returns it.
  double PutResources(double cash);
  void AnimateCash(double cash) { AnimateCash(cash, Color::White()); }
  void AnimateCash(double cash, Color messageColor);
  void AnimateCashDelayed(double resources, Color messageColor);
};

}  // namespace corvanta
