// The analytics log the local stand-ins write: one event a line, rotated at its size limit, read
// back for the driver even when a line is damaged.

#include <gtest/gtest.h>

#include <fstream>

#include "base/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/AnalyticsLog.h"
#include "platform/AppEvents.h"
#include "platform/LocalIdentitySignIn.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using testing_support::TemporaryFolder;

// n doubles as the seconds of the time, so it has to stay between 0 and 59. The optional value is
// left unset for the caller to fill.
AnalyticsEvent Event(std::string name, int n) {
  AnalyticsEvent event;
  event.time = DateTime(2024, 1, 1, 12, 0, n);
  event.service = "appEvents";
  event.name = std::move(name);
  event.parameters["fb_content_id"] = "Line " + std::to_string(n);
  event.parameters["fb_success"] = 1;
  return event;
}

TEST(AnalyticsLogTest, OneEventALineWithTimeServiceNameParametersAndValue) {
  TemporaryFolder folder;
  AnalyticsLog log(folder.Path() / AnalyticsLog::FileName);
  AnalyticsEvent first = Event("Line Unlock", 1);
  first.value = 2.5;
  ASSERT_TRUE(log.Append(first));
  ASSERT_TRUE(log.Append(Event("Line Buy 2", 2)));

  const std::string text = *ReadWholeFile(folder.Path() / AnalyticsLog::FileName);
  // The comparison is exact, so it also fixes the alphabetical key order and the time format. 2.5
  // is exact in binary and prints without rounding noise.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            R"({"name":"Line Unlock","parameters":{"fb_content_id":"Line 1","fb_success":1},"service":"appEvents",)"
            R"("time":"2024-01-01T12:00:01","value":2.5})");
  const auto events = log.Read();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["name"], "Line Buy 2");
  // An event logged without a value reads back as null, not as 0.
  EXPECT_TRUE(events[1]["value"].is_null());
}

TEST(AnalyticsLogTest, RotatesAtItsLimitAndReadsBothFilesInOrder) {
  TemporaryFolder folder;
  // An event line takes more than 100 bytes, so at most three fit in 400 and twelve events force
  // at least three rotations.
  AnalyticsLog log(folder.Path() / AnalyticsLog::FileName, 400);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(log.Append(Event("E" + std::to_string(i), i)));
  std::error_code ec;
  // With an error code, file_size returns the largest possible number on failure, so a missing
  // file fails this check instead of throwing.
  EXPECT_LE(std::filesystem::file_size(folder.Path() / AnalyticsLog::FileName, ec), 400u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / AnalyticsLog::RotatedFileName));
  EXPECT_EQ(ReadWholeFile(folder.Path() / AnalyticsLog::FileName)->front(), '{') << "a new file starts with an event";
  const auto events = log.Read();
  ASSERT_FALSE(events.empty());
  // Only the two newest generations are kept; what is there is in order and ends with the last.
  EXPECT_EQ(events.back()["name"], "E11");
  // Compares the numbers after the E, because as text E10 would sort before E9.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_LT(std::stoi(events[i - 1]["name"].get<std::string>().substr(1)), std::stoi(events[i]["name"].get<std::string>().substr(1)));
  }
}

TEST(AnalyticsLogTest, DamagedLinesAreSkippedAndOutsideTextIsWrittenAnyway) {
  TemporaryFolder folder;
  const auto file = folder.Path() / AnalyticsLog::FileName;
  {
    // The inner scope closes the stream, so the bytes are on disk before the log opens the file.
    // Of the four lines only Kept is a usable event: the others are not JSON, have a number as
    // name, or break off without a newline.
    std::ofstream out(file);
    out << "not json\n{\"name\":1}\n{\"service\":\"appEvents\",\"name\":\"Kept\"}\n{\"trunc";
  }
  AnalyticsLog log(file);
  AnalyticsEvent odd = Event("Notification In Game", 3);
  // C3 opens a two-byte UTF-8 sequence but a space follows, so the text is invalid; the append
  // must succeed all the same.
  odd.parameters["fb_content_id"] = std::string("bad \xC3 utf-8");
  ASSERT_TRUE(log.Append(odd));
  const auto events = log.Read();
  ASSERT_EQ(events.size(), 2u) << "a line torn by a crash must not swallow the next event";
  EXPECT_EQ(events[0]["name"], "Kept");
  EXPECT_EQ(events[1]["name"], "Notification In Game");
}

TEST(AnalyticsLogTest, WithoutADataDirectoryTheEventsStayInMemory) {
  // No path is given, so Read has to return what Append kept in the object itself.
  AnalyticsLog log;
  ASSERT_TRUE(log.Append(Event("OpenMap", 0)));
  EXPECT_EQ(log.Read().size(), 1u);
}

}  // namespace
}  // namespace corvanta

namespace corvanta {
namespace {

// What the social network's app events were asked to send.
class RecordedAppEvents : public AppEvents {
 public:
  explicit RecordedAppEvents(std::vector<std::pair<std::string, AppEventParameters>>& into) : into_(into) {}
  void LogAppEvent(std::string_view name, std::optional<float>, const AppEventParameters& parameters) override {
    into_.emplace_back(std::string(name), parameters);
  }

 private:
  // Only a reference is held: the test reads the vector directly after ownership of this object
  // has passed to the runtime, and the vector must outlive any logging call.
  std::vector<std::pair<std::string, AppEventParameters>>& into_;
};

TEST(AnalyticsLogTest, TheSignInsOwnStartEventFollowsThePlayersAnalyticsSwitches) {
  struct Case {
    bool autoLog, advertiserId;
    // Switching off auto logging suppresses the event whatever the other switch says; switching
    // off only the advertiser id still sends it, without that parameter.
    bool sent, withId;
  } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
  for (const Case& c : cases) {
    // A fresh runtime for each case keeps one case's services and events out of the next.
    Runtime runtime;
    RuntimeScope scope(runtime);
    std::vector<std::pair<std::string, AppEventParameters>> events;
    SetCurrentAppEvents(std::make_unique<RecordedAppEvents>(events));
    ScriptedHttpClient http;
    LocalIdentitySignIn signIn(http, IdentityProviderSettings{"http://127.0.0.1:9"}, {});
    // Both switches are set before Init, so they are already in force when the start event is due.
    signIn.SetAutoLogAppEventsEnabled(c.autoLog);
    signIn.SetAdvertiserIDCollectionEnabled(c.advertiserId);
    signIn.Init(nullptr);
    Engine::Current().Step(1.0 / 60);
    // Stops the test on a wrong count, since the checks below index events[0]; the case that sends
    // nothing leaves before them.
    ASSERT_EQ(events.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    EXPECT_EQ(events[0].first, LocalIdentitySignIn::ActivateAppEvent);
    EXPECT_EQ(events[0].second.count("advertiser_id"), c.withId ? 1u : 0u);
  }
}

}  // namespace
}  // namespace corvanta
