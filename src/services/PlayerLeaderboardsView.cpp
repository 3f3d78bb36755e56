/*
 * Turns a row and its type into text: rank 3, name Ann, 120 points gives "3_Ann: 120", and an
 * unknown type value reads as "Player".
 */
#include "services/PlayerLeaderboardsView.h"

namespace corvanta {

const char* EPlayerLeaderboardViewName(EPlayerLeaderboardView type) {
  switch (type) {
    case EPlayerLeaderboardView::Player: return "Player";
    case EPlayerLeaderboardView::CurrentPlayer: return "CurrentPlayer";
    case EPlayerLeaderboardView::Empty: return "Empty";
  }
  return "Player";
}

std::string PlayerLeaderboardsView::ToString() const {
  return std::to_string(Index) + "_" + Name + ": " + std::to_string(Points);
}

}  // namespace corvanta
