#pragma once
// PlayerData's state, one per game: a slot of the current Runtime.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"

namespace corvanta {

struct PlayerDataState {
  Event<double> OnPlayerSoftCashChange;
  Event<std::int32_t> OnPlayerHardCashChange;
  // Postfix of the location whose currency the map reads or pays in (SoftCashByPostfix).
  std::string softByPostfix;
  // Postfix of the location being played (SoftCash); set by the session when a location starts.
  std::string currentSoftCashPostfix;
  // The offline income of the location being played, held by its record; none before a session.
  std::function<double*()> currentOfflineIncome;
};

}  // namespace corvanta
