/*
 * Reports game progress to the attribution service and writes the service's own reports to the
 * debug log. The three public senders turn their argument into text values and go through one
 * helper, which logs, sends and logs again on failure. Awake subscribes to the service's four
 * reports and requests the conversion data at most once per runtime. The instance pointer and that
 * once-only flag live in the Runtime's state, so they outlast any single component.
 */
#include "services/AppsFlyerEventManager.h"

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "platform/Attribution.h"

namespace corvanta {

namespace {

struct AttributionStatics {
  AppsFlyerEventManager* instance = nullptr;
  bool conversionDataAsked = false;  // once a game, not at every scene
};

// Gives null when no runtime is current, which lets Instance and OnDestroy be called during
// shutdown.
AttributionStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<AttributionStatics>() : nullptr;
}

void SendEvent(const char* operation, const std::string& detail, const char* name, const AttributionValues& values) {
  CustomDebug::Log(std::string(operation) + ": " + detail, LogColor::Cyan, LogType_::Appsflyer);
  std::string error;
  // A failed send is not tried again. The reason is added to the message only if the service
  // filled it in.
  if (!CurrentAttribution().SendEvent(name, values, &error)) {
    CustomDebug::Error(std::string("Something wrong while sending event to AppsFlyer (") + operation + ")" +
                           (error.empty() ? "" : ": " + error),
                       LogColor::Red, LogType_::Appsflyer);
  }
}

void LogCallback(const char* what, const std::string& data) {
  CustomDebug::Log(std::string("AppsFlyerTrackerCallbacks:: ") + what + data, LogColor::Cyan, LogType_::Appsflyer);
}

}  // namespace

AppsFlyerEventManager* AppsFlyerEventManager::Instance() {
  AttributionStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void AppsFlyerEventManager::Awake() {
  AttributionStatics& statics = *Statics();
  // The newest copy takes over from an earlier one without a check, so each scene can bring its
  // own.
  statics.instance = this;
  Attribution& attribution = CurrentAttribution();
  // The subscriptions come before the request below, so an answer given during the call is not
  // missed.
  callbacks_.push_back(attribution.onConversionDataSuccess.Subscribe([](const std::string& data) { LogCallback("got conversion data = ", data); }));
  callbacks_.push_back(attribution.onConversionDataFail.Subscribe([](const std::string& error) { LogCallback("got conversion data error = ", error); }));
  callbacks_.push_back(attribution.onAppOpenAttribution.Subscribe([](const std::string& data) { LogCallback("got app open attribution = ", data); }));
  callbacks_.push_back(attribution.onAppOpenAttributionFailure.Subscribe([](const std::string& error) { LogCallback("got app open attribution error = ", error); }));
  if (!statics.conversionDataAsked) {
    // Set before the request and not reset on failure, so a failed request is not repeated by a
    // later scene.
    statics.conversionDataAsked = true;
    attribution.RequestConversionData();
  }
}

void AppsFlyerEventManager::OnDestroy() {
  callbacks_.clear();
  AttributionStatics* statics = Statics();
  // When a newer copy has already taken over, the old one's end leaves its pointer alone.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

void AppsFlyerEventManager::SendPlayerLevelEvent(int level) {
  // Numbers travel as text: level 7 is sent as "Level" = "7".
  SendEvent("SendPlayerLevelEvent", std::to_string(level), "Progress", {{"Level", std::to_string(level)}, {"Status", "win"}});
}

void AppsFlyerEventManager::SendPrestigeLevelEvent(int level) {
  SendEvent("SendPrestigeLevelEvent", std::to_string(level), "Prestige", {{"PrestigeLevel", std::to_string(level)}});
}

void AppsFlyerEventManager::SendRewardedAdEvent(const std::string& placementId) {
  SendEvent("SendRewardedAdEvent", placementId, "RV_finish", {{"Placement", placementId}});
}

}  // namespace corvanta
