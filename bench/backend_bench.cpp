// 1000 simulated players against the local backend program on loopback, through the game's own
// client stack (libcurl worker, main-thread delivery, the cloud client and the sign-in provider):
// each signs in with the provider and the backend, names itself, saves a 20 KB record, submits a
// score, and reads the global board, the board around itself and its friends board (five friends
// each, made before the clock starts). 64 players are on their way at once. Counters: errors (the goal is 0), requests, p50_ms and p99_ms of every
// request (call to callback, main-thread delivery included), and the same per operation on
// standard output.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/BackendProcess.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/CloudBackendClient.h"
#include "platform/CurlHttpClient.h"
#include "platform/LocalIdentitySignIn.h"

namespace corvanta {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Puts a live backend under a steady crowd of clients. Worker threads first register identities
// and friendships over plain HTTP, then one loop drives the game's client stack until the players
// are through or five minutes have passed. A player is a chain of callbacks in which each success
// starts the next request, and its end launches the next waiting player, so the crowd refills
// itself. The players share one Stats without a lock, which holds only while callbacks arrive on
// the thread that steps the engine.
constexpr int Players = 1000;
constexpr int InFlight = 64;
constexpr int Friends = 5;

struct Stats {
  std::map<std::string, std::vector<double>> latencies;  // by operation, milliseconds
  int errors = 0;
  std::vector<std::string> firstErrors;

  void Add(const std::string& operation, SteadyClock::time_point started) {
    latencies[operation].push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count());
  }
  void Fail(const std::string& what) {
    ++errors;
    if (firstErrors.size() < 5) firstErrors.push_back(what);
  }
};

// Takes its own copy because it sorts. The index is p times the count, cut to a whole number: 1000
// values at 0.99 give index 990. The clamp keeps p = 1 inside the array.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

// One player's way through the steps, each started by the answer of the one before.
class SimulatedPlayer {
 public:
  SimulatedPlayer(int index, HttpClient& http, const CloudBackendSettings& cloud, const IdentityProviderSettings& identity,
                  Stats& stats, std::function<void()> finished)
      : index_(index),
        name_("Player" + std::to_string(index)),
        signIn_(http, identity, {}),
        cloud_(http, cloud),
        stats_(stats),
        finished_(std::move(finished)) {}

  // Does not go through Call, because the provider reports success and failure through one
  // callback. The time is recorded before the token is checked, so a refused sign-in still counts
  // as a request.
  void Start() {
    auto started = SteadyClock::now();
    signIn_.SignInAs(name_, {"public_profile", "user_friends"}, [this, started](const SocialLoginResult& r) {
      stats_.Add("provider sign-in", started);
      if (!r.accessToken) return Fail("provider sign-in: " + r.error);
      LoginWithFacebookRequest login;
      login.accessToken = r.accessToken->tokenString;
      Call("LoginWithFacebook", [&](auto ok, auto failed) { cloud_.LoginWithFacebook(login, ok, failed); },
           [this] { Name(); });
    });
  }

 private:
  // Runs start at once with a success and a failure callback, so callers may capture their local
  // request by reference. The generic success callback fits any result type and ignores the
  // content. Only successes add a latency; a failure ends the chain through Fail.
  template <typename Start>
  void Call(const std::string& operation, Start start, std::function<void()> next) {
    const auto started = SteadyClock::now();
    start([this, operation, started, next](const auto&) {
            stats_.Add(operation, started);
            next();
          },
          [this, operation](const CloudError& e) { Fail(operation + ": " + e.GenerateErrorReport()); });
  }

  void Name() {
    UpdateUserTitleDisplayNameRequest name;
    name.displayName = name_;
    Call("UpdateUserTitleDisplayName", [&](auto ok, auto failed) { cloud_.UpdateUserTitleDisplayName(name, ok, failed); },
         [this] { Save(); });
  }
  void Save() {
    UpdateUserDataRequest save;
    save.data["SaveData"] = "01/31/2024 13:05:09~DELIMETER~1~DELIMETER~record~DELIMETER~" + std::string(20 * 1024, 'r') +
                            "~DELIMETER~";
    Call("UpdateUserData", [&](auto ok, auto failed) { cloud_.UpdateUserData(save, ok, failed); }, [this] { Score(); });
  }
  void Score() {
    UpdatePlayerStatisticsRequest score;
    // Spreads the scores without a random source: index 1 gives 7919 and index 13 gives 102947 %
    // 100000 = 2947. 7919 shares no factor with 100000, so the 1000 players get distinct scores.
    score.statistics.push_back(StatisticUpdate{"HighScoreTemp", (index_ * 7919) % 100000, std::nullopt});
    Call("UpdatePlayerStatistics", [&](auto ok, auto failed) { cloud_.UpdatePlayerStatistics(score, ok, failed); },
         [this] { Boards(); });
  }
  // Nested rather than split into methods, but still strictly one after the other: each board is
  // requested only once the one before has arrived.
  void Boards() {
    GetLeaderboardRequest top;
    top.statisticName = "HighScoreTemp";
    top.maxResultsCount = 100;
    Call("GetLeaderboard", [&](auto ok, auto failed) { cloud_.GetLeaderboard(top, ok, failed); }, [this] {
      GetLeaderboardAroundPlayerRequest around;
      around.statisticName = "HighScoreTemp";
      around.maxResultsCount = 1;
      Call("GetLeaderboardAroundPlayer", [&](auto ok, auto failed) { cloud_.GetLeaderboardAroundPlayer(around, ok, failed); },
           [this] {
             GetFriendLeaderboardRequest friends;
             friends.statisticName = "HighScoreTemp";
             friends.maxResultsCount = 100;
             friends.includeFacebookFriends = true;
             Call("GetFriendLeaderboard", [&](auto ok, auto failed) { cloud_.GetFriendLeaderboard(friends, ok, failed); },
                  [this] { finished_(); });
           });
    });
  }
  // Gives up the player's remaining steps but still reports it as finished. Without that its place
  // in the crowd would stay empty and the main loop would wait for the time limit.
  void Fail(const std::string& what) {
    stats_.Fail(name_ + " " + what);
    finished_();
  }

