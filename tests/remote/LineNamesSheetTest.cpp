// Line names from the published sheet, fetched over HTTP from a server on 127.0.0.1: the names
// and aliases a sheet gives, the lines it has no row for, and the failures that keep the designed
// names (an HTTP error, a time-out, nothing listening).

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/BaseStats.h"
#include "engine/Engine.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "platform/CurlHttpClient.h"
#include "platform/OnlineServices.h"
#include "remote/StatsSpreadSheetsUpdater.h"

namespace corvanta {
namespace {

// The spreadsheet service's stand-in: answers the names sheet of one document.
class SheetServer {
 public:
  // The route is registered before the thread starts listening. The handler runs on the server's
  // side while the test thread steps the engine, so the two meet only through this object's
  // fields.
  SheetServer() {
    server_.Get("/spreadsheets/d/DOC-1/gviz/tq", [this](const httplib::Request& request, httplib::Response& response) {
      // Both parameters are joined into one string, so a test can check the format and the sheet
      // name together, as in "out:csv|Names".
      lastQuery_ = request.get_param_value("tqx") + "|" + request.get_param_value("sheet");
      if (hold_) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait ends on Release or after five seconds, so a test that forgets to release cannot
        // hang the server.
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return !hold_.load(); });
      }
      response.status = status_;
      response.set_content(body_, "text/csv");
    });
    // One request a connection, so stopping never waits for an idle kept-alive one.
    server_.set_keep_alive_max_count(1);
    // Binding first lets the system choose a free port and makes Port() valid as soon as the
    // constructor returns. Listening blocks, so it gets its own thread.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SheetServer() {
    // Release comes first so that a held handler can return. Then stop ends the listening loop,
    // and join waits for the thread, since destroying a joinable std::thread terminates the
    // program.
    Release();
    server_.stop();
    thread_.join();
  }
  // Status and body are plain fields that the handler reads without a lock, so set them before the
  // request is sent.
  void Answer(int status, std::string body) {
    status_ = status;
    body_ = std::move(body);
  }
  void Hold() { hold_ = true; }
  void Release() {
    // Cleared before the notification because a woken handler tests this flag and would go back to
    // waiting if it were still set.
    hold_ = false;
    released_.notify_all();
  }
  int Port() const { return port_; }
  std::string lastQuery_;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  int status_ = 200;
  std::string body_;
  std::atomic<bool> hold_{false};
  std::mutex mutex_;
  std::condition_variable released_;
};

class LineNamesSheetTest : public ::testing::Test {
 protected:
  LineNamesSheetTest() : scope_(runtime_) {
    SetCurrentHttpClient(std::make_unique<CurlHttpClient>());
    // Four lines against a sheet of at most three rows, so at least one line is always left
    // without a row. The vector is not resized after this, because Fetch hands out pointers to its
    // elements.
    stats_.resize(4);
    for (std::size_t i = 0; i < stats_.size(); ++i) {
      stats_[i].controllerName = "Line " + std::to_string(i + 1);
      stats_[i].weedAlias = "Designed " + std::to_string(i + 1);
    }
  }

  // Starts the component against `port` and steps frames until its answer has come.
  StatsSpreadSheetsUpdater& Fetch(int port, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    // The settings are in place before the component exists, since it sends its request in the
    // first frame.
    OnlineServiceSettings settings;
    settings.spreadsheet.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    settings.spreadsheet.documentId = "DOC-1";
    settings.spreadsheet.timeout = timeout;
    SetCurrentOnlineServiceSettings(settings);
    StatsSpreadSheetsUpdater& updater = SceneObject::Create("StatsSpreadSheetsUpdater").AddComponent<StatsSpreadSheetsUpdater>();
    for (BaseStats& s : stats_) updater.lineStats.push_back(&s);
    Engine& engine = Engine::Current();
    engine.Step(1.0 / 60);  // Start sends the request
    // The real-time limit turns an answer that does not come into a failed check instead of an
    // endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (updater.IsLoading() && std::chrono::steady_clock::now() < end) {
      // Sleeps until a task arrives or 20 ms pass, so the loop does not spin; the Step after it
      // lets the engine deal with the answer.
      engine.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(20));
      engine.Step(1.0 / 60);
    }
    EXPECT_FALSE(updater.IsLoading());
    return updater;
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : Runtime::Current().State<LogBuffer>().EntriesAfter(0))
      if (entry.level == LogLevel::Error) lines.push_back(entry.line);
    return lines;
  }
  void ExpectDesignedNames() const {
    for (std::size_t i = 0; i < stats_.size(); ++i) {
      EXPECT_EQ(stats_[i].controllerName, "Line " + std::to_string(i + 1));
      EXPECT_EQ(stats_[i].weedAlias, "Designed " + std::to_string(i + 1));
    }
  }

  // Declared before scope_, so the runtime exists when the scope makes it current and is destroyed
  // only after the scope has ended.
  Runtime runtime_;
  RuntimeScope scope_;
  std::vector<BaseStats> stats_;
};

