/*
 * Drives the backend client through its public calls while a scripted transport stands in for the
 * network. A test makes a call, inspects the request the transport recorded, hands back an answer
 * with Respond and then runs Frame, because callbacks fire in the engine step and not inside
 * Respond. That order carries the checks on queueing, retries and sign-out. Back-off is read from
 * the delay recorded on each request, so no test waits in real time. The last test skips the
 * client object and puts the retry decision through a table of its own.
 */
#include "platform/CloudBackendClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/ScriptedHttpClient.h"

namespace corvanta {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// Wraps the data in the success envelope the backend uses, so a test spells out only the part it
// cares about.
HttpResponse Ok(const json& data) { return ScriptedHttpClient::Reply(200, json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump()); }

// Builds an error envelope whose code repeats the HTTP status and whose message repeats the error
// name. Headers are optional, which is how a test adds Retry-After.
HttpResponse Refusal(int status, const std::string& error, int errorCode, HttpHeaders headers = {}) {
  return ScriptedHttpClient::Reply(
      status, json{{"code", status}, {"status", "x"}, {"error", error}, {"errorCode", errorCode}, {"errorMessage", error}}.dump(),
      std::move(headers));
}

// The ticket given here is the value later tests look for in the X-Authorization header.
HttpResponse LoginAnswer() { return Ok(json{{"PlayFabId", "P1"}, {"SessionTicket", "P1-secret"}, {"NewlyCreated", true}}); }

// Members are built in declaration order and destroyed in reverse. The runtime must exist before
// the scope that makes it current, and the transport must outlive the client that sends through
// it, so keep client_ last.
class CloudBackendClientTest : public ::testing::Test {
 protected:
  CloudBackendClientTest() : scope_(runtime_) {
    CloudBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:9";
    settings.titleId = "T1";
    client_ = std::make_unique<CloudBackendClient>(http_, settings);
    client_->SetJitterSource([] { return 1.0; });  // the full step each time
  }

  // One frame's worth of main-thread work: where every answer is delivered.
  void Frame() { Engine::Current().Step(1.0 / 60.0); }

  // Signs in for real through the login call instead of setting state, so each test that uses it
  // starts with a ticket obtained the normal way. It leaves one request in the transport's
  // history, which later counts have to include.
  void SignIn() {
    LoginWithFacebookRequest login;
    login.accessToken = "provider-token";
    client_->LoginWithFacebook(login, [](const LoginResult&) {}, [](const CloudError&) {});
    ASSERT_TRUE(http_.Respond(http_.Waiting().back(), LoginAnswer()));
    Frame();
    ASSERT_TRUE(client_->IsClientLoggedIn());
  }

  // Looks at the newest request, answered or not. Waiting() in contrast holds only those still
  // without an answer, so the two differ once a call has finished.
  const HttpRequest& Last() const { return http_.Requests().back().request; }

  Runtime runtime_;
  RuntimeScope scope_;
  ScriptedHttpClient http_;
  std::unique_ptr<CloudBackendClient> client_;
};

// Follows one login from request to callback, then makes a second call to show that the ticket
// from the answer is attached from there on.
TEST_F(CloudBackendClientTest, SpeaksTheClientApiAndAnswersInTheFrameLoop) {
  std::optional<LoginResult> result;
  LoginWithFacebookRequest login;
  login.accessToken = "provider-token";
  client_->LoginWithFacebook(login, [&](const LoginResult& r) { result = r; }, [](const CloudError&) { FAIL(); });
  // Every check through this reference comes before the next call adds to the request list.
  const HttpRequest& request = Last();
  EXPECT_EQ(request.method, HttpMethod::Post);
  EXPECT_EQ(request.url, "http://127.0.0.1:9/Client/LoginWithFacebook");
  EXPECT_EQ(request.headers.Find("content-type"), "application/json");
  // A login has no ticket to send yet; the header appears only on the read made after it.
  EXPECT_FALSE(request.headers.Has("X-Authorization"));
  // The test sets only the access token: the title comes from the settings, and account creation
  // is on without being asked for.
  EXPECT_EQ(json::parse(request.body), (json{{"TitleId", "T1"}, {"AccessToken", "provider-token"}, {"CreateAccount", true}}));

  http_.Respond(http_.Waiting().back(), LoginAnswer());
  EXPECT_FALSE(result) << "an answer waits for the frame loop";
  Frame();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->playerId, "P1");
  EXPECT_EQ(client_->PlayerId(), "P1");

