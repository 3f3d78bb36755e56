/*
 * Checks how raw HTTP answers become typed results, without a client or a frame loop. An answer is
 * first split into data or an error by ParseCloudReply, and the data then goes to a reader for its
 * result type. Both steps treat the body as untrusted input: something malformed ends in an error
 * or an empty result with a reason, not in a half-filled value.
 */
#include "platform/CloudReply.h"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

// Runs whole bodies through the parser, then looks closer at the details, the retry time and the
// report text of single rows.
TEST(CloudReplyTest, ReadsTheEnvelopeAndTheErrorForm) {
  // For a row that succeeds, the three error fields are not compared; the loop moves on after
  // checking the data.
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::optional<std::string> retryAfter;
    bool ok;
    int errorCode;
    std::string error;
    int httpCode;
  };
  // The code inside the envelope wins over the HTTP status, so a 400 inside a 200 is an error with
  // httpCode 400. A body that cannot be read as an envelope gives code 3 and keeps the HTTP
  // status, as the 502 page shows. An error code too big for an int becomes 1 while its name is
  // kept. Rows 2 and 3 are used again by index below, so add new rows at the end.
  const std::vector<Case> cases = {
      {"success", 200, R"({"code":200,"status":"OK","data":{"DataVersion":3}})", {}, true, 0, "", 200},
      {"success without data", 200, R"({"code":200,"status":"OK"})", {}, true, 0, "", 200},
      {"error form", 400,
       R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,"errorMessage":"bad",
           "errorDetails":{"DisplayName":["too short"]}})",
       {}, false, 1000, "InvalidParams", 400},
      {"rate limit", 429, R"({"code":429,"status":"TooManyRequests","error":"APIClientRequestRateLimitExceeded","errorCode":1199})",
       std::string("7"), false, 1199, "APIClientRequestRateLimitExceeded", 429},
      {"an error inside a 200", 200, R"({"code":400,"error":"InvalidParams","errorCode":1000})", {}, false, 1000,
       "InvalidParams", 400},
      {"gateway page", 502, "<html>bad gateway</html>", {}, false, 3, "JsonParseError", 502},
      {"not an object", 200, "[1]", {}, false, 3, "JsonParseError", 200},
      {"data not an object", 200, R"({"code":200,"data":[1]})", {}, false, 3, "JsonParseError", 200},
      {"error code too large", 400, R"({"code":400,"error":"X","errorCode":99999999999})", {}, false, 1, "X", 400},
      {"empty body", 500, "", {}, false, 3, "JsonParseError", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloudReply reply = ParseCloudReply(c.status, c.body, c.retryAfter);
    EXPECT_EQ(reply.Ok(), c.ok);
    // Data is an object even when the envelope has none, so a reader can look up fields without
    // checking for null first.
    if (c.ok) {
      EXPECT_TRUE(reply.data->is_object());
      continue;
    }
    EXPECT_EQ(reply.error.errorCode, c.errorCode);
    EXPECT_EQ(reply.error.error, c.error);
    EXPECT_EQ(reply.error.httpCode, c.httpCode);
  }
  CloudReply details = ParseCloudReply(400, cases[2].body, std::nullopt);
  ASSERT_EQ(details.error.errorDetails.size(), 1u);
  EXPECT_EQ(details.error.GenerateErrorReport(), "InvalidParams (1000, HTTP 400): bad\nDisplayName: too short");
  // A 400 is a definite refusal: nothing was changed, so the call does not count as possibly
  // applied.
  EXPECT_FALSE(details.error.maybeApplied);
  EXPECT_EQ(ParseCloudReply(429, cases[3].body, std::string("7")).error.retryAfterSeconds, 7.0);
  // With no header, the wait is taken from the field in the body.
  EXPECT_EQ(ParseCloudReply(429, R"({"code":429,"error":"X","retryAfterSeconds":2})", std::nullopt).error.retryAfterSeconds, 2.0);
}

