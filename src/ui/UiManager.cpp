/*
 * Connects the game's panels, counters and booster strip to player data and to the controller
 * being upgraded. Opening the upgrade panel stores that controller; tab clicks, purchases and cash
 * changes then act on it and redraw the panel from its current values. Awake publishes the shared
 * instance, collects the panels and binds buttons and tabs until destruction, while the data
 * events are bound only between OnEnable and OnDisable. Closing a panel goes through an animation
 * or an action registered for it, and the back key uses the registered action.
 */
#include "ui/UiManager.h"

#include "ui/BoostCelebration.h"
#include "ui/CountingCounter.h"

#include <algorithm>
#include <exception>

#include "core/BaseController.h"
#include "core/DesignData.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "core/UpgradeEconomy.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputDispatcher.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "managers/BaseManager.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/FastBoostController.h"
#include "remote/SettingsSO.h"
#include "ui/ModalDialog.h"
#include "ui/TutorialController.h"
#include "ui/UpgradePanelAbilityElement.h"

namespace corvanta {

namespace {

// Kept in the Runtime's state instead of a plain global, so the instance pointer belongs to one
// runtime.
struct UiManagerStatics {
  UiManager* instance = nullptr;
};

// Null when no runtime is current, which can happen during teardown; Instance() and OnDestroy()
// both check for it.
UiManagerStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<UiManagerStatics>() : nullptr;
}

// Compares the object's own flag, not its visibility in the hierarchy, so an object under a hidden
// parent still gets the right state for when the parent shows.
void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

constexpr Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};

// A controller without a manager seat counts as having no skill running.
bool SkillRuns(const BaseController& controller, ManagerSkill skill) {
  const ManagerSeat* seat = controller.Manager();
  return seat != nullptr && seat->SkillWorks(skill);
}

// Default settings stand in when no design data is loaded. The reference may point at the local
// fallback, so it must not leave this function.
int HardPrizeBase(const BaseController& controller) {
  const SettingsSO fallback;
  const SettingsSO& settings = DesignData::HasCurrent() ? DesignData::Current().settings : fallback;
  return controller.Type() == ControllerType::LINE ? settings.hardPriceBaseForLine : settings.hardPriceBaseForShopAndLift;
}

// Reads as zero before the record is loaded, so an upgrade with a positive price is not affordable
// then.
double SoftCashOrZero() { return PData::IsInited() ? PlayerData::SoftCash() : 0.0; }

}  // namespace

UiManager* UiManager::Instance() {
  UiManagerStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

// Answers true when there is no manager, so callers treat the screen as covered. A caller that
// waits for panels to go must check Instance() as well, as the tutorial playthrough does, or it
// waits on a manager that is not there.
bool UiManager::IsAnyUiOrPanel() {
  const UiManager* ui = Instance();
  if (ui == nullptr) return true;
  for (const SceneObject* panel : ui->allPanels)
    if (panel != nullptr && panel->ActiveInHierarchy()) return true;
  return false;
}

// ---------------------------------------------------------------- lifecycle

void UiManager::Awake() {
  Statics()->instance = this;
  // The order matters: children of AllPanelParent come first and the entries of panels after them,
  // and CloseTopPanel searches from the end. Null entries are kept, so readers of the list must
  // check for them.
  allPanels.clear();
  if (AllPanelParent != nullptr)
    for (SceneObject* child : AllPanelParent->Children()) allPanels.push_back(child);
  for (SceneObject* panel : panels) allPanels.push_back(panel);

  // The position in toggles is the tab number that UpdateStep switches on, so an empty slot is
  // skipped without moving the later ones.
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i] == nullptr) continue;
    toggleConnections_.push_back(toggles[i]->onValueChanged.Subscribe([this, i](bool on) { OnToggleChanged(i, on); }));
  }
  if (upgradeButton != nullptr) buttonConnections_.push_back(upgradeButton->onClick.Subscribe([this] { BuyCurrentLineUpgrade(); }));
  if (upgradePanelCloseButton != nullptr)
    buttonConnections_.push_back(upgradePanelCloseButton->onClick.Subscribe([this] { CloseUpgradePanel(); }));
}

