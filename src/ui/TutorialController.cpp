#include "ui/TutorialController.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/BaseWorker.h"
#include "core/Customer.h"
#include "core/CustmerPoolManager.h"
#include "core/GameServices.h"
#include "core/LiftBase.h"
#include "core/LineController.h"
#include "core/LineUpgradeButton.h"
#include "core/LinesManager.h"
#include "core/ResourcesSilo.h"
#include "core/Settings.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "managers/BaseManager.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/StorageKeys.h"
#include "remote/SettingsSO.h"
#include "services/FacebookController.h"
#include "ui/ComixController.h"
#include "ui/CursorController.h"
#include "ui/LoadingScript.h"
#include "ui/NextTutorStepButton.h"
#include "ui/TutorialPlaythrough.h"
#include "ui/UiManager.h"

namespace corvanta {

namespace {

struct TutorialStatics {
  bool isTutorial = false;
  int managerInstantiateCount = 0;
  TutorialController* instance = nullptr;
};

TutorialStatics& Statics() { return Runtime::Current().State<TutorialStatics>(); }

void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

SceneObject* ObjectOf(Component* component) { return component != nullptr ? &component->Object() : nullptr; }

// The part of the screen where a world object is seen and can be tapped: below the counters' bar
// (and the band under it) and above the bottom edge.
constexpr float VisibleTop = 260;
constexpr float VisibleBottom = 1860;
// How long a world target may stay out of view (the player scrolled away) before the camera
// brings it back.
constexpr double OutOfViewSeconds = 1.2;

}  // namespace

// ---------------------------------------------------------------- stored and shared flags

bool TutorialController::IsTutorialDone() { return PlayerData::IsTutorialDone(); }

void TutorialController::SetIsTutorialDone(bool done) {
  PlayerData::SetIsTutorialDone(done);
  LoadingScript::SetMigration_1(true);
  PData::Save();
}

bool TutorialController::IsAdsTutorialDone() { return PData::GetBool(keys::IsAdsTutorialDone); }

void TutorialController::SetIsAdsTutorialDone(bool done) {
  PData::SetBool(keys::IsAdsTutorialDone, done);
  PData::Save();
}

bool TutorialController::IsTutorial() { return Statics().isTutorial; }
void TutorialController::SetIsTutorial(bool running) { Statics().isTutorial = running; }
int TutorialController::ManagerInstantiateCount() { return Statics().managerInstantiateCount; }

TutorialController* TutorialController::Instance() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? runtime->State<TutorialStatics>().instance : nullptr;
}

// ---------------------------------------------------------------- texts

std::string TutorialController::StepHint(int step) {
  switch (step) {
    case 1: return "This plot is yours! Tap Buy line to open your first line.";
    case 2: return "Your first worker is ready. Tap the worker to start work.";
    case 3: return "Your worker makes goods and piles them up by the lift shaft. Watch!";
    case 4: return "Goods are waiting. Tap the lift to fetch them.";
    case 5: return "The lift brings the goods down to the shop.";
    case 6: return "A customer is here. Tap the customer to sell the goods.";
    case 7: return "Every sale pays cash. Watch your coins grow!";
    case 8: return "You can afford an upgrade. Tap the line's upgrade button.";
    case 9: return "A higher level carries more goods each trip. Tap Level Up.";
    case 10: return "Managers keep a stage working without your taps. Tap the empty seat.";
    case 11: return "Tap Hire: the first manager takes the seat, the next ones wait below.";
    case 12:
    case 13: return "The lift needs a manager too. Tap the lift's seat.";
    case 14: return "Tap Hire to seat a manager on the lift.";
    case 15: return "Now the shop: tap the shop's seat.";
    case 16: return "Tap Hire to seat a manager at the shop.";
    case 17: return "";
    default: return "";
  }
}

// ---------------------------------------------------------------- lifecycle

void TutorialController::Awake() {
  Statics().instance = this;
  // A script's way through the tutorial, for as long as the game runs.
  RegisterTutorialDriverCommands(DriverCommandRegistry::Current());
}

