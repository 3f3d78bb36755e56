#pragma once
// The attribution service as the game uses it: in-app events with text values, the device's id at
// the service, and the service's reports about how the app was installed and opened (which the
// game only writes to its log).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace corvanta {

using AttributionValues = std::map<std::string, std::string, std::less<>>;

class Attribution {
 public:
  virtual ~Attribution() = default;
  // False with the reason when the event could not be handed to the service.
  virtual bool SendEvent(std::string_view name, const AttributionValues& values, std::string* error) = 0;
  // The device's id at the service (asked for by the data requests).
  virtual std::string AttributionId() const = 0;
  // Asks the service for its install and open reports; they arrive through the events below, on
  // the main thread in a later frame.
  virtual void RequestConversionData() = 0;

  Event<const std::string&> onConversionDataSuccess;   // the data as JSON text
  Event<const std::string&> onConversionDataFail;      // the error
  Event<const std::string&> onAppOpenAttribution;      // the data as JSON text
  Event<const std::string&> onAppOpenAttributionFailure;
};

// The current runtime's service. Without one configured: the analytics log (LoggedAttribution).
Attribution& CurrentAttribution();
void SetCurrentAttribution(std::unique_ptr<Attribution> attribution);

}  // namespace corvanta