  GetUserDataRequest read;
  client_->GetUserData(read, [](const GetUserDataResult&) {}, [](const CloudError&) {});
  EXPECT_EQ(Last().headers.Find("X-Authorization"), "P1-secret");
  EXPECT_EQ(Last().url, "http://127.0.0.1:9/Client/GetUserData");
}

// Covers two calls that fail before anything is sent: one without a session, one on a client with
// default settings. Both must report in the next frame and not within the call, so a caller can
// rely on its callback not running before the call returns.
TEST_F(CloudBackendClientTest, CallsThatNeedNoRequestStillAnswerLater) {
  std::optional<CloudError> error;
  client_->GetLeaderboard(GetLeaderboardRequest{}, [](const LeaderboardResult&) { FAIL(); },
                          [&](const CloudError& e) { error = e; });
  EXPECT_TRUE(http_.Requests().empty()) << "nothing is sent before sign-in";
  EXPECT_FALSE(error);
  Frame();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode, CloudErrorCode::NotAuthenticated);

  // A second client on the same transport and runtime, with no address or title. The one Frame
  // below serves it just as it serves the fixture's client.
  CloudBackendClient unconfigured(http_, CloudBackendSettings{});
  std::optional<CloudError> offline;
  unconfigured.LoginWithFacebook(LoginWithFacebookRequest{}, [](const LoginResult&) { FAIL(); },
                                 [&](const CloudError& e) { offline = e; });
  Frame();
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->error, "NotConfigured");
}

// One read fails three times in different ways and succeeds on the fourth try, while its caller
// hears of nothing but the success.
TEST_F(CloudBackendClientTest, RetriesRateLimitsAfterRetryAfterAndServerTroubleWithBackOff) {
  SignIn();
  int successes = 0;
  client_->GetUserData(GetUserDataRequest{}, [&](const GetUserDataResult&) { ++successes; }, [](const CloudError&) { FAIL(); });
  // Retry-After counts in seconds, so 3 becomes a delay of 3000 ms. Without it the first failure
  // would have waited 500 ms.
  http_.Respond(http_.Waiting().back(), Refusal(429, "APIClientRequestRateLimitExceeded", 1199, {{"Retry-After", "3"}}));
  Frame();
  EXPECT_EQ(Last().delay, milliseconds(3000)) << "the backend's wait, exactly";
  EXPECT_EQ(Last().headers.Find("X-Authorization"), "P1-secret");
  // Then server trouble: each later attempt waits twice as long (0.5 s after the first attempt).
  http_.Respond(http_.Waiting().back(), Refusal(503, "ServiceUnavailable", 1123));
  Frame();
  // The rate-limited try counts as an attempt. This is the second failure, so the step is 0.5 s
  // doubled once, 1000 ms, and not a fresh 500 ms.
  EXPECT_EQ(Last().delay, milliseconds(1000));
  http_.Respond(http_.Waiting().back(), ScriptedHttpClient::Failure(HttpFailure::Timeout, "slow", true));
  Frame();
  EXPECT_EQ(Last().delay, milliseconds(2000)) << "a read that timed out is safe to repeat";
  http_.Respond(http_.Waiting().back(), Ok(json{{"Data", json::object()}, {"DataVersion", 0}}));
  Frame();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(http_.Requests().size(), 5u);  // the sign-in and four tries
  // A call waiting for its repeat is not finished; the count reaches zero only after the final
  // answer has been delivered.
  EXPECT_EQ(client_->Pending(), 0u);
}

// Separates two ways of failing: server trouble is repeated until the attempts run out, while a
// refusal of the request itself is reported at once.
TEST_F(CloudBackendClientTest, GivesUpAfterTheAttemptsAndNeverRepeatsARefusal) {
  SignIn();
  std::vector<CloudError> errors;
  client_->GetLeaderboard(GetLeaderboardRequest{}, [](const LeaderboardResult&) { FAIL(); },
                          [&](const CloudError& e) { errors.push_back(e); });
  // Four rounds match the default number of attempts, which the fixture leaves alone. At the start
  // of each round exactly one request waits, so a missing repeat fails with the number of its
  // round.
  for (int attempt = 0; attempt < 4; ++attempt) {
    ASSERT_EQ(http_.Waiting().size(), 1u) << "attempt " << attempt;
    http_.Respond(http_.Waiting().back(), Refusal(500, "InternalServerError", 1110));
    Frame();
  }
  // The three failures before the last stay hidden from the caller, who gets a single error for
  // the whole call.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].errorCode, 1110);
  EXPECT_TRUE(http_.Waiting().empty());

  // Counting from here leaves out the sign-in and the four tries above, so one more request means
  // the refused call went out once.
  const std::size_t before = http_.Requests().size();
  client_->UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest{"No"},
                                      [](const UpdateUserTitleDisplayNameResult&) { FAIL(); },
                                      [&](const CloudError& e) { errors.push_back(e); });
  http_.Respond(http_.Waiting().back(), Refusal(400, "InvalidParams", 1000));
  Frame();
  EXPECT_EQ(http_.Requests().size(), before + 1);
  EXPECT_EQ(errors.back().errorCode, 1000);
}