void TutorialController::Start() {
  // The comic comes first, over the first step, on the run that has not shown it to the end.
  if (comixController != nullptr && PData::IsInited() && !ComixController::IsComixDone()) comixController->StartComix();
  HideCursor();
  SetActive(mergeManagersHintPanel, false);
  if (PData::IsInited() && !IsTutorialDone()) {
    EnableAll(false);
    SetActive(buyLineWithHardCashButton, false);
    SetIsTutorial(true);
    // A tutorial that starts again (the record was wiped) asks for every hire again.
    Statics().managerInstantiateCount = 0;
    PlayerData::SetSoftCash(Settings::Asset().startPlayerSoftCash);
    Main_1();
  } else {
    step_ = FinishedStep;
  }
  if (linesManager != nullptr) lineBuyConnection_ = linesManager->OnLineBuyEvent.Subscribe([this](int line) { CheckAdsTutorial(line); });
  // The advert booster's entry: there from the third line on; the tour points at it once.
  const int lastLine = linesManager != nullptr ? linesManager->GetLastLineBuyIndex() : 0;
  if (lastLine > 3 || (PData::IsInited() && IsAdsTutorialDone())) {
    SetActive(adsX2Button, true);
    if (PData::IsInited() && !IsAdsTutorialDone()) SetIsAdsTutorialDone(true);
  } else if (lastLine == 3) {
    CheckAdsTutorial(3);
  } else {
    SetActive(adsX2Button, false);
  }
}

void TutorialController::OnDestroy() {
  siloConnection_.Disconnect();
  liftBaseConnection_.Disconnect();
  softCashConnection_.Disconnect();
  lineBuyConnection_.Disconnect();
  closeHintConnection_.Disconnect();
  TutorialStatics& statics = Statics();
  // A scene left before the end takes its tutorial along: the rest of the game must not hold back
  // for the remainder of the run (the next scene starts the tutorial again if it is still owed).
  if (step_ >= 1 && step_ <= StepCount) statics.isTutorial = false;
  if (statics.instance == this) statics.instance = nullptr;
}

void TutorialController::Update() {
  // Done, with no tour on screen: nothing to follow until the advert booster's tour.
  if (step_ == FinishedStep && !adsTutorialShown_) {
    SetNeedsUpdate(false);
    return;
  }
  if (pendingDone_ && pendingDone_()) FirePending(pendingSerial_);
  if (waitingForCustomer_ && step_ == 6 && towerWorker != nullptr && towerWorker->State() != MovingCustomerState::MOVE_TO_SHOP)
    PointAtCustomer();
  CheckPanelStep();
  SceneObject* target = Target();
  const std::optional<Vector2> point = cursor != nullptr ? cursor->TargetPoint() : std::nullopt;
  // A world target scrolled out of view comes back: the camera glides to it.
  if (target != nullptr && point && RectTransform::CanvasOf(*target) == nullptr) {
    const bool inView = point->y >= VisibleTop && point->y <= VisibleBottom;
    const double now = Time::UnscaledTime();
    if (inView) {
      outOfViewSince_ = -1;
    } else if (outOfViewSince_ < 0) {
      outOfViewSince_ = now;
    } else if (now - outOfViewSince_ >= OutOfViewSeconds) {
      outOfViewSince_ = -1;
      if (point->y > VisibleBottom) GameServices::Current().cameraMoveDown();
      else GameServices::Current().cameraMoveUpTo(target->GetTransform().Position().y);
    }
  }
  PlaceHint();
}

void TutorialController::PlaceHint() {
  if (hintPanel == nullptr || !hintPanel->ActiveSelf()) return;
  auto* rect = hintPanel->GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Canvas* canvas = RectTransform::CanvasOf(*hintPanel);
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  const Vector2 size = rect->SizeDelta();
  // Under the counters' bar, where the floors not yet open stand in the clouds; at the bottom when
  // the pointed object (with the hand under it) is up there. A control on a panel whose window
  // reaches up there gets the hint a little above it, over the window's quieter middle.
  float y = HintRestY;
  const float hintTop = HintRestY - size.y / 2, hintBottom = HintRestY + size.y / 2;
  auto overlapsRest = [&](float top, float bottom) { return top < hintBottom && hintTop < bottom; };
  if (SceneObject* target = Target()) {
    if (const std::optional<Rect> area = CursorController::ScreenAreaOf(*target)) {
      const float top = area->y / scale;
      const SceneObject* window = target;
      while (window != nullptr && window->Name() != "Window") window = window->Parent();
      if (overlapsRest(top - 30, area->YMax() / scale + 190)) {
        y = 1920 - size.y / 2 - 40;
      } else if (window != nullptr && RectTransform::CanvasOf(*target) != nullptr &&
                 overlapsRest(RectTransform::ScreenRectOf(*window).y / scale, RectTransform::ScreenRectOf(*window).YMax() / scale)) {
        y = top - size.y / 2 - 160;
      }
    }
  }
  rect->Place({0.5f, 0}, {0, y}, size);
}

