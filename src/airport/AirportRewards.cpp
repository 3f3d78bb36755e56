/*
 * Converts a list of reward-table indexes to and from JSON and looks the rewards up. FromJson
 * checks the form of the text, not whether an index fits the table; that is left to AllWithin, or
 * to the lookup, which skips misfits.
 */
#include "airport/AirportRewards.h"

#include <nlohmann/json.hpp>

#include "airport/Reward.h"

namespace corvanta {

using Json = nlohmann::ordered_json;

// The pointers lead into `rewards` and hold only while that vector keeps its elements in place.
// Skipped indexes close up: {0, 9, 2} on a table of five gives two pointers, so positions may
// differ from rewardsIndexes.
std::vector<const Reward*> AirportRewards::GetRewardsFromIndexes(const std::vector<Reward>& rewards) const {
  std::vector<const Reward*> out;
  out.reserve(rewardsIndexes.size());
  for (int index : rewardsIndexes)
    if (index >= 0 && static_cast<std::size_t>(index) < rewards.size()) out.push_back(&rewards[static_cast<std::size_t>(index)]);
  return out;
}

// An empty list passes.
bool AirportRewards::AllWithin(std::size_t count) const {
  for (int index : rewardsIndexes)
    if (index < 0 || static_cast<std::size_t>(index) >= count) return false;
  return true;
}

std::string AirportRewards::ToJson() const { return Json{{"rewardsIndexes", rewardsIndexes}}.dump(); }

std::optional<AirportRewards> AirportRewards::FromJson(std::string_view text, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<AirportRewards> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return fail("not valid JSON");
  if (!json.is_object()) return fail("not a JSON object");
  AirportRewards rewards;
  auto it = json.find("rewardsIndexes");
  // A missing or null member gives an empty list, not an error.
  if (it != json.end() && !it->is_null()) {
    if (!it->is_array()) return fail("rewardsIndexes: expected a list");
    for (const Json& entry : *it) {
      if (!entry.is_number_integer() || entry.get<std::int64_t>() < INT32_MIN || entry.get<std::int64_t>() > INT32_MAX) {
        return fail("rewardsIndexes: expected whole numbers");
      }
      rewards.rewardsIndexes.push_back(static_cast<int>(entry.get<std::int64_t>()));
    }
  }
  return rewards;
}

}  // namespace corvanta
