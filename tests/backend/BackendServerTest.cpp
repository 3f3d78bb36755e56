// The backend program through its HTTP interface on 127.0.0.1, started on a free port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendClientApi.h"
#include "backend/BackendProcess.h"
#include "platform/TemporaryFolder.h"

namespace corvanta::backend_test {
namespace {

using nlohmann::json;
using testing_support::TemporaryFolder;

// The sign-in calls are left out because they are what hands a ticket out. An operation added here
// also needs a body in ValidBody, unless an empty object suits it.
const std::vector<std::string> kSignedInOperations = {"GetUserData",
                                                      "UpdateUserData",
                                                      "UpdateUserTitleDisplayName",
                                                      "UpdatePlayerStatistics",
                                                      "GetLeaderboard",
                                                      "GetLeaderboardAroundPlayer",
                                                      "GetFriendLeaderboard"};

// A well-formed body for each operation, so that only the ticket decides.
json ValidBody(const std::string& operation) {
  // nlohmann reads a braced list of string-keyed pairs as an object. The extra pair of braces
  // around a statistic turns it into an array holding one object, so the brace depth matters here.
  if (operation == "UpdateUserData") return {{"Data", {{"SaveData", "x"}}}};
  if (operation == "UpdateUserTitleDisplayName") return {{"DisplayName", "Mallory"}};
  if (operation == "UpdatePlayerStatistics") return {{"Statistics", {{{"StatisticName", "HighScoreTemp"}, {"Value", 1}}}}};
  // One substring test covers the three leaderboard operations; GetUserData falls through to the
  // empty object.
  if (operation.find("Leaderboard") != std::string::npos) return {{"StatisticName", "HighScoreTemp"}};
  return json::object();
}

// Checks the whole shape of a refusal: the body repeats the HTTP status as "code", carries the
// error's name, number and message, and has no "data" that could give something away beside the
// error.
void ExpectErrorForm(const Answer& a, int status, const std::string& error, int errorCode) {
  EXPECT_EQ(a.status, status) << a.body.dump();
  EXPECT_EQ(a.body.value("code", 0), status);
  EXPECT_TRUE(a.body.contains("status"));
  EXPECT_EQ(a.Error(), error) << a.body.dump();
  EXPECT_EQ(a.ErrorCode(), errorCode);
  EXPECT_TRUE(a.body.value("errorMessage", json()).is_string());
  EXPECT_FALSE(a.body.contains("data"));
}

// Each test gets its own folder, database and server process. A test may kill the server and call
// Start again, which opens the same database file, so players and data carry over within a test
// but not between tests.
class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()) << "the backend program did not start"; }

  bool Start(std::vector<std::string> extra = {}) {
    // The database path goes in front of the test's own arguments, and BackendProcess puts the
    // port option before both.
    extra.insert(extra.begin(), {"--db", (folder_.Path() / "backend.db").string()});
    if (!server_.Start(extra)) return false;
    // Each start may land on another free port, so the caller is made anew. A reference taken from
    // Api() before a restart is no longer valid after it.
    api_ = std::make_unique<BackendCaller>(server_.Port());
    return true;
  }

  BackendCaller& Api() { return *api_; }

  // Declared before the server because members are destroyed in reverse order: the process is
  // killed first, while the folder holding its database still exists.
  TemporaryFolder folder_;
  BackendProcess server_{CORVANTA_BACKEND_EXE};
  std::unique_ptr<BackendCaller> api_;
};

TEST_F(BackendServerTest, EveryCallWithoutAValidTicketIsRefused) {
  SignedIn alice = Api().Login("Alice");
  ASSERT_FALSE(alice.ticket.empty());
  // Joins a real player id to a made-up tail of 64 characters, to show that knowing someone's id
  // is not enough to act as them.
  const std::string forged = alice.playerId + "-" + std::string(64, 'A');
  for (const std::string& operation : kSignedInOperations) {
    // The empty string sends no ticket header at all. The last entry is a genuine token of the
    // provider, which must be exchanged at sign-in and does not work as a ticket itself.
    for (const std::string& ticket : {std::string(), std::string("garbage"), forged, alice.token}) {
      SCOPED_TRACE(operation + " with ticket '" + ticket.substr(0, 20) + "'");
      ExpectErrorForm(Api().Call(operation, ValidBody(operation), ticket), 401, "NotAuthenticated", 1074);
    }
  }
  // Nothing was written by the refused calls.
  Answer data = Api().Call("GetUserData", json::object(), alice.ticket);
  // The forged ticket named Alice and was sent with a valid write of SaveData, so an empty result
  // shows that the refusal came before any change to her data.
  EXPECT_TRUE(data.Data()["Data"].empty());
}

