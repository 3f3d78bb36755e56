// The guided tutorial and the intro comic as a new player meets them: the loading scene, the first
// location with the comic over step 1, each step's hold on the player, a restart in the middle,
// and the advert booster's one-step tour.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PastTutorial.h"
#include "TestGame.h"
#include "core/Customer.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "core/LineUpgradeButton.h"
#include "core/LinesManager.h"
#include "core/LocationBase.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneObject.h"
#include "managers/ManagersController.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "scenes/LocationScene.h"
#include "ui/ComixController.h"
#include "ui/CursorController.h"
#include "ui/LoadingScript.h"
#include "ui/TutorialController.h"
#include "ui/UiManager.h"

namespace corvanta {
namespace {

using testing_support::TestGame;

// A first start through the loading scene on an empty data folder, and later starts on it.
class NewPlayer : public TestGame {
 public:
  void Start() {
    GetEngine().GetSceneManager().LoadScene(0);
    Advance(2.5);
  }
  // Quits the game and starts it again on the same folder.
  void Restart() {
    GetEngine().SendApplicationQuit();
    GetEngine().GetSceneManager().LoadScene(0);
    Advance(2.5);
  }

  TutorialController& Tutorial() { return *TutorialController::Instance(); }
  ComixController& Comix() { return *ComixController::Instance(); }
  int Step() { return Tutorial().CurrentStep(); }

  void TapOn(const SceneObject& object) {
    const std::optional<Rect> area = CursorController::ScreenAreaOf(object);
    ASSERT_TRUE(area.has_value()) << object.Path() << " is not on the screen";
    GetEngine().GetInput().Tap(area->Center());
    Advance(0.3);
  }
  void TapTarget() {
    SceneObject* target = Tutorial().Target();
    ASSERT_NE(target, nullptr) << "the hand points at nothing in step " << Step();
    TapOn(*target);
  }

