/*
 * Sends the player's score to the cloud backend and fetches the global and friends' boards as rows
 * for display. SubmitScore keeps only the newest score waiting, and SendScore lets it out with one
 * request in flight at a time and a minimum interval between sends. A successful send refreshes
 * both boards, whose answers pass through ToRows and leave by the two events. Answers and timers
 * can arrive after the controller is gone, so each callback that uses it first checks a weak copy
 * of alive_.
 */
#include "services/LeaderboardsController.h"

#include <algorithm>
#include <utility>

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "platform/CloudBackendClient.h"
#include "core/Settings.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {

// Folds "no backend" and "not logged in" into one null, so callers need a single test.
CloudBackendClient* SignedInBackend() {
  CloudBackendClient* backend = CurrentCloudBackend();
  return backend != nullptr && backend->IsClientLoggedIn() ? backend : nullptr;
}

const std::string& StatisticName() { return Settings::Asset().leaderboardName; }

void LogBoardFailure(const CloudError& error) {
  CustomDebug::Log("Something went wrong with your API call. Here's some debug information:", LogColor::Yellow);
  CustomDebug::Log(error.GenerateErrorReport(), LogColor::Yellow);
}

// Unscaled time keeps the submit interval the same when game time is paused or sped up.
double Now() { return Engine::Current().GetClock().UnscaledTime(); }

}  // namespace

LeaderboardsController::LeaderboardsController() = default;
LeaderboardsController::~LeaderboardsController() = default;

// ---------------------------------------------------------------- rows

LeaderboardsController::Rows LeaderboardsController::ToRows(const std::vector<PlayerLeaderboardEntry>& entries,
                                                            const std::string& playerId) {
  Rows rows;
  rows.reserve(entries.size());
  for (const PlayerLeaderboardEntry& entry : entries) {
    PlayerLeaderboardsView row;
    row.Name = entry.displayName;
    row.PlayFabId = entry.playerId;
    row.Points = entry.statValue;
    // The backend counts positions from 0 and the rows show ranks from 1, so position 0 becomes
    // rank 1.
    row.Index = entry.position + 1;
    // An empty id marks nobody; without that test, an entry with an empty id would pass for the
    // current player.
    row.Type = !playerId.empty() && entry.playerId == playerId ? EPlayerLeaderboardView::CurrentPlayer
                                                               : EPlayerLeaderboardView::Player;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool LeaderboardsController::HasPlayer(const Rows& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const PlayerLeaderboardsView& row) { return row.Type == EPlayerLeaderboardView::CurrentPlayer; });
}

void LeaderboardsController::AppendAroundPlayer(Rows& rows, const Rows& around) {
  const PlayerLeaderboardsViewComparer same;
  for (const PlayerLeaderboardsView& row : around) {
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const PlayerLeaderboardsView& r) { return same(r, row); });
    // The player's own row is added even if the comparer finds a match. UpdateLeaderboards calls
    // this only when the top rows lack the player, which keeps the row from appearing twice.
    if (row.Type != EPlayerLeaderboardView::CurrentPlayer && listed) continue;
    rows.push_back(row);
  }
}

// Expects rows in rising rank order and puts a marker wherever a rank doesn't follow the one
// before. Ranks 1, 2, 3, 57 come out as 1, 2, 3, marker, 57. As the count starts from 0, a list
// that begins at rank 5 gets a marker in front.
LeaderboardsController::Rows LeaderboardsController::InsertGapMarkers(const Rows& rows) {
  Rows out;
  out.reserve(rows.size() + 2);
  std::int32_t previous = 0;
  for (const PlayerLeaderboardsView& row : rows) {
    if (row.Index != previous + 1) {
      PlayerLeaderboardsView gap;
      gap.Type = EPlayerLeaderboardView::Empty;
      // A marker has no rank; its Index is its place in the output, 3 in the example of ranks 1,
      // 2, 3, 57.
      gap.Index = static_cast<std::int32_t>(out.size());
      out.push_back(std::move(gap));
    }
    out.push_back(row);
    previous = row.Index;
  }
  return out;
}

// ---------------------------------------------------------------- the score

void LeaderboardsController::SubmitScore(std::int32_t playerScore) {
  // Stored before the session check, so the score is kept locally even when it can't be sent.
  PlayerData::SetPlayerScore(playerScore);
  if (SignedInBackend() == nullptr) return;
  // Overwrites a score still waiting; intermediate scores are never sent.
  waitingScore_ = playerScore;
  SendScore();
}

