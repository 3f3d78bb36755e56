// Arbitrary notification files through the schedule's reader: it never throws, and whatever it
// accepts it writes back in a form it reads to the same schedule.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "platform/LocalNotificationSchedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvanta;
  Runtime runtime;
  RuntimeScope scope(runtime);
  LocalNotificationSchedule schedule({}, DateTime(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local));
  std::string error;
  if (!schedule.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = schedule.Serialize();
  LocalNotificationSchedule again({}, DateTime(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local));
  if (!again.Parse(written, &error)) std::abort();
  if (again.Scheduled() != schedule.Scheduled() || again.Displayed() != schedule.Displayed() ||
      again.Channels() != schedule.Channels()) {
    std::abort();
  }
  return 0;
}