TEST_F(BackendServerTest, SignInAcceptsOnlyTheProvidersTokens) {
  const std::string token = Api().ProviderToken("Alice");
  std::string tampered = token;
  // Picks 'B' when the middle character is already 'A', otherwise 'A', so the copy differs from
  // the real token whatever that character was.
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {std::string("not-a-token"), tampered, token.substr(0, token.size() - 2), std::string()}) {
    Answer a = Api().Call("LoginWithFacebook", {{"TitleId", "T1"}, {"AccessToken", bad}, {"CreateAccount", true}});
    // An empty token counts as a missing parameter and gets 1000; the other three are looked at as
    // tokens and get 1013.
    if (bad.empty()) ExpectErrorForm(a, 400, "InvalidParams", 1000);
    else ExpectErrorForm(a, 400, "InvalidFacebookToken", 1013);
  }
  // A known identity without an account, when none may be created.
  Answer none = Api().Call("LoginWithFacebook", {{"TitleId", "T1"}, {"AccessToken", token}, {"CreateAccount", false}});
  // This has to run before the first successful sign-in below, which creates the account. It also
  // shows that the refused tokens above created none for Alice, although they asked for it.
  ExpectErrorForm(none, 400, "AccountNotFound", 1001);

  Answer first = Api().Call("LoginWithFacebook", {{"TitleId", "T1"}, {"AccessToken", token}, {"CreateAccount", true}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
  // There is no earlier sign-in to report for a new account, so the field is absent rather than
  // null; the second sign-in has it as text.
  EXPECT_FALSE(first.Data().contains("LastLoginTime"));
  Answer again = Api().Call("LoginWithFacebook", {{"TitleId", "T1"}, {"AccessToken", token}, {"CreateAccount", true}});
  EXPECT_FALSE(again.Data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(again.Data()["PlayFabId"], first.Data()["PlayFabId"]);
  EXPECT_NE(again.Data()["SessionTicket"], first.Data()["SessionTicket"]) << "each sign-in gets a fresh ticket";
  EXPECT_TRUE(again.Data()["LastLoginTime"].is_string());
  // The Google sign-in is a separate account of the same identity.
  Answer google = Api().Call("LoginWithGoogleAccount", {{"TitleId", "T1"}, {"ServerAuthCode", token}, {"CreateAccount", true}});
  // The same token is sent here under the name ServerAuthCode, so the differing player id comes
  // from the kind of sign-in and not from the identity.
  ASSERT_EQ(google.status, 200);
  EXPECT_NE(google.Data()["PlayFabId"], first.Data()["PlayFabId"]);
}

TEST_F(BackendServerTest, NoTicketReachesAnotherPlayersData) {
  SignedIn alice = Api().Login("Alice");
  SignedIn bob = Api().Login("Bob");
  // No Permission is given, and the reads below show that such a key is private. Motto is then
  // written as Public in a call of its own, so that Alice has one key of each kind.
  ASSERT_EQ(Api().Call("UpdateUserData", {{"Data", {{"SaveData", "alice-private"}}}}, alice.ticket).status, 200);
  ASSERT_EQ(Api().Call("UpdateUserData", {{"Data", {{"Motto", "alice-public"}}}, {"Permission", "Public"}}, alice.ticket).status, 200);
  ASSERT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, alice.ticket).status, 200);
  ASSERT_EQ(Api().Call("UpdatePlayerStatistics", ValidBody("UpdatePlayerStatistics"), alice.ticket).status, 200);

  // Reading: only Alice's public keys, whatever Bob asks for.
  Answer read = Api().Call("GetUserData", {{"PlayFabId", alice.playerId}}, bob.ticket);
  // Reading another player is allowed and answers 200; private keys are left out of the result.
  // Even naming SaveData in Keys gives an empty object, not an error.
  ASSERT_EQ(read.status, 200);
  EXPECT_FALSE(read.Data()["Data"].contains("SaveData"));
  EXPECT_EQ(read.Data()["Data"]["Motto"]["Value"], "alice-public");
  Answer asked = Api().Call("GetUserData", {{"PlayFabId", alice.playerId}, {"Keys", {"SaveData"}}}, bob.ticket);
  EXPECT_TRUE(asked.Data()["Data"].empty());

  // Writing: a PlayFabId in the body changes nothing; every write lands on the ticket's player.
  const json hijack = {{"PlayFabId", alice.playerId}};
  json write = ValidBody("UpdateUserData");
  // update() overlays the top-level keys, adding Alice's id to Bob's otherwise valid body. Data is
  // replaced afterwards, so a write landing on the wrong player would show in the text.
  write.update(hijack);
  write["Data"] = {{"SaveData", "bob-wrote-this"}};
  ASSERT_EQ(Api().Call("UpdateUserData", write, bob.ticket).status, 200);
  json name = ValidBody("UpdateUserTitleDisplayName");
  name.update(hijack);
  ASSERT_EQ(Api().Call("UpdateUserTitleDisplayName", name, bob.ticket).status, 200);
  // 999 differs from the 1 that ValidBody gave Alice, so the leaderboard tells whose row the write
  // reached.
  json stats = {{"PlayFabId", alice.playerId}, {"Statistics", {{{"StatisticName", "HighScoreTemp"}, {"Value", 999}}}}};
  ASSERT_EQ(Api().Call("UpdatePlayerStatistics", stats, bob.ticket).status, 200);

  Answer own = Api().Call("GetUserData", json::object(), alice.ticket);
  EXPECT_EQ(own.Data()["Data"]["SaveData"]["Value"], "alice-private");
  Answer board = Api().Call("GetLeaderboard", {{"StatisticName", "HighScoreTemp"}}, alice.ticket);
  ASSERT_EQ(board.Data()["Leaderboard"].size(), 2u);
  // Rows are matched by player id, not by place. With exactly two rows required above, any row
  // that is not Alice's must be Bob's, including the name "Mallory" that he took from ValidBody.
  for (const json& row : board.Data()["Leaderboard"]) {
    if (row["PlayFabId"] == alice.playerId) {
      EXPECT_EQ(row["StatValue"], 1);
      EXPECT_EQ(row["DisplayName"], "Alice");
    } else {
      EXPECT_EQ(row["PlayFabId"], bob.playerId);
      EXPECT_EQ(row["StatValue"], 999);
      EXPECT_EQ(row["DisplayName"], "Mallory");
    }
  }
  Answer bobsOwn = Api().Call("GetUserData", json::object(), bob.ticket);
  EXPECT_EQ(bobsOwn.Data()["Data"]["SaveData"]["Value"], "bob-wrote-this");

  // Another title's player is not there at all.
  SignedIn carol = Api().Login("Carol", "T2");
  // Carol's ticket belongs to T2, and there Alice's id is answered exactly like an id that has no
  // account.
  ExpectErrorForm(Api().Call("GetUserData", {{"PlayFabId", alice.playerId}}, carol.ticket), 400, "AccountNotFound", 1001);
  ExpectErrorForm(Api().Call("GetLeaderboardAroundPlayer", {{"StatisticName", "HighScoreTemp"}, {"PlayFabId", alice.playerId}},
                             carol.ticket),
                  400, "AccountNotFound", 1001);
  EXPECT_TRUE(Api().Call("GetLeaderboard", {{"StatisticName", "HighScoreTemp"}}, carol.ticket).Data()["Leaderboard"].empty());
}

