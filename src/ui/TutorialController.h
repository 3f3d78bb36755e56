#pragma once
// The guided first minutes of a new player, and the one-step tour of the advert booster.
//
// The main tutorial leads through the first production chain with a pointing hand: buy line 1
// with the starting cash, tap its worker, send the lift, let the first customer buy, upgrade the
// line, then hire and seat managers on the line, the lift and the shop. Until it ends most of the
// factory is hidden and the rest of the game holds back its own offers (IsTutorial). Finishing it
// stores "IsTutorialDone3" at once; a player who leaves before the end starts from scratch at the
// next launch (the loading scene wipes the record).
//
// Each pointing step waits for a tap on its object that does what the step asks (a tap the object
// refuses, say on a customer still walking, leaves the hand where it is), and a step inside a panel
// that the player closes goes back to the step that opens it, so the player is never left with a
// hand pointing at nothing. A step whose object is missing from the scene is skipped (logged).
//
// The advert booster tour points once at the "BOOST X2" entry when the third line is bought.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class ComixController;
class CursorController;
class Customer;
class LiftBase;
class LineController;
class LineUpgradeButton;
class LinesManager;
class ManagersController;
class ResourcesSilo;
class SceneObject;
class Selectable;
class Text;
class UiManager;

class TutorialController : public Component {
 public:
  static constexpr int StepCount = 17;
  static constexpr int FinishedStep = StepCount + 1;
  // The taps on the hire button the first seat's step asks for.
  static constexpr int FirstSeatHires = 3;
  static constexpr const char* MainTutorialName = "Main Tutorial";
  static constexpr const char* AdsTutorialName = "Ads X2 Tutorial";

  // ---- Stored flags (readable from anywhere) ----
  static bool IsTutorialDone();
  // Also marks the old-save migration as done, then saves the record at once.
  static void SetIsTutorialDone(bool done);
  static bool IsAdsTutorialDone();
  static void SetIsAdsTutorialDone(bool done);

  // ---- Shared for the run ----
  // True while the main tutorial runs.
  static bool IsTutorial();
  static void SetIsTutorial(bool running);
  // Taps on the hire button during the first seat's step.
  static int ManagerInstantiateCount();

  static TutorialController* Instance();

  // ---- Scene references ----
  SceneObject* buyLine = nullptr;     // line 1's soft-cash seller
  SceneObject* pushWorker = nullptr;  // line 1's first worker
  SceneObject* pushLift = nullptr;    // the lift's car
  Customer* towerWorker = nullptr;    // the first customer
  Button* managerInstantiateButton = nullptr;
  std::vector<Button*> managerMergePanelCloseButtons;
  SceneObject* shop = nullptr;
  SceneObject* lift = nullptr;
  ResourcesSilo* firstLineSilo = nullptr;
  LiftBase* liftBase = nullptr;
  LineController* firstLineController = nullptr;
  std::vector<SceneObject*> allObjectsForDisable;
  SceneObject* lineManager = nullptr;
  SceneObject* liftManager = nullptr;
  SceneObject* shopManager = nullptr;
  Button* closeHintButton = nullptr;
  SceneObject* mergeManagersHintPanel = nullptr;
  SceneObject* buyLineWithHardCashButton = nullptr;
  CursorController* cursor = nullptr;
  LineUpgradeButton* lineUpgradeButton = nullptr;
  Button* lineUpgradeMenuButton = nullptr;
  std::vector<Selectable*> upgradeMenuButtons;
  ManagersController* managersController = nullptr;
  LinesManager* linesManager = nullptr;
  SceneObject* adsX2Button = nullptr;
  ComixController* comixController = nullptr;
  UiManager* uiManager = nullptr;
  // The hint beside the hand: its box and its text.
  SceneObject* hintPanel = nullptr;
  Text* hintText = nullptr;

  // ---- State ----
  bool isUpgradeMenuTriggered = false;

  // The step running now: 0 before the start, 1 .. 17, FinishedStep once done (or never run).
  int CurrentStep() const { return step_; }
  // The object the hand points at, or null.
  SceneObject* Target() const;
  const std::string& Hint() const { return hint_; }
  bool IsAdsTutorialShown() const { return adsTutorialShown_; }

  void ShowCursor(SceneObject* target, std::function<void()> action, std::function<bool()> tapTaken = {});
  void HideCursor();
  void EnableAll(bool enable);
  void EnableShopCustomer(bool enable);
  void EnableUpgradeMenuButtons(bool enable);

  void Main_1();
  void Main_2();
  void Main_3();
  void Main_4();
  void Main_5();
  void Main_6();
  void Main_7();
  void Main_8(double softCash);
  void Main_9();
  void Main_10();
  void Main_11();
  void Main_12();
  void Main_13();
  void Main_14();
  void Main_15();
  void Main_16();
  void Main_17();
  void Tutorial_Finish();

  void AdsTutorial();
  void AdsTutorialFinish();
  void CheckAdsTutorial(int lineIndex);

  // The hint text of a step (1 .. 17); empty for the others.
  static std::string StepHint(int step);
  // Step 6 while the first customer still walks to the counter.
  static constexpr const char* CustomerOnTheWayHint = "Here comes your first customer! Wait until they reach the counter.";

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetStep(int step);
  void ShowHint(const std::string& text);
  // The hint stands where it hides neither the pointed object nor the first line.
  void PlaceHint();
  void SetMergeCloseButtons(bool interactable);
  void Show(SceneObject* object);
  // Back to the step that opens the panel a pointing step needs, when the player closed it.
  void CheckPanelStep();
  bool UpgradePanelOpenForLine() const;
  bool ManagerPanelOpenFor(const SceneObject* seat) const;
  // Points at the hire button with `next` as the step it leads to; tops the stack up when it is
  // empty, so the hire button is there to tap.
  void PointAtHire(std::function<void()> next);
  int StackCount() const;
  void ReportTutorialEnd(const char* name);
  // Step 6's hand on the customer at the counter.
  void PointAtCustomer();

  // Where the hint rests while nothing is pointed at (canvas units from the top).
  static constexpr float HintRestY = 300;

  // The step buttons still waiting on `pendingTarget_` go (a step pointed again elsewhere).
  void DropPendingStep();
  // Runs the pointed step's next step, once, if `serial` is still the step pointed at.
  void FirePending(std::uint64_t serial);
  int ManagersOnDuty() const;

  int step_ = 0;
  std::string hint_;
  // The step the hand points at: its object, what the step waits for and the step it leads to.
  // What it waits for is checked on a tap on the object and every frame, so a tap the object took
  // even as it went away (the seller hides once the line is bought) still moves the tutorial on.
  SceneObject* pendingTarget_ = nullptr;
  std::function<bool()> pendingDone_;
  std::function<void()> pendingNext_;
  std::uint64_t pendingSerial_ = 0;
  int managersBeforeHire_ = 0;
  double outOfViewSince_ = -1;
  bool adsTutorialShown_ = false;
  bool waitingForCustomer_ = false;  // step 6 before the customer reaches the counter
  Connection siloConnection_;
  Connection liftBaseConnection_;
  Connection softCashConnection_;
  Connection lineBuyConnection_;
  Connection closeHintConnection_;
};

}  // namespace corvanta
