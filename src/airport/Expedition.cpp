/*
 * Writes the expedition record as JSON and reads it back with checks. FromJson starts from a
 * default Expedition and overwrites only the members present, so a missing or null member keeps
 * its default. The first bad member ends the reading with a reason, and no half-filled record gets
 * out.
 */
#include "airport/Expedition.h"

#include <nlohmann/json.hpp>

namespace corvanta {

namespace {

using Json = nlohmann::ordered_json;

// Returns true with `out` untouched when the member is missing or null, which is how
// mainRewardIndex stays -1. False means present but unusable, with the reason in `error`.
bool ReadInt(const Json& object, const char* name, std::int32_t& out, std::string& error) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_number_integer()) {
    error = std::string(name) + ": expected a whole number";
    return false;
  }
  // Read in 64 bits first, so that 3000000000 is refused and not wrapped into a negative number.
  const auto value = it->get<std::int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) {
    error = std::string(name) + ": expected a 32-bit whole number";
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::string Expedition::ToJson() const {
  const Json json{{"state", state},
                  {"eta", eta.ToIsoString()},
                  {"span", span.ToString()},
                  {"pilotLevel", pilotLevel},
                  {"pilotType", pilotType},
                  {"expeditionIndex", expeditionIndex},
                  {"mainRewardIndex", mainRewardIndex}};
  return json.dump();
}

std::optional<Expedition> Expedition::FromJson(std::string_view text, std::string* errorOut) {
  std::string error;
  // Holds `error` by reference, so the reason must be set before the call.
  auto fail = [&]() -> std::optional<Expedition> {
    if (errorOut != nullptr) *errorOut = error;
    return std::nullopt;
  };
  const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return fail();
  }
  if (!json.is_object()) {
    error = "not a JSON object";
    return fail();
  }
  Expedition record;
  std::int32_t stateValue = record.state;
  if (!ReadInt(json, "state", stateValue, error) || !ReadInt(json, "pilotLevel", record.pilotLevel, error) ||
      !ReadInt(json, "pilotType", record.pilotType, error) ||
      !ReadInt(json, "expeditionIndex", record.expeditionIndex, error) ||
      !ReadInt(json, "mainRewardIndex", record.mainRewardIndex, error)) {
    return fail();
  }
  // State() casts the number to the enum without a check, so the range is enforced here: 4 passes,
  // 5 does not.
  if (stateValue < 0 || stateValue >= AirportStateCount) {
    error = "state: " + std::to_string(stateValue) + " is not a stage of an expedition";
    return fail();
  }
  record.state = stateValue;
  if (record.expeditionIndex < 0 || record.expeditionIndex > 2) {
    error = "expeditionIndex: " + std::to_string(record.expeditionIndex) + " is not 0, 1 or 2";
    return fail();
  }
  if (auto it = json.find("eta"); it != json.end() && !it->is_null()) {
    // The type is tested first because get_ref throws on a value that is not a string; a wrong
    // type ends up in the same error as unreadable text.
    const auto parsed = it->is_string() ? DateTime::TryParseIso(it->get_ref<const std::string&>()) : std::nullopt;
    if (!parsed) {
      error = "eta: expected an ISO 8601 date-time";
      return fail();
    }
    record.eta = *parsed;
  }
  if (auto it = json.find("span"); it != json.end() && !it->is_null()) {
    const auto parsed = it->is_string() ? TimeSpan::TryParse(it->get_ref<const std::string&>()) : std::nullopt;
    // A zero span is accepted; ExpeditionProgressView allows for it when it works out its bar.
    if (!parsed || parsed->Ticks() < 0) {
      error = "span: expected a duration \"[d.]hh:mm:ss\"";
      return fail();
    }
    record.span = *parsed;
  }
  return record;
}

}  // namespace corvanta