TEST_F(BackendServerTest, MalformedAndOversizedRequestsGetTheErrorForm) {
  SignedIn alice = Api().Login("Alice");
  json elevenKeys = json::object();
  // Makes k0 to k10, one key more than the ten that are accepted at the end of this test.
  for (int i = 0; i < 11; ++i) elevenKeys["k" + std::to_string(i)] = "v";
  struct Case {
    const char* what;
    std::string operation;
    std::string contentType;
    std::string body;
    int status;
    const char* error;
    int errorCode;
  };
  // Bodies are kept as raw text because several could not be built as a json value. 1071 stands
  // for a request that cannot be read or served, 1144 for a wrong content type, and 1000 for
  // readable JSON with an unacceptable field. Sizes sit just past the limit: 300 * 1024 + 1 is
  // 307201 characters, and 2147483648 is one above the largest signed 32-bit number. The 5 MB of
  // spaces is not JSON either, yet gets 413, so size decides first.
  const std::vector<Case> cases = {
      {"text body", "GetUserData", "application/json", "SaveData please", 400, "InvalidRequest", 1071},
      {"JSON array", "GetUserData", "application/json", "[1,2]", 400, "InvalidRequest", 1071},
      {"truncated JSON", "UpdateUserData", "application/json", R"({"Data": {"a": "b")", 400, "InvalidRequest", 1071},
      {"form body", "GetUserData", "application/x-www-form-urlencoded", "a=b", 400, "InvalidContentType", 1144},
      {"plain text type", "GetUserData", "text/plain", "{}", 400, "InvalidContentType", 1144},
      {"value over 300 KB", "UpdateUserData", "application/json",
       json{{"Data", {{"SaveData", std::string(300 * 1024 + 1, 'x')}}}}.dump(), 400, "InvalidParams", 1000},
      {"eleven keys", "UpdateUserData", "application/json", json{{"Data", elevenKeys}}.dump(), 400, "InvalidParams", 1000},
      {"value not text", "UpdateUserData", "application/json", R"({"Data": {"SaveData": 5}})", 400, "InvalidParams", 1000},
      {"key with '!'", "UpdateUserData", "application/json", R"({"Data": {"!x": "y"}})", 400, "InvalidParams", 1000},
      {"name of 2", "UpdateUserTitleDisplayName", "application/json", R"({"DisplayName": "Al"})", 400, "InvalidParams", 1000},
      {"name of 26", "UpdateUserTitleDisplayName", "application/json",
       json{{"DisplayName", std::string(26, 'a')}}.dump(), 400, "InvalidParams", 1000},
      {"name not UTF-8", "UpdateUserTitleDisplayName", "application/json", "{\"DisplayName\": \"ab\xff\xfe\"}", 400,
       "InvalidRequest", 1071},
      {"value beyond 32 bits", "UpdatePlayerStatistics", "application/json",
       R"({"Statistics": [{"StatisticName": "HighScoreTemp", "Value": 2147483648}]})", 400, "InvalidParams", 1000},
      {"fractional value", "UpdatePlayerStatistics", "application/json",
       R"({"Statistics": [{"StatisticName": "HighScoreTemp", "Value": 1.5}]})", 400, "InvalidParams", 1000},
      {"101 rows", "GetLeaderboard", "application/json", R"({"StatisticName": "HighScoreTemp", "MaxResultsCount": 101})",
       400, "InvalidParams", 1000},
      {"no statistic", "GetLeaderboard", "application/json", "{}", 400, "InvalidParams", 1000},
      {"unknown operation", "DeleteEverything", "application/json", "{}", 404, "InvalidRequest", 1071},
      {"body over 4 MB", "UpdateUserData", "application/json", std::string(5u << 20, ' '), 413, "InvalidRequest", 1071},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A valid ticket goes with each case, otherwise the answer would be 401 and the fault in the
    // body would never be reached.
    ExpectErrorForm(Api().Raw("/Client/" + c.operation, c.contentType, c.body, alice.ticket), c.status, c.error, c.errorCode);
  }
  // The details are keyed by the path to the field, so a caller can tell which value was refused.
  Answer detailed = Api().Raw("/Client/UpdateUserData", "application/json", R"({"Data": {"SaveData": 5}})", alice.ticket);
  EXPECT_TRUE(detailed.body["errorDetails"].contains("Data.SaveData")) << detailed.body.dump();
  // Limits that hold exactly: 300 KB and 10 keys pass.
  json tenKeys = json::object();
  for (int i = 0; i < 9; ++i) tenKeys["k" + std::to_string(i)] = "v";
  // The tenth key, at exactly 307200 characters, so both limits are met in the same request.
  tenKeys["SaveData"] = std::string(300 * 1024, 'x');
  EXPECT_EQ(Api().Call("UpdateUserData", {{"Data", tenKeys}}, alice.ticket).status, 200);
  // Letters outside ASCII are accepted, in contrast to the broken byte sequence in the table
  // above.
  EXPECT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ünïcødé Fünf"}}, alice.ticket).status, 200);
}

