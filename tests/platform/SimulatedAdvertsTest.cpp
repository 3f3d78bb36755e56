// The desktop's stand-in advert: it loads, covers the screen with a countdown and a skip control,
// and ends finished or skipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "platform/SimulatedAdverts.h"

namespace corvanta {
namespace {

// Installs a simulated advert service as the current one and records its events, so the tests can
// drive it by game time alone with Advance.
class SimulatedAdvertsTest : public testing_support::TestGame {
 protected:
  SimulatedAdvertsTest() {
    // The tests below show the two numbers at work: a countdown of five seconds and a load of one.
    auto service = std::make_unique<SimulatedAdvertService>(5, 1);
    service_ = service.get();
    SetCurrentAdverts(std::move(service));
    // Both subscriptions come before Initialize, which starts the first load, so no event can be
    // missed.
    ready_ = service_->onReady.Subscribe([this](const std::string&) { ++readies_; });
    finish_ = service_->onFinish.Subscribe([this](const std::string&, AdvertResult r) { results_.push_back(r); });
    service_->Initialize("game", false);
    overlay_ = GetEngine().FindObjectOfType<SimulatedAdvertOverlay>(true);
  }
  const std::string placement{Adverts::RewardedPlacement};
  SimulatedAdvertService* service_ = nullptr;
  SimulatedAdvertOverlay* overlay_ = nullptr;
  Connection ready_, finish_;
  int readies_ = 0;
  std::vector<AdvertResult> results_;
};

TEST_F(SimulatedAdvertsTest, AnAdvertPlaysItsCountdownToTheEndOrIsSkipped) {
  ASSERT_NE(overlay_, nullptr);
  EXPECT_FALSE(service_->IsReady(placement)) << "it loads first";
  // Slightly more than the one-second load, so the result does not hang on an exact frame.
  Advance(1.2);
  EXPECT_EQ(readies_, 1);
  ASSERT_TRUE(service_->IsReady(placement));
  EXPECT_FALSE(service_->IsReady("interstitial")) << "rewarded video only";

  service_->Show(placement);
  EXPECT_TRUE(overlay_->Showing());
  EXPECT_TRUE(overlay_->canvas->ActiveSelf()) << "it covers the screen";
  EXPECT_EQ(overlay_->countdown->GetText(), "Reward in 5 s");
  Advance(2.1);
  // After 2.1 of 5 seconds 2.9 remain, shown as 3: the display rounds up.
  EXPECT_EQ(overlay_->countdown->GetText(), "Reward in 3 s");
  ASSERT_TRUE(overlay_->skip->Press());
  EXPECT_EQ(results_, std::vector<AdvertResult>{AdvertResult::Skipped});
  EXPECT_FALSE(overlay_->canvas->ActiveSelf());

  // Showing an advert uses it up, so another load must pass before the next Show.
  EXPECT_FALSE(service_->IsReady(placement));
  Advance(1.2);
  ASSERT_TRUE(service_->IsReady(placement)) << "the next one has loaded";
  service_->Show(placement);
  Advance(5.2);
  EXPECT_EQ(results_, (std::vector<AdvertResult>{AdvertResult::Skipped, AdvertResult::Finished}));
  EXPECT_FALSE(overlay_->Showing());
}

// The scene changes while the first advert is still loading. The load must complete afterwards,
// and the lookup must find the same overlay object, not a second one.
TEST_F(SimulatedAdvertsTest, TheAdvertIsKeptAcrossSceneLoads) {
  ASSERT_NE(overlay_, nullptr);
  GetEngine().GetSceneManager().Registry().Register("Empty", 90, [](Scene&) {});
  GetEngine().GetSceneManager().LoadScene("Empty");
  GetEngine().GetSceneManager().CarryOutPending();
  Advance(1.2);
  EXPECT_TRUE(service_->IsReady(placement));
  EXPECT_EQ(GetEngine().FindObjectOfType<SimulatedAdvertOverlay>(true), overlay_);
}

}  // namespace
}  // namespace corvanta
