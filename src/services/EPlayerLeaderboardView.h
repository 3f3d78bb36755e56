#pragma once

namespace corvanta {

// What one row of a leaderboard shows: another player, the signed-in player, or a gap marker
// between ranks that are not next to each other.
enum class EPlayerLeaderboardView { Player = 0, CurrentPlayer = 1, Empty = 2 };

const char* EPlayerLeaderboardViewName(EPlayerLeaderboardView type);

}  // namespace corvanta