// ---------------------------------------------------------------- cursor and visibility

SceneObject* TutorialController::Target() const { return cursor != nullptr ? cursor->target : nullptr; }

void TutorialController::DropPendingStep() {
  if (pendingTarget_ != nullptr)
    for (NextTutorStepButton* step : pendingTarget_->GetComponents<NextTutorStepButton>()) Destroy(*step);
  pendingTarget_ = nullptr;
  pendingDone_ = nullptr;
  pendingNext_ = nullptr;
}

void TutorialController::FirePending(std::uint64_t serial) {
  if (serial != pendingSerial_ || !pendingNext_) return;
  std::function<void()> next = std::move(pendingNext_);
  DropPendingStep();
  next();
}

void TutorialController::ShowCursor(SceneObject* target, std::function<void()> action, std::function<bool()> tapTaken) {
  DropPendingStep();
  if (!action || target == nullptr) {
    HideCursor();
    if (action) {
      // The scene lacks the step's object: waiting for a tap on it would leave the player stuck.
      CustomDebug::Error("Tutorial step " + std::to_string(step_) + " has no object to point at; going on", LogColor::Red,
                         LogType_::Gameplay);
      action();
    }
    return;
  }
  if (cursor != nullptr) {
    SetActive(&cursor->Object(), true);
    cursor->SetTarget(target);
  }
  outOfViewSince_ = -1;
  const std::uint64_t serial = ++pendingSerial_;
  pendingTarget_ = target;
  pendingNext_ = std::move(action);
  pendingDone_ = tapTaken;
  target->AddComponent<NextTutorStepButton>().Init([this, serial] { FirePending(serial); }, std::move(tapTaken));
  PlaceHint();
  // A world object out of view is brought into it at once.
  if (cursor != nullptr && RectTransform::CanvasOf(*target) == nullptr) {
    if (const std::optional<Vector2> point = cursor->TargetPoint()) {
      if (point->y > VisibleBottom) GameServices::Current().cameraMoveDown();
      else if (point->y < VisibleTop) GameServices::Current().cameraMoveUpTo(target->GetTransform().Position().y);
    }
  }
}

void TutorialController::HideCursor() {
  DropPendingStep();
  if (cursor == nullptr) return;
  cursor->SetTarget(nullptr);
}

void TutorialController::EnableAll(bool enable) {
  for (SceneObject* object : allObjectsForDisable) SetActive(object, enable);
}

void TutorialController::Show(SceneObject* object) { SetActive(object, true); }

void TutorialController::EnableShopCustomer(bool enable) {
  if (towerWorker == nullptr) return;
  SceneObject& object = towerWorker->Object();
  if (!enable) {
    SetActive(&object, false);
    return;
  }
  if (object.ActiveSelf()) return;
  SetActive(&object, true);
  if (towerWorker->customerPoolManager != nullptr && towerWorker->customerPoolManager->instatiateCustomerPos != nullptr)
    towerWorker->GetTransform().SetPosition(towerWorker->customerPoolManager->instatiateCustomerPos->Position());
  towerWorker->StartShoping();
}

void TutorialController::EnableUpgradeMenuButtons(bool enable) {
  for (Selectable* control : upgradeMenuButtons)
    if (control != nullptr) control->SetInteractable(enable);
}

void TutorialController::SetMergeCloseButtons(bool interactable) {
  for (Button* button : managerMergePanelCloseButtons)
    if (button != nullptr) button->SetInteractable(interactable);
}

