#pragma once
// The lift's stage: its level (stored in the location record, 1 .. 1500), the capacity and speed
// that level gives, and the shaft's sprites.

#include <vector>

#include "base/Event.h"
#include "core/BaseController.h"

namespace corvanta {

class Image;
class LinesManager;
class SpriteRenderer;
struct LineView;

class LiftController : public BaseController {
 public:
  LinesManager* linesManager = nullptr;
  std::vector<SpriteRenderer*> linesRenderers;  // floor sprites of the shaft
  SpriteRenderer* liftBack = nullptr;
  SpriteRenderer* liftFrame = nullptr;
  Image* liftBackUI = nullptr;
  Image* liftFrameUI = nullptr;
  const LineView* lineView = nullptr;

  Event<int, int> OnLevelMainChangeAchEvent;  // old level, new level

  int Level() const override;
  void SetLevel(int value) override;

  void Init() override;
  void RefreshView() override {}
  double CalculateResourcesCapacity(const BaseStats& stats, int level) const override;
  float CalculateMovementSpeed(const BaseStats& stats, int level) const override;
  int CalculateWorkersCount(int level) const override;
  double CalculateUpgradePrice(int level) const override;
};

}  // namespace corvanta
