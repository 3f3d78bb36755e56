// The world time of the daily rewards, fetched with the game's HTTP client from small servers on
// 127.0.0.1 that answer with chosen date fields, errors and delays.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Runtime.h"
#include "platform/CurlHttpClient.h"
#include "shop/TimeServer.h"
#include "shop/WorldTimeSource.h"

namespace corvanta {
namespace {

using shop_test::ClosedUrl;
using shop_test::TimeServer;

// Fetches the world time over real local connections and checks which source answered, how
// failures are counted and when callbacks run. A test starts its servers, puts their addresses
// into the shared settings and builds a source on them. The fetch then runs in the background,
// while the test steps engine frames until a callback has delivered a time or a failure. The two
// servers are given different days, so the date in the result tells which one was believed.
class WorldTimeTest : public ::testing::Test {
 protected:
  WorldTimeTest() : scope_(runtime_) {
    SetCurrentHttpClient(std::make_unique<CurlHttpClient>());
    settings_.timeout = std::chrono::milliseconds(1500);
    settings_.connectTimeout = std::chrono::milliseconds(1000);
  }

  // Steps frames until `done` holds; answers only ever arrive in a frame.
  bool FramesUntil(const std::function<bool()>& done) {
    Engine& engine = Engine::Current();
    // Measured in real time, since the requests run on the real network whatever the engine's
    // clock says. A lost answer ends the wait after ten seconds instead of hanging the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      engine.Step(1.0 / 60.0);
      if (done()) return true;
      // Waits briefly for work to arrive instead of spinning through frames.
      engine.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(20));
    }
    return false;
  }

  struct Outcome {
    std::optional<DateTime> time;
    // A count and not a flag, so that a failure reported twice would show.
    int failures = 0;
    bool Done() const { return time.has_value() || failures > 0; }
  };

  Outcome FetchWith(WorldTimeSource& source) {
    Outcome outcome;
    // The callbacks write into the local outcome by reference, so the function has to wait for one
    // of them before it returns.
    const bool sent = source.Fetch([&](DateTime now) { outcome.time = now; }, [&] { ++outcome.failures; });
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(sent);
    EXPECT_TRUE(FramesUntil([&] { return outcome.Done(); }));
    return outcome;
  }

  // Declared before scope_, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  Runtime runtime_;
  RuntimeScope scope_;
  WorldTimeSettings settings_;
};

TEST_F(WorldTimeTest, TheDateFieldGivesTheWorldTimeTwoHoursOn) {
  TimeServer server;
  server.SetDate("Sun, 10 Mar 2024 10:00:00 GMT");
  settings_.primaryUrl = server.Url();
  WorldTimeSource source(&settings_);
  const Outcome outcome = FetchWith(source);
  ASSERT_TRUE(outcome.time);
  EXPECT_EQ(outcome.time->ToString(), "03/10/2024 12:00:00");
  EXPECT_EQ(source.ConnectionRetries(), 0);
}

TEST_F(WorldTimeTest, AnAnswerWithoutAReadableDateIsAFailureAndTheFallbackIsAskedThird) {
  struct Case {
    const char* what;
    std::optional<std::string> primaryDate;
    int primaryStatus;
  };
  // The last date is a valid ISO time, but not in a form that HTTP allows for this field, so it
  // counts as unreadable.
  for (const Case& c : {Case{"no date field", std::nullopt, 200}, Case{"a malformed date", "yesterday at noon", 200},
                        Case{"a date in no HTTP form", "2024-03-10T10:00:00Z", 200}}) {
    TimeServer primary, fallback;
    primary.SetDate(c.primaryDate);
    primary.SetStatus(c.primaryStatus);
    // A day later than the other tests' date: 11 March in the result can only come from the
    // fallback.
    fallback.SetDate("Mon, 11 Mar 2024 10:00:00 GMT");
    settings_.primaryUrl = primary.Url();
    settings_.fallbackUrl = fallback.Url();
    WorldTimeSource source(&settings_);
    const Outcome outcome = FetchWith(source);
    ASSERT_TRUE(outcome.time) << c.what;
    EXPECT_EQ(outcome.time->ToString(), "03/11/2024 12:00:00") << c.what;
    EXPECT_EQ(primary.Requests(), 2) << c.what << ": the primary twice";
    EXPECT_EQ(fallback.Requests(), 1) << c.what << ": then the fallback";
    EXPECT_EQ(source.ConnectionRetries(), 0) << c.what << ": an answer sets the counter back";
  }
}

