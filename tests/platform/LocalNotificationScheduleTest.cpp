// The local notification service: a schedule kept in the data directory, the tray, a notice for
// each one that falls due while the game runs, and the one whose tap opened the game.

#include <gtest/gtest.h>

#include <fstream>

#include "base/AtomicFile.h"
#include "platform/LocalNotificationSchedule.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using testing_support::TemporaryFolder;

// A fixed start time. The schedule is told the time when it is opened and on each Tick, so these
// tests do not depend on the real clock.
const DateTime Noon{2024, 5, 6, 12, 0, 0, 0, DateTimeKind::Local};

NotificationChannel Channel() {
  NotificationChannel channel;
  channel.id = "game_channel0";
  channel.name = "Default Game Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  return channel;
}

// Only the time and the text vary; the text is what the tests use to tell notifications apart.
GameNotification At(DateTime time, std::string text) {
  GameNotification n;
  n.title = "Make more suits";
  n.text = std::move(text);
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.fireTime = time;
  return n;
}

// Each test gets a new fixture and with it an empty folder, so no schedule carries over from one
// test to the next. Opening File() a second time within a test stands for restarting the game.
class LocalNotificationScheduleTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / LocalNotificationSchedule::FileName; }
  TemporaryFolder folder_;
};

// The inner block closes the first schedule before the file is opened again, as a real restart
// would. Nothing is saved by hand: registering and sending are enough for the file to hold both.
TEST_F(LocalNotificationScheduleTest, TheScheduleOutlivesTheGameAndWhatFellDueWaitsInTheTray) {
  {
    LocalNotificationSchedule schedule(File(), Noon);
    schedule.RegisterNotificationChannel(Channel());
    ASSERT_TRUE(schedule.SendNotification(At(Noon.AddHours(5), "later"), "game_channel0"));
    ASSERT_TRUE(schedule.SendNotification(At(Noon.AddHours(1), "soon"), "game_channel0"));
    EXPECT_EQ(schedule.Scheduled().front().notification.text, "soon") << "soonest first";
  }
  // Reopened at 14:00. The notification for 13:00 fell due while the game was closed and moves to
  // the tray; the one for 17:00 stays scheduled.
  LocalNotificationSchedule reopened(File(), Noon.AddHours(2));
  ASSERT_EQ(reopened.Channels().size(), 1u);
  EXPECT_EQ(reopened.Channels()[0], Channel());
  ASSERT_EQ(reopened.Displayed().size(), 1u);
  EXPECT_EQ(reopened.Displayed()[0].notification.text, "soon");
  ASSERT_EQ(reopened.Scheduled().size(), 1u);
  EXPECT_EQ(reopened.Scheduled()[0].notification.fireTime, Noon.AddHours(5));
}

// The presenter shows each notification that falls due, but subscribers are told only when the
// second argument of Tick says the game is in the foreground.
TEST_F(LocalNotificationScheduleTest, ANoticeIsHeardOnlyWhileTheGameIsInTheForeground) {
  LocalNotificationSchedule schedule(File(), Noon);
  schedule.RegisterNotificationChannel(Channel());
  schedule.SendNotification(At(Noon.AddMinutes(1), "first"), "game_channel0");
  schedule.SendNotification(At(Noon.AddMinutes(2), "second"), "game_channel0");
  std::vector<std::string> heard, shown;
  Connection c = schedule.onNotificationReceived.Subscribe([&](const ScheduledNotification& n) { heard.push_back(n.notification.text); });
  schedule.SetPresenter([&](const ScheduledNotification& n) { shown.push_back(n.notification.text); });

  // One second early: the first is due at 12:01:00 and this is 12:00:59.
  schedule.Tick(Noon.AddSeconds(59), true);
  EXPECT_TRUE(heard.empty());
  schedule.Tick(Noon.AddMinutes(1), false);  // in the background: shown, not heard
  // The second was due at 12:02. A tick need not hit the exact time; whatever has fallen due since
  // is delivered. The first, shown in the background, is not announced late.
  schedule.Tick(Noon.AddMinutes(3), true);
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(schedule.Displayed().size(), 2u);
  schedule.CancelAllDisplayedNotifications();
  EXPECT_TRUE(schedule.Displayed().empty());
}

// A notification needs a channel that has been registered before it, and the error names the one
// that is missing.
TEST_F(LocalNotificationScheduleTest, AnUnknownChannelIsRefusedAndCancellingEmptiesTheSchedule) {
  LocalNotificationSchedule schedule(File(), Noon);
  std::string error;
  EXPECT_FALSE(schedule.SendNotification(At(Noon.AddHours(1), "x"), "game_channel0", &error));
  EXPECT_NE(error.find("game_channel0"), std::string::npos);
  schedule.RegisterNotificationChannel(Channel());
  schedule.SendNotification(At(Noon.AddHours(1), "x"), "game_channel0");
  schedule.CancelAllScheduledNotifications();
  EXPECT_TRUE(schedule.Scheduled().empty());
  // Opening the file again proves that the cancellation was written and not just applied in
  // memory.
  LocalNotificationSchedule reopened(File(), Noon);
  EXPECT_TRUE(reopened.Scheduled().empty());
}

TEST_F(LocalNotificationScheduleTest, ATapInTheTrayIsWhatOpenedTheGameOnce) {
  LocalNotificationSchedule schedule(File(), Noon);
  schedule.RegisterNotificationChannel(Channel());
  // Due at the very moment of the tick below, which is enough: the comparison includes the exact
  // time.
  schedule.SendNotification(At(Noon, "tap me"), "game_channel0");
  schedule.Tick(Noon, false);
  const int id = schedule.Displayed().at(0).id;
  // An id that is not in the tray opens nothing and leaves no intent behind.
  EXPECT_FALSE(schedule.TapDisplayed(id + 100));
  ASSERT_TRUE(schedule.TapDisplayed(id));
  auto intent = schedule.GetLastNotificationIntent();
  ASSERT_TRUE(intent);
  EXPECT_EQ(intent->notification.text, "tap me");
  // Reading the intent uses it up, so the game reacts to one tap once.
  EXPECT_FALSE(schedule.GetLastNotificationIntent());
}

// A file that cannot be used must not stop the game or be lost: it is renamed with .damaged- in
// its name, the problem is reported, and the service begins with nothing scheduled.
TEST_F(LocalNotificationScheduleTest, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  // A file cut off after its first character, an entry with nothing but an id of 0, and a version
  // the service does not know. One bad entry makes the whole file count as damaged.
  for (const char* damaged : {"{", R"({"version":1,"nextId":1,"channels":[],"scheduled":[{"id":0}],"displayed":[]})",
                              R"({"version":9,"nextId":1,"channels":[],"scheduled":[],"displayed":[]})"}) {
    { std::ofstream(File()) << damaged; }
    LocalNotificationSchedule schedule(File(), Noon);
    EXPECT_FALSE(schedule.LoadProblem().empty()) << damaged;
    EXPECT_TRUE(schedule.Scheduled().empty());
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      keptAside |= entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(keptAside) << damaged;
    // Clears the way for the next round; removing a file that is not there is no error.
    std::filesystem::remove(File());
  }
}

}  // namespace
}  // namespace corvanta