void UiManager::OnEnable() {
  // Dropping the old subscriptions first keeps a second enable from handling each event twice.
  connections_.clear();
  connections_.push_back(PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { OnSoftCashChangeHandler(cash); }));
  connections_.push_back(PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t cash) { OnHardCashChangeHandler(cash); }));
  connections_.push_back(GameManager::OnBoostersValuesChangeEvent().Subscribe([this] { CheckBoosters(); }));
  if (fastBoostController != nullptr) {
    connections_.push_back(fastBoostController->OnFastBoostChangeEvent.Subscribe([this](bool boosted) { CheckFastBoost(boosted); }));
  }
  // The back key closes the top panel, as on a phone.
  connections_.push_back(GetEngine().GetInput().keyDown.Subscribe([this](KeyCode key) {
    // A dialog over everything (sign-in, consent) answers the back key itself.
    if (key == KeyCode::Escape && !ModalDialog::AnyOpen()) CloseTopPanel();
  }));
  // The events report only changes, so the present amounts are pushed once by hand to fill the
  // counters.
  if (PData::IsInited()) {
    OnSoftCashChangeHandler(PlayerData::SoftCash());
    OnHardCashChangeHandler(PlayerData::HardCash());
  }
  // Notifying here lets the first tab go through OnToggleChanged if it was off. With no controller
  // chosen yet, UpdateX1Upgrade returns without doing anything.
  if (!toggles.empty() && toggles[0] != nullptr) SelectToggle(0, true);
  CheckBoosters();
}

void UiManager::OnDisable() { connections_.clear(); }

void UiManager::OnDestroy() {
  toggleConnections_.clear();
  buttonConnections_.clear();
  boundButtons.clear();
  UiManagerStatics* statics = Statics();
  // Cleared only if the slot still holds this object: another manager may have registered itself
  // before this one is destroyed.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

// ---------------------------------------------------------------- panels

void UiManager::CloseAllPanels() {
  // Covers only the panels list, not those found under AllPanelParent, and hides them at once
  // without animation or registered close action.
  for (SceneObject* panel : panels) SetActive(panel, false);
}

// A panel has at most one action: registering it again replaces the earlier one. An empty function
// leaves the panel without an answer to the back key.
void UiManager::SetPanelCloseAction(SceneObject* panel, std::function<void()> close) {
  for (auto& [known, action] : closeActions_) {
    if (known == panel) {
      action = std::move(close);
      return;
    }
  }
  closeActions_.emplace_back(panel, std::move(close));
}

// True only when a close action ran. An open top panel without an action ends the search, so the
// back key never closes a panel hidden beneath it.
bool UiManager::CloseTopPanel() {
  // The panels draw in this order: the last open one is on top.
  for (auto it = allPanels.rbegin(); it != allPanels.rend(); ++it) {
    SceneObject* panel = *it;
    if (panel == nullptr || !panel->ActiveInHierarchy()) continue;
    for (auto& [known, action] : closeActions_) {
      if (known == panel && action) {
        action();
        return true;
      }
    }
    return false;
  }
  return false;
}

void UiManager::ShowNotice(const std::string& text) {
  if (noticeBlock == nullptr) return;
  if (noticeText != nullptr) noticeText->SetText(text);
  SetActive(noticeBlock, true);
  // Each notice takes a new number, which its timer hands back later. If notice 2 appears while
  // notice 1 is up, the first timer finds 1 against 2 and leaves the block alone; the second one
  // hides it.
  const std::uint64_t shown = ++noticesShown_;
  if (Object().ActiveInHierarchy()) StartCoroutine(HideNoticeLater(shown));
}

Coroutine UiManager::HideNoticeLater(std::uint64_t shown) {
  co_await WaitSecondsRealtime(NoticeSeconds);
  // A newer notice keeps the line for its own time.
  if (shown == noticesShown_) SetActive(noticeBlock, false);
}

// One flag serves all panels, so a request made while another panel is closing is dropped. When
// this object is inactive the closing sequence is not started and the panel is hidden directly.
void UiManager::ClosePanel(Animator* panelAnimator) {
  if (panelAnimator == nullptr || isClosingCustomPanel) return;
  if (!Object().ActiveInHierarchy()) {
    SetActive(&panelAnimator->Object(), false);
    return;
  }
  // Raised before the coroutine starts, so a second request in the same frame is already refused.
  isClosingCustomPanel = true;
  StartCoroutine(ClosePanelSequence(panelAnimator));
}

Coroutine UiManager::ClosePanelSequence(Animator* panelAnimator) {
  // The wait gives the closing animation time to play before the object is hidden. The shared flag
  // drops last, once the panel is gone.
  panelAnimator->SetBool("close", true);
  co_await WaitSeconds(PanelCloseSeconds);
  // The next opening starts from the open state again.
  panelAnimator->SetBool("close", false);
  SetActive(&panelAnimator->Object(), false);
  isClosingCustomPanel = false;
}

// The chosen controller stays remembered after closing. Later cash events therefore test
// IsUpgradePanelOpen before they redraw the button.
void UiManager::CloseUpgradePanel() {
  if (buyLineUpgradePanelAnimator != nullptr) {
    ClosePanel(buyLineUpgradePanelAnimator);
  } else {
    SetActive(buyLineUpgradePanel, false);
  }
}

void UiManager::SetLocationName(const std::string& name) {
  if (shopNameText != nullptr) shopNameText->SetText(name);
}

bool UiManager::IsUpgradePanelOpen() const { return buyLineUpgradePanel != nullptr && buyLineUpgradePanel->ActiveInHierarchy(); }

// ---------------------------------------------------------------- upgrade panel

void UiManager::OpenUpgradePanel(BaseController& controller) {
  // Only the address is kept, and closing does not clear it, so the controller must outlive its
  // use by this manager.
  currentBaseController = &controller;
  // Must come before the redraw: UpgradeButtonUpdate returns early while the panel is not active,
  // which would leave the button with old content.
  SetActive(buyLineUpgradePanel, true);
  // The tab is derived from the step and Max flag held by the controller itself, so each
  // controller reopens on the tab it was left on.
  const UpgradeTab tab = UpgradeEconomy::TabForStep(controller.CurrentUpgradeModX, controller.IsMaxTabActive);
  if (tab == UpgradeTab::Max) {
    controller.IsMaxTabActive = true;
    SelectToggle(3, false);
    // Max is selected again instead of only redrawn, so SelectUpgradeTab runs against the present
    // state; the fixed steps need just the redraw.
    UpdateMaxUpgrade(true);
  } else {
    SelectToggle(static_cast<std::size_t>(tab), false);
    UpdateUpgradeView();
  }
  PlaySound(ButtonSound);
}

// Makes the toggles act as a radio group. With notify set, a tab that was off is switched on
// loudly and OnToggleChanged does the rest; otherwise the tab is only marked and the caller
// updates the step.
void UiManager::SelectToggle(std::size_t index, bool notify) {
  syncingToggles_ = true;
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] != nullptr && i != index) toggles[i]->SetIsOnWithoutNotify(false);
  // Lowered before the chosen toggle is set, because OnToggleChanged ignores everything while the
  // guard is up and would miss the wanted notification.
  syncingToggles_ = false;
  if (index >= toggles.size() || toggles[index] == nullptr) return;
  if (notify && !toggles[index]->IsOn()) {
    toggles[index]->SetIsOn(true);
  } else {
    toggles[index]->SetIsOnWithoutNotify(true);
  }
}

