#include "platform/HttpDriverCommand.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "driver/DriverCommandRegistry.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"

namespace corvanta {

void RegisterHttpDriverCommand(DriverCommandRegistry& registry) {
  registry.Register("awaitNetwork", [](const DriverRequest& request) {
    const double seconds = request.OptionalNumber("timeoutSeconds").value_or(10);
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 60) DriverRequest::Fail("timeoutSeconds", "must be 0 to 60 seconds");
    const HttpClient& http = CurrentHttpClient();
    const std::shared_ptr<MainThreadQueue>& queue = Engine::Current().GetMainThreadQueue();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    // Every answer not yet run is either queued for the next frame or still on its way.
    while (http.Outstanding() > queue->Pending() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DriverJson out = DriverJson::object();
    out["outstanding"] = http.Outstanding();
    out["arrived"] = std::min(http.Outstanding(), queue->Pending());
    out["timedOut"] = http.Outstanding() > queue->Pending();
    return out;
  });
}

}  // namespace corvanta
