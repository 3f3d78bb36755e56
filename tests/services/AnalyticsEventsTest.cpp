// The analytics events as the two services receive them: names, parameters and values of a sample
// of every operation, what is dropped before the social network's SDK is ready, and a failed send.

#include <gtest/gtest.h>

#include <functional>

#include "TestGame.h"
#include "engine/SceneObject.h"
#include "platform/AnalyticsLog.h"
#include "platform/Attribution.h"
#include "services/AppsFlyerEventManager.h"
#include "services/FacebookController.h"

namespace corvanta {
namespace {

using nlohmann::json;

// The two services are created on first use and then kept for the rest of the test, so a test that
// touches one of them runs without the other. The pointers only remember the components and do not
// own them.
class AnalyticsEventsTest : public testing_support::TestGame {
 protected:
  // Runs a frame right after creating the controller, because events with parameters are dropped
  // until the SDK is ready. Later calls return the same component without moving the game on. A
  // test of the time before readiness has to create the controller itself.
  FacebookController& Facebook() {
    if (facebook_ == nullptr) {
      facebook_ = &SceneObject::Create("FacebookController").AddComponent<FacebookController>();
      Frames(1);  // the SDK reports it is ready in a frame
    }
    return *facebook_;
  }
  AppsFlyerEventManager& Attribution() {
    if (attribution_ == nullptr) attribution_ = &SceneObject::Create("AppsFlyerEventManager").AddComponent<AppsFlyerEventManager>();
    return *attribution_;
  }
  // Reads the whole log again on each call, so a check has to follow its send directly. An empty
  // log gives a null value, which keeps back() away from an empty list.
  json Last() const {
    const auto events = CurrentAnalyticsLog().Read();
    return events.empty() ? json() : events.back();
  }
  std::size_t Count() const { return CurrentAnalyticsLog().Read().size(); }