TEST_F(WorldTimeTest, AnErrorAnswerStillCarriesTheServersClock) {
  TimeServer server;
  server.SetStatus(503);
  server.SetDate("Sun, 10 Mar 2024 10:00:00 GMT");
  settings_.primaryUrl = server.Url();
  WorldTimeSource source(&settings_);
  // The status 503 does not matter as long as the date field can be read.
  EXPECT_TRUE(FetchWith(source).time);
}

TEST_F(WorldTimeTest, BothSourcesDownEndAfterThreeRequestsAndNothingIsAskedAgain) {
  settings_.primaryUrl = ClosedUrl();
  settings_.fallbackUrl = ClosedUrl();
  WorldTimeSource source(&settings_);
  const Outcome outcome = FetchWith(source);
  EXPECT_FALSE(outcome.time);
  // Several requests failed, yet the caller is told once, at the end.
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(source.ConnectionRetries(), WorldTimeSource::RetryLimit);
  // A spent source returns false and calls neither function, so a caller must not wait for a
  // callback here.
  EXPECT_FALSE(source.Fetch([](DateTime) { ADD_FAILURE() << "no answer can come"; }, [] { ADD_FAILURE() << "nor a failure"; }));
  EXPECT_EQ(CurrentHttpClient().Outstanding(), 0u);
}

TEST_F(WorldTimeTest, ASlowSourceTimesOutAndCountsAsAFailure) {
  TimeServer slow, fallback;
  slow.SetDelay(std::chrono::milliseconds(400));
  fallback.SetDate("Mon, 11 Mar 2024 10:00:00 GMT");
  settings_.primaryUrl = slow.Url();
  settings_.fallbackUrl = fallback.Url();
  // Well below the server's delay of 400 ms, so requests to the slow source run out of time and
  // the fallback's day is the result.
  settings_.timeout = std::chrono::milliseconds(150);
  WorldTimeSource source(&settings_);
  const Outcome outcome = FetchWith(source);
  ASSERT_TRUE(outcome.time);
  EXPECT_EQ(outcome.time->ToString(), "03/11/2024 12:00:00");
}

TEST_F(WorldTimeTest, WithoutASourceNothingIsSentAndTheFailureIsToldAtOnce) {
  // The settings hold no address at all in this test.
  WorldTimeSource source(&settings_);
  int failures = 0;
  // Here false comes together with a failure call, made inside Fetch itself: no frame is stepped
  // before the count is checked. This differs from a source whose retries are spent.
  EXPECT_FALSE(source.Fetch([](DateTime) {}, [&] { ++failures; }));
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(source.Exhausted());
}

TEST_F(WorldTimeTest, AnAnswerForASourceThatIsGoneIsNeverDelivered) {
  TimeServer server;
  server.SetDelay(std::chrono::milliseconds(200));
  settings_.primaryUrl = server.Url();
  // Lives outside the block below, so a late callback could still write to it and be noticed.
  bool called = false;
  {
    WorldTimeSource source(&settings_);
    source.Fetch([&](DateTime) { called = true; }, [&] { called = true; });
  }
  // Long enough for the answer to have come back, had it not been cancelled.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // The server answers after 200 ms and the wait lasts 500 ms, ending early if a callback does
  // run.
  FramesUntil([&] { return called || std::chrono::steady_clock::now() > until; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace corvanta
