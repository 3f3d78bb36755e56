/*
 * Turns app events and attribution events into entries of the analytics log. The services are made
 * on first use and held in the current runtime's state, where a caller may put others in their
 * place. Both senders build the same kind of entry, but only the attribution side hands a failed
 * write back to its caller. Conversion data is answered through the main-thread queue, not inside
 * the request.
 */
#include "platform/LoggedAnalytics.h"

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/AnalyticsLog.h"
#include "platform/DeviceInfo.h"

namespace corvanta {

namespace {

// Time::Now() is asked only when a runtime exists; otherwise the event carries DateTime's minimum
// value.
DateTime NowOrMin() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? Time::Now() : DateTime::MinValue();
}

struct AnalyticsServicesState {
  std::unique_ptr<AppEvents> appEvents;
  std::unique_ptr<Attribution> attribution;
};

AnalyticsServicesState& Services() { return Runtime::Current().State<AnalyticsServicesState>(); }

}  // namespace

void LoggedAppEvents::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                  const AppEventParameters& parameters) {
  AnalyticsEvent event;
  event.time = NowOrMin();
  event.service = ServiceName;
  event.name = std::string(name);
  for (const auto& [key, value] : parameters) {
    // Visiting the variant keeps the value's own JSON type, so a number is not logged as a text.
    event.parameters[key] = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
  }
  if (valueToSum) event.value = static_cast<double>(*valueToSum);
  std::string error;
  // The network's SDK reports nothing back, so neither does its stand-in; a failed write is logged.
  if (!CurrentAnalyticsLog().Append(event, &error)) CustomDebug::Error("App events: " + error, LogColor::Red, LogType_::Facebook);
}

LoggedAttribution::LoggedAttribution() : LoggedAttribution(Engine::Current().GetMainThreadQueue()) {}
LoggedAttribution::LoggedAttribution(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

bool LoggedAttribution::SendEvent(std::string_view name, const AttributionValues& values, std::string* error) {
  AnalyticsEvent event;
  event.time = NowOrMin();
  event.service = ServiceName;
  event.name = std::string(name);
  for (const auto& [key, value] : values) event.parameters[key] = value;
  return CurrentAnalyticsLog().Append(event, error);
}

std::string LoggedAttribution::AttributionId() const { return DeviceInfo::AttributionDeviceId(); }

void LoggedAttribution::RequestConversionData() {
  queue_->Post([this, alive = std::weak_ptr<int>(alive_)] {
    // alive_ goes with the object, so an expired pointer means `this` is gone and must not be
    // touched.
    if (alive.expired()) return;
    onConversionDataSuccess.Raise(R"({"install":"organic","firstLaunch":false})");
  });
}

AppEvents& CurrentAppEvents() {
  auto& services = Services();
  if (!services.appEvents) services.appEvents = std::make_unique<LoggedAppEvents>();
  return *services.appEvents;
}

// Destroys the service in use, so earlier references to it end here. A null brings back the logged
// default at the next CurrentAppEvents.
void SetCurrentAppEvents(std::unique_ptr<AppEvents> events) { Services().appEvents = std::move(events); }

Attribution& CurrentAttribution() {
  auto& services = Services();
  if (!services.attribution) services.attribution = std::make_unique<LoggedAttribution>();
  return *services.attribution;
}

void SetCurrentAttribution(std::unique_ptr<Attribution> attribution) { Services().attribution = std::move(attribution); }

}  // namespace corvanta
