// The platform's HTTP client, cloud client and sign-in against the real backend program on
// 127.0.0.1 (and against ports where nothing answers).

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "backend/BackendProcess.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/CloudBackendClient.h"
#include "platform/CurlHttpClient.h"
#include "platform/LocalIdentitySignIn.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using backend_test::BackendProcess;
using testing_support::TemporaryFolder;

// A listening socket that never accepts: the handshake completes in the backlog, no answer ever comes.
class SilentServer {
 public:
  // Leaves a socket listening on the loopback address with a port of the system's choosing, which
  // Port() then hands out for use in a URL.
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the value-initialised address, which asks the kernel for any
    // free one, so tests running side by side do not compete for a fixed number.
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t length = sizeof address;
    // Only the kernel knows which port it picked, so the address is read back; the port comes in
    // network byte order and is swapped before it is kept.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port that was free a moment ago: nothing listens there.
int ClosedPort() {
  // The port is read before the probe's destructor closes the socket, so the caller receives a
  // number that has just stopped listening and a connection to it is refused.
  SilentServer probe;
  return probe.Port();
}

// Gives each test its own folder, engine runtime and backend program. Tests that need the backend
// call StartBackend first, because the settings from Cloud() and Identity() take their address
// from the running process.
class OnlineServicesTest : public ::testing::Test {
 protected:
  OnlineServicesTest() : scope_(runtime_) {}

  void StartBackend(std::vector<std::string> extra = {}) {
    // The database option goes in front of the test's own arguments and points into the test's
    // folder, so each test begins with no players, saves or scores.
    extra.insert(extra.begin(), {"--db", (folder_.Path() / "backend.db").string()});
    ASSERT_TRUE(backend_.Start(extra));
  }

  // Steps frames until `done` holds; answers only ever arrive in a frame.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    Engine& engine = Engine::Current();
    // The limit is real time on a clock that cannot jump, while each Step advances the game by a
    // fixed sixtieth of a second however long the loop really took.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      engine.Step(1.0 / 60.0);
      if (done()) return true;
      // Waits for the worker's next task for at most 20 ms instead of spinning; the task itself
      // runs in the next Step, after which `done` is tested again.
      engine.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(20));
    }
    return false;
  }

  CloudBackendSettings Cloud() const {
    CloudBackendSettings settings;
    settings.baseUrl = backend_.Url();
    settings.titleId = "T1";
    return settings;
  }

  IdentityProviderSettings Identity() const {
    IdentityProviderSettings settings;
    settings.baseUrl = backend_.Url();
    return settings;
  }

  // Declaration order matters: the scope needs a constructed runtime, and since members are
  // destroyed in reverse, the backend goes before the folder that holds its database.
  TemporaryFolder folder_;
  Runtime runtime_;
  RuntimeScope scope_;
  BackendProcess backend_{CORVANTA_BACKEND_EXE};
};

TEST_F(OnlineServicesTest, AnswersArriveOnTheMainThreadInAFrameAndNeverBefore) {
  StartBackend();
  CurlHttpClient http;
  const std::thread::id main = std::this_thread::get_id();
  std::optional<HttpResponse> answer;
  std::thread::id deliveredOn;
  http.Get(backend_.Url() + "/health", {}, [&](const HttpResponse& r) {
    answer = r;
    deliveredOn = std::this_thread::get_id();
  });
  // The worker finishes long before we look, but nothing is delivered outside a frame.
  Engine::Current().GetMainThreadQueue()->WaitForTask(std::chrono::seconds(5));
  // The wait only shows that a task is queued. Until a frame runs it, the callback has not been
  // called and the request still counts as outstanding.
  EXPECT_FALSE(answer);
  EXPECT_EQ(http.Outstanding(), 1u);
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(deliveredOn, main);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->headers.Find("content-type"), "application/json");
  EXPECT_EQ(http.Outstanding(), 0u);

  // A cancelled request never calls back.
  bool cancelledCalled = false;
  const auto id = http.Get(backend_.Url() + "/health", {}, [&](const HttpResponse&) { cancelledCalled = true; });
  http.Cancel(id);
  // Nothing signals that a callback will not come, so a second request to the same address serves
  // as the marker: once it has been answered, the cancelled one had its chance to call back.
  bool later = false;
  http.Get(backend_.Url() + "/health", {}, [&](const HttpResponse&) { later = true; });
  ASSERT_TRUE(FramesUntil([&] { return later; }));
  EXPECT_FALSE(cancelledCalled);
}

