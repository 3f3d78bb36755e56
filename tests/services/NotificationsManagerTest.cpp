// The notifications the game schedules: the reminders at waking hours (across midnight and a
// change of the clocks), the rebuild, the expedition and line unlock notices, the reports of a
// notification that arrives while playing and of a start from one.

#include <gtest/gtest.h>

#include <memory>

#include "TestGame.h"
#include "airport/AirportController.h"
#include "base/ScopedTimeZone.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataContainer.h"
#include "platform/AnalyticsLog.h"
#include "platform/LocalNotificationSchedule.h"
#include "services/FacebookController.h"
#include "services/NotificationsManager.h"

namespace corvanta {
namespace {

class NotificationsManagerTest : public testing_support::TestGame {
 protected:
  // A new data container for each test, so the flag that reminders are scheduled does not carry
  // over from the test before.
  NotificationsManagerTest() { PData::SetDataContainer(std::make_shared<PlayerDataContainer>()); }

  // The pool and the expedition source are set between adding the component and the first frame,
  // because the manager schedules its reminders in that frame. The expedition is read through the
  // lambda whenever the manager asks, so a test can change expedition_ later and rebuild. Each
  // call adds a new manager, so an old one has to be destroyed first.
  NotificationsManager& Start(std::vector<std::string> pool = NotificationsManager::DefaultReminderTexts()) {
    SceneObject::Create("FacebookController").AddComponent<FacebookController>();
    manager_ = &SceneObject::Create("NotificationsManager").AddComponent<NotificationsManager>();
    manager_->notifications = std::move(pool);
    manager_->currentExpedition = [this] { return expedition_; };
    Frames(1);
    return *manager_;
  }
  // The cast to a reference throws if another kind of schedule is installed, so a wrong setup ends
  // the test at once.
  LocalNotificationSchedule& Schedule() { return dynamic_cast<LocalNotificationSchedule&>(CurrentLocalNotifications()); }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& n : Schedule().Scheduled()) titles.push_back(n.notification.title);
    return titles;
  }
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (auto& e : CurrentAnalyticsLog().Read())
      if (e["name"] == name) found.push_back(e);
    return found;
  }

  NotificationsManager* manager_ = nullptr;
  std::optional<ExpeditionSchedule> expedition_;
};

TEST_F(NotificationsManagerTest, RemindersSkipTheNightInFiveHourSteps) {
  struct Case {
    DateTime now;
    std::vector<int> firstHours;
  };
  // Steps are multiples of five hours, and one is kept when its hour of the day is from 9 to 22,
  // so 22:59 still counts. From 22:30 the steps at 13:30 and 18:30 are kept, 23:30 and 04:30 are
  // skipped, and 09:30 follows at 35 hours. From 08:59:59, the step of 25 hours lands on 09:59:59,
  // just inside.
  const Case cases[] = {
      {DateTime(2024, 3, 10, 20, 0, 0), {15, 20, 25, 40}},  // 01:00 and 06:00 skipped, then 11:00 the next day
      {DateTime(2024, 3, 10, 12, 0, 0), {5, 10, 25, 30}},   // 17:00, 22:00, then past the night
      {DateTime(2024, 12, 31, 22, 30, 0), {15, 20, 35, 40}},  // into the new year
      {DateTime(2024, 3, 10, 8, 59, 59), {5, 10, 25, 30}},
  };
  for (const Case& c : cases) {
    const std::vector<int> hours = NotificationsManager::ReminderHours(c.now);
    ASSERT_EQ(hours.size(), 20u);
    EXPECT_EQ(std::vector<int>(hours.begin(), hours.begin() + 4), c.firstHours) << c.now.ToString();
    for (int h : hours) {
      const int hour = c.now.AddHours(h).Hour();
      EXPECT_TRUE(hour >= 9 && hour <= 22) << c.now.ToString() << " +" << h;
    }
  }
}

