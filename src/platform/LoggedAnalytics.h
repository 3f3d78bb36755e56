#pragma once
// The local stand-ins of the social network's app events and of the attribution service: every
// event goes to the analytics log (AnalyticsLog) with its time, service, name, parameters and value.

#include <memory>
#include <string>

#include "engine/MainThreadQueue.h"
#include "platform/AppEvents.h"
#include "platform/Attribution.h"

namespace corvanta {

class LoggedAppEvents final : public AppEvents {
 public:
  static constexpr const char* ServiceName = "appEvents";
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const AppEventParameters& parameters) override;
};

class LoggedAttribution final : public Attribution {
 public:
  static constexpr const char* ServiceName = "attribution";
  // The device's id is made once and kept in the device preferences.
  LoggedAttribution();
  explicit LoggedAttribution(std::shared_ptr<MainThreadQueue> queue);

  bool SendEvent(std::string_view name, const AttributionValues& values, std::string* error) override;
  std::string AttributionId() const override;
  // Locally every install is organic: the report says so.
  void RequestConversionData() override;

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvanta
