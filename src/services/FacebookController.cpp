/*
 * Starts the social network's SDK, keeps one controller alive across scene loads and turns game
 * actions into app events. The first copy claims the instance pointer in Awake and makes its
 * object persistent in Start; a later copy only marks itself in Awake and destroys its object in
 * Start. Most event methods ask MaySend first and then let Send build the shared set of three
 * parameters. The instance pointer is kept in the Runtime's state, where every copy can see it.
 */
#include "services/FacebookController.h"

#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "platform/AppEvents.h"
#include "platform/SocialSignIn.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {

struct FacebookStatics {
  FacebookController* instance = nullptr;
};

// Null when no runtime is current, so Instance and OnDestroy can run during shutdown.
FacebookStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<FacebookStatics>() : nullptr;
}

}  // namespace

FacebookController* FacebookController::Instance() {
  FacebookStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void FacebookController::Awake() {
  FacebookStatics& statics = *Statics();
  if (statics.instance != nullptr && statics.instance != this) {
    // Only marked here and removed in Start. Returning at once leaves the first copy's pointer and
    // the SDK untouched.
    isForDestroy = true;
    return;
  }
  statics.instance = this;
  SocialSignIn& sdk = CurrentSocialSignIn();
  if (!sdk.IsInitialized()) sdk.Init(nullptr);
}

void FacebookController::Start() {
  if (isForDestroy) {
    Destroy(Object());
    return;
  }
  // Reached only by the copy that holds the instance pointer; a marked one has returned above.
  DontDestroyOnLoad(Object());
}

void FacebookController::OnDestroy() {
  FacebookStatics* statics = Statics();
  // A duplicate is destroyed while the first copy lives on, so the pointer may be cleared only by
  // its holder.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

bool FacebookController::IsInited() const { return CurrentSocialSignIn().IsInitialized(); }

// The SDK's state is asked on each call, so events start going out as soon as it is initialised;
// those dropped before are not kept for later.
bool FacebookController::MaySend() const { return IsInited() && !SettingsSO::IsTestPlayer(); }

void FacebookController::Send(const std::string& name, const std::string& contentId, const std::string& description) {
  AppEventParameters parameters;
  parameters[ContentIdParameter] = contentId;
  parameters[DescriptionParameter] = description;
  parameters[SuccessParameter] = std::int64_t{1};
  CurrentAppEvents().LogAppEvent(name, std::nullopt, parameters);
}

void FacebookController::TutorialEndEvent(const std::string& tutorialName) {
  if (SettingsSO::IsTestPlayer()) return;
  CustomDebug::Log("Facebook tutorial event pushed: " + tutorialName, LogColor::Blue, LogType_::Facebook);
  Send("Tutorial Finished", tutorialName, "...");
}

// The event carries only the line's number; the second argument is accepted but not reported.
void FacebookController::LogLineUnlockPurchase(int lineIndex, bool /*isHard*/) {
  if (!MaySend()) return;
  Send("Line Unlock", "Line " + std::to_string(lineIndex), "taken");
}

void FacebookController::LogLineBuyPurchase(int lineIndex, bool isHard) {
  if (!MaySend()) return;
  Send("Line Buy " + std::to_string(lineIndex), std::string("Hard: ") + (isHard ? "True" : "False"), "taken");
}

void FacebookController::LogOfflineIncomeEvent(const std::string& adsStatus) {
  if (!MaySend()) return;
  Send("Offline Income Ads Status", adsStatus, "ads status");
}

void FacebookController::RewardedVideoWatchFinishEvent() {
  if (!MaySend()) return;
  Send("fb_mobile_spent_credits", "rewarded_video_watched", "rewarded_video_watched");
}

void FacebookController::RewardedVideoCustomEvent(const std::string& type) {
  if (!MaySend()) return;
  Send("Rewarded Video Custom", type, "rewarded_video_watched");
}

void FacebookController::LogCustomEvent(const std::string& appEventName, const std::string& customEventId) {
  if (!MaySend()) return;
  Send(appEventName, customEventId, "");
}

void FacebookController::LogCustomEvent(const std::string& appEventName, int customEventId) {
  if (SettingsSO::IsTestPlayer()) return;
  // The text overload applies the full MaySend check, including the SDK's state.
  LogCustomEvent(appEventName, std::to_string(customEventId));
}

void FacebookController::LogCustomEventNoParams(const std::string& appEventName) {
  CurrentAppEvents().LogAppEvent(appEventName, std::nullopt, {});
}

void FacebookController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isInited", IsInited());
  sink.Set("isForDestroy", isForDestroy);
}

}  // namespace corvanta