TEST_F(NotificationsManagerTest, AcrossAChangeOfTheClocksTheRemindersKeepTheirWallClockHours) {
  // Held in a variable for the whole test, since the local times below, and the ticks at the end,
  // all have to be read in this zone.
  auto zone = testing_support::ScopedTimeZone::Berlin();
  // The clocks go forward an hour in the night after this evening.
  SetLocalNow(DateTime(2024, 3, 30, 17, 30, 0, 0, DateTimeKind::Local));
  // Must follow the setting of the clock, as the reminders are counted from the time at which the
  // manager starts.
  Start();
  const auto& scheduled = Schedule().Scheduled();
  ASSERT_EQ(scheduled.size(), 20u);
  EXPECT_EQ(scheduled[0].notification.fireTime.ToString(), "03/30/2024 22:30:00");
  // Counted in elapsed hours this would be 09:30, a step the wall clock puts at 08:30 and skips.
  EXPECT_EQ(scheduled[1].notification.fireTime.ToString(), "03/31/2024 13:30:00");
  // And it comes when the player's clock reads 13:30.
  Schedule().Tick(DateTime(2024, 3, 31, 13, 29, 59, 0, DateTimeKind::Local), false);
  // The one shown is the reminder of 22:30 the evening before, which had also come due. The
  // reminder of 13:30 is still a second away.
  EXPECT_EQ(Schedule().Displayed().size(), 1u);
  Schedule().Tick(DateTime(2024, 3, 31, 13, 30, 1, 0, DateTimeKind::Local), false);
  EXPECT_EQ(Schedule().Displayed().size(), 2u);
}

TEST_F(NotificationsManagerTest, ARebuildReplacesWhatTheGameScheduledEvenWhenTheRecordForgotIt) {
  NotificationsManager& manager = Start();
  EXPECT_TRUE(NotificationsManager::IsScheduledNotification());
  EXPECT_EQ(Schedule().Scheduled().size(), 20u);
  EXPECT_EQ(Schedule().Channels().at(0).name, "Default Game Channel");
  // A rebuild has to cancel before it schedules, or 20 reminders would become 40. This one runs
  // with the flag set, the next one without it, so cancelling must not depend on the flag.
  manager.ResheduleNotifications();
  EXPECT_EQ(Schedule().Scheduled().size(), 20u);
  // A new game wiped the flag, but the device still holds the old reminders.
  PData::DeleteKey("IsScheduledNotification");
  manager.ResheduleNotifications();
  EXPECT_EQ(Schedule().Scheduled().size(), 20u);
}

TEST_F(NotificationsManagerTest, TheExpeditionNoticeOnlyForOneStillOnItsWay) {
  struct Case {
    const char* name;
    std::optional<ExpeditionSchedule> expedition;
    bool notice;
  };
  const DateTime now = Now();
  // The cases run one after another on the same manager, so "already back" also proves that the
  // notice of the case before is taken away. The claimed one returns in the future like the first,
  // and only its flag keeps the notice out.
  const Case cases[] = {
      {"on its way", ExpeditionSchedule{now.AddMinutes(90), true}, true},
      {"already back", ExpeditionSchedule{now.AddMinutes(-5), true}, false},
      {"claimed", ExpeditionSchedule{now.AddMinutes(90), false}, false},
      {"no airport", std::nullopt, false},
  };
  NotificationsManager& manager = Start();
  for (const Case& c : cases) {
    // Has to be set before the rebuild, which asks for the expedition at that moment.
    expedition_ = c.expedition;
    manager.ResheduleNotifications();
    int found = 0;
    for (const auto& n : Schedule().Scheduled()) {
      if (n.notification.title != "Let's check your expedition results!") continue;
      ++found;
      EXPECT_EQ(n.notification.text, "Get back and take your bonuses!");
      // The notice comes at the stored return time, not at a span counted from the rebuild, so it
      // can be compared exactly with the time taken before the start.
      EXPECT_EQ(n.notification.fireTime, now.AddMinutes(90));
    }
    EXPECT_EQ(found, c.notice ? 1 : 0) << c.name;
  }
}