// Two saves to the same key would overwrite each other if they overtook one another, so the client
// holds the second until the first is settled. Settled means answered for good: a repeat keeps the
// second waiting, and a reported failure releases it.
TEST_F(CloudBackendClientTest, WritesGoOutOneAtATimeAndATimedOutWriteIsNotRepeated) {
  SignIn();
  std::vector<std::string> order;
  UpdateUserDataRequest first;
  first.data["SaveData"] = "one";
  UpdateUserDataRequest second;
  second.data["SaveData"] = "two";
  client_->UpdateUserData(first, [&](const UpdateUserDataResult&) { order.push_back("one"); },
                          [&](const CloudError& e) { order.push_back("one failed: " + e.error); });
  client_->UpdateUserData(second, [&](const UpdateUserDataResult&) { order.push_back("two"); },
                          [&](const CloudError&) { order.push_back("two failed"); });
  ASSERT_EQ(http_.Waiting().size(), 1u) << "the second save waits behind the first";
  // A rate limit on the first: repeated before the second goes.
  http_.Respond(http_.Waiting().back(), Refusal(400, "DataUpdateRateExceeded", 1287, {{"Retry-After", "1"}}));
  Frame();
  // Still a single request: the repeat of the first save. The body check below tells it from the
  // second, which would look the same by count.
  ASSERT_EQ(http_.Waiting().size(), 1u);
  EXPECT_EQ(json::parse(Last().body)["Data"]["SaveData"], "one");
  // A time-out: it may have landed, so it is reported, and only then the second goes.
  http_.Respond(http_.Waiting().back(), ScriptedHttpClient::Failure(HttpFailure::Timeout, "slow", true));
  Frame();
  ASSERT_EQ(http_.Waiting().size(), 1u);
  EXPECT_EQ(json::parse(Last().body)["Data"]["SaveData"], "two");
  // The second save starts with its own attempt count and takes over none of the first one's
  // back-off.
  EXPECT_EQ(Last().delay, milliseconds(0));
  http_.Respond(http_.Waiting().back(), Ok(json{{"DataVersion", 2}}));
  Frame();
  // A time-out reaches the caller as ConnectionError, and it is reported before the next save's
  // success.
  EXPECT_EQ(order, (std::vector<std::string>{"one failed: ConnectionError", "two"}));
}

// A 401 for a call made with a ticket means the session is gone: the call fails, the handler runs,
// and the ticket and player id are dropped together.
TEST_F(CloudBackendClientTest, ARefusedTicketEndsTheSession) {
  SignIn();
  int lost = 0;
  client_->SetSessionLostHandler([&] { ++lost; });
  std::optional<CloudError> error;
  client_->GetUserData(GetUserDataRequest{}, [](const GetUserDataResult&) { FAIL(); }, [&](const CloudError& e) { error = e; });
  http_.Respond(http_.Waiting().back(), Refusal(401, "NotAuthenticated", 1074));
  Frame();
  ASSERT_TRUE(error);
  // Counted instead of flagged, so a handler that ran twice for one refusal would show.
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(client_->IsClientLoggedIn());
  EXPECT_TRUE(client_->PlayerId().empty());
}

// A call keeps the session it was made with. Signing out affects the calls made afterwards, so
// saves already queued still reach the account they belong to.
TEST_F(CloudBackendClientTest, ASignOutLetsTheCallsMadeBeforeItGoOut) {
  SignIn();
  std::vector<std::string> order;
  for (const char* text : {"one", "two"}) {
    UpdateUserDataRequest save;
    save.data["SaveData"] = text;
    // The text is captured by value, since the loop variable is gone by the time the callback
    // runs. The order list outlives the callbacks and is captured by reference.
    client_->UpdateUserData(save, [&order, text](const UpdateUserDataResult&) { order.push_back(text); },
                            [&order](const CloudError& e) { order.push_back("failed: " + e.error); });
  }
  // At this point the first save is in flight and the second is queued with no request of its own
  // yet.
  client_->ForgetSession();
  // Made without a session, so it adds no request. The newest waiting request is therefore still
  // the first save, which the next Respond answers.
  client_->GetUserData(GetUserDataRequest{}, [](const GetUserDataResult&) { FAIL(); },
                       [&](const CloudError& e) { order.push_back("read after: " + e.error); });
  http_.Respond(http_.Waiting().back(), Ok(json{{"DataVersion", 1}}));
  Frame();
  // The save queued behind the first goes out with the session it was made in.
  ASSERT_EQ(http_.Waiting().size(), 1u);
  EXPECT_EQ(Last().headers.Find("X-Authorization"), "P1-secret");
  http_.Respond(http_.Waiting().back(), Ok(json{{"DataVersion", 2}}));
  Frame();
  // The read comes first because its refusal was queued during the call, before the first save was
  // answered. Both are delivered in the same frame, in that order.
  EXPECT_EQ(order, (std::vector<std::string>{"read after: NotAuthenticated", "one", "two"}));
}