void TutorialController::SetStep(int step) {
  step_ = step;
  ShowHint(StepHint(step));
}

void TutorialController::ShowHint(const std::string& text) {
  hint_ = text;
  if (hintText != nullptr) hintText->SetText(text);
  SetActive(hintPanel, !text.empty());
  PlaceHint();
}

// ---------------------------------------------------------------- the steps

void TutorialController::Main_1() {
  if (managersController != nullptr) managersController->TutorialManagersStartCount(3);
  SetStep(1);
  ShowCursor(buyLine, [this] { Main_2(); }, [this] { return firstLineController != nullptr && firstLineController->Level() >= 1; });
}

void TutorialController::Main_2() {
  SetStep(2);
  // The bought line shows its parts; its upgrade button and seat wait for their own steps.
  if (lineUpgradeButton != nullptr) SetActive(&lineUpgradeButton->Object(), false);
  SetActive(lineManager, false);
  ShowCursor(pushWorker, [this] { Main_3(); }, [this] {
    const BaseWorker* worker = pushWorker != nullptr ? pushWorker->GetComponent<BaseWorker>() : nullptr;
    return worker != nullptr && (worker->state != MovingElementState::IDLE || worker->workerTap);
  });
}

void TutorialController::Main_3() {
  SetStep(3);
  HideCursor();
  // Goods already in the silo are what the event would have announced.
  if (firstLineSilo == nullptr || firstLineSilo->Resources() > 0) {
    Main_4();
    return;
  }
  siloConnection_ = firstLineSilo->OnFirstResourcesLoadEvent.Subscribe([this] { Main_4(); });
}

void TutorialController::Main_4() {
  siloConnection_.Disconnect();
  SetStep(4);
  Show(lift);
  Show(ObjectOf(liftBase));
  ShowCursor(pushLift, [this] { Main_5(); }, [this] {
    const BaseWorker* car = pushLift != nullptr ? pushLift->GetComponent<BaseWorker>() : nullptr;
    return car != nullptr && (car->state != MovingElementState::IDLE || car->workerTap);
  });
}

void TutorialController::Main_5() {
  SetStep(5);
  HideCursor();
  if (liftBase == nullptr || liftBase->ResourcesAmount() > 0) {
    Main_6();
    return;
  }
  liftBaseConnection_ = liftBase->OnLiftGetCashEvent.Subscribe([this] { Main_6(); });
}

void TutorialController::Main_6() {
  liftBaseConnection_.Disconnect();
  SetStep(6);
  Show(shop);
  EnableShopCustomer(true);
  // The customer walks in from the street's edge: the hand waits for them at the counter, where a
  // tap sells, instead of pointing off the screen at someone a tap cannot serve yet.
  if (towerWorker != nullptr && towerWorker->State() == MovingCustomerState::MOVE_TO_SHOP) {
    HideCursor();
    ShowHint(CustomerOnTheWayHint);
    waitingForCustomer_ = true;
    return;
  }
  PointAtCustomer();
}

void TutorialController::PointAtCustomer() {
  waitingForCustomer_ = false;
  ShowHint(StepHint(6));
  ShowCursor(ObjectOf(towerWorker), [this] { Main_7(); }, [this] {
    const MovingCustomerState state = towerWorker->State();
    return state == MovingCustomerState::BUY || state == MovingCustomerState::GO_HOME;
  });
}

void TutorialController::Main_7() {
  SetStep(7);
  HideCursor();
  softCashConnection_ = PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { Main_8(cash); });
}

void TutorialController::Main_8(double softCash) {
  if (isUpgradeMenuTriggered) return;
  // The price of the very next level: the hand never points at an upgrade the cash cannot pay.
  const double price = firstLineController != nullptr ? firstLineController->PriceForUpgradeLevel(1) : 0;
  if (softCash < price) return;
  isUpgradeMenuTriggered = true;
  softCashConnection_.Disconnect();
  SetStep(8);
  Show(ObjectOf(lineUpgradeButton));
  ShowCursor(ObjectOf(lineUpgradeButton), [this] { Main_9(); }, [this] { return UpgradePanelOpenForLine(); });
}

