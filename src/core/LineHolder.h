#pragma once
// The slot of one production line in the column: binds the line's record, shows the buy buttons
// (soft and hard cash) of the next line to buy, and runs the block of a blocked line (pay, wait a
// fixed time checked once a second, or skip the wait with hard cash; an advert shortens it).

#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class BaseStats;
class Line;
class LineController;
class LineSeller;
class LinesManager;
class ResourcesSilo;
class SceneButton;
class SceneObject;
class SpriteRenderer;
class Text;
struct LineView;

class LineHolder : public Component {
 public:
  // ---- Scene references ----
  LineController* line = nullptr;
  std::vector<SpriteRenderer*> linesRenderers;
  std::vector<SpriteRenderer*> floorNumBack;
  LineSeller* seller = nullptr;
  LineSeller* hardSeller = nullptr;
  SceneObject* blockLine = nullptr;  // the block panel
  Text* timerText = nullptr;
  Text* timerTotalText = nullptr;
  SceneButton* unlockByCashButton = nullptr;
  SceneButton* unlockByHardButton = nullptr;
  SceneButton* watchAdButton = nullptr;
  SceneButton* arrowButton = nullptr;  // on the topmost relevant line: back to the bottom
  LinesManager* linesManager = nullptr;

  // ---- State ----
  int lineIndex = 0;  // 1-based, set by SetupLine
  bool isLineBlocked = false;
  int unlockHardPrice = 0;
  int secondsToUnlock = 0;
  double softPrice = 0;
  corvanta::Line* lineData = nullptr;

  // ---- Record ----
  int LineLevel() const;
  void SetLineLevel(int level);
  DateTime BlockEndTime() const;
  void SetBlockEndTime(DateTime time);
  bool IsUnlocked() const;
  void SetIsUnlocked(bool unlocked);
  bool IsLineWaiting() const;
  void SetIsLineWaiting(bool waiting);
  // The line is bought (level above 0).
  bool Active() const { return LineLevel() > 0; }
  int HardLinePrice() const;
  ResourcesSilo* GetResourcesSilo() const;
  std::string FlowerSprite() const;
  // Seconds left of a running block wait (0 when none runs).
  double SecondsLeftToUnlock() const;

  void SetLineData(corvanta::Line& record);
  void SetupLine(const BaseStats* stats, const LineView* lineView, int index, LinesManager* manager);
  void ActivateLine(bool activate, bool hidePipe);
  void LineBlockStatus(bool isWaiting);

  // The block panel's buttons.
  void UnlockByCash();
  void UnlockByHardCash();
  void DecreaseTimeByAd();

  void ResetLine(int level);
  void RestoreBlock();
  void GoToBottom();
  void SetMoveArrowEnable(bool enable);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void CheckUnlockWait();
  void StopWaitCheck();
  void RefreshCashButton(double softCash);
  void RefreshHardButton(int hardCash);
  void ShowBlockPanel(bool show);

  TimerHandle waitCheck_;
  Connection softCashConnection_;
  Connection hardCashConnection_;
};

}  // namespace corvanta
