/*
 * Checks how leaderboard rows are put together and when scores are sent to the backend. The gap
 * marker function is tested alone on plain rows. The other tests run a controller against a
 * scripted backend: players are added and one signs in, a request is made, frames pass so that the
 * reply can arrive, and the fixture keeps the rows the controller's events hand out. The sign-in
 * has to come first, since without it no request is made. The backend's call counts show which
 * requests an operation caused.
 */
#include "services/LeaderboardsController.h"

#include <gtest/gtest.h>

#include "TestGame.h"
#include "persistence/PData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/ScriptedCloud.h"

namespace corvanta {
namespace {

using Rows = LeaderboardsController::Rows;
using testing_support::ScriptedCloud;

// Without an id the row gets one made from its rank, such as "P3", so rows differ from one
// another. Name and points keep their defaults.
PlayerLeaderboardsView Row(std::int32_t index, std::string id = {}) {
  PlayerLeaderboardsView row;
  row.Index = index;
  row.PlayFabId = id.empty() ? "P" + std::to_string(index) : id;
  return row;
}

// A marker is expected wherever a rank is not one more than the rank before it, with 0 taken as
// the rank before the first row. So 4, 5 gets a marker in front, and 3 followed by 250 gets one
// between them, while an empty board stays empty.
TEST(LeaderboardRows, AGapMarkerStandsWhereRanksDoNotFollow) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> ranks;
    std::vector<std::int32_t> shown;  // 0 for a gap marker
  } cases[] = {
      {"consecutive from 1", {1, 2, 3}, {1, 2, 3}},
      {"the player below the top", {1, 2, 3, 250}, {1, 2, 3, 0, 250}},
      {"a board that does not start at 1", {4, 5}, {0, 4, 5}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    Rows rows;
    for (std::int32_t rank : c.ranks) rows.push_back(Row(rank));
    const Rows marked = LeaderboardsController::InsertGapMarkers(rows);
    std::vector<std::int32_t> shown;
    for (const auto& row : marked) shown.push_back(row.Type == EPlayerLeaderboardView::Empty ? 0 : row.Index);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  // Ranks 1, 2 and 9 give four rows, with the marker at position 2 and rank 9 after it. The marker
  // must carry no player's data.
  const Rows marked = LeaderboardsController::InsertGapMarkers({Row(1), Row(2), Row(9)});
  EXPECT_EQ(marked[2].Name, "");
  EXPECT_EQ(marked[2].PlayFabId, "");
  EXPECT_EQ(marked[2].Points, 0);
  EXPECT_EQ(marked[2].Index, 2) << "the rows before it";
  EXPECT_EQ(Row(7, "x").ToString(), "7_: 0");
}

class LeaderboardsOnline : public testing_support::TestGame {
 protected:
  LeaderboardsOnline() {
    cloud.Install();
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    PlayerData::SetIsFacebookLogInIsInUse(true);
    // The list comes as a pointer that may be null, so it is copied, and null becomes an empty
    // optional. The counter tells an event without a list from no event at all, which the optional
    // alone could not.
    globalConnection = controller.OnLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) {
      global = rows ? std::optional<Rows>(*rows) : std::nullopt;
      ++globalEvents;
    });
    friendsConnection = controller.OnFriendLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) {
      friends = rows ? std::optional<Rows>(*rows) : std::nullopt;
    });
  }

  // `count` players with scores count, count - 1, ..., 1 ("N0" the best); the player "Me" is
  // ranked at `position` (from 0) and signed in.
  void Board(int count, int position) {
    // The score drops for each player, the signed-in one included, so positions and scores stay in
    // step. Board(5, 2) gives N0 5, N1 4, Me 3, N3 2 and N4 1, and there is no N2.
    for (int i = 0, score = count; i < count; ++i) {
      if (i == position) {
        cloud.AddPlayer("Me").statistic = score--;
        continue;
      }
      cloud.AddPlayer("N" + std::to_string(i)).statistic = score--;
    }
    cloud.PlayerNamed("Me").displayName = "Me!";
    SignIn("Me");
  }
  // The reply sets the player id that marks the game as signed in, so the frames must run before a
  // test makes its first request.
  void SignIn(const std::string& name) {
    LoginWithFacebookRequest login;
    login.accessToken = "token-" + name;
    cloud.Backend().LoginWithFacebook(login, [](const LoginResult& r) { PlayFabApi::SetPlayFabId(r.playerId); },
                                      [](const CloudError&) { FAIL(); });
    Frames(2);
  }

  ScriptedCloud cloud;
  LeaderboardsController controller;
  std::optional<Rows> global, friends;
  int globalEvents = 0;
  // Declared last and so destroyed first, before the rows and the counter that the handlers write
  // to.
  Connection globalConnection, friendsConnection;
};