TEST_F(BackendServerTest, DisplayNamesAreUniquePerTitle) {
  SignedIn alice = Api().Login("Alice");
  SignedIn bob = Api().Login("Bob");
  SignedIn carol = Api().Login("Carol", "T2");
  // The same name is then tried in three ways: again by its owner, which is fine; by Bob in
  // capitals, which is refused because case does not count; and by Carol under another title,
  // which is fine.
  ASSERT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Star"}}, alice.ticket).status, 200);
  EXPECT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Star"}}, alice.ticket).status, 200) << "keeping one's own";
  ExpectErrorForm(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "STAR"}}, bob.ticket), 400, "NameNotAvailable", 1058);
  EXPECT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Star"}}, carol.ticket).status, 200);
}

TEST_F(BackendServerTest, LeaderboardsOrderAroundThePlayerAndAmongFriends) {
  std::vector<SignedIn> players;
  // Player i gets (i + 1) * 10 points, so the order of sign-in is the reverse of the ranking and
  // Player i stands at position 6 - i.
  for (int i = 0; i < 7; ++i) {
    players.push_back(Api().Login("Player" + std::to_string(i)));
    json stats = {{"Statistics", {{{"StatisticName", "HighScoreTemp"}, {"Value", (i + 1) * 10}}}}};
    ASSERT_EQ(Api().Call("UpdatePlayerStatistics", stats, players.back().ticket).status, 200);
  }
  // Player3 (40) stands at position 3 of 70, 60, 50, 40, 30, 20, 10.
  Answer top = Api().Call("GetLeaderboard", {{"StatisticName", "HighScoreTemp"}, {"MaxResultsCount", 2}}, players[3].ticket);
  ASSERT_EQ(top.Data()["Leaderboard"].size(), 2u);
  EXPECT_EQ(top.Data()["Leaderboard"][0]["StatValue"], 70);
  // Positions count from 0, so the second row carries 1.
  EXPECT_EQ(top.Data()["Leaderboard"][1]["Position"], 1);
  Answer around = Api().Call("GetLeaderboardAroundPlayer", {{"StatisticName", "HighScoreTemp"}, {"MaxResultsCount", 1}},
                             players[3].ticket);
  ASSERT_EQ(around.Data()["Leaderboard"].size(), 1u);
  EXPECT_EQ(around.Data()["Leaderboard"][0]["PlayFabId"], players[3].playerId);
  EXPECT_EQ(around.Data()["Leaderboard"][0]["Position"], 3);
  Answer window = Api().Call("GetLeaderboardAroundPlayer", {{"StatisticName", "HighScoreTemp"}, {"MaxResultsCount", 3}},
                             players[0].ticket);
  // A window of three centred on position 6 would need 5, 6 and 7, but the board ends at 6. It
  // slides back to 4, 5 and 6, which puts Player0 in the last row instead of the middle.
  ASSERT_EQ(window.Data()["Leaderboard"].size(), 3u) << "the window stays inside the board at its end";
  EXPECT_EQ(window.Data()["Leaderboard"][2]["PlayFabId"], players[0].playerId);
  EXPECT_EQ(window.Data()["Leaderboard"][2]["Position"], 6);
  SignedIn newcomer = Api().Login("Newcomer");
  Answer unranked = Api().Call("GetLeaderboardAroundPlayer", {{"StatisticName", "HighScoreTemp"}, {"MaxResultsCount", 1}},
                               newcomer.ticket);
  ASSERT_EQ(unranked.Data()["Leaderboard"].size(), 1u);
  // A player without the statistic still gets a row, placed behind the seven ranked ones with the
  // value 0.
  EXPECT_EQ(unranked.Data()["Leaderboard"][0]["Position"], 7);
  EXPECT_EQ(unranked.Data()["Leaderboard"][0]["StatValue"], 0);

  // Friends: Player3 befriends Player1 and Player5; Player6 is nobody's friend.
  ASSERT_EQ(Api().Befriend(players[3].token, "Player1").status, 200);
  // Sent with Player5's token, yet Player3's board below lists Player5: one call makes the
  // friendship hold for both sides.
  ASSERT_EQ(Api().Befriend(players[5].token, "Player3").status, 200);
  EXPECT_EQ(Api().Befriend(players[3].token, "Nobody").status, 404);
  Answer friends = Api().Call("GetFriendLeaderboard", {{"StatisticName", "HighScoreTemp"}, {"IncludeFacebookFriends", true}},
                              players[3].ticket);
  std::vector<std::string> ids;
  for (const json& row : friends.Data()["Leaderboard"]) ids.push_back(row["PlayFabId"]);
  // Highest value first: 60, 40, 20. The asking player's own row is part of the board.
  EXPECT_EQ(ids, (std::vector<std::string>{players[5].playerId, players[3].playerId, players[1].playerId}));
  Answer alone = Api().Call("GetFriendLeaderboard", {{"StatisticName", "HighScoreTemp"}}, players[6].ticket);
  ASSERT_EQ(alone.Data()["Leaderboard"].size(), 1u);
  Answer graph = Api().Get("/graph/me/friends", players[3].token);
  // The provider counts just the friends, so it says 2 where the board above has three rows.
  EXPECT_EQ(graph.body["summary"]["total_count"], 2);
}