  FacebookController* facebook_ = nullptr;
  AppsFlyerEventManager* attribution_ = nullptr;
};

// The three parameters shared by the app events that carry any. Success is the number 1, not a
// text or a bool, and the comparison with the logged event covers that too.
json AppEvent(const char* id, const char* description) {
  return json{{"fb_content_id", id}, {"fb_description", description}, {"fb_success", 1}};
}

TEST_F(AnalyticsEventsTest, EveryAppEventOperationSendsItsNameAndThreeParameters) {
  struct Case {
    std::function<void(FacebookController&)> send;
    const char* name;
    json parameters;
  };
  const Case cases[] = {
      {[](FacebookController& f) { f.TutorialEndEvent("Main Tutorial"); }, "Tutorial Finished", AppEvent("Main Tutorial", "...")},
      {[](FacebookController& f) { f.LogLineUnlockPurchase(6, true); }, "Line Unlock", AppEvent("Line 6", "taken")},
      {[](FacebookController& f) { f.LogLineBuyPurchase(3, true); }, "Line Buy 3", AppEvent("Hard: True", "taken")},
      {[](FacebookController& f) { f.LogLineBuyPurchase(12, false); }, "Line Buy 12", AppEvent("Hard: False", "taken")},
      {[](FacebookController& f) { f.LogOfflineIncomeEvent("No Click Ads"); }, "Offline Income Ads Status",
       AppEvent("No Click Ads", "ads status")},
      {[](FacebookController& f) { f.RewardedVideoWatchFinishEvent(); }, "fb_mobile_spent_credits",
       AppEvent("rewarded_video_watched", "rewarded_video_watched")},
      {[](FacebookController& f) { f.RewardedVideoCustomEvent("x2 offline"); }, "Rewarded Video Custom",
       AppEvent("x2 offline", "rewarded_video_watched")},
      {[](FacebookController& f) { f.LogCustomEvent("Use booster", "Cash x2"); }, "Use booster", AppEvent("Cash x2", "")},
      {[](FacebookController& f) { f.LogCustomEvent("Merge Manager", 3); }, "Merge Manager", AppEvent("3", "")},
      {[](FacebookController& f) { f.LogCustomEvent("Buy Prestige 2", 2); }, "Buy Prestige 2", AppEvent("2", "")},
      {[](FacebookController& f) { f.LogCustomEventNoParams("B2_Line4"); }, "B2_Line4", json::object()},
      {[](FacebookController& f) { f.LogCustomEventNoParams("AirportOpenIcon"); }, "AirportOpenIcon", json::object()},
  };
  for (const Case& c : cases) {
    c.send(Facebook());
    const json event = Last();
    EXPECT_EQ(event["service"], "appEvents") << c.name;
    EXPECT_EQ(event["name"], c.name);
    EXPECT_EQ(event["parameters"], c.parameters) << c.name;
    EXPECT_TRUE(event["value"].is_null()) << c.name;
  }
  // One record for each case in the table, so an operation that logged twice, or a start that
  // logged something of its own, would show up here.
  EXPECT_EQ(Count(), std::size(cases));
}

TEST_F(AnalyticsEventsTest, BeforeTheSdkIsReadyOnlyEventsWithoutParametersGoOut) {
  // Created directly rather than through Facebook(), which would already have run the frame that
  // makes the SDK ready.
  FacebookController& facebook = SceneObject::Create("FacebookController").AddComponent<FacebookController>();
  ASSERT_FALSE(facebook.IsInited());
  facebook.LogLineBuyPurchase(1, false);
  facebook.LogCustomEvent("Use booster", "Cash x2");
  EXPECT_EQ(Count(), 0u) << "dropped, not queued";
  facebook.LogCustomEventNoParams("OpenMap");
  EXPECT_EQ(Count(), 1u);
  Frames(1);
  EXPECT_TRUE(facebook.IsInited());
  facebook.LogLineBuyPurchase(1, false);
  // The two are OpenMap and the purchase just sent. Had the two early events been queued, the
  // count would be 4.
  EXPECT_EQ(Count(), 2u) << "nothing dropped comes back";
}

TEST_F(AnalyticsEventsTest, ASecondControllerRemovesItselfBeforeItsFirstFrame) {
  FacebookController& first = Facebook();
  FacebookController& second = SceneObject::Create("FacebookController").AddComponent<FacebookController>();
  // The mark is already set when AddComponent returns, with no frame run. It is read here because
  // the component is gone after the frames below, and the reference must not be used then.
  EXPECT_TRUE(second.isForDestroy);
  Frames(2);
  EXPECT_EQ(FacebookController::Instance(), &first);
  EXPECT_EQ(GetEngine().FindObjectsOfType<FacebookController>().size(), 1u);
}

TEST_F(AnalyticsEventsTest, AttributionEventsCarryTextValues) {
  // Levels go in as numbers and come out as text, 4 as "4". Each send is checked before the next
  // one, as Last() sees only the newest record.
  Attribution().SendPlayerLevelEvent(4);
  EXPECT_EQ(Last()["name"], "Progress");
  EXPECT_EQ(Last()["service"], "attribution");
  EXPECT_EQ(Last()["parameters"], (json{{"Level", "4"}, {"Status", "win"}}));
  Attribution().SendPrestigeLevelEvent(2);
  EXPECT_EQ(Last()["name"], "Prestige");
  EXPECT_EQ(Last()["parameters"], (json{{"PrestigeLevel", "2"}}));
  Attribution().SendRewardedAdEvent("rewardedVideo");
  EXPECT_EQ(Last()["name"], "RV_finish");
  EXPECT_EQ(Last()["parameters"], (json{{"Placement", "rewardedVideo"}}));
}

TEST_F(AnalyticsEventsTest, AFailedSendIsLoggedWithTheOperationsName) {
  struct FailingAttribution final : corvanta::Attribution {
    // Reports the failure in both ways the interface has, the returned false and the error text.
    // The text is written without a check, so the caller has to pass a place for it.
    bool SendEvent(std::string_view, const AttributionValues&, std::string* error) override {
      *error = "disk full";
      return false;
    }
    std::string AttributionId() const override { return "1-2"; }
    void RequestConversionData() override { onConversionDataFail.Raise("offline"); }
  };
  // Put in place before Attribution() creates the manager, so the manager never meets the ordinary
  // service in this test.
  SetCurrentAttribution(std::make_unique<FailingAttribution>());
  Attribution().SendPrestigeLevelEvent(1);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Searches inside the line rather than comparing all of it, so the logger may put its own text
  // around the message. The operation's name and the service's error must both be in it.
  EXPECT_NE(errors[0].find("Something wrong while sending event to AppsFlyer (SendPrestigeLevelEvent): disk full"), std::string::npos);
}

}  // namespace
}  // namespace corvanta
