// Arbitrary text through the airport's stored records: the expedition, a reward index list and the
// grid's arrays. Whatever reads back must write text that reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "airport/AirportRewards.h"
#include "airport/Expedition.h"
#include "airport/PilotGridRecord.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvanta;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (auto expedition = Expedition::FromJson(text, &error)) {
    const std::string once = expedition->ToJson();
    const auto again = Expedition::FromJson(once);
    Check(again.has_value());
    Check(again->ToJson() == once);
    Check(again->state >= 0 && again->state <= 4 && again->expeditionIndex >= 0 && again->expeditionIndex <= 2);
  } else {
    Check(!error.empty());
  }

  if (auto rewards = AirportRewards::FromJson(text)) {
    const auto again = AirportRewards::FromJson(rewards->ToJson());
    Check(again.has_value() && *again == *rewards);
  }

  const PilotGridRecord::ParseResult grid = PilotGridRecord::Parse(text);
  Check(grid.error.empty() || grid.values.empty());
  Check(PilotGridRecord::Parse(PilotGridRecord::Format(grid.values)).values == grid.values);
  const auto pilots = PilotGridRecord::Combine(grid.values, grid.values, 12);
  for (const Pilot& pilot : pilots) Check(pilot.level > 0 || pilot == Pilot{});
  return 0;
}
