/*
 * Registers a command that blocks its thread and polls the current HTTP client until no answer is
 * on its way or the deadline passes, then reports the counts.
 */
#include "platform/HttpDriverCommand.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <thread>

#include "driverapi/DriverCommandRegistry.h"
#include "platform/HttpClient.h"

namespace corvanta {

void RegisterHttpDriverCommand(DriverCommandRegistry& registry) {
  registry.Register("awaitNetwork", [](const DriverRequest& request) {
    const double seconds = request.OptionalNumber("timeoutSeconds").value_or(10);
    // NaN would pass both range comparisons, so isfinite has to reject it.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 60) DriverRequest::Fail("timeoutSeconds", "must be 0 to 60 seconds");
    const HttpClient& http = CurrentHttpClient();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (http.OnTheirWay() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::size_t outstanding = http.Outstanding();
    const std::size_t onTheirWay = http.OnTheirWay();
    DriverJson out = DriverJson::object();
    out["outstanding"] = outstanding;
    // The counts are read under separate calls and may disagree; min keeps the unsigned
    // subtraction from wrapping. With 3 outstanding and 1 on its way, 2 have arrived.
    out["arrived"] = outstanding - std::min(outstanding, onTheirWay);
    out["timedOut"] = onTheirWay > 0;
    return out;
  });
}

}  // namespace corvanta
