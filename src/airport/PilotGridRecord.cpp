/*
 * Converts the grid between cells and its two stored JSON lists. Format and Parse handle one list
 * at a time; Combine then joins levels and types by cell index. Damaged input never throws here: a
 * bad text gives an error and no values, a bad entry gives 0.
 */
#include "airport/PilotGridRecord.h"

#include <nlohmann/json.hpp>

namespace corvanta {

using Json = nlohmann::json;

std::string PilotGridRecord::Format(const std::vector<int>& values) { return Json(values).dump(); }

PilotGridRecord::ParseResult PilotGridRecord::Parse(std::string_view text) {
  ParseResult result;
  // With exceptions off, a syntax error comes back as a discarded value, which is tested next.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_array()) {
    result.error = json.is_discarded() ? "not valid JSON" : "not a JSON list";
    return result;
  }
  result.values.reserve(json.size());
  for (const Json& entry : json) {
    int value = 0;
    // Fractions, texts and integers such as 3000000000, which do not fit in 32 bits, become 0 but
    // keep their place, so later cells do not shift.
    if (entry.is_number_integer()) {
      const auto v = entry.get<std::int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int>(v);
    }
    result.values.push_back(value);
  }
  return result;
}

std::vector<Pilot> PilotGridRecord::Combine(const std::vector<int>& levels, const std::vector<int>& types, std::size_t cells) {
  std::vector<Pilot> pilots(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    Pilot& pilot = pilots[i];
    pilot.level = i < levels.size() ? levels[i] : 0;
    pilot.type = i < types.size() ? types[i] : 0;
    // Levels [3, 0] with types [2, 1] and three cells give {3, 2} and two empty pilots; the stray
    // type 1 is dropped.
    if (pilot.level <= 0) pilot = Pilot{};
  }
  return pilots;
}

}  // namespace corvanta