void UiManager::OnToggleChanged(std::size_t index, bool on) {
  if (syncingToggles_) return;
  if (!on) {
    // The tabs work as one group that always has a tab chosen: a click on the chosen tab keeps it.
    toggles[index]->SetIsOnWithoutNotify(true);
    return;
  }
  // Clicking tab 1 silently clears 0, 2 and 3, then UpdateStep(1, true) selects X10 on the
  // controller. The silent form keeps this handler from calling itself.
  SelectToggle(index, false);
  UpdateStep(static_cast<int>(index), true);
}

// Case numbers follow the order of toggles, and OpenUpgradePanel casts UpgradeTab to the same
// index. Reordering one means reordering the others; index 3 falls to the default, Max.
void UiManager::UpdateStep(int tab, bool on) {
  switch (tab) {
    case 0: UpdateX1Upgrade(on); break;
    case 1: UpdateX10Upgrade(on); break;
    case 2: UpdateX50Upgrade(on); break;
    default: UpdateMaxUpgrade(on); break;
  }
}

void UiManager::UpdateX1Upgrade(bool on) {
  if (currentBaseController == nullptr || !on) return;
  currentBaseController->SelectUpgradeTab(UpgradeTab::X1);
  UpdateUpgradeView();
}

void UiManager::UpdateX10Upgrade(bool on) {
  if (currentBaseController == nullptr || !on) return;
  currentBaseController->SelectUpgradeTab(UpgradeTab::X10);
  UpdateUpgradeView();
}

