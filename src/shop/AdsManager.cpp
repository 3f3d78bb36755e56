/*
 * Hands out advert rewards through one subscription kept in run state, and keeps the scene's
 * advert buttons and booster panel up to date. A request passes through WatchAd(callback), which
 * makes sure that subscription exists, stores the callback in AdsRun and asks the service to show;
 * a Finished notice then takes the callback out and calls it. The manager's own subscriptions,
 * held from OnEnable to OnDisable, set the buttons or log, and grant nothing. The booster display
 * runs apart from this, on a one-second repeat of CheckEndOfAdsBoost, which also switches off a
 * booster whose time is up.
 */
#include "shop/AdsManager.h"

#include <cstdio>

#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/OfflineIncome.h"
#include "core/OfflineIncomePanel.h"
#include "core/SceneButton.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/OnlineServices.h"
#include "progression/FastBoostController.h"
#include "progression/FlyingBonusesController.h"
#include "shop/AdsListener.h"

namespace corvanta {

namespace {

// The run's side of the adverts: the reward waiting for an advert and the one listener of it.
struct AdsRun {
  // Set in Awake and cleared in OnDestroy; null while no manager is registered, which the static
  // methods must allow for.
  AdsManager* instance = nullptr;
  // A single slot, not a queue: empty means that no reward is waiting.
  std::function<void()> successCallAdsWatchCallback;
  Event<const std::string&> onFinished;
  Connection finish;
  Connection error;
};

AdsRun* Run() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<AdsRun>() : nullptr;
}

// Grants the waiting reward for an advert watched to the end, in any scene.
void EnsureRewardListener(std::string_view gameId) {
  // Needs a current runtime: the pointer is used unchecked here, unlike in Instance and
  // HasPendingReward.
  AdsRun& run = *Run();
  AdsListener& listener = AdsListener::Current(gameId.empty() ? std::string_view(CurrentAdvertsGameId()) : gameId);
  // A second subscription would raise onFinished twice for each watched advert.
  if (run.finish.Connected()) return;
  run.finish = listener.OnAdsDidFinishEvent.Subscribe([](const std::string& placement, AdvertResult result) {
    if (result != AdvertResult::Finished) return;  // skipped or failed: nothing granted, nothing reported
    AdsRun& state = *Run();
    // Raised while the reward is still in its slot, so a handler that calls HasPendingReward sees
    // true for a requested advert.
    state.onFinished.Raise(placement);
    // Taken out first: the reward may well ask for the next advert.
    std::function<void()> reward = std::move(state.successCallAdsWatchCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This must
    // come before the call below, or it would wipe a request the reward has just stored.
    state.successCallAdsWatchCallback = {};
    if (reward) reward();
  });
}

void SetButtonText(Button& button, std::string_view text) {
  if (SceneObject* child = button.Object().FindChild("Text")) {
    if (Text* label = child->GetComponent<Text>()) label->SetText(std::string(text));
  }
}

}  // namespace

AdsManager* AdsManager::Instance() {
  AdsRun* run = Run();
  return run != nullptr ? run->instance : nullptr;
}

Event<const std::string&>& AdsManager::OnRewardedAdvertFinishedEvent() { return Run()->onFinished; }

// Stays true after a skipped or failed advert, because a Finished notice is what empties the slot;
// otherwise the next request overwrites it.
bool AdsManager::HasPendingReward() {
  AdsRun* run = Run();
  return run != nullptr && static_cast<bool>(run->successCallAdsWatchCallback);
}

void AdsManager::InstallWatchAdEntry() {
  // The lambda captures no manager, so the installed entry keeps working after the manager that
  // installed it is gone.
  GameServices::Current().watchAd.Install([](std::function<void()> onRewarded) { AdsManager::WatchAd(std::move(onRewarded)); });
}

// Works without a manager in the scene: the placement then falls back to the default and the empty
// id makes EnsureRewardListener use the platform's game id.
void AdsManager::WatchAd(std::function<void()> callback) {
  AdsManager* manager = Instance();
  const std::string placement = manager != nullptr ? manager->placementId : std::string(Adverts::RewardedPlacement);
  EnsureRewardListener(manager != nullptr ? std::string_view(manager->gameId) : std::string_view());
  // Subscription and callback are both in place before Show, so even a notice raised during that
  // call would find its reward.
  Run()->successCallAdsWatchCallback = std::move(callback);
  AdsListener::Current().Service().Show(placement);
}

// ---------------------------------------------------------------- lifecycle

void AdsManager::Awake() {
  // With two managers alive, the one that woke last is the instance.
  Run()->instance = this;
  if (gameId.empty()) gameId = CurrentAdvertsGameId();
  InstallWatchAdEntry();
  // Binds the overload without arguments, so this button earns the advert booster.
  if (watchAdButton != nullptr) buttonConnections_.push_back(watchAdButton->onClick.Subscribe([this] { WatchAd(); }));
}

void AdsManager::OnEnable() {
  EnsureRewardListener(gameId);
  AdsListener& listener = AdsListener::Current();
  // Drops earlier subscriptions first, so enabling again cannot make one notice run a handler
  // twice.
  listenerConnections_.clear();
  listenerConnections_.push_back(listener.OnAdsDidErrorEvent.Subscribe([this](const std::string& m) { OnAdsDidError(m); }));
  listenerConnections_.push_back(listener.OnAdsDidFinishEvent.Subscribe(
      [this](const std::string& p, AdvertResult r) { OnAdsDidFinish(p, r); }));
  listenerConnections_.push_back(listener.OnAdsDidStartEvent.Subscribe([this](const std::string& p) { OnAdsDidStart(p); }));
  listenerConnections_.push_back(listener.OnAdsReadyEvent.Subscribe([this](const std::string& p) { OnAdsReady(p); }));
  // Asks for the state directly, since a ready notice raised while this component was disabled did
  // not reach it.
  AdsButtonsAreReady(IsAdsReady());
}

// The reward subscription is not among these: it lives in AdsRun, so a waiting reward can still be
// granted while the manager is disabled.
void AdsManager::OnDisable() { listenerConnections_.clear(); }

void AdsManager::Start() { InvokeRepeating([this] { CheckEndOfAdsBoost(); }, 0, 1); }

void AdsManager::OnDestroy() {
  buttonConnections_.clear();
  AdsRun* run = Run();
  // The comparison matters when a new manager has already registered itself: the old one must not
  // clear the new one's entry.
  if (run != nullptr && run->instance == this) run->instance = nullptr;
}

// ---------------------------------------------------------------- fixed rewards

void AdsManager::WatchAd() {
  GameBooster* booster = adsBooster;
  WatchAd([booster] {
    // The booster runs in the location being played when the advert ends.
    if (booster != nullptr && GameManager::CurrentLevelData() != nullptr) booster->ActivateBooster();
    // Refreshes the display at once instead of at the next one-second tick, through whichever
    // manager is registered when the advert ends.
    if (AdsManager* manager = Instance()) manager->CheckEndOfAdsBoost();
  });
}

void AdsManager::WatchOfflineIncomeAd() {
  WatchAd([] {
    // The panel is looked up when the advert ends, not when it is requested; without one the
    // reward is used up with no effect.
    if (OfflineIncomePanel* panel = OfflineIncomePanel::Instance()) panel->IncreaseOfflineIncome(OfflineIncomeMultiplier);
  });
}

void AdsManager::WatchBeeBonusIncomeAd() {
  WatchAd([] {
    // The controllers of the scene playing when the advert ends; a scene without them gets nothing.
    if (FlyingBonusesController* bees = FlyingBonusesController::Instance()) bees->IncreaseBonusIncome(FlyingBonusesController::AdvertMultiplier());
  });
}

void AdsManager::WatchFastBonusIncomeAd() {
  WatchAd([] {
    if (FastBoostController* fast = FastBoostController::Instance()) fast->ActivateFastBoost();
  });
}

// ---------------------------------------------------------------- readiness

bool AdsManager::IsAdsReady() const {
  const Adverts& service = CurrentAdverts();
  return service.IsInitialized() && service.IsReady(placementId);
}

// The ready state reaches both lists and the watch button, but only the watch button changes its
// text. Null entries in the lists are skipped.
void AdsManager::AdsButtonsAreReady(bool ready) {
  for (SceneButton* button : adsSceneButtons)
    if (button != nullptr) button->SetInteractable(ready);
  for (Button* button : adsButtons)
    if (button != nullptr) button->SetInteractable(ready);
  if (watchAdButton != nullptr) {
    watchAdButton->SetInteractable(ready);
    SetButtonText(*watchAdButton, ready ? WatchText : NoAdText);
  }
}

void AdsManager::OnAdsReady(const std::string& placement) {
  // Notices for other placements leave the buttons as they are.
  if (placement == placementId) AdsButtonsAreReady(true);
}

void AdsManager::OnAdsDidStart(const std::string& placement) {
  // The buttons stay off from here until the next ready notice or the next OnEnable; the finish
  // notice does not turn them back on.
  if (placement == placementId) AdsButtonsAreReady(false);
}

void AdsManager::OnAdsDidError(const std::string& message) {
  CustomDebug::Error("Adverts: " + message, LogColor::Red, LogType_::General);
}

void AdsManager::OnAdsDidFinish(const std::string& /*placement*/, AdvertResult /*result*/) {
  // The reward is the run's (see WatchAd); the buttons wait for the service's next ready advert.
}

// ---------------------------------------------------------------- the advert booster

void AdsManager::OpenAdsBoostPanel() {
  // Run before opening so that a booster whose time is up is already switched off when the panel
  // appears. The timer and the sliders of a running booster are skipped while the panel is closed,
  // hence the second call below.
  CheckEndOfAdsBoost();
  if (adsBoosterPanel != nullptr) adsBoosterPanel->SetActive(true);
  CheckEndOfAdsBoost();  // the panel's own parts, now that it is open
  FeedbackServices::Sound(SoundCue::CommonButton);
}

void AdsManager::CloseAdsBoostPanel() {
  if (adsBoosterPanel != nullptr) adsBoosterPanel->SetActive(false);
}

// A panel that is itself active under an inactive parent counts as closed.
bool AdsManager::IsAdsBoostPanelOpen() const { return adsBoosterPanel != nullptr && adsBoosterPanel->ActiveInHierarchy(); }

// Brings the booster and its display into line with the current time. Without a booster or a
// location being played it changes nothing, so the texts keep their last values.
void AdsManager::CheckEndOfAdsBoost() {
  if (adsBooster == nullptr || GameManager::CurrentLevelData() == nullptr) return;
  const TimeSpan remaining = adsBooster->EndOfBoosterWorkTime() - Time::Now();
  // Covers both a booster whose time has run out and one that is not active though its end time
  // lies ahead; both get the idle display.
  if (remaining <= TimeSpan::Zero() || !adsBooster->IsActive()) {
    // Only a running booster is switched off: its status event refreshes the whole session.
    if (adsBooster->IsActive()) adsBooster->DeactivateBooster();
    if (openBoostPanelButtonText != nullptr) openBoostPanelButtonText->SetText(std::string(BoostButtonText));
    if (currentSlider != nullptr) currentSlider->SetValueWithoutNotify(0);
    if (futureSlider != nullptr) futureSlider->SetValueWithoutNotify(0);
    if (timerText != nullptr) timerText->Object().SetActive(false);
    return;
  }
  // Updated even with the panel closed, because this text sits on the button that opens it.
  if (openBoostPanelButtonText != nullptr) openBoostPanelButtonText->SetText(TimeFromSpan(remaining));
  if (IsAdsBoostPanelOpen()) {
    if (timerText != nullptr) {
      timerText->Object().SetActive(true);
      timerText->SetText(TimerText(remaining));
    }
    // One eighth of the bar stands for one hour of the 8-hour cap.
    const float hours = static_cast<float>(remaining.Hours());
    // Hours() drops the minutes, so the hour in progress counts as a full step: with 2h 30m left
    // the current bar is (2 + 1) * 0.125 = 0.375 and the future bar, one step further, is 0.5.
    if (currentSlider != nullptr) currentSlider->SetValueWithoutNotify((hours + 1) * 0.125f);
    if (futureSlider != nullptr) futureSlider->SetValueWithoutNotify((hours + 2) * 0.125f);
  }
}

// The largest unit that is not zero picks the format, and smaller units are cut off, not rounded:
// 2h 30m 59s gives "2h 30m", exactly two hours gives "2h 0m" and a zero span gives "0s".
std::string AdsManager::TimeFromSpan(TimeSpan span) {
  char text[64];
  if (span.Days() > 0) {
    std::snprintf(text, sizeof text, "%dd %dh %dm", span.Days(), span.Hours(), span.Minutes());
  } else if (span.Hours() > 0) {
    std::snprintf(text, sizeof text, "%dh %dm", span.Hours(), span.Minutes());
  } else if (span.Minutes() > 0) {
    std::snprintf(text, sizeof text, "%dm %ds", span.Minutes(), span.Seconds());
  } else {
    std::snprintf(text, sizeof text, "%ds", span.Seconds());
  }
  return text;
}

// Whole days are left out: 1 day 2h 3m 4s gives "02:03:04".
std::string AdsManager::TimerText(TimeSpan span) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
  return text;
}

void AdsManager::PushRewardEvent(const std::string& eventType) {
  CustomDebug::Log("Rewarded Video Custom: " + eventType, LogColor::Green, LogType_::Gameplay);
}

// The booster is reset only while a location is being played; the check afterwards brings the
// texts and sliders in line with the result.
void AdsManager::ResetBoost() {
  if (adsBooster != nullptr && GameManager::CurrentLevelData() != nullptr) adsBooster->ResetBooster();
  CheckEndOfAdsBoost();
}

// Reports what the scene objects show at this moment; a missing text reads as empty and a missing
// slider as 0.
void AdsManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("adsReady", IsAdsReady());
  sink.Set("pendingReward", HasPendingReward());
  sink.Set("placement", placementId);
  sink.Set("boostButtonText", openBoostPanelButtonText != nullptr ? openBoostPanelButtonText->GetText() : "");
  sink.Set("panelOpen", IsAdsBoostPanelOpen());
  sink.Set("currentSlider", currentSlider != nullptr ? currentSlider->Value() : 0.0f);
  sink.Set("futureSlider", futureSlider != nullptr ? futureSlider->Value() : 0.0f);
}

}  // namespace corvanta
