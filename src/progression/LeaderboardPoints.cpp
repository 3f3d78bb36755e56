#include "progression/LeaderboardPoints.h"

#include <algorithm>
#include <climits>

#include "core/BaseController.h"
#include "core/ManagerSeat.h"

namespace corvanta {

int CalculateLeaderboardPoints(const std::vector<BaseController*>& controllers) {
  long long points = 0;
  for (const BaseController* controller : controllers) {
    if (controller == nullptr) continue;
    points += static_cast<long long>(controller->Level()) * controller->LineIndex();
    if (const ManagerSeat* seat = controller->Manager()) points += seat->ManagerLevel();
  }
  // The score is stored as a 32-bit count; no real factory comes near the bound.
  return static_cast<int>(std::clamp<long long>(points, 0, INT_MAX));
}

}  // namespace corvanta