TEST_F(NotificationsManagerTest, AnExpeditionStartedAtTheAirportIsReportedAndItsReturnNoticedAtOnce) {
  Start();
  Destroy(manager_->Object());  // the airport scene has no notifications manager
  Frames(1);
  Expedition expedition;
  expedition.SetState(AirportState::EXP_PROGRESS);
  expedition.expeditionIndex = 2;
  expedition.eta = Now().AddHours(4);
  // The event is static and its handling must outlive the manager destroyed above. No frame runs
  // between raising it and the checks, so both the report and the notice have to be made within
  // the call.
  AirportController::OnExpeditionStartEvent().Raise(expedition);
  ASSERT_EQ(Events("ExpeditionStart").size(), 1u);
  EXPECT_EQ(Events("ExpeditionStart")[0]["parameters"]["fb_content_id"], "long");
  std::vector<DateTime> notices;
  for (const auto& n : Schedule().Scheduled())
    if (n.notification.title == "Let's check your expedition results!") notices.push_back(n.notification.fireTime);
  // Comparing whole lists also rules out a second notice for the same expedition.
  EXPECT_EQ(notices, std::vector<DateTime>{Now().AddHours(4)});
  AirportController::OnExpeditionRewardEvent().Raise(expedition, {});
  EXPECT_EQ(Events("ExpeditionReward").size(), 1u);
}

TEST_F(NotificationsManagerTest, TheLineNoticeNamesTheFloorAndNeedsMinutesLeft) {
  NotificationsManager& manager = Start();
  // The first argument is the minutes left and the second the floor. With 0 minutes left nothing
  // is added, and the 20 reminders stay as they were.
  manager.MakeLineOpenNotification(0, 6);
  EXPECT_EQ(Schedule().Scheduled().size(), 20u);
  manager.MakeLineOpenNotification(14, 6);
  // Added last but expected at the front, as it is due in 14 minutes and the earliest reminder
  // only after five hours.
  const auto& first = Schedule().Scheduled().front();
  EXPECT_EQ(first.notification.title, "Time to check the building");
  EXPECT_EQ(first.notification.text, "Good news! Floor 6 can be unlocked now!");
  EXPECT_EQ(first.notification.fireTime, Now().AddMinutes(14));
  EXPECT_EQ(first.notification.smallIcon, "icon_0");
  EXPECT_EQ(first.notification.largeIcon, "icon_1");
}

TEST_F(NotificationsManagerTest, APoolOfFewerThanSevenTextsStopsTheStartWithAnError) {
  // Six texts, one short of the minimum. The start must stop before anything is scheduled and
  // before the flag is set, or the game would later take the reminders as done.
  Start({"one", "two", "three", "four", "five", "six"});
  EXPECT_TRUE(Schedule().Scheduled().empty());
  bool logged = false;
  // All error lines are searched, so other errors logged in the same test do not matter.
  for (const std::string& line : Errors()) logged |= line.find("at least 7") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(NotificationsManager::IsScheduledNotification());
}

TEST_F(NotificationsManagerTest, ANotificationWhilePlayingAndAStartFromOneAreReported) {
  NotificationsManager& manager = Start();
  std::vector<std::string> banners;
  // Subscribed before the clock moves, since the banner is raised at the moment the notification
  // arrives.
  Connection c = manager.OnNotificationShownEvent.Subscribe([&](const std::string& title, const std::string&) { banners.push_back(title); });
  manager.SendTestNotifications(1);
  Advance(61, 1);
  ASSERT_EQ(banners, std::vector<std::string>{"Make more suits"});
  const auto inGame = Events("Notification In Game");
  ASSERT_EQ(inGame.size(), 1u);
  // The banner check above uses the title, while the analytics event carries the notification's
  // text.
  EXPECT_EQ(inGame[0]["parameters"]["fb_content_id"], Schedule().Displayed().back().notification.text);

  // The player leaves, taps the notice in the tray later, and the game starts from it.
  const int id = Schedule().Displayed().back().id;
  // The tap has to be on record before the next start, because it is that start which reports the
  // entry and then clears the tray.
  ASSERT_TRUE(Schedule().TapDisplayed(id));
  Destroy(manager.Object());
  Frames(1);
  // The FacebookController of the first start is still there, so the one added here removes
  // itself, and the event goes out once.
  Start();
  ASSERT_EQ(Events("Notification Enter").size(), 1u);
  EXPECT_TRUE(Schedule().Displayed().empty()) << "the tray is cleared at start";
}

}  // namespace
}  // namespace corvanta
