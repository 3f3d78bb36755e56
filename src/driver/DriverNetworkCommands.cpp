// Waiting for the network: the headless game delivers answers only in its frames, and a virtual
// clock would race through frames long before a real server answers.

#include <chrono>
#include <cmath>

#include "driver/Driver.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "platform/CloudBackendClient.h"
#include "platform/HttpClient.h"

namespace corvanta {

namespace {

std::size_t NetworkPending(Engine& engine) {
  std::size_t pending = CurrentHttpClient().Outstanding() + engine.GetMainThreadQueue()->Pending();
  if (const CloudBackendClient* cloud = CurrentCloudBackend()) pending += cloud->Pending();
  return pending;
}

}  // namespace

void Driver::RegisterNetworkCommands() { Add("waitForNetwork", &Driver::WaitForNetworkCommand); }

DriverJson Driver::WaitForNetworkCommand(const DriverRequest& request) {
  const double timeout = request.OptionalNumber("timeout").value_or(10);
  if (!std::isfinite(timeout) || timeout < 0 || timeout > MaxNetworkWaitSeconds) {
    DriverRequest::Fail("timeout", "must be 0 to " + std::to_string(static_cast<int>(MaxNetworkWaitSeconds)) + " seconds");
  }
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeout));
  std::int64_t frames = 0;
  // Frames of no length: every answer is handled the way a frame handles it, and the clock stands
  // still. With the real clock (the desktop program) the frame loop does this by itself.
  const bool virtualClock = engine_.GetVirtualClock() != nullptr;
  while (virtualClock && NetworkPending(engine_) > 0 && std::chrono::steady_clock::now() < end &&
         (stop_ == nullptr || !stop_->load())) {
    engine_.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(20));
    engine_.Step(0);
    ++frames;
  }
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return DriverJson{{"pending", NetworkPending(engine_)}, {"frames", frames}, {"waited", waited}};
}

}  // namespace corvanta