void TutorialController::Main_9() {
  SetStep(9);
  EnableUpgradeMenuButtons(false);
  ShowCursor(ObjectOf(lineUpgradeMenuButton), [this] { Main_10(); },
             [this] { return firstLineController != nullptr && firstLineController->Level() >= 2; });
}

void TutorialController::Main_10() {
  SetStep(10);
  if (uiManager != nullptr) uiManager->CloseUpgradePanel();
  EnableUpgradeMenuButtons(true);
  if (lineUpgradeButton != nullptr) lineUpgradeButton->NoInteractable = true;
  Show(lineManager);
  ShowCursor(lineManager, [this] { Main_11(); }, [this] { return ManagerPanelOpenFor(lineManager); });
}

void TutorialController::Main_11() {
  SetStep(11);
  SetMergeCloseButtons(false);
  if (ManagerInstantiateCount() >= FirstSeatHires) {
    Main_12();
    return;
  }
  PointAtHire([this] {
    ++Statics().managerInstantiateCount;
    Main_11();
  });
}

void TutorialController::Main_12() {
  SetStep(12);
  SetMergeCloseButtons(true);
  Main_13();
}

void TutorialController::Main_13() {
  SetStep(13);
  if (managersController != nullptr) managersController->CloseSkillsPanel();
  Show(liftManager);
  ShowCursor(liftManager, [this] { Main_14(); }, [this] { return ManagerPanelOpenFor(liftManager); });
}

void TutorialController::Main_14() {
  SetStep(14);
  if (managersController != nullptr) managersController->TutorialManagersStartCount(3);
  SetMergeCloseButtons(false);
  PointAtHire([this] { Main_15(); });
}

void TutorialController::Main_15() {
  SetStep(15);
  SetMergeCloseButtons(true);
  // The shop's seat stands behind the open panel: the panel makes way, as for the lift's seat.
  if (managersController != nullptr) managersController->CloseSkillsPanel();
  Show(shopManager);
  ShowCursor(shopManager, [this] { Main_16(); }, [this] { return ManagerPanelOpenFor(shopManager); });
}

void TutorialController::Main_16() {
  SetStep(16);
  if (managersController != nullptr) managersController->TutorialManagersStartCount(3);
  SetMergeCloseButtons(false);
  PointAtHire([this] { Main_17(); });
}

void TutorialController::Main_17() {
  SetStep(17);
  SetMergeCloseButtons(true);
  HideCursor();
  Show(mergeManagersHintPanel);
  if (closeHintButton == nullptr) {
    Tutorial_Finish();
    return;
  }
  closeHintConnection_ = closeHintButton->onClick.Subscribe([this] { Tutorial_Finish(); });
}

void TutorialController::Tutorial_Finish() {
  if (step_ != StepCount) return;
  closeHintConnection_.Disconnect();
  if (lineUpgradeButton != nullptr) lineUpgradeButton->NoInteractable = false;
  ReportTutorialEnd(MainTutorialName);
  SetIsTutorial(false);
  SetIsTutorialDone(true);
  step_ = FinishedStep;
  HideCursor();
  ShowHint("");
  EnableAll(true);
  SetActive(mergeManagersHintPanel, false);
  // The whole factory comes into view, running with its first managers.
  if (managersController != nullptr) managersController->CloseSkillsPanel();
  if (cursor != nullptr) SetActive(&cursor->Object(), false);
  // The second line went unoffered while the tutorial ran: it is for sale from now on.
  if (linesManager != nullptr) linesManager->RefreshLines();
}

// ---------------------------------------------------------------- a step's panel

bool TutorialController::UpgradePanelOpenForLine() const {
  return uiManager != nullptr && uiManager->IsUpgradePanelOpen() && uiManager->ActiveController() == firstLineController &&
         !uiManager->isClosingCustomPanel;
}

bool TutorialController::ManagerPanelOpenFor(const SceneObject* seat) const {
  if (managersController == nullptr || seat == nullptr || !managersController->IsPanelOpen()) return false;
  const BaseManager* active = managersController->ActiveManager();
  return active != nullptr && &active->Object() == seat;
}

