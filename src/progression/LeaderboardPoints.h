#pragma once
// The player's leaderboard points in a location: each stage's level times its line number (1 for
// the lift and the shop), plus the level of every seated manager. Prestige banks them.

#include <vector>

namespace corvanta {

class BaseController;

int CalculateLeaderboardPoints(const std::vector<BaseController*>& controllers);

}  // namespace corvanta
