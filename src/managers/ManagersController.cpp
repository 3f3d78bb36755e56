/*
 * Runs the manager panel and the hiring stack of a location. Awake publishes the instance,
 * configures and binds the stack and connects the buttons; Start then credits the time spent away
 * and begins the one-second refill. Changes to the stack are followed by UpdateStackView, which
 * redraws the counter, buttons and slider. OpenManagerPanel selects a seat, and skill activation
 * and manager changes act on that seat until CloseSkillsPanel clears it.
 */
#include "managers/ManagersController.h"

#include "core/BaseController.h"
#include "core/DesignData.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "managers/ActiveManagerView.h"
#include "managers/AdvertsDriverCommand.h"
#include "managers/BaseManager.h"
#include "managers/MergeGrid.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "platform/Adverts.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {

// Held by the current Runtime rather than in a global variable, so the instance belongs to that
// runtime.
struct ManagersControllerStatics {
  ManagersController* instance = nullptr;
};

ManagersControllerStatics& Statics() { return Runtime::Current().State<ManagersControllerStatics>(); }

void SetActive(SceneObject* object, bool active) {
  // Leaves an object alone when it already has the wanted state; UpdateStackView asks for the same
  // states every second.
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

ManagersController* ManagersController::Instance() {
  // Asks for the runtime in the form that may be null, so callers get a null instance instead of
  // needing a runtime to exist.
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? runtime->State<ManagersControllerStatics>().instance : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void ManagersController::Awake() {
  Statics().instance = this;
  // Without design data the stack keeps its default numbers. This has to happen before Start,
  // which takes the slider range and the refill from them.
  if (DesignData::HasCurrent()) {
    const SettingsSO& settings = DesignData::Current().settings;
    stack_.Configure(settings.maxManagersCountInStack, settings.managersCountByAds, settings.secondsToNextManager);
  }
  stack_.Bind(GameManager::CurrentLevelData());
  if (grid != nullptr) {
    // Fills in only what is missing; references already set are kept.
    if (grid->managersController == nullptr) grid->managersController = this;
    if (grid->activeManagerView == nullptr) grid->activeManagerView = activeManagerView;
  }
  if (activeManagerView != nullptr && activeManagerView->managersController == nullptr) activeManagerView->managersController = this;

  auto bind = [this](Button* button, auto action) {
    // The actions capture this, so the connections are kept for OnDestroy to drop.
    if (button != nullptr) buttonConnections_.push_back(button->onClick.Subscribe(action));
  };
  bind(hireManager, [this] {
    if (grid != nullptr) grid->BuyRandomManager();
  });
  bind(addManagersByAds, [this] { AddManagersByAds(); });
  bind(closeButton, [this] { CloseSkillsPanel(); });
  bind(skillButton, [this] { ActivateSkill(); });
  if (activeManagerView != nullptr) bind(activeManagerView->userSkillMiniButton, [this] { ActivateSkill(); });

  // The script's control of the advertising service lives as long as the game.
  RegisterAdvertsDriverCommand(DriverCommandRegistry::Current());
}

// Binds again so that a panel enabled later works on the record that is current then.
void ManagersController::OnEnable() { stack_.Bind(GameManager::CurrentLevelData()); }

void ManagersController::Start() {
  if (grid != nullptr) grid->Init();
  if (nextManagerProgressSlider != nullptr) {
    // The tick counter climbs from 0 to SecondsPerManager, so the slider is full just before a
    // manager arrives.
    nextManagerProgressSlider->SetRange(0, static_cast<float>(stack_.SecondsPerManager()));
    nextManagerProgressSlider->SetValueWithoutNotify(static_cast<float>(stack_.NextTickCounter()));
  }
  if (const LevelData* record = GameManager::CurrentLevelData()) {
    // With 3 managers, a capacity of 5 and 30 seconds each, 100 seconds away make 3 arrivals, of
    // which 2 fit. Done before the first view update and tick, so both start from the refilled
    // total.
    stack_.RefillAfterAway((Time::Now() - record->lastGameTimeOfflineCash).TotalSeconds());
  }
  UpdateStackView();
  refillTimer_ = InvokeRepeating([this] { RefillTick(); }, 0, 1);
}

void ManagersController::OnDisable() {
  if (slotsRefreshTimer_) CancelInvoke(slotsRefreshTimer_);
  // An empty handle means that no slot refresh is running, which the checks before each
  // CancelInvoke rely on.
  slotsRefreshTimer_ = {};
  seatTimeConnection_.Disconnect();
}

void ManagersController::OnDestroy() {
  buttonConnections_.clear();
  ManagersControllerStatics& statics = Statics();
  // Another controller may have taken over as the instance already; clearing without this check
  // would wipe out the newcomer.
  if (statics.instance == this) statics.instance = nullptr;
}

// ---------------------------------------------------------------- the stack

void ManagersController::SetManagersStackCount(int value) {
  // The value is a wanted total. The stack may clamp it, so the view reads the result back instead
  // of showing the argument.
  stack_.SetTotal(value);
  UpdateStackView();
}

void ManagersController::RefillTick() {
  stack_.Tick();
  UpdateStackView();
}

void ManagersController::UpdateStackView() {
  const int total = stack_.Total();
  if (managersCountText != nullptr) managersCountText->SetText(std::to_string(total) + "/" + std::to_string(stack_.Capacity()));
  // The advert button and the hire button take turns: the first shows only when the stack is
  // empty, the second only when someone can be hired. After an advert the text can read "10/5", as
  // the capacity limits the refill and not the stored total.
  if (addManagersByAds != nullptr) SetActive(&addManagersByAds->Object(), total <= 0);
  if (hireManager != nullptr) SetActive(&hireManager->Object(), total > 0);
  if (nextManagerProgressSlider != nullptr) nextManagerProgressSlider->SetValueWithoutNotify(static_cast<float>(stack_.NextTickCounter()));
}

void ManagersController::AddManagersByAds() {
  // PData is asked first, so PlayerData is not consulted before the data is ready.
  if (!(PData::IsInited() && PlayerData::IsTutorialDone())) return;
  // The reward sets the total to MaxStored rather than adding that many, so an advert never lifts
  // the total the stack aims for above that limit.
  GameServices::Current().watchAd([] {
    // The panel may have been rebuilt while the advert played: reward whoever runs it now.
    if (ManagersController* managers = ManagersController::Instance()) managers->SetManagersStackCount(managers->stack_.MaxStored());
  });
}

void ManagersController::TutorialManagersStartCount(int count) { SetManagersStackCount(stack_.Total() + count); }

// ---------------------------------------------------------------- the panel

bool ManagersController::IsPanelOpen() const { return managerControlPanel != nullptr && managerControlPanel->ActiveInHierarchy(); }

void ManagersController::OpenManagerPanel(BaseManager& seat) {
  // Selected first, because ActivateSkill and SetActiveManagerEntity do nothing without a seat.
  activeManager_ = &seat;
  SetActive(managerControlPanel, true);
  if (grid != nullptr) grid->Init();
  if (activeManagerView != nullptr) {
    activeManagerView->SetManagerEntity(seat.ManagerEntity(), AnimationState::Idle);
    activeManagerView->RefreshView();
  }
  // The callback captures this; CloseSkillsPanel and OnDisable disconnect it.
  seatTimeConnection_ = seat.OnTimeChangeEvent().Subscribe([this](bool active, TimeSpan remaining, int total) {
    if (activeManagerView != nullptr) activeManagerView->UpdateSlider(active, remaining, total);
  });
  const int type = seat.ControllerType();
  // Controller types 0, 1 and 2 each show their own icon; another value hides all three.
  SetActive(lineIndexCornerIcon, type == 0);
  SetActive(liftCornerIcon, type == 1);
  SetActive(shopCornerIcon, type == 2);
  if (type == 0 && lineIndexText != nullptr) {
    lineIndexText->SetText(std::to_string(seat.Controller() != nullptr ? seat.Controller()->LineIndex() : 1));
  }
  if (grid != nullptr) {
    grid->RefreshPositions();
    grid->RefreshViews();
  }
  seat.CheckSkillAvailability();
  PlaySound(ButtonSound);
  // The panel can be opened for another seat without being closed in between; without this cancel
  // two refresh timers would run.
  if (slotsRefreshTimer_) CancelInvoke(slotsRefreshTimer_);
  // Starts after one second because the views have just been refreshed above.
  slotsRefreshTimer_ = InvokeRepeating([this] { RefreshSlots(); }, 1, 1);
}

void ManagersController::RefreshSlots() {
  if (grid != nullptr) grid->RefreshViews();
}

void ManagersController::CloseSkillsPanel() {
  // The timer and the seat connection are released before the IsPanelOpen check, so they end even
  // if the panel is already hidden.
  if (slotsRefreshTimer_) CancelInvoke(slotsRefreshTimer_);
  slotsRefreshTimer_ = {};
  seatTimeConnection_.Disconnect();
  // Ends an unfinished drag while the seat is still selected, since SetActiveManagerEntity ignores
  // calls once activeManager_ is null.
  if (grid != nullptr && grid->currentMergeEntityDrag != nullptr) grid->CloseAndNotRemoveManager();
  activeManager_ = nullptr;
  if (!IsPanelOpen()) return;
  // The close service gets the first chance, through the animator. If there is none, or the
  // service returns false, the panel is hidden directly.
  const bool closed = managerControlPanelAnimator != nullptr && GameServices::Current().closePanel(managerControlPanelAnimator);
  if (!closed) SetActive(managerControlPanel, false);
}

void ManagersController::ActivateSkill() {
  if (activeManager_ == nullptr) return;
  activeManager_->SkillActivate();
  if (activeManagerView != nullptr) activeManagerView->RefreshView();
}

void ManagersController::SetActiveManagerEntity(ManagerEntityPtr entity) {
  // With no seat selected the entity is not passed on.
  if (activeManager_ != nullptr) activeManager_->SetManagerEntity(std::move(entity));
}

int ManagersController::GetTotalManagers() const {
  // Counts through the grid; managers still waiting in the stack are not added here.
  const int count = grid != nullptr ? grid->ManagersForPrestige() : 0;
  CustomDebug::Error("Count Managers: " + std::to_string(count), LogColor::Yellow, LogType_::Gameplay);
  return count;
}

void ManagersController::BlockManagerClick() { IsManagerCanClick = false; }

// Lifts the block set by BlockManagerClick, after a delay. The coroutine starts only while this
// object is active in the hierarchy.
void ManagersController::IsActivateDragBlock() {
  if (Object().ActiveInHierarchy()) StartCoroutine(UnblockAfterPhysicsSteps());
}

Coroutine ManagersController::UnblockAfterPhysicsSteps() {
  // Two fixed physics steps: the tap that ends the drag has been handled by then.
  co_await WaitSeconds(2 * 0.02);
  IsManagerCanClick = true;
}

void ManagersController::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void ManagersController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("managersStackCount", stack_.Total());
  sink.Set("nextTickCounter", stack_.NextTickCounter());
  sink.Set("panelOpen", IsPanelOpen());
  sink.Set("isManagerCanClick", IsManagerCanClick);
  // An empty name stands for no selected seat.
  sink.Set("activeManager", activeManager_ != nullptr ? activeManager_->Name() : std::string());
}

}  // namespace corvanta