void TutorialController::CheckPanelStep() {
  switch (step_) {
    case 9:
      if (!UpgradePanelOpenForLine()) {
        SetStep(8);
        EnableUpgradeMenuButtons(true);
        ShowCursor(ObjectOf(lineUpgradeButton), [this] { Main_9(); }, [this] { return UpgradePanelOpenForLine(); });
      }
      break;
    case 11:
      if (!ManagerPanelOpenFor(lineManager)) {
        SetStep(10);
        SetMergeCloseButtons(true);
        ShowCursor(lineManager, [this] { Main_11(); }, [this] { return ManagerPanelOpenFor(lineManager); });
      }
      break;
    case 14:
      if (!ManagerPanelOpenFor(liftManager)) {
        SetStep(13);
        SetMergeCloseButtons(true);
        ShowCursor(liftManager, [this] { Main_14(); }, [this] { return ManagerPanelOpenFor(liftManager); });
      }
      break;
    case 16:
      if (!ManagerPanelOpenFor(shopManager)) {
        SetStep(15);
        SetMergeCloseButtons(true);
        ShowCursor(shopManager, [this] { Main_16(); }, [this] { return ManagerPanelOpenFor(shopManager); });
      }
      break;
    default: break;
  }
}

int TutorialController::StackCount() const { return managersController != nullptr ? managersController->ManagersStackCount() : 0; }

int TutorialController::ManagersOnDuty() const {
  int count = 0;
  if (managersController != nullptr && managersController->grid != nullptr) {
    for (const MergeEntity* slot : managersController->grid->MergeEntities())
      if (slot != nullptr && !slot->IsEmpty()) ++count;
  }
  for (const SceneObject* seat : {lineManager, liftManager, shopManager}) {
    const BaseManager* manager = seat != nullptr ? seat->GetComponent<BaseManager>() : nullptr;
    if (manager != nullptr && manager->ManagerEntity() != nullptr) ++count;
  }
  return count;
}

void TutorialController::PointAtHire(std::function<void()> next) {
  // With the stack empty the hire button makes way for the advert one, which waits for the end of
  // the tutorial: one more manager keeps the way on.
  if (managersController != nullptr && StackCount() <= 0) managersController->TutorialManagersStartCount(1);
  managersBeforeHire_ = ManagersOnDuty();
  ShowCursor(ObjectOf(managerInstantiateButton), std::move(next), [this] { return ManagersOnDuty() > managersBeforeHire_; });
}

// ---------------------------------------------------------------- the advert booster's tour

void TutorialController::CheckAdsTutorial(int lineIndex) {
  if (lineIndex == 3 && PData::IsInited() && !IsAdsTutorialDone()) AdsTutorial();
}

void TutorialController::AdsTutorial() {
  if (adsX2Button == nullptr) return;  // a scene without the advert booster has nothing to show
  Show(adsX2Button);
  adsTutorialShown_ = true;
  SetNeedsUpdate(true);
  if (cursor != nullptr) SetActive(&cursor->Object(), true);
  ShowCursor(adsX2Button, [this] { AdsTutorialFinish(); });
  ShowHint("Watch a short video to double your income: tap BOOST X2.");
}

void TutorialController::AdsTutorialFinish() {
  HideCursor();
  ShowHint("");
  adsTutorialShown_ = false;
  SetIsAdsTutorialDone(true);
  ReportTutorialEnd(AdsTutorialName);
}

void TutorialController::ReportTutorialEnd(const char* name) {
  if (FacebookController* analytics = FacebookController::Instance()) analytics->TutorialEndEvent(name);
}

void TutorialController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("step", step_);
  sink.Set("isTutorial", IsTutorial());
  sink.Set("isTutorialDone", PData::IsInited() && IsTutorialDone());
  sink.Set("isAdsTutorialDone", PData::IsInited() && IsAdsTutorialDone());
  sink.Set("adsTutorialShown", adsTutorialShown_);
  const SceneObject* target = Target();
  sink.Set("target", target != nullptr ? target->Path() : std::string());
  sink.Set("hint", hint_);
  sink.Set("managerInstantiateCount", ManagerInstantiateCount());
  sink.Set("isUpgradeMenuTriggered", isUpgradeMenuTriggered);
}

}  // namespace corvanta