// Only whole seconds count, with spaces around them allowed. HTTP also permits a date here, which
// gives no value, as do signs, fractions, units and numbers out of range.
TEST(CloudReplyTest, RetryAfterIsReadAsSecondsOnly) {
  EXPECT_EQ(ParseRetryAfterSeconds("120"), 120.0);
  EXPECT_EQ(ParseRetryAfterSeconds(" 3 "), 3.0);
  for (const char* bad : {"", "-1", "1.5", "Wed, 21 Oct 2015 07:28:00 GMT", "99999999999", "3s"})
    EXPECT_FALSE(ParseRetryAfterSeconds(bad)) << bad;
}

// Without an answer there is no status, so httpCode is 0. What matters for a repeat is whether the
// request may have left: maybeSent is carried over into maybeApplied, which keeps a write from
// being sent twice.
TEST(CloudReplyTest, NoAnswerIsAConnectionErrorThatSaysWhetherItWasSent) {
  HttpResponse refused;
  refused.failure = HttpFailure::CouldNotConnect;
  refused.maybeSent = false;
  CloudReply reply = ParseCloudReply(refused);
  EXPECT_EQ(reply.error.errorCode, CloudErrorCode::ConnectionError);
  EXPECT_EQ(reply.error.httpCode, 0);
  EXPECT_FALSE(reply.error.maybeApplied);
  HttpResponse late = refused;
  late.failure = HttpFailure::Timeout;
  late.maybeSent = true;
  EXPECT_TRUE(ParseCloudReply(late).error.maybeApplied);
}

// Each reader returns nothing when a required field is missing or has the wrong type, and puts the
// reason in the text passed to it.
TEST(CloudReplyTest, ResultsNeedTheirRequiredFields) {
  using nlohmann::json;
  std::string why;
  EXPECT_FALSE(ReadLoginResult(json{{"PlayFabId", "A"}}, &why));
  // The reason names the missing field, not just the failure.
  EXPECT_NE(why.find("SessionTicket"), std::string::npos);
  auto login = ReadLoginResult(json{{"PlayFabId", "A"}, {"SessionTicket", "t"}, {"NewlyCreated", true}}, &why);
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->newlyCreated);

  auto data = ReadGetUserDataResult(
      json::parse(R"({"Data":{"SaveData":{"Value":"v","LastUpdated":"2024-01-01T00:00:00.000Z","Permission":"Public"}},
                      "DataVersion":4})"),
      &why);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->data.at("SaveData").value, "v");
  EXPECT_EQ(data->dataVersion, 4);
  EXPECT_FALSE(ReadGetUserDataResult(json::parse(R"({"Data":{"SaveData":{"Value":5}}})"), &why));

  auto board = ReadLeaderboardResult(
      json::parse(R"({"Leaderboard":[{"PlayFabId":"A","StatValue":5,"Position":0},
                                      {"PlayFabId":"B","DisplayName":"Bee","StatValue":-3,"Position":1}]})"),
      &why);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->leaderboard.size(), 2u);
  // A player without a display name is still a valid entry and gets an empty one.
  EXPECT_EQ(board->leaderboard[0].displayName, "");
  EXPECT_EQ(board->leaderboard[1].statValue, -3);
  // In order: a list that is an object, an entry without a player id, a value of 2^32 that does
  // not fit in 32 bits, and a position below zero. One bad entry rejects the whole board.
  for (const char* bad : {R"({"Leaderboard":{}})", R"({"Leaderboard":[{"StatValue":5,"Position":0}]})",
                          R"({"Leaderboard":[{"PlayFabId":"A","StatValue":4294967296,"Position":0}]})",
                          R"({"Leaderboard":[{"PlayFabId":"A","StatValue":1,"Position":-1}]})"})
    EXPECT_FALSE(ReadLeaderboardResult(json::parse(bad), &why)) << bad;
}

}  // namespace
}  // namespace corvanta