// Sends four requests that must fail, each in its own way, and expects every one to reach the
// ordinary callback with a failure kind. No backend is started, since none of them needs an
// answer.
TEST_F(OnlineServicesTest, FailuresAreReportedNotThrown) {
  CurlHttpClient http;
  std::vector<HttpResponse> answers;
  auto keep = [&](const HttpResponse& r) { answers.push_back(r); };
  http.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, keep);
  // Must outlive the wait below: closing the socket early would break the connection, and the
  // request would no longer end by its timeout.
  SilentServer silent;
  HttpRequest slow;
  slow.url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
  // Far shorter than the ten seconds FramesUntil allows, so the timeout is reported well within
  // the wait.
  slow.timeout = std::chrono::milliseconds(300);
  http.Send(slow, keep);
  http.Get("ftp://127.0.0.1/file", {}, keep);
  http.Get("http://127.0.0.1:1/", {{"X-Bad", "a\r\nInjected: yes"}}, keep);
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 4; }));
  std::map<HttpFailure, HttpResponse> byFailure;
  // Keyed by kind, so the two invalid requests share one entry and four answers give three keys.
  // That each was answered is shown by the size check above, not by this map.
  for (const HttpResponse& r : answers) byFailure[r.failure] = r;
  ASSERT_TRUE(byFailure.count(HttpFailure::CouldNotConnect));
  // A refused connection never carried any bytes, so repeating such a request cannot perform it
  // twice; after a timeout that is unknown.
  EXPECT_FALSE(byFailure[HttpFailure::CouldNotConnect].maybeSent);
  ASSERT_TRUE(byFailure.count(HttpFailure::Timeout));
  EXPECT_TRUE(byFailure[HttpFailure::Timeout].maybeSent) << "the request reached a server that never answered";
  EXPECT_EQ(byFailure.count(HttpFailure::InvalidRequest), 1u) << "the FTP URL or the header with a line break";
}