// The answer has already arrived but is not yet delivered when the client goes away. The reset
// must stay between Respond and Frame: moved after Frame, the callback would rightly have run.
TEST_F(CloudBackendClientTest, ADestroyedClientDropsItsAnswers) {
  SignIn();
  bool called = false;
  client_->GetUserData(GetUserDataRequest{}, [&](const GetUserDataResult&) { called = true; }, [&](const CloudError&) { called = true; });
  http_.Respond(http_.Waiting().back(), Ok(json::object()));
  client_.reset();
  Frame();
  EXPECT_FALSE(called);
}

TEST(CloudRetryDelayTest, DecidesWhatToRepeat) {
  const CloudRetryPolicy policy;  // 4 attempts, 0.5 s doubling, at most 30 s
  // Fills in just the fields that differ between the rows; the rest of the error keeps its
  // defaults.
  auto error = [](int httpCode, int errorCode, bool maybeApplied, std::optional<double> retryAfter = {}) {
    CloudError e;
    e.httpCode = httpCode;
    e.errorCode = errorCode;
    e.maybeApplied = maybeApplied;
    e.retryAfterSeconds = retryAfter;
    return e;
  };
  // The attempt is the number of the try that has just failed, counted from 1. An empty wait means
  // the call is not repeated.
  struct Case {
    const char* what;
    CloudError e;
    bool idempotent;
    int attempt;
    std::optional<milliseconds> wait;
  };
  // The step is 0.5 s doubled for each failure after the first: 500, 1000, 2000 ms. An error that
  // may have been applied is repeated only for an idempotent call, so the same 500 gives a read
  // 2000 ms and a write nothing. A Retry-After of 120 s exceeds the 30 s limit and ends the call
  // instead of being shortened. Code 1133 is repeated although its status is 400, so the status
  // alone does not decide.
  const std::vector<Case> cases = {
      {"429 with Retry-After", error(429, 1199, false, 2.0), false, 1, milliseconds(2000)},
      {"a wait beyond the policy", error(429, 1199, false, 120.0), true, 1, std::nullopt},
      {"unavailable write", error(503, 1123, false), false, 2, milliseconds(1000)},
      {"failed write that may have landed", error(500, 1110, true), false, 1, std::nullopt},
      {"failed read", error(500, 1110, true), true, 3, milliseconds(2000)},
      {"write that never left", error(0, CloudErrorCode::ConnectionError, false), false, 1, milliseconds(500)},
      {"write that timed out", error(0, CloudErrorCode::ConnectionError, true), false, 1, std::nullopt},
      {"read that timed out", error(0, CloudErrorCode::ConnectionError, true), true, 1, milliseconds(500)},
      {"concurrent edit", error(400, 1133, false), false, 1, milliseconds(500)},
      {"bad parameters", error(400, 1000, false), true, 1, std::nullopt},
      {"not signed in", error(401, 1074, false), true, 1, std::nullopt},
      {"last attempt", error(503, 1123, false), true, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CloudBackendClient::RetryDelay(c.e, c.idempotent, c.attempt, policy, 1.0), c.wait);
  }
  // Jitter spreads the wait between half and all of the step.
  EXPECT_EQ(CloudBackendClient::RetryDelay(error(503, 1123, false), true, 3, policy, 0.0), milliseconds(1000));
  // The third failure has a step of 2000 ms, of which half is fixed and half scales with the
  // jitter: 1000 + 0.5 × 1000 = 1500. A jitter of 0 leaves 1000, and 1 gives the full 2000 used in
  // the table.
  EXPECT_EQ(CloudBackendClient::RetryDelay(error(503, 1123, false), true, 3, policy, 0.5), milliseconds(1500));
}

}  // namespace
}  // namespace corvanta