TEST_F(LeaderboardsOnline, APlayerBelowTheTopHundredFollowsAGapMarker) {
  // Position 249 counts from 0, so the player has rank 250. The board is then 100 top rows, one
  // marker and the player's own row, 102 in all, and the last row needs the request around the
  // player.
  Board(1000, 249);
  controller.UpdateLeaderboards();
  Frames(4);
  ASSERT_TRUE(global);
  ASSERT_EQ(global->size(), 102u);
  EXPECT_EQ((*global)[0].Index, 1);
  EXPECT_EQ((*global)[99].Index, 100);
  EXPECT_EQ((*global)[100].Type, EPlayerLeaderboardView::Empty);
  EXPECT_EQ((*global)[101].Index, 250);
  EXPECT_EQ((*global)[101].Type, EPlayerLeaderboardView::CurrentPlayer);
  EXPECT_EQ((*global)[101].Name, "Me!");
  EXPECT_EQ(cloud.CountOf("GetLeaderboardAroundPlayer"), 1);
}

TEST_F(LeaderboardsOnline, APlayerInsideTheTopHundredNeedsNoSecondRequestAndNoMarker) {
  Board(300, 4);
  controller.UpdateLeaderboards();
  Frames(4);
  ASSERT_TRUE(global);
  EXPECT_EQ(global->size(), 100u);
  EXPECT_EQ((*global)[4].Type, EPlayerLeaderboardView::CurrentPlayer);
  for (const auto& row : *global) EXPECT_NE(row.Type, EPlayerLeaderboardView::Empty);
  EXPECT_EQ(cloud.CountOf("GetLeaderboardAroundPlayer"), 0);
}

TEST_F(LeaderboardsOnline, TheFriendsBoardRanksFriendsAndThePlayer) {
  Board(5, 2);
  // Friends are listed by id, not by name. N4 is fifth on the whole board but second here, as
  // ranks are counted among the friends and the player only.
  cloud.PlayerNamed("Me").friends = {"ID-N4"};
  controller.UpdateFriends();
  Frames(3);
  ASSERT_TRUE(friends);
  ASSERT_EQ(friends->size(), 2u);
  EXPECT_EQ((*friends)[0].PlayFabId, "ID-Me");
  EXPECT_EQ((*friends)[0].Type, EPlayerLeaderboardView::CurrentPlayer);
  EXPECT_EQ((*friends)[1].PlayFabId, "ID-N4");
  EXPECT_EQ((*friends)[1].Index, 2);
}

TEST_F(LeaderboardsOnline, ABurstOfScoresSendsTheNewestWithoutFloodingTheBackend) {
  Board(3, 0);
  // The first score, 10, goes out at once and starts the waiting time. The others only replace the
  // score that waits, so 19 is stored locally straight away but reaches the backend with the
  // second update.
  for (int score = 10; score <= 19; ++score) controller.SubmitScore(score);
  Frames(3);
  EXPECT_EQ(PlayerData::PlayerScore(), 19);
  EXPECT_EQ(cloud.CountOf("UpdatePlayerStatistics"), 1);
  EXPECT_EQ(cloud.PlayerNamed("Me").statistic, 10);
  // After a statistic update both boards are read again.
  EXPECT_EQ(cloud.CountOf("GetLeaderboard"), 1);
  EXPECT_EQ(cloud.CountOf("GetFriendLeaderboard"), 1);
  Advance(LeaderboardsController::MinSubmitSeconds + 0.5);
  EXPECT_EQ(cloud.CountOf("UpdatePlayerStatistics"), 2);
  EXPECT_EQ(cloud.PlayerNamed("Me").statistic, 19);
  Advance(30);
  EXPECT_EQ(cloud.CountOf("UpdatePlayerStatistics"), 2) << "nothing new to send";
}

// Board() is not called, so nobody is signed in, although the fixture has switched the Facebook
// login on. The global event must still come once, with null, so that a listener learns there is
// no list.
TEST_F(LeaderboardsOnline, SignedOutOfTheBackendTheScoreIsOnlyStoredAndTheBoardsCarryNoList) {
  controller.SubmitScore(42);
  controller.UpdateLeaderboards();
  controller.UpdateFriends();
  Frames(3);
  EXPECT_EQ(PlayerData::PlayerScore(), 42);
  EXPECT_TRUE(cloud.Calls().empty());
  EXPECT_EQ(globalEvents, 1);
  EXPECT_FALSE(global);
  EXPECT_FALSE(friends);
}

TEST_F(LeaderboardsOnline, ABackendErrorLeavesTheBoardAsItWas) {
  Board(3, 1);
  controller.UpdateLeaderboards();
  Frames(3);
  ASSERT_TRUE(global);
  cloud.FailNext("GetLeaderboard", 1123, "ServiceUnavailable");
  controller.UpdateLeaderboards();
  Frames(3);
  // Still the one event of the first, successful read. The failed read raises none, so listeners
  // keep the three rows they had.
  EXPECT_EQ(globalEvents, 1);
  EXPECT_EQ(global->size(), 3u);
}

}  // namespace
}  // namespace corvanta
