/*
 * Gives each stage its name as fixed text; a number outside the five stages, possible through a
 * cast, gives "?".
 */
#include "airport/AirportState.h"

namespace corvanta {

const char* AirportStateName(AirportState state) {
  switch (state) {
    case AirportState::EXP_CHOICE: return "EXP_CHOICE";
    case AirportState::PILOTS_CHOICE: return "PILOTS_CHOICE";
    case AirportState::EXP_START: return "EXP_START";
    case AirportState::EXP_PROGRESS: return "EXP_PROGRESS";
    case AirportState::EXP_REWARD: return "EXP_REWARD";
  }
  return "?";
}

}  // namespace corvanta