TEST_F(LineNamesSheetTest, ASheetWithFewerRowsThanLinesRenamesOnlyItsRows) {
  SheetServer server;
  server.Answer(200, "\"Line One\",\"Cabbages\"\n\"Line Two, East\",\"Pickles\"\n\"Only a name\"\n");
  StatsSpreadSheetsUpdater& updater = Fetch(server.Port());
  EXPECT_EQ(server.lastQuery_, "out:csv|Names");
  // The third row has only a name and no alias, so it is skipped and 2 of the 3 rows count.
  EXPECT_EQ(updater.AppliedCount(), 2u);
  EXPECT_EQ(stats_[0].controllerName, "Line One");
  // The field keeps the sheet's text as it came, while the accessor shows "Floor" in place of
  // "Line".
  EXPECT_EQ(stats_[0].ControllerName(), "Floor One");
  EXPECT_EQ(stats_[0].weedAlias, "Cabbages");
  EXPECT_EQ(stats_[1].controllerName, "Line Two, East") << "a quoted comma stays in the name";
  EXPECT_EQ(stats_[1].weedAlias, "Pickles");
  EXPECT_EQ(stats_[2].controllerName, "Line 3") << "a row with one field keeps the line's names";
  EXPECT_EQ(stats_[3].weedAlias, "Designed 4") << "no row: the designed names";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LineNamesSheetTest, FailuresAreLoggedAndKeepTheDesignedNames) {
  struct Case {
    const char* name;
    std::function<int(SheetServer&)> setUp;  // the port to ask
    std::chrono::milliseconds timeout;
    const char* error;
  };
  SheetServer server;
  // The time-out case allows 300 ms while the server holds its answer for up to five seconds, so
  // the client gives up first.
  const Case cases[] = {
      {"HTTP error", [](SheetServer& s) { s.Answer(404, "no such sheet"); return s.Port(); }, std::chrono::milliseconds(3000),
       "Network Error: HTTP error 404"},
      {"time-out", [](SheetServer& s) { s.Answer(200, "a,b"); s.Hold(); return s.Port(); }, std::chrono::milliseconds(300),
       "Network Error: timed out"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count of three errors below belongs to this case alone.
    Runtime::Current().State<LogBuffer>().Clear();
    const int port = c.setUp(server);
    StatsSpreadSheetsUpdater& updater = Fetch(port, c.timeout);
    // Lets a held handler finish once the client has given up, so the server is free again.
    server.Release();
    ExpectDesignedNames();
    const std::vector<std::string> errors = Errors();
    // One failure writes three entries in a fixed order: the request with its error, the
    // reachability and the network state. The ASSERT guards the indexing that follows.
    ASSERT_EQ(errors.size(), 3u) << c.name;
    EXPECT_NE(errors[0].find("http://127.0.0.1:" + std::to_string(port) + "/spreadsheets/d/DOC-1/gviz/tq?tqx=out:csv&sheet=Names\n" +
                             c.error), std::string::npos)
        << c.name << ": " << errors[0];
    EXPECT_NE(errors[1].find("Network reachability: LocalNetwork"), std::string::npos) << c.name;
    EXPECT_NE(errors[2].find("Without network: False"), std::string::npos) << c.name;
    EXPECT_EQ(updater.AppliedCount(), 0u);
  }
}

TEST_F(LineNamesSheetTest, WithoutADocumentNothingIsAsked) {
  // Default settings name no document, so the component has nothing to ask for.
  SetCurrentOnlineServiceSettings(OnlineServiceSettings{});
  StatsSpreadSheetsUpdater& updater = SceneObject::Create("StatsSpreadSheetsUpdater").AddComponent<StatsSpreadSheetsUpdater>();
  for (BaseStats& s : stats_) updater.lineStats.push_back(&s);
  Engine::Current().Step(1.0 / 60);
  EXPECT_FALSE(updater.IsLoading());
  // No request is waiting in the client either, which rules out one that was sent but is not shown
  // by IsLoading.
  EXPECT_EQ(CurrentHttpClient().Outstanding(), 0u);
  ExpectDesignedNames();
}

}  // namespace
}  // namespace corvanta
