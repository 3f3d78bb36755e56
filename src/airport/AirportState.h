#pragma once
// The stage of the current expedition.

namespace corvanta {

enum class AirportState : int {
  EXP_CHOICE = 0,     // choosing one of the three expeditions
  PILOTS_CHOICE = 1,  // expedition chosen, choosing a pilot
  EXP_START = 2,      // pilot chosen, waiting for the start button
  EXP_PROGRESS = 3,   // the plane is away until the expedition's eta
  EXP_REWARD = 4,     // the plane is back; rewards to claim
};

inline constexpr int AirportStateCount = 5;

const char* AirportStateName(AirportState state);

}  // namespace corvanta