void LeaderboardsController::SendScore() {
  // Nothing to send, a request in flight, or a timer already set. In the last two cases
  // AfterSubmit or the timer calls this again and picks up the score left waiting.
  if (!waitingScore_ || submitting_ || submitPlanned_) return;
  CloudBackendClient* backend = SignedInBackend();
  if (backend == nullptr) {
    // The session ended while the score waited. It is dropped here, but PlayerData still holds it.
    waitingScore_.reset();
    return;
  }
  // With an interval of 10 seconds, say, a last send at 100 and the time now 104, this gives 6
  // seconds still to wait.
  const double wait = lastSubmitTime_ + MinSubmitSeconds - Now();
  if (wait > 0) {
    // The newest score goes out once the interval has passed.
    submitPlanned_ = true;
    Engine::Current().GetScheduler().Invoke(nullptr, [alive = std::weak_ptr<int>(alive_), this] {
      if (alive.expired()) return;
      // Must be cleared before SendScore, which would otherwise return at its first check.
      submitPlanned_ = false;
      SendScore();
    }, wait);
    return;
  }
  UpdatePlayerStatisticsRequest request;
  request.statistics.push_back({StatisticName(), *waitingScore_, std::nullopt});
  // Emptied before the request goes out, so a score submitted during the flight fills it anew and
  // is sent by AfterSubmit. The flag and the time are also set first, in case the answer comes
  // back within the call.
  waitingScore_.reset();
  submitting_ = true;
  lastSubmitTime_ = Now();
  backend->UpdatePlayerStatistics(
      std::move(request),
      [alive = std::weak_ptr<int>(alive_), this](const UpdatePlayerStatisticsResult&) {
        if (alive.expired()) return;
        AfterSubmit();
        OnStatisticsUpdated();
      },
      [alive = std::weak_ptr<int>(alive_), this](const CloudError& error) {
        if (alive.expired()) return;
        CustomDebug::Error(error.GenerateErrorReport());
        // The failed score is not sent again; only a newer one waiting goes out. The boards are
        // not refreshed on this path.
        AfterSubmit();
      });
}

void LeaderboardsController::AfterSubmit() {
  submitting_ = false;
  SendScore();
}

void LeaderboardsController::OnStatisticsUpdated() {
  // Runs after the backend has accepted the score, so the boards fetched here can already include
  // it.
  if (PlayerData::IsFacebookLogInIsInUse()) {
    UpdateLeaderboards();
    UpdateFriends();
  } else {
    OnLeaderBoardChangeScoreEvent(nullptr);
    OnFriendLeaderBoardChangeScoreEvent(nullptr);
  }
}

// ---------------------------------------------------------------- the boards

void LeaderboardsController::UpdateLeaderboards() {
  CloudBackendClient* backend = SignedInBackend();
  if (backend == nullptr) {
    // Null tells listeners that there is no board, as distinct from a board with no rows.
    OnLeaderBoardChangeScoreEvent(nullptr);
    return;
  }
  GetLeaderboardRequest request;
  request.statisticName = StatisticName();
  request.startPosition = 0;
  request.maxResultsCount = Settings::Asset().TopPlayersCount;
  backend->GetLeaderboard(
      std::move(request),
      [alive = std::weak_ptr<int>(alive_), this](const LeaderboardResult& result) {
        if (alive.expired()) return;
        Rows rows = ToRows(result.leaderboard, PlayFabApi::PlayFabId());
        if (HasPlayer(rows)) {
          // The rows are local to this callback, so the pointer holds only during the event; a
          // listener that needs them later must copy them.
          OnLeaderBoardChangeScoreEvent(&rows);
          return;
        }
        // Asked for again because the session may have ended while the first request was under
        // way.
        CloudBackendClient* around = SignedInBackend();
        if (around == nullptr) {
          Rows marked = InsertGapMarkers(rows);
          OnLeaderBoardChangeScoreEvent(&marked);
          return;
        }
        GetLeaderboardAroundPlayerRequest aroundRequest;
        aroundRequest.statisticName = StatisticName();
        aroundRequest.maxResultsCount = 1;
        // The second request is made only when the player is outside the top rows, which are moved
        // into its callback to be joined there. If it fails, the error is logged and no event is
        // raised, so the top rows aren't shown either.
        around->GetLeaderboardAroundPlayer(
            std::move(aroundRequest),
            [alive, this, rows = std::move(rows)](const LeaderboardResult& near) mutable {
              if (alive.expired()) return;
              // With a top three and the player at rank 57, the joined list is 1, 2, 3, 57, and
              // the next step puts a marker before 57.
              AppendAroundPlayer(rows, ToRows(near.leaderboard, PlayFabApi::PlayFabId()));
              Rows marked = InsertGapMarkers(rows);
              OnLeaderBoardChangeScoreEvent(&marked);
            },
            [](const CloudError& error) { LogBoardFailure(error); });
      },
      [](const CloudError& error) { LogBoardFailure(error); });
}

// Simpler than the global board: the friends' rows go out as they come, with no second request for
// an unlisted player and no gap markers. On failure listeners hear nothing and keep what they had.
void LeaderboardsController::UpdateFriends() {
  CloudBackendClient* backend = SignedInBackend();
  if (backend == nullptr) {
    OnFriendLeaderBoardChangeScoreEvent(nullptr);
    return;
  }
  GetFriendLeaderboardRequest request;
  request.statisticName = StatisticName();
  request.startPosition = 0;
  request.maxResultsCount = Settings::Asset().TopPlayersCount;
  request.includeFacebookFriends = true;
  request.includeSteamFriends = false;
  backend->GetFriendLeaderboard(
      std::move(request),
      [alive = std::weak_ptr<int>(alive_), this](const LeaderboardResult& result) {
        if (alive.expired()) return;
        Rows rows = ToRows(result.leaderboard, PlayFabApi::PlayFabId());
        CustomDebug::Log("OperateFriends", LogColor::White, LogType_::Facebook);
        OnFriendLeaderBoardChangeScoreEvent(&rows);
      },
      [](const CloudError& error) { CustomDebug::Error(error.GenerateErrorReport()); });
}

}  // namespace corvanta