void UiManager::UpdateX50Upgrade(bool on) {
  if (currentBaseController == nullptr || !on) return;
  currentBaseController->SelectUpgradeTab(UpgradeTab::X50);
  UpdateUpgradeView();
}

// Besides the tab click, every soft cash change reaches this while the panel is open on Max,
// because the selection has to follow the cash.
void UiManager::UpdateMaxUpgrade(bool on) {
  if (currentBaseController == nullptr || !on) return;
  currentBaseController->SelectUpgradeTab(UpgradeTab::Max);
  UpdateUpgradeView();
}

// The top block goes first: it writes the prize and next-level texts, which UpgradeButtonUpdate
// replaces at the maximum level. In the other order the maximum-level wording would be
// overwritten.
void UiManager::UpdateUpgradeView() {
  if (currentBaseController == nullptr) return;
  SetupTopBlockView();
  UpgradeButtonUpdate();
  SetupAbilitiesView();
}

void UiManager::SetupTopBlockView() {
  BaseController* controller = currentBaseController;
  if (controller == nullptr) return;
  const int next = controller->GetNextBoostLevel();
  currentControllerNextBoostLevel = next;
  const int level = controller->Level();
  const int step = controller->CurrentUpgradeModX;
  const int last = controller->LastBoostLevel;
  if (headerText != nullptr) headerText->SetText(controller->ControllerName());
  if (levelText != nullptr) levelText->SetText("Level " + std::to_string(level));
  // Past the last boost level there is nothing left to fill: the bars stay full.
  const double span = static_cast<double>(next - last);
  // Progress is measured between the last boost level and the next. With last 10, next 25, level
  // 16 and step 1, the span is 15, the current bar shows 6/15 = 0.4 and the future bar 7/15, about
  // 0.47. A step of 10 gives 16/15, which is passed on unclamped.
  const double future = span > 0 ? (level + step - last) / span : 1.0;
  const double now = span > 0 ? (level - last) / span : 1.0;
  if (futureBoostSlider != nullptr) futureBoostSlider->SetValueWithoutNotify(static_cast<float>(future));
  if (boostSlider != nullptr) boostSlider->SetValueWithoutNotify(static_cast<float>(now));
  nextHardPrize = HardPrizeBase(*controller);
  // The total is the count for the selected step times the base for this controller type: a count
  // of 2 with a base of 5 would show "+10".
  if (hardPrizeText != nullptr) hardPrizeText->SetText("+" + std::to_string(controller->BoostHardPrizeCount() * nextHardPrize));
  if (boostSliderText != nullptr) boostSliderText->SetText("Next boost level " + std::to_string(next));
  if (workerImage != nullptr) workerImage->SetSprite(GetWorkerIcon(*controller));
  // Yellow marks a value that a working manager skill is affecting; here it is the cost skill.
  if (priceText != nullptr) priceText->SetColor(SkillRuns(*controller, ManagerSkill::Cost) ? Yellow : Color::White());
}

// Lines share one icon held by this manager, while the other controller types supply their own.
std::string UiManager::GetWorkerIcon(const BaseController& controller) const {
  return controller.Type() == ControllerType::LINE ? lineWorkerIcon : controller.WorkerIcon();
}

void UiManager::UpgradeButtonUpdate() {
  BaseController* controller = currentBaseController;
  // Soft cash events call this whether or not the panel is showing, so a closed panel is left
  // untouched.
  if (controller == nullptr || !IsUpgradePanelOpen()) return;
  const int step = controller->CurrentUpgradeModX;
  const double price = controller->PriceForUpgradeLevel(step);
  currentUpgradePrice = price;
  // CheckMaxLevel has already written the button and price texts, so the early return keeps the
  // code below from replacing them.
  if (CheckMaxLevel()) {
    if (hardPrizeText != nullptr) hardPrizeText->SetText("");
    if (boostSliderText != nullptr) boostSliderText->SetText("Max Level");
    return;
  }
  // Cash is not the only limit: the whole step must fit. With a maximum of 100, level 95 and a
  // step of 10 would reach 105, so the button stays off however much cash there is.
  const bool affordable = price <= SoftCashOrZero() && controller->Level() + step <= controller->GetMaxControllerLevel();
  if (upgradeButton != nullptr) upgradeButton->SetInteractable(affordable);
  if (onButtonText != nullptr) onButtonText->SetText("Level Up x" + std::to_string(step));
  if (priceText != nullptr) priceText->SetText(MyMath::ToMyString(price));
  SetActive(priceCoinIcon, true);
}

