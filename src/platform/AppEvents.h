#pragma once
// The social network's app events as the game uses them: an event name, an optional value to sum
// and a parameter dictionary of texts and integers. The network's SDK start-up (and whether it is
// initialised) belongs to the sign-in (SocialSignIn); this is only the reporting half.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvanta {

using AppEventValue = std::variant<std::string, std::int64_t>;
using AppEventParameters = std::map<std::string, AppEventValue, std::less<>>;

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  // Sends in the background; the network reports nothing back.
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const AppEventParameters& parameters) = 0;
};

// The current runtime's app events. Without one configured: the analytics log (LoggedAppEvents).
AppEvents& CurrentAppEvents();
void SetCurrentAppEvents(std::unique_ptr<AppEvents> events);

}  // namespace corvanta
