#pragma once
// The game's side of the backend's leaderboards: it submits the player's score to the statistic
// "HighScoreTemp" and reads the global board (the top 100, and the player's own row below them with
// a gap marker between) and the friends board. Each board arrives through its event, with the rows
// or with none (not signed in to the backend).
//
// Scores are coalesced: every upgrade recalculates the score, but the backend gets at most one
// statistic update in flight and one every MinSubmitSeconds, always with the newest score, so a
// burst of taps never runs into the backend's rate limit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "services/PlayerLeaderboardsView.h"

namespace corvanta {

struct PlayerLeaderboardEntry;

class LeaderboardsController {
 public:
  using Rows = std::vector<PlayerLeaderboardsView>;
  static constexpr double MinSubmitSeconds = 5;

  LeaderboardsController();
  ~LeaderboardsController();
  LeaderboardsController(const LeaderboardsController&) = delete;
  LeaderboardsController& operator=(const LeaderboardsController&) = delete;

  // Null: no list (the backend is not signed in).
  Event<const Rows*> OnLeaderBoardChangeScoreEvent;
  Event<const Rows*> OnFriendLeaderBoardChangeScoreEvent;

  // Stores the score in the record and, when the backend is signed in, sends it (coalesced).
  void SubmitScore(std::int32_t playerScore);
  void UpdateLeaderboards();
  void UpdateFriends();

  // ---- The board's rules, for the views and tests ----
  // Rows of backend entries: Index = position + 1, CurrentPlayer for the player's own id.
  static Rows ToRows(const std::vector<PlayerLeaderboardEntry>& entries, const std::string& playerId);
  // Whether the player's own row is among the rows.
  static bool HasPlayer(const Rows& rows);
  // Appends the rows around the player, leaving out other players already listed.
  static void AppendAroundPlayer(Rows& rows, const Rows& around);
  // A gap marker before every row whose rank does not follow the one before it.
  static Rows InsertGapMarkers(const Rows& rows);

 private:
  void SendScore();
  void OnStatisticsUpdated();
  void AfterSubmit();

  std::optional<std::int32_t> waitingScore_;
  bool submitting_ = false;
  double lastSubmitTime_ = -1e9;
  bool submitPlanned_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvanta
