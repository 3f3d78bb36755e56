#pragma once
// One row of a leaderboard: who, their points and their rank (from 1).

#include <cstdint>
#include <string>

#include "services/EPlayerLeaderboardView.h"

namespace corvanta {

struct PlayerLeaderboardsView {
  EPlayerLeaderboardView Type = EPlayerLeaderboardView::Player;
  std::string Name;       // the backend display name
  std::string PlayFabId;  // empty for a gap marker
  std::int32_t Points = 0;
  std::int32_t Index = 0;  // the backend position + 1

  // Index "_" Name ": " Points
  std::string ToString() const;
};

// Two rows are the same player when their ids are equal.
struct PlayerLeaderboardsViewComparer {
  bool operator()(const PlayerLeaderboardsView& a, const PlayerLeaderboardsView& b) const {
    return a.PlayFabId == b.PlayFabId;
  }
};

}  // namespace corvanta
