#pragma once
// The current expedition, as stored under "AirportExpeditionJson": a JSON object of its fields by
// name, the eta as an ISO 8601 date-time with the local offset and the span as "[d.]hh:mm:ss".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "airport/AirportState.h"
#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace corvanta {

class Expedition {
 public:
  int state = static_cast<int>(AirportState::EXP_CHOICE);
  DateTime eta = DateTime::MinValue();  // local time the plane returns
  TimeSpan span = TimeSpan::Zero();     // the expedition's duration
  std::int32_t pilotLevel = 0;
  std::int32_t pilotType = 0;
  std::int32_t expeditionIndex = 0;  // 0 fast, 1 medium, 2 long
  std::int32_t mainRewardIndex = -1;  // into the reward table

  AirportState State() const { return static_cast<AirportState>(state); }
  void SetState(AirportState value) { state = static_cast<int>(value); }

  std::string ToJson() const;

  // Reads what ToJson writes (members in any order; unknown members are ignored, as the
  // serializer does). A state outside the stages or an expedition index outside 0..2 is an error.
  // Nothing, with the reason in `error`, when the text cannot be read.
  static std::optional<Expedition> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const Expedition&) const = default;
};

}  // namespace corvanta