TEST_F(BackendServerTest, TheProviderAnswersTheNameRequest) {
  const std::string token = Api().ProviderToken("  Alice  ");
  Answer me = Api().Get("/graph/me?fields=name", token);
  ASSERT_EQ(me.status, 200);
  // The spaces around the name were trimmed at sign-in.
  EXPECT_EQ(me.body["name"], "Alice");
  EXPECT_TRUE(me.body["id"].is_string());
  EXPECT_EQ(Api().ProviderToken("alice").substr(0, 3), "v1.") << "names are one identity whatever their case";
  Answer refused = Api().Get("/graph/me?fields=name", token + "x");
  EXPECT_EQ(refused.status, 401);
  // The provider nests its error in an object, unlike the backend's form, where "error" is plain
  // text; ExpectErrorForm would not fit here.
  EXPECT_EQ(refused.body["error"]["code"], 190);
  // Too short, empty, and control characters. dump() escapes the last ones, so the body is valid
  // JSON and it is the name itself that is refused.
  for (const char* bad : {"Al", "", "\x01\x02\x03"}) {
    Answer a = Api().Raw("/identity/signin", "application/json", json{{"name", bad}}.dump());
    EXPECT_EQ(a.status, 400) << bad;
  }
}

TEST_F(BackendServerTest, ARestartLosesNoAcknowledgedWrite) {
  SignedIn alice = Api().Login("Alice");
  // Large enough that a partly stored value is a real possibility; the distinct ending would
  // expose a cut-off tail.
  const std::string save = std::string(200 * 1024, 's') + "end";
  ASSERT_EQ(Api().Call("UpdateUserData", {{"Data", {{"SaveData", save}}}}, alice.ticket).status, 200);
  ASSERT_EQ(Api().Call("UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, alice.ticket).status, 200);
  ASSERT_EQ(Api().Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "HighScoreTemp"}, {"Value", 77}}}}},
                       alice.ticket).status, 200);
  SignedIn bob = Api().Login("Bob");
  ASSERT_EQ(Api().Befriend(alice.token, "Bob").status, 200);

  server_.Kill();  // no clean shutdown: as a crash or a power cut of the process would
  // Start passes the same database path again, so whatever is read from here on must have been on
  // disk when the process was killed.
  ASSERT_TRUE(Start());

  // The old ticket and the old provider token still hold: the signing key was kept, not remade.
  Answer data = Api().Call("GetUserData", json::object(), alice.ticket);
  ASSERT_EQ(data.status, 200) << data.body.dump();
  EXPECT_EQ(data.Data()["Data"]["SaveData"]["Value"], save);
  // CreateAccount is false, so this can succeed only if the account itself survived; a lost one
  // would give AccountNotFound.
  Answer relogin = Api().Call("LoginWithFacebook", {{"TitleId", "T1"}, {"AccessToken", alice.token}, {"CreateAccount", false}});
  ASSERT_EQ(relogin.status, 200);
  EXPECT_EQ(relogin.Data()["PlayFabId"], alice.playerId);
  Answer board = Api().Call("GetFriendLeaderboard", {{"StatisticName", "HighScoreTemp"}}, bob.ticket);
  // Bob has no statistic and gets no row here, unlike on the board around a player. The single row
  // is Alice's, which needs her friendship, name and score to have survived together.
  ASSERT_EQ(board.Data()["Leaderboard"].size(), 1u);
  EXPECT_EQ(board.Data()["Leaderboard"][0]["DisplayName"], "Alice");
  EXPECT_EQ(board.Data()["Leaderboard"][0]["StatValue"], 77);
  // Stop returns the exit code, or -1 when the program was ended by the signal itself or did not
  // finish in time, so 0 means it handled the signal and exited normally.
  EXPECT_EQ(server_.Stop(), 0) << "a signal ends the program cleanly";
}

