#pragma once
// A bought production line: its level (stored in the line's record), its workers, silo and
// product view. The holder (LineHolder) is the slot in the column; this is what the slot shows
// once the line is bought.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/BaseController.h"

namespace corvanta {

class Animator;
class Collider2D;
class Line;
class LineHolder;
class ResourcesSilo;
class SceneObject;
class SpriteRenderer;
class Text;
struct LineView;

class LineController : public BaseController {
 public:
  // ---- Scene references ----
  LineHolder* lineHolder = nullptr;
  Text* lineNumberText = nullptr;
  ResourcesSilo* resourceSilo = nullptr;
  SpriteRenderer* background = nullptr;
  SpriteRenderer* growWeedCupboard = nullptr;
  SpriteRenderer* cupboardRenderer = nullptr;
  Text* weedAliasText = nullptr;
  SceneObject* beerFlow = nullptr;      // shown while the lift stands at the line
  Animator* beerFlowAnimator = nullptr;
  // Objects that belong to the bought line but sit beside its object in the holder (so a script
  // reaches them as Line7/Silo, Line7/UpgradeButton): shown and hidden with the line's object.
  std::vector<SceneObject*> lineParts;

  // ---- State ----
  std::string cupboardUiIcon;
  bool isViewInited = false;
  std::vector<Collider2D*> cols;

  // ---- Events ----
  Event<int> OnLineBuyEvent;                      // line index, after a purchase
  Event<int, int> OnLineLevelChangeAchEvent;      // old level, new level
  Event<int> OnLineIndexLevelChangeAchEvent;      // line index, on purchase before the level changes

  int Level() const override;
  void SetLevel(int value) override;
  // The line's record (null before the holder is bound).
  corvanta::Line* Line() const;
  ResourcesSilo* RSForLift() const { return resourceSilo; }
  std::string WorkerIcon() const override { return cupboardUiIcon; }
  const std::string& FlowerSprite() const { return cupboardUiIcon; }
  std::string SaveTag() const override;

  void BuyLine();
  void BuyLineHard();
  void ResetResourceSilo();
  void SetupStats(const BaseStats* stats, const LineView* lineView);
  void SetManagerSaver(std::function<void(const std::string&)> saveAction, std::string prevSave);

  void Init() override;
  void RefreshView() override;
  void InitWorkers() override;
  double CalculateResourcesCapacity(const BaseStats& stats, int level) const override;
  float CalculateMovementSpeed(const BaseStats& stats, int level) const override;
  int CalculateWorkersCount(int level) const override;
  double CalculateUpgradePrice(int level) const override;

  // A collider came into, or went out of, the line's area (the lift car passing the floor). The
  // car reports itself (see LiftWorker); engine trigger overlaps land here as well.
  void AreaEntered(Collider2D& other);
  void AreaLeft(Collider2D& other);

  // The line's area beside the shaft, or null.
  Collider2D* Area() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override { AreaEntered(other); }
  void OnTriggerExit2D(Collider2D& other) override { AreaLeft(other); }

 private:
  void FinishPurchase(bool hard);
  void ShowParts(bool show);
};

}  // namespace corvanta