  // Plays as a player would, tapping only the comic's controls and what the hand points at, until
  // the tutorial reaches `step`.
  void PlayUntil(int step) {
    for (double played = 0; played < 120; played += 0.3) {
      if (Step() >= step) return;
      ComixController& comix = Comix();
      if (comix.IsRunning()) {
        for (Button* control : {comix.nextButtonPanel, comix.lastSlideButton})
          if (!comix.waitingForInput && control != nullptr && control->IsInteractableNow()) GetEngine().GetInput().Tap(CursorController::ScreenAreaOf(control->Object())->Center());
      } else if (Step() == TutorialController::StepCount) {
        // The last hint: its own button, with no hand over it.
        if (Button* close = Tutorial().closeHintButton; close != nullptr && close->IsInteractableNow())
          GetEngine().GetInput().Tap(CursorController::ScreenAreaOf(close->Object())->Center());
      } else if (SceneObject* target = Tutorial().Target()) {
        GetEngine().GetInput().Tap(CursorController::ScreenAreaOf(*target)->Center());
      }
      Advance(0.3);
    }
    FAIL() << "the tutorial did not reach step " << step << "; it stands at " << Step();
  }
};

TEST_F(NewPlayer, AFreshStartShowsTheComicOverTheFirstStepWithTheStartingCash) {
  Start();
  EXPECT_TRUE(Comix().IsRunning());
  EXPECT_EQ(Comix().currentSlide, 0);
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(TutorialController::IsTutorial());
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20);
  ASSERT_NE(Tutorial().Target(), nullptr);
  EXPECT_EQ(Tutorial().Target(), Tutorial().buyLine);
  // The factory beyond line 1 waits for its steps.
  EXPECT_FALSE(Tutorial().lift->ActiveSelf());
  EXPECT_FALSE(Tutorial().shop->ActiveSelf());
  for (SceneObject* held : Tutorial().allObjectsForDisable) EXPECT_FALSE(held->ActiveSelf()) << held->Path();
}

// A step waits for what its tap must do: a tap that does nothing, or a panel closed before its
// control was used, leaves the player on (or brings them back to) a step with a way on.
TEST_F(NewPlayer, EachStepWaitsForWhatItsTapMustDo) {
  struct Case {
    int step;
    const char* what;
    std::function<void(NewPlayer&)> act;
    int stepAfter;
  };
  const Case cases[] = {
      {6, "a tap on the customer still walking up",
       [](NewPlayer& t) { t.TapOn(t.Tutorial().towerWorker->Object()); }, 6},
      {9, "the upgrade panel closed without Level Up", [](NewPlayer& t) { t.Tutorial().uiManager->CloseUpgradePanel(); }, 8},
      {11, "one hire of the three", [](NewPlayer& t) { t.TapTarget(); }, 11},
      {14, "the lift's panel closed before the hire",
       [](NewPlayer& t) { t.Tutorial().managersController->CloseSkillsPanel(); }, 13},
      {16, "the shop's panel closed before the hire",
       [](NewPlayer& t) { t.Tutorial().managersController->CloseSkillsPanel(); }, 15},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayUntil(c.step);
    ASSERT_EQ(Step(), c.step);
    c.act(*this);
    Advance(0.5);
    EXPECT_EQ(Step(), c.stepAfter);
    // The hand still shows the way on.
    PlayUntil(c.step + 1);
  }
  PlayUntil(TutorialController::FinishedStep);
  EXPECT_TRUE(TutorialController::IsTutorialDone());
}

TEST_F(NewPlayer, TheUpgradeStepWaitsForTheCashOfTheNextLevelAndFiresOnce) {
  Start();
  PlayUntil(7);
  const double price = Tutorial().firstLineController->PriceForUpgradeLevel(1);
  PlayerData::SetSoftCash(price - 0.5);
  EXPECT_EQ(Step(), 7);
  EXPECT_FALSE(Tutorial().isUpgradeMenuTriggered);
  PlayerData::SetSoftCash(price);
  EXPECT_EQ(Step(), 8);
  EXPECT_EQ(Tutorial().Target(), &Tutorial().lineUpgradeButton->Object());
  // More changes of the cash leave the step where it is.
  PlayerData::SetSoftCash(price + 100);
  PlayerData::SetSoftCash(price - 1);
  EXPECT_EQ(Step(), 8);
  EXPECT_EQ(Tutorial().Target(), &Tutorial().lineUpgradeButton->Object());
}

TEST_F(NewPlayer, TheFirstSeatAsksForThreeHires) {
  Start();
  PlayUntil(11);
  for (int hires = 1; hires <= 2; ++hires) {
    TapTarget();
    EXPECT_EQ(TutorialController::ManagerInstantiateCount(), hires);
    EXPECT_EQ(Step(), 11);
  }
  TapTarget();
  EXPECT_EQ(TutorialController::ManagerInstantiateCount(), 3);
  EXPECT_EQ(Step(), 13);
  EXPECT_EQ(Tutorial().Target(), Tutorial().liftManager);
}

TEST_F(NewPlayer, TheWholeTutorialEndsWithTheLineUpgradedManagersSeatedAndTheFactoryShown) {
  Start();
  PlayUntil(TutorialController::FinishedStep);
  EXPECT_FALSE(TutorialController::IsTutorial());
  EXPECT_TRUE(TutorialController::IsTutorialDone());
  EXPECT_TRUE(LoadingScript::Migration_1());
  EXPECT_TRUE(ComixController::IsComixDone());
  EXPECT_EQ(Tutorial().firstLineController->Level(), 2);
  for (SceneObject* held : Tutorial().allObjectsForDisable) EXPECT_TRUE(held->ActiveSelf()) << held->Path();
  EXPECT_EQ(Tutorial().Target(), nullptr);
  // Stored at once: a restart keeps it all and shows neither the comic nor the tutorial.
  Restart();
  EXPECT_FALSE(Comix().IsRunning());
  EXPECT_EQ(Step(), TutorialController::FinishedStep);
  EXPECT_FALSE(TutorialController::IsTutorial());
  EXPECT_EQ(Tutorial().firstLineController->Level(), 2);
}

// A player who leaves before the end starts from scratch; a comic seen to the end stays seen.
TEST_F(NewPlayer, ARestartInTheMiddleWipesTheRecordAndShowsTheComicOnlyIfItWasNotFinished) {
  struct Case {
    const char* leftDuring;
    int playUntilStep;  // 0: quit on the comic's second slide
    bool comicAgain;
  };
  const Case cases[] = {{"the comic", 0, true}, {"the upgrade step", 9, false}, {"the lift's hire", 14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftDuring);
    Start();
    if (c.playUntilStep == 0) {
      Advance(2);
      Comix().OnPanelClick();
      Advance(1.5);
      ASSERT_EQ(Comix().currentSlide, 1);
    } else {
      PlayUntil(c.playUntilStep);
      ASSERT_GT(Tutorial().firstLineController->Level(), 0);
    }
    Restart();
    EXPECT_EQ(Comix().IsRunning(), c.comicAgain);
    if (c.comicAgain) {
      EXPECT_EQ(Comix().currentSlide, 0);
    }
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(TutorialController::IsTutorial());
    EXPECT_FALSE(TutorialController::IsTutorialDone());
    EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20);
    EXPECT_EQ(Tutorial().firstLineController->Level(), 0) << "line 1 is for sale again";
    EXPECT_EQ(TutorialController::ManagerInstantiateCount(), 0);
    PlayUntil(TutorialController::FinishedStep);
    GetEngine().SendApplicationQuit();
    // The next case starts on an empty folder again.
    PData::DeleteAll();
    PData::Save();
  }
}

