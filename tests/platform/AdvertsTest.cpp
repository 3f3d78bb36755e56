#include "platform/Adverts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Runtime.h"
#include "platform/AdvertsScripted.h"

namespace corvanta {
namespace {

const std::string kPlacement(Adverts::RewardedPlacement);

class AdvertsTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves away, since the tests still need the scripting
  // calls that the general interface lacks.
  AdvertsTest() : scope_(runtime_) {
    auto service = std::make_unique<ScriptedAdvertService>();
    scripted_ = service.get();
    SetCurrentAdverts(std::move(service));
    finished_ = CurrentAdverts().onFinish.Subscribe(
        [this](const std::string& placement, AdvertResult result) { finishes_.push_back({placement, result}); });
  }

  // Order matters: scope_ is built from runtime_, and finished_, declared last, is destroyed
  // first, while the vector its callback writes to still exists.
  Runtime runtime_;
  RuntimeScope scope_;
  ScriptedAdvertService* scripted_ = nullptr;
  std::vector<std::pair<std::string, AdvertResult>> finishes_;
  Connection finished_;
};

TEST_F(AdvertsTest, NothingIsReadyUntilInitialisedAndLoaded) {
  EXPECT_FALSE(CurrentAdverts().IsReady(kPlacement));
  EXPECT_FALSE(scripted_->SetReady(kPlacement, true)) << "an uninitialised service loads nothing";
  EnsureAdvertsInitialized("game-1");
  EXPECT_EQ(scripted_->GameId(), "game-1");
  int readies = 0;
  Connection ready = CurrentAdverts().onReady.Subscribe([&](const std::string&) { ++readies; });
  EXPECT_TRUE(scripted_->SetReady(kPlacement, true));
  EXPECT_TRUE(CurrentAdverts().IsReady(kPlacement));
  EXPECT_EQ(readies, 1);
}

TEST_F(AdvertsTest, EachShowEndsAsScriptedAndTellsOnlyItsOwnCompletion) {
  EnsureAdvertsInitialized();
  for (AdvertResult scripted : {AdvertResult::Finished, AdvertResult::Skipped, AdvertResult::Failed}) {
    scripted_->SetNextResult(scripted);
    // Loaded again on each pass because the previous show used the advert up.
    scripted_->SetReady(kPlacement, true);
    std::optional<AdvertResult> told;
    CurrentAdverts().Show(kPlacement, [&](AdvertResult r) { told = r; });
    // Without a hold the completion has already run when Show returns, so no frame needs stepping.
    EXPECT_EQ(told, scripted);
    EXPECT_FALSE(CurrentAdverts().IsReady(kPlacement)) << "a shown advert is spent";
  }
  EXPECT_EQ(scripted_->ShowCount(), 3);
  EXPECT_EQ(finishes_.size(), 3u);
}

TEST_F(AdvertsTest, ShowWithoutAReadyAdvertFailsAtOnce) {
  EnsureAdvertsInitialized();
  std::optional<AdvertResult> told;
  CurrentAdverts().Show(kPlacement, [&](AdvertResult r) { told = r; });
  EXPECT_EQ(told, AdvertResult::Failed);
  // A refused request reaches its completion but isn't counted as a show.
  EXPECT_EQ(scripted_->ShowCount(), 0);
}

TEST_F(AdvertsTest, HeldAdvertEndsWhenTheScriptSaysAndASecondRequestMeanwhileFails) {
  EnsureAdvertsInitialized();
  scripted_->SetHold(true);
  scripted_->SetReloadAfterShow(true);
  scripted_->SetReady(kPlacement, true);
  std::optional<AdvertResult> first, second;
  CurrentAdverts().Show(kPlacement, [&](AdvertResult r) { first = r; });
  EXPECT_TRUE(scripted_->Showing());
  EXPECT_FALSE(first);
  CurrentAdverts().Show(kPlacement, [&](AdvertResult r) { second = r; });
  // The second request is refused at once instead of queueing or replacing the first, whose
  // completion stays pending until CompleteShow.
  EXPECT_EQ(second, AdvertResult::Failed);
  EXPECT_FALSE(first) << "the advert on screen keeps its own completion";
  EXPECT_TRUE(scripted_->CompleteShow(AdvertResult::Finished));
  EXPECT_EQ(first, AdvertResult::Finished);
  EXPECT_TRUE(CurrentAdverts().IsReady(kPlacement)) << "reloaded after the show";
  // With nothing on screen any more, there is no show left to complete.
  EXPECT_FALSE(scripted_->CompleteShow(AdvertResult::Finished));
}

TEST_F(AdvertsTest, UnsupportedDeviceNeverGetsAnAdvert) {
  // Set before initialising, because that is the step an unsupported device must fail.
  scripted_->SetSupported(false);
  EnsureAdvertsInitialized();
  EXPECT_FALSE(CurrentAdverts().IsInitialized());
  EXPECT_FALSE(scripted_->SetReady(kPlacement, true));
  EXPECT_FALSE(CurrentAdverts().IsReady(kPlacement));
}

}  // namespace
}  // namespace corvanta