// Not a plain query: at the maximum it also rewrites and disables the button. Below it, only the
// boost icon comes back here, and UpgradeButtonUpdate restores the coin, texts and button state.
bool UiManager::CheckMaxLevel() {
  BaseController* controller = currentBaseController;
  const bool atMax = controller != nullptr && controller->Level() == controller->GetMaxControllerLevel();
  if (atMax) {
    if (onButtonText != nullptr) onButtonText->SetText("---------");
    if (priceText != nullptr) priceText->SetText("Max Level");
    SetActive(priceCoinIcon, false);
    if (upgradeButton != nullptr) upgradeButton->SetInteractable(false);
  }
  SetActive(nextLevelBoosthardIcon, !atMax);
  return atMax;
}

void UiManager::SetupAbilitiesView() {
  BaseController* controller = currentBaseController;
  // The rows are addressed by fixed position: workers, move speed, work speed, capacity. With
  // fewer than four elements none is filled.
  if (controller == nullptr || abilitiesElements.size() < 4) return;
  auto fill = [](UpgradePanelAbilityElement* element, const BaseController::AbilityRow& row, bool boosted) {
    if (element == nullptr) return;
    element->SetAbility(row.icon, row.title, row.currentValue, row.addedValue);
    element->SetAbilitColor(boosted ? Yellow : Color::White());
  };
  const bool line = controller->Type() == ControllerType::LINE;
  if (line) {
    fill(abilitiesElements[0], controller->SetupAbilityWorkers(), false);
  } else if (abilitiesElements[0] != nullptr) {
    abilitiesElements[0]->Disable();
  }
  // The values say what they measure: distance a second, goods a second, goods a load.
  BaseController::AbilityRow speed = controller->SetupAbilityMoveSpeed();
  speed.currentValue += " m/s";
  BaseController::AbilityRow work = controller->SetupAbilityWorkSpeed();
  work.currentValue += "/s";
  BaseController::AbilityRow load = controller->SetupAbilityCapacity();
  load.currentValue += " goods";
  fill(abilitiesElements[1], speed, SkillRuns(*controller, ManagerSkill::Speed));
  fill(abilitiesElements[2], work, SkillRuns(*controller, ManagerSkill::Work));
  fill(abilitiesElements[3], load, SkillRuns(*controller, ManagerSkill::Capacity));
  // The prestige factor is shown for lines only; other types pass zero.
  if (abilitiesElements[3] != nullptr) abilitiesElements[3]->SetPrestigeActive(line ? Settings::PrestigeFactor() : 0.0);
  // The lift's and the shop's panels leave no gap where the workers' row was.
  if (abilitiesLayout != nullptr) abilitiesLayout->Arrange();
}

// Repeats the checks behind the button instead of relying on its state, since a click may arrive
// after level or cash have moved.
void UiManager::BuyCurrentLineUpgrade() {
  BaseController* controller = currentBaseController;
  if (controller == nullptr) return;
  const int step = controller->CurrentUpgradeModX;
  // Priced again now: the price shown may be older than the last change of level or cash.
  const double price = controller->PriceForUpgradeLevel(step);
  const int level = controller->Level();
  const int maxLevel = controller->GetMaxControllerLevel();
  // A price equal to the cash is accepted. On refusal nothing is charged or raised, and the button
  // is refreshed to show why.
  if (level >= maxLevel || level + step > maxLevel || price > SoftCashOrZero()) {
    UpgradeButtonUpdate();
    return;
  }
  currentUpgradePrice = price;
  // The prize and the boost level must be read before UpgradeLevel, because both are counted from
  // the current level and would describe the following stretch afterwards.
  const int prize = controller->BoostHardPrizeCount() * HardPrizeBase(*controller);
  // The prize flies to the counter and is credited there; the boost level reached is celebrated.
  const int reached = prize > 0 ? controller->GetNextBoostLevel() : 0;
  if (prize > 0) FeedbackServices::HardEffect(prize);
  controller->UpgradeLevel(currentUpgradePrice);
  if (reached > 0 && boostCelebration != nullptr) boostCelebration->Play(reached);
  // The Max step just bought is used up, so it falls back to 1. The Max flag stays set, and the
  // next soft cash change with the panel open selects the Max tab again.
  if (controller->IsMaxTabActive) controller->CurrentUpgradeModX = 1;
  UpdateUpgradeView();
}