  int index_;
  std::string name_;
  LocalIdentitySignIn signIn_;
  CloudBackendClient cloud_;
  Stats& stats_;
  std::function<void()> finished_;
};

// Before the clock starts: every player's identity, each a friend of the next few.
bool MakeIdentitiesAndFriends(int port) {
  // Sized up front so that the workers can write without a lock: each touches only its own
  // elements.
  std::vector<std::string> tokens(Players);
  std::vector<std::thread> workers;
  std::atomic<bool> ok{true};
  for (int w = 0; w < 8; ++w) {
    workers.emplace_back([&, w] {
      httplib::Client client("127.0.0.1", port);
      // Strides share out the players: worker 3 takes 3, 11, 19 and so on up to 995, 125 in all.
      for (int i = w; i < Players; i += 8) {
        auto r = client.Post("/identity/signin", nlohmann::json{{"name", "Player" + std::to_string(i)}}.dump(), "application/json");
        if (!r || r->status != 200) {
          ok = false;
          return;
        }
        tokens[i] = nlohmann::json::parse(r->body)["access_token"];
      }
    });
  }
  // Every sign-in has to be over before the second round, which names players that other workers
  // register and sends the tokens stored here.
  for (auto& t : workers) t.join();
  workers.clear();
  for (int w = 0; w < 8 && ok; ++w) {
    workers.emplace_back([&, w] {
      httplib::Client client("127.0.0.1", port);
      for (int i = w; i < Players; i += 8) {
        for (int k = 1; k <= Friends; ++k) {
          // Wraps at the end, so player 998 befriends 999, 0, 1, 2 and 3.
          const std::string other = "Player" + std::to_string((i + k) % Players);
          auto r = client.Post("/identity/friends", {{"Authorization", "Bearer " + tokens[i]}},
                               nlohmann::json{{"name", other}}.dump(), "application/json");
          if (!r || r->status != 200) ok = false;
        }
      }
    });
  }
  for (auto& t : workers) t.join();
  return ok;
}

void BM_BackendThousandPlayers(benchmark::State& state) {
  CustomDebug::SetEchoToStandardError(false);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("corvanta-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  backend_test::BackendProcess backend(CORVANTA_BACKEND_EXE);
  // The thread count is written out by hand and equals InFlight; change the two together to keep
  // one backend thread per player under way.
  if (!backend.Start({"--db", (folder / "bench.db").string(), "--threads", "64"})) {
    state.SkipWithError("the backend program did not start");
    return;
  }
  if (!MakeIdentitiesAndFriends(backend.Port())) {
    state.SkipWithError("the players' identities could not be made");
    return;
  }
  for (auto _ : state) {
    Runtime runtime;
    RuntimeScope scope(runtime);
    Engine& engine = Engine::Current();
    CurlHttpClient http;
    CloudBackendSettings cloud;
    cloud.baseUrl = backend.Url();
    cloud.titleId = "BENCH";
    IdentityProviderSettings identity;
    identity.baseUrl = backend.Url();
    Stats stats;
    // Held by pointer because callbacks capture the player's address, which must survive growth of
    // the vector. Declared after http and stats, which the players refer to, so it is destroyed
    // before them.
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    int next = 0, done = 0;
    std::function<void()> launch = [&] {
      // Once all have been launched, a finishing player starts nobody and the crowd drains.
      if (next >= Players) return;
      auto& player = players.emplace_back(std::make_unique<SimulatedPlayer>(next++, http, cloud, identity, stats, [&] {
        ++done;
        launch();
      }));
      player->Start();
    };
    const auto started = SteadyClock::now();
    for (int i = 0; i < InFlight; ++i) launch();
    const auto limit = started + std::chrono::minutes(5);
    while (done < Players && SteadyClock::now() < limit) {
      // Sleeps up to 5 ms for a delivery instead of spinning. The step advances game time by zero;
      // it is there to run the waiting callbacks.
      engine.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(5));
      engine.Step(0);
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    std::vector<double> all;
    std::printf("%-28s %8s %9s %9s\n", "operation", "requests", "p50 ms", "p99 ms");
    for (const auto& [operation, values] : stats.latencies) {
      // The overall percentiles need the merged samples; they cannot be worked out from the
      // per-operation ones.
      all.insert(all.end(), values.begin(), values.end());
      std::printf("%-28s %8zu %9.2f %9.2f\n", operation.c_str(), values.size(), Percentile(values, 0.5), Percentile(values, 0.99));
    }
    for (const std::string& e : stats.firstErrors) std::printf("error: %s\n", e.c_str());
    // Failed players are already part of done, so adding those who never finished counts nobody
    // twice: 3 failures and 2 unfinished make 5.
    std::printf("%d players in %.2f s, %zu requests, %d errors\n", done, seconds, all.size(), stats.errors + (Players - done));
    state.counters["errors"] = stats.errors + (Players - done);
    state.counters["requests"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 0.5);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["players_per_s"] = done / seconds;
  }
  // Stopped before the folder goes, since its database lives there. The error code keeps a failed
  // removal from throwing.
  backend.Stop();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
// One iteration is the whole load, and a second would meet a database already filled by the first.
// Real time is used because this thread mostly waits, which CPU time would not show.
BENCHMARK(BM_BackendThousandPlayers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
