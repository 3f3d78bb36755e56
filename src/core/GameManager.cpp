/*
 * Runs a location scene: it picks the location's record, binds lines and seats to it, switches the
 * simulation on and moves workers and customers each frame. Awake must set the current record
 * first, since the binding steps and the boosters use it. StartSequence then waits for the lines
 * before it settles boosters and offline income. Booster changes flow through
 * OnBoosterStatusChange and RefreshBoosters into four shared modifiers, the displays and the
 * music. Pausing, quitting and scene switches store the income rate before they save the records.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/NumberFormat.h"
#include "core/BaseController.h"
#include "core/BaseWorker.h"
#include "core/BoosterDisplay.h"
#include "core/CustmerPoolManager.h"
#include "core/FeedbackServices.h"
#include "core/Customer.h"
#include "core/GameBooster.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftBase.h"
#include "core/LiftController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/LocationBase.h"
#include "core/ManagerSeat.h"
#include "core/OfflineIncome.h"
#include "core/OfflineIncomePanel.h"
#include "core/Settings.h"
#include "core/SpanFormat.h"
#include "core/TowerController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/VaroGDPR.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/StorageKeys.h"
#include "remote/SettingsSO.h"
#include "remote/WebRequestsManager.h"

namespace corvanta {

namespace {

// What outlives a location scene: the current record, the postfix and the four modifiers.
struct SessionStatics {
  GameManager* instance = nullptr;
  // Stays set when the location's GameManager is destroyed, so the record can still be read until
  // another Awake replaces it.
  LevelData* currentLevelData = nullptr;
  std::string currentSoftCashCinIcon;
  // The modifiers rest at 1; IsAnyBoostRunning counts on that neutral value.
  float mSpeedModifier = 1;
  float capacityModifier = 1;
  float wSpeedModifier = 1;
  float cashModifier = 1;
  // SwitchScene sets this and then refuses further switches until SetIsMapLoading(false) is
  // called.
  bool isMapLoading = false;
  Event<> onBoostersValuesChange;
  Event<GameBooster&> onBoosterChangeArch;
  Event<float> onCashMultiplierChangeArch;
  Event<PrestigeResetStep> onPrestigeReset;
};

SessionStatics& Statics() { return Runtime::Current().State<SessionStatics>(); }

}  // namespace

// ---- Static state ----

GameManager* GameManager::Instance() { return Statics().instance; }
LevelData* GameManager::CurrentLevelData() { return Statics().currentLevelData; }
const std::string& GameManager::CurrentProduceSoftCashPostfix() { return PlayerData::CurrentSoftCashPostfix(); }
const std::string& GameManager::CurrentSoftCashCinIcon() { return Statics().currentSoftCashCinIcon; }
float GameManager::MoveSpeedModifier() { return Statics().mSpeedModifier; }
float GameManager::CapacityModifier() { return Statics().capacityModifier; }
float GameManager::WorkSpeedModifier() { return Statics().wSpeedModifier; }
float GameManager::CashModifier() { return Statics().cashModifier; }
int GameManager::CurrentPrestigeLevel() {
  // Null until the first Awake, in which case the level reads as 0.
  const LevelData* record = CurrentLevelData();
  return record != nullptr ? record->prestigeLevel : 0;
}
bool GameManager::IsMapLoading() { return Statics().isMapLoading; }
void GameManager::SetIsMapLoading(bool loading) { Statics().isMapLoading = loading; }
Event<>& GameManager::OnBoostersValuesChangeEvent() { return Statics().onBoostersValuesChange; }
Event<GameBooster&>& GameManager::OnBoosterChangeArchEvent() { return Statics().onBoosterChangeArch; }
Event<float>& GameManager::OnCashMultiplierChangeArchEvent() { return Statics().onCashMultiplierChangeArch; }
Event<PrestigeResetStep>& GameManager::OnPrestigeResetEvent() { return Statics().onPrestigeReset; }

DateTime GameManager::LastSessionTime() {
  LevelData* record = CurrentLevelData();
  // Without a record the time reads as MinValue, and the setter below drops its value.
  return record != nullptr ? record->lastSessionTime : DateTime::MinValue();
}
void GameManager::SetLastSessionTime(DateTime value) {
  if (LevelData* record = CurrentLevelData()) record->lastSessionTime = value;
}
DateTime GameManager::LastGameTimeOfflineCash() {
  LevelData* record = CurrentLevelData();
  return record != nullptr ? record->lastGameTimeOfflineCash : DateTime::MinValue();
}
void GameManager::SetLastGameTimeOfflineCash(DateTime value) {
  if (LevelData* record = CurrentLevelData()) record->lastGameTimeOfflineCash = value;
}

void GameManager::OnDataSettingsClick() {
  if (VaroGDPR* consent = VaroGDPR::Instance()) consent->OpenDataSettings();
}

std::string GameManager::VersionLabel() {
  std::string label(ApplicationVersion);
  // The player id is added only when there is one, so the label has no dangling dash.
  if (const std::string& id = PlayFabApi::PlayFabId(); !id.empty()) label.append(" - ").append(id);
  return label;
}

void GameManager::SaveLevelsData() { LevelDataHolder::SaveLevels(); }
void GameManager::SaveFocusChangeTime() { SetLastSessionTime(Time::Now()); }
void GameManager::SaveGame() {
  SaveFocusChangeTime();
  PData::Save();
}

std::string GameManager::SpanToString(TimeSpan span, std::uint8_t maxSigns) { return corvanta::SpanToString(span, maxSigns); }

int GameManager::CurrentLocationIndex() const { return currentLocationBase != nullptr ? currentLocationBase->locationIndex : 0; }

// ---- Lifecycle ----

void GameManager::Awake() {
  SessionStatics& statics = Statics();
  statics.instance = this;
  const int index = CurrentLocationIndex();
  // Must come before BindLocation and BindSeats, which use the record without a null check.
  statics.currentLevelData = &LevelDataHolder::GetLevelData(index);
  // The source looks the record up on each call instead of keeping a pointer, so it follows a
  // later change of location.
  PlayerData::SetOfflineIncomeSource([]() -> double* {
    LevelData* record = CurrentLevelData();
    return record != nullptr ? &record->offlineIncome : nullptr;
  });
  BindLocation();

  CustomDebug::Log("Airport controller disabled!", LogColor::Black, LogType_::Airport);
  if (airportIcon != nullptr) airportIcon->SetActive(false);

  PlayerData::SetCurrentSoftCashPostfix(currentLocationBase != nullptr ? currentLocationBase->produceSoftPostfix : "");
  statics.currentSoftCashCinIcon = currentLocationBase != nullptr ? currentLocationBase->produceCashIcon : "";

  BindSeats();
  // Lines and seats are bound by now, so whatever activation sets going finds this location's data
  // in place.
  SwitchOnSimulation();
  CollectWorkers();

  if (versionText != nullptr) versionText->SetText(VersionLabel());
  PData::SetBool(keys::IsLastLocationMap, false);
}

void GameManager::OnEnable() {
  CustomDebug::Log("GameManager OnEnabled!", LogColor::Grey, LogType_::General);
  // The lists are rebuilt from empty, so enabling again does not pile up duplicates.
  boostersViews_.clear();
  activeBoostersIcons_.clear();
  if (boostersViewRoot != nullptr) {
    for (SceneObject* child : boostersViewRoot->Children())
      if (auto* view = child->GetComponent<BoosterDisplay>()) boostersViews_.push_back(view);
  }
  if (activeBoostersIconsRoot != nullptr) {
    for (SceneObject* child : activeBoostersIconsRoot->Children())
      if (auto* icon = child->GetComponent<BoosterDisplay>()) activeBoostersIcons_.push_back(icon);
  }
  boosterConnections_.clear();
  for (GameBooster* booster : boosters) {
    // The handler captures this, so its connection must not outlive the manager; OnDestroy clears
    // the list.
    boosterConnections_.push_back(booster->OnActiveStatusChangeEvent.Subscribe(
        [this](GameBooster& changed, bool active) { OnBoosterStatusChange(changed, active); }));
  }
  // Needs the displays gathered above, and brings the shared modifiers in line with this
  // location's active boosters.
  RefreshBoosters();
}

// Booster subscriptions stay in place while disabled; OnEnable makes them anew and OnDestroy ends
// them.
void GameManager::OnDisable() { CustomDebug::Log("GameManager Disabled!", LogColor::Grey, LogType_::General); }

void GameManager::Start() { StartCoroutine(StartSequence()); }

void GameManager::OnDestroy() {
  // The handlers in both lists capture this, so they go before anything else in the teardown.
  boosterConnections_.clear();
  lineBuyConnections_.clear();
  // Runs while Instance() may still return this manager.
  SaveOnSceneChange();
  SessionStatics& statics = Statics();
  // The next scene's manager may already have registered itself in Awake; its pointer must not be
  // wiped.
  if (statics.instance == this) statics.instance = nullptr;
}

void GameManager::OnApplicationPause(bool paused) {
  // Coming back only checks the income; the saving below belongs to going away.
  if (!paused) {
    OfflineIncomeCheck();
    return;
  }
  // The start of the offline span moves only when practically nothing is pending. With 500 still
  // uncollected the old time stays, so the next calculation covers the earlier absence as well.
  if (PlayerData::OfflineIncome() <= 0.1) SetLastGameTimeOfflineCash(Time::Now());
  CloseManagerSkills();
  SaveFocusChangeTime();
  // Has to precede SaveLevels, or the records would be written with the previous rate.
  StoreIncomePerSecond();
  LevelDataHolder::SaveLevels();
  PData::Save();
}

void GameManager::OnApplicationQuit() {
  // Unlike a pause, quitting leaves the offline-cash time as it is.
  SaveFocusChangeTime();
  StoreIncomePerSecond();
  LevelDataHolder::SaveLevels();
  PData::Save();
}

void GameManager::StoreIncomePerSecond() {
  // One second with a delimeter of 1 gives the rate that is kept in the record.
  if (LevelData* record = CurrentLevelData()) record->resPerSecond = CalculateOfflineIncome(TimeSpan::FromSeconds(1), 1);
}

// ---- Boosters ----

float GameManager::CalculateBoosters(BoosterType type) {
  // Multipliers of the type are multiplied together, then by the sum of the additive ones.
  // Multipliers 2 and 3 with additives 1.5 and 2.5 give 6 * 4 = 24; a lone additive 2 gives 2; no
  // active booster gives 1.
  float value = 1;
  bool anyAdditive = false;
  float additiveSum = 0;
  for (GameBooster* booster : boosters) {
    // IsActive reads the location's Boosters and throws when no record is current, so this cannot
    // run before Awake has set one.
    if (!booster->IsActive() || booster->Type() != type) continue;
    if (booster->IsMultiplier()) {
      value *= booster->BoostAmount();
    } else {
      anyAdditive = true;
      additiveSum += booster->BoostAmount();
    }
  }
  // Additive boosters of a type add up among themselves, and their sum replaces the neutral 1.
  if (anyAdditive) value *= additiveSum;
  SessionStatics& statics = Statics();
  switch (type) {
    case BoosterType::CASH:
      statics.cashModifier = value;
      // Raised at each recalculation, changed or not. Within RecalculateModifiers the other three
      // modifiers are not yet updated at this point.
      statics.onCashMultiplierChangeArch.Raise(value);
      break;
    case BoosterType::CAPACITY: statics.capacityModifier = value; break;
    case BoosterType::WORK_SPEED: statics.wSpeedModifier = value; break;
    case BoosterType::MOVE_SPEED: statics.mSpeedModifier = value; break;
    // No modifier belongs to ANY; the value is only returned.
    case BoosterType::ANY: break;
  }
  return value;
}

void GameManager::RecalculateModifiers() {
  CalculateBoosters(BoosterType::CASH);
  CalculateBoosters(BoosterType::CAPACITY);
  CalculateBoosters(BoosterType::WORK_SPEED);
  CalculateBoosters(BoosterType::MOVE_SPEED);
  // Raised after all four are stored, so listeners see a matching set.
  Statics().onBoostersValuesChange.Raise();
  PlayBoosterMusic();
}

void GameManager::RefreshBoosters() {
  for (std::size_t i = 0; i < boosters.size(); ++i) {
    // Displays are matched to boosters by position. A booster that is not for sale skips its view
    // but still uses up the index, so the views of later boosters do not shift. Boosters beyond
    // the number of displays are simply not shown.
    if (i < activeBoostersIcons_.size()) activeBoostersIcons_[i]->ShowBooster(*boosters[i]);
    if (!boosters[i]->IsNotForSale() && i < boostersViews_.size()) boostersViews_[i]->ShowBooster(*boosters[i]);
  }
  RecalculateModifiers();
}

void GameManager::CheckBoosters() {
  for (GameBooster* booster : boosters) {
    // The flag can outlast the end time, and this is where it is cleared. DeactivateBooster raises
    // the status event, so each expired booster brings its own RefreshBoosters. A missing end time
    // is stored as now, which counts as expired.
    if (booster->IsActive() && !booster->IsBoostActive()) booster->DeactivateBooster();
  }
}

void GameManager::OnBoosterStatusChange(GameBooster& booster, bool active) {
  // Only the start of a booster that is for sale is announced here; every change refreshes the
  // displays and modifiers.
  if (active && !booster.IsNotForSale()) Statics().onBoosterChangeArch.Raise(booster);
  RefreshBoosters();
}

// ---- Scene switches ----

void GameManager::LoadMapAsync() { SwitchScene("Map", false); }
void GameManager::LoadAirportAsync() { SwitchScene("Airport", true); }

void GameManager::SwitchScene(const std::string& sceneName, bool airport) {
  SessionStatics& statics = Statics();
  // A second request during a switch is dropped, so the overlay and the load are started once.
  if (statics.isMapLoading) return;
  statics.isMapLoading = true;
  ShowLoadingOverlay(airport ? loadingAirportPrefab : loadingPrefab);
  // Stored first so that SaveLevels writes the fresh rate.
  StoreIncomePerSecond();
  LevelDataHolder::SaveLevels();
  if (airport) LogAnalyticsEvent("AirportOpenIcon");
  StartCoroutine(LoadSceneAfterDelay(sceneName));
}

// The name is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
Coroutine GameManager::LoadSceneAfterDelay(std::string sceneName) {
  co_await WaitSeconds(0.3);
  GetEngine().GetSceneManager().LoadSceneAsync(sceneName);
}

void GameManager::NewGame() {
  // The stored data is wiped before the first scene starts loading.
  PData::DeleteAll();
  StartCoroutine(NewGameSequence());
}

Coroutine GameManager::NewGameSequence() {
  auto load = GetEngine().GetSceneManager().LoadSceneAsync(0);
  if (loaderPanel != nullptr) loaderPanel->SetActive(true);
  // Looks at the load once per frame; a progress of 0.42 shows as "Loading 42%".
  while (!load->IsDone()) {
    if (loadingText != nullptr) loadingText->SetText("Loading " + fmt::Fixed(load->Progress() * 100.0f, 0) + "%");
    co_await NextFrame();
  }
}

// ---- Rate popup ----

void GameManager::ChangeStars(int stars) {
  // OpenRatePopup disables the button, and the first choice of stars enables it again.
  if (rateButton != nullptr && !rateButton->Interactable()) rateButton->SetInteractable(true);
  if (rateButtonText != nullptr) rateButtonText->SetText(stars < 5 ? "Rate" : "Rate in Store");
  currentStars = stars;
}

void GameManager::RateGame() {
  // Up to 3 stars swap the rating block for the low-rating one; 4 or more open the store review
  // and close the popup.
  if (currentStars < 4) {
    if (rateLowBlock != nullptr) rateLowBlock->SetActive(true);
    if (rateBlock != nullptr) rateBlock->SetActive(false);
  } else {
    OpenStoreReview();
    CloseRatePopup();
  }
  // Set in both cases, so OnLineBought does not open the popup again.
  PlayerData::SetIsApplicationRated(true);
}

void GameManager::OpenRatePopup() {
  if (rateButton != nullptr) rateButton->SetInteractable(false);
  // Clears the choice of an earlier opening, along with its star images below.
  currentStars = 0;
  for (SceneObject* star : rateStars)
    if (star != nullptr) star->SetActive(false);
  if (rateUsPopup != nullptr) rateUsPopup->SetActive(true);
}

// ---- Prestige ----

void GameManager::ResetGameForPrestige() {
  SessionStatics& statics = Statics();
  LevelData* record = CurrentLevelData();
  // The stages are reset in the scene first, then the record and the cash, and saving comes last
  // so that the stored state is the reset one. This method does not raise prestigeLevel itself.
  if (linesManager != nullptr) {
    linesManager->ResetAllLinesWithout(1);
    linesManager->RestoreBlocks();
  }
  if (towerController != nullptr) towerController->ResetController(1);
  if (liftController != nullptr) liftController->ResetController(1);
  if (liftBase != nullptr) liftBase->ResetResources();
  // The grid's record is the location's; the grid of the scene also lets go of its slots, so no
  // later save writes them back.
  if (record != nullptr) record->managersInGridJson = std::string();
  statics.onPrestigeReset.Raise(PrestigeResetStep::ManagerGrid);
  PlayerData::SetSoftCash(0);
  // Listeners of this step find the manager grid and the soft cash already cleared.
  statics.onPrestigeReset.Raise(PrestigeResetStep::Achievements);
  // The old rate came from lines that have just been reset and must not be saved with them.
  if (record != nullptr) record->resPerSecond = 0;
  LevelDataHolder::SaveLevels();
  PData::Save();
  // The way back into the location is the loading scene, behind the overlay.
  ShowLoadingOverlay(loadingPrefab);
  GetEngine().GetSceneManager().LoadSceneAsync(0);
}

void GameManager::SetManagerAfterPrestige(int count) {
  // Adds to the stored count, so repeated calls accumulate.
  if (LevelData* record = CurrentLevelData()) record->managersInStackAfterPrestigeCount += count;
}

void GameManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("locationIndex", CurrentLocationIndex());
  sink.Set("cashModifier", CashModifier());
  sink.Set("capacityModifier", CapacityModifier());
  sink.Set("workSpeedModifier", WorkSpeedModifier());
  sink.Set("moveSpeedModifier", MoveSpeedModifier());
  sink.Set("workers", workers.size());
  sink.Set("isMapLoading", IsMapLoading());
}

}  // namespace corvanta

namespace corvanta {

// ---- Wiring to the stages ----

void GameManager::BindLocation() {
  if (linesManager == nullptr) return;
  // Relies on Awake having set the record.
  LevelData& record = *CurrentLevelData();
  // The record holds 30 lines; the scene holds no more than 30 holders.
  for (std::size_t i = 0; i < linesManager->lines.size() && i < record.levels.size(); ++i)
    if (linesManager->lines[i] != nullptr) linesManager->lines[i]->SetLineData(record.levels[i]);
}

void GameManager::BindSeats() {
  LevelData* record = CurrentLevelData();
  if (shopManager != nullptr) {
    // The saver looks up the current record when it is called instead of capturing this one, so it
    // does not hold a pointer that could go stale. A seat with no stored manager starts from empty
    // text.
    shopManager->SetManagerSaverAction([](const std::string& data) {
      if (LevelData* current = CurrentLevelData()) current->SaveShopManager(data);
    }, record->shopManagerStringJson.value_or(""));
  }
  if (liftManager != nullptr) {
    liftManager->SetManagerSaverAction([](const std::string& data) {
      if (LevelData* current = CurrentLevelData()) current->SaveLiftManager(data);
    }, record->liftManagerStringJson.value_or(""));
  }
}

void GameManager::SwitchOnSimulation() {
  if (linesManager != nullptr) linesManager->Object().SetActive(true);
  if (towerController != nullptr) towerController->Object().SetActive(true);
  if (liftController != nullptr) liftController->Object().SetActive(true);
  if (uiManager != nullptr) uiManager->Object().SetActive(true);
  if (tutorialController != nullptr) tutorialController->SetActive(true);
  if (prestigeController != nullptr) prestigeController->SetEnabled(true);
}

void GameManager::CollectWorkers() {
  // Takes the workers present at this moment. Null entries are left out here because Update uses
  // the pointers unchecked.
  workers.clear();
  for (BaseController* controller : baseControllers) {
    if (controller == nullptr) continue;
    for (BaseWorker* worker : controller->workerElements)
      if (worker != nullptr) workers.push_back(worker);
  }
}

void GameManager::SaveOnSceneChange() {
  if (SaveLoadManager* manager = SaveLoadManager::Instance()) {
    // OnDestroy calls this, and an exception leaving it would skip the step that clears the
    // instance pointer. The failure is logged and the teardown goes on.
    try {
      manager->SaveData();
    } catch (const std::exception& e) {
      CustomDebug::Error(std::string("Save on scene change failed: ") + e.what(), LogColor::Red, LogType_::General);
    }
  }
}

void GameManager::CloseManagerSkills() {
  if (managersController != nullptr) GameServices::Current().closeSkillsPanel();
}

bool GameManager::IsAnyBoostRunning() {
  // Four neutral modifiers add up to exactly 4. A cash modifier of 2 makes the sum 5, which counts
  // as a running boost.
  const double sum = static_cast<double>(CapacityModifier()) + CashModifier() + MoveSpeedModifier() + WorkSpeedModifier();
  return sum > 4.0;
}

// The modifiers are folded by now: a running boost has its livelier music.
void GameManager::PlayBoosterMusic() {
  if (IsAnyBoostRunning()) FeedbackServices::BoostedMusic();
  else FeedbackServices::CommonMusic();
}

void GameManager::ShowLoadingOverlay(const std::function<SceneObject*()>& prefab) {
  // An unset std::function throws when called, so no prefab means no overlay.
  if (!prefab) return;
  SceneObject* overlay = prefab();
  if (overlay == nullptr) return;
  // At the camera's x and y, raised by the overlay's own depth, in the plane z = 0.
  const Vector3 own = overlay->GetTransform().Position();
  // With the camera at (3, 4, -10) and an overlay whose own z is 2, the overlay lands at (3, 6,
  // 0). Without a camera the origin is used.
  const Vector3 at = cam != nullptr ? cam->GetTransform().Position() : Vector3{};
  overlay->GetTransform().SetPosition({at.x, at.y + own.z, 0});
}

void GameManager::CloseRatePopup() {
  // The panel hook gets the first try; if it cannot be asked or returns false, the popup is
  // switched off directly.
  const bool closed =
      uiManager != nullptr && rateUsPopupAnimator != nullptr && GameServices::Current().closePanel(rateUsPopupAnimator);
  if (!closed && rateUsPopup != nullptr) rateUsPopup->SetActive(false);
}

void GameManager::OpenStoreReview() {
  if (webRequestsManager != nullptr) webRequestsManager->RateGame();
}

void GameManager::LogAnalyticsEvent(const std::string& name) { GameServices::Current().logCustomEventNoParams(name); }

int GameManager::GetManagersOnLevel() const {
  return managersController != nullptr ? GameServices::Current().totalManagers() : 0;
}

double GameManager::CalculateOfflineIncome(TimeSpan span, float delimeter) {
  return OfflineIncome::Calculate(*this, span, delimeter);
}

void GameManager::OfflineIncomeCheck() {
  if (OfflineIncomePanel* panel = OfflineIncomePanel::Instance()) {
    panel->CheckOfflineIncome();
    return;
  }
  // A scene without the panel still keeps the amount pending for the next check.
  if (!PlayerData::IsTutorialDone() || CurrentLevelData() == nullptr) return;
  // Measured from the time that a pause leaves alone while income is pending.
  const TimeSpan span = OfflineIncome::OfflineSpan(Time::Now() - LastGameTimeOfflineCash());
  // Replaces the pending amount instead of adding to it, because the span already reaches back
  // over the earlier absence.
  PlayerData::SetOfflineIncome(CalculateOfflineIncome(span, offlineTotalCashDelimeter));
}

void GameManager::OnLineBought(int lineIndex) {
  const int prestige = CurrentLevelData() != nullptr ? CurrentLevelData()->prestigeLevel : 0;
  if (!PlayerData::IsFacebookLogInIsInUse() && (lineIndex == 3 || lineIndex == 5) && prestige <= 0 &&
      CurrentLocationIndex() <= 0 && facebookAuthPanel != nullptr) {
    facebookAuthPanel->SetActive(true);
  }
  if (lineIndex >= 2 && lineIndex <= 10 && CurrentLocationIndex() == 1) LogAnalyticsEvent("B2_Line" + std::to_string(lineIndex));
  // After a prestige the lines are bought again, and neither the rating popup nor the level event
  // should repeat.
  if (prestige > 0) return;
  if (lineIndex == 4 && !PlayerData::IsApplicationRated()) OpenRatePopup();
  GameServices::Current().sendPlayerLevelEvent(lineIndex);
}

Coroutine GameManager::StartSequence() {
  CustomDebug::Log("Current floor: " + std::to_string(linesManager != nullptr ? linesManager->GetMaxLineIndex() : 0),
                   LogColor::Yellow, LogType_::Gameplay);
  // The steps below need finished lines; a scene without a lines manager goes straight on.
  co_await WaitUntil([this] { return linesManager == nullptr || linesManager->isLinesReady; });
  CheckBoosters();
  // CheckBoosters refreshes only when it switches a booster off, so this covers the other case.
  // Both come before the income check, which then finds modifiers without expired boosters.
  RefreshBoosters();
  OfflineIncomeCheck();
  if (linesManager != nullptr) {
    // Subscribed only now, so a buy event raised while the lines were being prepared opens no
    // popup and sends no analytics.
    lineBuyConnections_.push_back(linesManager->OnLineBuyEvent.Subscribe([this](int line) { OnLineBought(line); }));
  }
  // Expiry is polled once a second, so a booster can stay active for up to about a second past its
  // end time.
  InvokeRepeating([this] { CheckBoosters(); }, 1, 1);
  if (uiManager != nullptr && currentLocationBase != nullptr)
    GameServices::Current().setLocationName(currentLocationBase->locationName);
}

void GameManager::Update() {
  // Workers and customers are moved from here, in that order; workers whose object is inactive
  // stand still.
  for (BaseWorker* worker : workers)
    if (worker->Object().ActiveInHierarchy()) worker->UpdateMove();
  if (customersPool != nullptr) {
    for (Customer* customer : customersPool->Customers()) customer->MoveToPos();
  }
}

}  // namespace corvanta
