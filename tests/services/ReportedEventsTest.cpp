// Events the built game reports from where they happen: a manager merge, the offline income
// collected, a booster activated (in a scene with the managers' panel and the offline income).

#include <gtest/gtest.h>

#include "core/GameBooster.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "managers/ManagersScene.h"
#include "platform/AnalyticsLog.h"
#include "services/FacebookController.h"

namespace corvanta {
namespace {

using managers_test::ManagersScene;

class ReportedEventsTest : public ManagersScene {
 protected:
  // The controller comes after the scene, and the frames make its SDK ready. Without them the
  // events checked here, which all have parameters, would be dropped.
  void LoadWithAnalytics() {
    Load();
    SceneObject::Create("FacebookController").AddComponent<FacebookController>();
    Frames(2);
  }
  // Returns only the parameters of each matching event, so a test can index straight into them.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (auto& e : CurrentAnalyticsLog().Read())
      if (e["name"] == name) found.push_back(e["parameters"]);
    return found;
  }
};

TEST_F(ReportedEventsTest, AMergeReportsTheNewLevel) {
  LoadWithAnalytics();
  OpenPanel(*shopSeat);
  // Both managers have the same skill and level 3, and dragging one onto the other gives one of
  // level 4. The event must carry the new level, as text.
  Slot(0).SetManagerEntity(Make(ManagerSkill::Speed, 3), AnimationState::Idle);
  Slot(5).SetManagerEntity(Make(ManagerSkill::Speed, 3), AnimationState::Idle);
  Drag(SlotPoint(0), SlotPoint(5));
  ASSERT_EQ(Events("Merge Manager").size(), 1u);
  EXPECT_EQ(Events("Merge Manager")[0]["fb_content_id"], "4");
}

TEST_F(ReportedEventsTest, CollectingTheOfflineIncomeReportsWhetherAnAdvertWasThere) {
  // The record is filled before the scene is loaded, since the offline income is worked out from
  // it at the start. The line, the lift and the shop each get a manager, and the last game lies an
  // hour back, so the panel has something to show.
  const std::string seated = "2," + Now().ToString() + ",False,1";
  Record().levels[0].SetManagerStringJson(seated);
  Record().SaveLiftManager(seated);
  Record().SaveShopManager(seated);
  Record().lastGameTimeOfflineCash = Now() - TimeSpan::FromHours(1);
  LoadWithAnalytics();
  ASSERT_TRUE(offline->IsShown());
  offline->collectButton->Press();
  ASSERT_EQ(Events("Offline Income Ads Status").size(), 1u);
  EXPECT_EQ(Events("Offline Income Ads Status")[0],
            (nlohmann::json{{"fb_content_id", "No Ads"}, {"fb_description", "ads status"}, {"fb_success", 1}}));
}

TEST_F(ReportedEventsTest, ABoosterIsReportedByItsNameWhenActivated) {
  GameBooster& booster = boosters.emplace_back();
  booster.boosterName = "Cash x2";
  booster.boosterSaveName = "Cash2";
  booster.useTimeMins = 30;
  LoadWithAnalytics();
  // Gives the booster one use before it is activated. The expected id is taken from Name(), so the
  // test follows whatever that returns.
  booster.SetCount(1);
  booster.ActivateBooster();
  ASSERT_EQ(Events("Use booster").size(), 1u);
  EXPECT_EQ(Events("Use booster")[0]["fb_content_id"], booster.Name());
}

}  // namespace
}  // namespace corvanta