TEST_F(OnlineServicesTest, SignInSaveAndLeaderboardsThroughThePlatformServices) {
  StartBackend();
  CurlHttpClient http;
  const std::filesystem::path tokenFile = folder_.Path() / std::string(LocalIdentitySignIn::TokenFileName);
  LocalIdentitySignIn signIn(http, Identity(), tokenFile);
  bool initialised = false;
  signIn.Init([&] { initialised = true; });
  ASSERT_TRUE(FramesUntil([&] { return initialised; }));
  EXPECT_FALSE(signIn.IsLoggedIn());

  // No dialog answers: cancelled. Then the player types a name.
  std::optional<std::string> typed;
  // The prompt captures `typed` by reference, so one prompt serves both attempts: the empty
  // optional reads as a cancelled dialog, and the later assignment makes it answer with a name.
  signIn.SetNamePrompt([&](std::function<void(std::optional<std::string>)> answer) { answer(typed); });
  std::optional<SocialLoginResult> login;
  signIn.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
  ASSERT_TRUE(FramesUntil([&] { return login.has_value(); }));
  EXPECT_TRUE(login->cancelled);
  typed = "Alice";
  // Without the reset the wait below would end on its first check, still holding the cancelled
  // result.
  login.reset();
  signIn.LogInWithReadPermissions({"user_friends", "public_profile", "email"}, [&](const SocialLoginResult& r) { login = r; });
  ASSERT_TRUE(FramesUntil([&] { return login.has_value(); }));
  ASSERT_TRUE(login->accessToken) << login->error;
  EXPECT_TRUE(signIn.IsLoggedIn());
  struct stat info {};
  ASSERT_EQ(stat(tokenFile.c_str(), &info), 0);
  // The mask drops the file type bits that stat returns with the permissions, leaving read and
  // write for the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the kept token is the owner's alone";

  std::optional<SocialGraphResult> me;
  signIn.GraphGet("me?fields=name", [&](const SocialGraphResult& r) { me = r; });
  ASSERT_TRUE(FramesUntil([&] { return me.has_value(); }));
  EXPECT_EQ(me->result.value("name", ""), "Alice") << me->error;

  CloudBackendClient cloud(http, Cloud());
  LoginWithFacebookRequest request;
  // The token from the local sign-in is what the cloud client presents, so this login joins the
  // two services on one backend.
  request.accessToken = signIn.CurrentAccessToken()->tokenString;
  std::optional<LoginResult> signedIn;
  cloud.LoginWithFacebook(request, [&](const LoginResult& r) { signedIn = r; }, [](const CloudError& e) { FAIL() << e.GenerateErrorReport(); });
  ASSERT_TRUE(FramesUntil([&] { return signedIn.has_value(); }));
  EXPECT_TRUE(cloud.IsClientLoggedIn());

  // Counts successes only. A failed call records its report and leaves the count short of three,
  // so the wait below runs out and stops the test.
  int done = 0;
  auto failed = [](const CloudError& e) { ADD_FAILURE() << e.GenerateErrorReport(); };
  UpdateUserDataRequest save;
  save.data["SaveData"] = "01/31/2024 13:05:09~DELIMETER~0~DELIMETER~";
  cloud.UpdateUserData(save, [&](const UpdateUserDataResult&) { ++done; }, failed);
  cloud.UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest{"Alice"}, [&](const UpdateUserTitleDisplayNameResult&) { ++done; }, failed);
  UpdatePlayerStatisticsRequest score;
  score.statistics.push_back(StatisticUpdate{"HighScoreTemp", 1234, std::nullopt});
  cloud.UpdatePlayerStatistics(score, [&](const UpdatePlayerStatisticsResult&) { ++done; }, failed);
  // The writes are independent requests, so all three must be confirmed before anything is read; a
  // read sent earlier could be answered from the state before them.
  ASSERT_TRUE(FramesUntil([&] { return done == 3; }));

  std::optional<GetUserDataResult> data;
  cloud.GetUserData(GetUserDataRequest{}, [&](const GetUserDataResult& r) { data = r; }, failed);
  std::optional<LeaderboardResult> board;
  GetLeaderboardRequest top;
  top.statisticName = "HighScoreTemp";
  top.maxResultsCount = 100;
  cloud.GetLeaderboard(top, [&](const LeaderboardResult& r) { board = r; }, failed);
  ASSERT_TRUE(FramesUntil([&] { return data && board; }));
  EXPECT_EQ(data->data.at("SaveData").value, save.data["SaveData"]);
  // One row is exact because the database is new and only this player has posted a score; its name
  // comes from the display name call, not from the score.
  ASSERT_EQ(board->leaderboard.size(), 1u);
  EXPECT_EQ(board->leaderboard[0].displayName, "Alice");
  EXPECT_EQ(board->leaderboard[0].statValue, 1234);
  EXPECT_EQ(board->leaderboard[0].playerId, signedIn->playerId);

  // The next start signs in silently with the kept token; signing out forgets it.
  LocalIdentitySignIn nextStart(http, Identity(), tokenFile);
  bool ready = false;
  nextStart.Init([&] { ready = true; });
  ASSERT_TRUE(FramesUntil([&] { return ready; }));
  ASSERT_TRUE(nextStart.IsLoggedIn());
  EXPECT_EQ(nextStart.CurrentAccessToken()->userId, login->accessToken->userId);
  nextStart.LogOut();
  EXPECT_FALSE(nextStart.IsLoggedIn());
  EXPECT_FALSE(std::filesystem::exists(tokenFile));
}

TEST_F(OnlineServicesTest, TheClientWaitsOutTheBackendsRateLimit) {
  // Sixty a minute: a burst of six, then one a second.
  StartBackend({"--rate-limit", "60"});
  CurlHttpClient http;
  LocalIdentitySignIn signIn(http, Identity(), {});
  std::optional<SocialLoginResult> login;
  signIn.SignInAs("Bob", {}, [&](const SocialLoginResult& r) { login = r; });
  ASSERT_TRUE(FramesUntil([&] { return login.has_value(); }));
  ASSERT_TRUE(login->accessToken);
  CloudBackendClient cloud(http, Cloud());
  LoginWithFacebookRequest request;
  request.accessToken = login->accessToken->tokenString;
  bool signedIn = false;
  cloud.LoginWithFacebook(request, [&](const LoginResult&) { signedIn = true; }, [](const CloudError&) {});
  ASSERT_TRUE(FramesUntil([&] { return signedIn; }));

  // Seven calls leave at once against a burst of six, so at least one is over the limit. The
  // caller should see no trace of that except a later answer.
  int answered = 0, failures = 0;
  for (int i = 0; i < 7; ++i) {
    cloud.GetUserData(GetUserDataRequest{}, [&](const GetUserDataResult&) { ++answered; },
                      [&](const CloudError&) { ++failures; });
  }
  // Twice the usual limit, because a refused call has to sit out its delay before it is sent
  // again.
  ASSERT_TRUE(FramesUntil([&] { return answered + failures == 7; }, std::chrono::seconds(20)));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(answered, 7) << "the call over the burst was refused with 429 and repeated after Retry-After";
}

}  // namespace
}  // namespace corvanta