TEST_F(NewPlayer, AStepWhoseObjectIsMissingGoesOnInsteadOfWaitingForEver) {
  Start();
  bool ran = false;
  Tutorial().ShowCursor(nullptr, [&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(Tutorial().Target(), nullptr);
}

// The advert booster's tour for a player past the main tutorial, by the lines bought when the
// location opens and whether the tour was done before.
class AdvertTour : public TestGame {
 protected:
  AdvertTour() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    testing_support::MarkPastTheTutorial();
  }
  void Load(int boughtLines) {
    for (int i = 0; i < boughtLines; ++i) LevelDataHolder::GetLevelData(0).levels[static_cast<std::size_t>(i)].level = 1;
    GetEngine().GetSceneManager().LoadScene(LocationBase::SceneNameOf(0));
    GetEngine().GetSceneManager().CarryOutPending();
    Advance(0.2);
  }
  TutorialController& Tutorial() { return *TutorialController::Instance(); }
  bool Pointed() { return Tutorial().adsX2Button != nullptr && Tutorial().Target() == Tutorial().adsX2Button; }
  bool ButtonShown() { return Tutorial().adsX2Button != nullptr && Tutorial().adsX2Button->ActiveSelf(); }
};

TEST_F(AdvertTour, AtTheStartByTheLinesBought) {
  struct Case {
    int lines;
    bool doneBefore;
    bool shown, pointed, doneAfter;
  };
  const Case cases[] = {
      {1, false, false, false, false}, {2, false, false, false, false}, {3, false, true, true, false},
      {4, false, true, false, true},   {7, false, true, false, true},   {1, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, tour done before: " + (c.doneBefore ? "yes" : "no"));
    PData::SetBool("IsAdsTutorialDone3", c.doneBefore);
    Load(c.lines);
    ASSERT_NE(Tutorial().adsX2Button, nullptr);
    EXPECT_EQ(ButtonShown(), c.shown);
    EXPECT_EQ(Pointed(), c.pointed);
    EXPECT_EQ(TutorialController::IsAdsTutorialDone(), c.doneAfter);
  }
}

TEST_F(AdvertTour, BuyingTheThirdLinePointsAtTheBoosterAndATapEndsTheTourForGood) {
  PlayerData::SetSoftCash(1e9);
  Load(1);
  LinesManager& lines = *Tutorial().linesManager;
  lines.lines.at(1)->seller->OnSellerTap();
  Advance(0.2);
  EXPECT_FALSE(Pointed()) << "the second line";
  EXPECT_FALSE(ButtonShown());
  lines.lines.at(2)->seller->OnSellerTap();
  Advance(0.2);
  EXPECT_TRUE(ButtonShown());
  ASSERT_TRUE(Pointed());
  const std::optional<Rect> area = CursorController::ScreenAreaOf(*Tutorial().adsX2Button);
  ASSERT_TRUE(area.has_value());
  GetEngine().GetInput().Tap(area->Center());
  Advance(0.2);
  EXPECT_FALSE(Pointed());
  EXPECT_TRUE(TutorialController::IsAdsTutorialDone());
  EXPECT_EQ(PData::GetString("IsAdsTutorialDone3"), "1");
}

// The comic alone, on a bare scene: its slides as plain objects and its two controls.
class Comic : public TestGame {
 protected:
  Comic() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    GetEngine().GetSceneManager().Registry().Register("ComicTest", 41, [this](Scene&) {
      SceneObject& container = SceneObject::Create("Comix");
      comix = &container.AddComponent<ComixController>();
      comix->comixContainer = &container;
      for (int i = 0; i < slides; ++i) {
        comix->ComixSlides.push_back(&SceneObject::Create("Slide" + std::to_string(i), &container));
        comix->ComixTexts.push_back(&SceneObject::Create("Caption" + std::to_string(i), &container));
      }
      comix->nextButtonPanel = &SceneObject::Create("Next", &container).AddComponent<Button>();
      comix->lastSlideButton = &SceneObject::Create("Start", &container).AddComponent<Button>();
      comix->tapToContinue = &SceneObject::Create("TapToContinue", &container);
    });
  }
  void Open(int slideCount) {
    slides = slideCount;
    GetEngine().GetSceneManager().LoadScene("ComicTest");
    GetEngine().GetSceneManager().CarryOutPending();
    Frames(1);
    comix->StartComix();
    Frames(1);
  }
  int slides = 0;
  ComixController* comix = nullptr;
};

TEST_F(Comic, TwoTapsOnOneSlideCountOnceAndTheNextButtonIsHeldBackAfterEachSlide) {
  Open(3);
  EXPECT_EQ(comix->currentSlide, 0);
  EXPECT_FALSE(comix->nextButtonPanel->IsInteractableNow());
  EXPECT_FALSE(comix->tapToContinue->ActiveSelf());
  Advance(comix->buttonBlockTime + 0.2);
  EXPECT_TRUE(comix->nextButtonPanel->IsInteractableNow());
  EXPECT_TRUE(comix->tapToContinue->ActiveSelf());
  comix->OnPanelClick();
  comix->OnPanelClick();
  Advance(1.2);
  EXPECT_EQ(comix->currentSlide, 1);
  EXPECT_FALSE(comix->waitingForInput);
  EXPECT_FALSE(comix->ComixSlides[0]->ActiveSelf());
  EXPECT_TRUE(comix->ComixSlides[1]->ActiveSelf());
  EXPECT_TRUE(comix->ComixTexts[1]->ActiveSelf());
  Advance(5);
  EXPECT_EQ(comix->currentSlide, 1) << "no tap, no turn";
}

TEST_F(Comic, TheLastSlideHasItsOwnButtonAndClosesTheComicForGoodASecondAfterItsTap) {
  Open(2);
  Advance(comix->buttonBlockTime + 0.2);
  comix->OnPanelClick();
  Advance(1.2);
  ASSERT_EQ(comix->currentSlide, 1);
  EXPECT_FALSE(comix->nextButtonPanel->Object().ActiveSelf());
  EXPECT_TRUE(comix->lastSlideButton->Object().ActiveSelf());
  Advance(comix->buttonBlockTime + 0.2);
  EXPECT_FALSE(comix->tapToContinue->ActiveSelf());
  comix->OnPanelClick();
  Advance(0.8);
  EXPECT_TRUE(comix->IsRunning());
  EXPECT_FALSE(ComixController::IsComixDone());
  Advance(0.4);
  EXPECT_FALSE(comix->IsRunning());
  EXPECT_TRUE(ComixController::IsComixDone());
  EXPECT_FALSE(comix->comixContainer->ActiveSelf());
}

TEST_F(Comic, AComicWithoutSlidesClosesAtOnceAndCountsAsShown) {
  Open(0);
  EXPECT_FALSE(comix->IsRunning());
  EXPECT_TRUE(ComixController::IsComixDone());
  EXPECT_FALSE(comix->comixContainer->ActiveSelf());
}

}  // namespace
}  // namespace corvanta