TEST_F(BackendServerTest, ThePerPlayerRateLimitAnswers429WithRetryAfter) {
  // SetUp has already started a server with default limits; it is replaced by one with tight
  // limits before anyone signs in.
  server_.Kill();
  // Six a minute: a burst of one, then one every ten seconds.
  ASSERT_TRUE(Start({"--rate-limit", "6", "--data-update-limit", "6"}));
  SignedIn alice = Api().Login("Alice");
  SignedIn bob = Api().Login("Bob");
  // Passes although Alice has just signed in, so signing in does not use up the single call
  // allowed at once.
  EXPECT_EQ(Api().Call("GetUserData", json::object(), alice.ticket).status, 200);
  Answer limited = Api().Call("GetUserData", json::object(), alice.ticket);
  ExpectErrorForm(limited, 429, "APIClientRequestRateLimitExceeded", 1199);
  EXPECT_FALSE(limited.retryAfter.empty());
  // The header must be a whole number of seconds, and at least 1, since 0 would invite an
  // immediate retry. The body repeats the same number for callers that read just the JSON.
  EXPECT_GE(std::stoi(limited.retryAfter), 1);
  EXPECT_EQ(limited.body["retryAfterSeconds"].get<int>(), std::stoi(limited.retryAfter));
  // Bob's budget is his own; the data updates have a budget of their own too.
  EXPECT_EQ(Api().Call("UpdateUserData", {{"Data", {{"a", "b"}}}}, bob.ticket).status, 200);
  server_.Kill();
  // Only the data updates are tight now, so the refusal below must come from their own limit and
  // not from the general one.
  ASSERT_TRUE(Start({"--data-update-limit", "6"}));
  SignedIn carol = Api().Login("Carol");
  EXPECT_EQ(Api().Call("UpdateUserData", {{"Data", {{"a", "b"}}}}, carol.ticket).status, 200);
  Answer tooOften = Api().Call("UpdateUserData", {{"Data", {{"a", "c"}}}}, carol.ticket);
  // This limit answers 400 with its own error instead of 429, but still sends Retry-After, so a
  // client cannot rely on the status alone to know that it should wait.
  ExpectErrorForm(tooOften, 400, "DataUpdateRateExceeded", 1287);
  EXPECT_FALSE(tooOften.retryAfter.empty());
  // Reading still works while updates are held back, and the value is "b": the refused update with
  // "c" left no trace.
  EXPECT_EQ(Api().Call("GetUserData", json::object(), carol.ticket).Data()["Data"]["a"]["Value"], "b");
}

}  // namespace
}  // namespace corvanta::backend_test