// ---------------------------------------------------------------- booster strip

bool UiManager::CheckAllBoosters() { return GameManager::IsAnyBoostRunning(); }

bool UiManager::CheckBoosters() {
  const bool any = CheckAllBoosters();
  SetActive(topBoostersViewMenu, any);
  SetupIconsView();
  return any;
}

// The argument is ignored because CheckBoosters reads the running boosts anew from GameManager.
void UiManager::CheckFastBoost(bool /*isBoosted*/) { CheckBoosters(); }

void UiManager::SetupIconsView() {
  // The icons are matched by position, so a list of any other size is left alone instead of
  // showing modifiers in the wrong places.
  if (icons.size() != 4) return;
  icons[0].SetupView(GameManager::CashModifier());
  icons[1].SetupView(GameManager::MoveSpeedModifier());
  icons[2].SetupView(GameManager::WorkSpeedModifier());
  icons[3].SetupView(GameManager::CapacityModifier());
}

// ---------------------------------------------------------------- counters

void UiManager::OnSoftCashChangeHandler(double softCash) {
  const std::string text = MyMath::ToMyString(softCash);
  // A text with a CountingCounter gets the raw amount and does its own display; the others take
  // the formatted string directly.
  for (Text* t : cashTexts) {
    if (t == nullptr) continue;
    if (CountingCounter* counter = t->GetComponent<CountingCounter>()) counter->Show(softCash);
    else t->SetText(text);
  }
  // On Max the step is chosen again before the button is judged. For the fixed steps the call
  // below is enough, since only affordability changes with cash.
  if (currentBaseController != nullptr && IsUpgradePanelOpen() && currentBaseController->IsMaxTabActive) UpdateMaxUpgrade(true);
  UpgradeButtonUpdate();
}

// The upgrade button is not refreshed here, as upgrades are priced in soft cash.
void UiManager::OnHardCashChangeHandler(int hardCash) {
  const std::string text = MyMath::ToMyString(static_cast<std::int32_t>(hardCash));
  for (Text* t : hardCashTexts) {
    if (t == nullptr) continue;
    if (CountingCounter* counter = t->GetComponent<CountingCounter>()) counter->Show(hardCash);
    else t->SetText(text);
  }
}

// ---------------------------------------------------------------- shop and settings

void UiManager::OpenGameShop() {
  // The shop is reached through an optional callback: while it is unset, the click only plays its
  // sound.
  if (openShop) openShop(true, false);
  PlaySound(ButtonSound);
}

void UiManager::OpenGameShopWithOffset(float offset) {
  if (openShopWithOffset) openShopWithOffset(offset);
}

void UiManager::OpenSettingsPanel() {
  // Stays shut until the record is loaded and the tutorial is stored as done.
  if (!PData::IsInited() || !TutorialController::IsTutorialDone()) return;
  // With no reachability check installed, the network counts as reachable and both account buttons
  // stay enabled.
  const bool reachable = !isNetworkReachable || isNetworkReachable();
  if (loginButton != nullptr) loginButton->SetInteractable(reachable);
  if (logoutButton != nullptr) logoutButton->SetInteractable(reachable);
  const bool signedIn = PlayerData::IsFacebookLogInIsInUse();
  // Exactly one of the two account buttons is made active, depending on the sign-in flag in the
  // player record.
  if (logoutButton != nullptr) SetActive(&logoutButton->Object(), signedIn);
  if (loginButton != nullptr) SetActive(&loginButton->Object(), !signedIn);
  SetActive(settingsPanel, true);
  PlaySound(ButtonSound);
  if (newGameButton != nullptr) SetActive(&newGameButton->Object(), false);
}

void UiManager::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void UiManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("anyPanelOpen", IsAnyUiOrPanel());
  sink.Set("upgradePanelOpen", IsUpgradePanelOpen());
  // With no controller chosen yet the name is empty and the step is 0, so a reader can tell this
  // from a real selection.
  sink.Set("controller", currentBaseController != nullptr ? currentBaseController->ControllerName() : std::string());
  sink.Set("step", currentBaseController != nullptr ? currentBaseController->CurrentUpgradeModX : 0);
  sink.Set("maxTab", currentBaseController != nullptr && currentBaseController->IsMaxTabActive);
  sink.Set("currentUpgradePrice", currentUpgradePrice);
  sink.Set("isClosingCustomPanel", isClosingCustomPanel);
}

}  // namespace corvanta
