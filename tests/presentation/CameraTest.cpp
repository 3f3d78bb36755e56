// The factory camera: the scroll range over the open floors, the glides and their speeds, drags
// against taps, the tap test, and the camera's size on other screens.

#include <gtest/gtest.h>

#include <vector>

#include "core/ChainGame.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/InputDispatcher.h"
#include "engine/LayerMask.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "presentation/CameraMoveController.h"
#include "presentation/CameraSizeController.h"
#include "presentation/Position.h"
#include "ui/UiManagerBuilder.h"

namespace corvanta::chain_test {
namespace {

class CameraTest : public ChainGame {
 protected:
  void LoadWithLines(int bought, double cash = 0) {
    for (int i = 0; i < bought; ++i) Record().levels[static_cast<std::size_t>(i)].level = 1;
    Load();
    PlayerData::SetSoftCash(cash);
    Frames(1);
  }

  CameraMoveController& Mover() { return *scene.cameraMoveController; }
  Camera& Cam() { return *Mover().mainCamera; }
  ScrollRect& Scroll() { return *Mover().scroll; }
  float Height() { return Mover().CameraHeight(); }

  SceneObject& Find(const std::string& suffix) {
    SceneObject* found = nullptr;
    GetEngine().ForEachObject([&](SceneObject& o) {
      const std::string path = o.Path();
      if (found == nullptr && path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        found = &o;
    });
    EXPECT_NE(found, nullptr) << suffix;
    return *found;
  }
  float TopBarBottom() { return RectTransform::ScreenRectOf(Find("/Overlay/TopBar")).YMax(); }
  // How far down the overlay covers the screen now: the bar, and what shows beside it (the
  // prestige entry from line 15).
  float CoveredTop() {
    float covered = 0;
    for (const SceneObject* band : Mover().topBands)
      if (band != nullptr && band->ActiveInHierarchy()) covered = std::max(covered, RectTransform::ScreenRectOf(*band).YMax());
    return covered;
  }
  // Screen y of a world height.
  float ScreenY(float worldY) { return Cam().WorldToScreenPoint({0, worldY, 0}).y; }
  Vector2 ScreenOf(const SceneObject& o) { return Cam().WorldToScreenPoint(o.GetTransform().Position()).XY(); }

  void Down(Vector2 p) { GetEngine().GetInput().Dispatch({PointerEventType::Down, p, 0}); }
  void Move(Vector2 p) { GetEngine().GetInput().Dispatch({PointerEventType::Move, p, 0}); }
  void Up(Vector2 p) { GetEngine().GetInput().Dispatch({PointerEventType::Up, p, 0}); }
  void Tap(Vector2 p) { GetEngine().GetInput().Tap(p); }
  // All the way up, as the Home key does.
  void ScrollToTop() { Scroll().ScrollBy({0, 1e6f}); }
};

TEST_F(CameraTest, TheScrollReachesTheNextFloorToBuyBelowTheTopBarAndNoFurther) {
  for (int bought : {0, 3, 10, 29, 30}) {
    SCOPED_TRACE(std::to_string(bought) + " lines bought");
    LoadWithLines(bought);
    EXPECT_FLOAT_EQ(Height(), LocationLayout::CameraStartY);  // the view opens at the bottom
    ScrollToTop();
    const int needed = std::min(bought + 1, 30);
    const float floorTop = ScreenY(LocationLayout::LineCentreY(needed) + LocationLayout::FloorHeight / 2);
    const float bar = CoveredTop();
    EXPECT_GE(bar, TopBarBottom());
    if (bought >= 3) {
      // Brought down below the top bar, with little sky above it.
      EXPECT_GE(floorTop, bar);
      EXPECT_LE(floorTop, bar + 100);
    } else {
      EXPECT_FLOAT_EQ(Height(), LocationLayout::CameraStartY);  // all in view already: nothing to scroll
      EXPECT_GE(floorTop, bar);
    }
    // The bottom of the range is the bottom of the column.
    Scroll().ScrollBy({0, -1e6f});
    EXPECT_NEAR(Height(), LocationLayout::CameraStartY, 1e-4);
    for (auto& line : Record().levels) line.level = 0;  // the next load starts from here
  }
  // While boosters run, their row under the entries takes room too (the boosts' band under the
  // bar lies within the entries' row).
  LoadWithLines(10);
  const float top = Mover().TopHeight();
  const float covered = CoveredTop();
  Find("/Overlay/Boosters").SetActive(true);
  Find("/Overlay/ActiveBoostersBand").SetActive(true);
  Frames(1);
  EXPECT_GT(CoveredTop(), covered);
  EXPECT_NEAR(Mover().TopHeight(), top + (CoveredTop() - covered) / LocationLayout::PixelsPerUnit, 1e-4);
}

TEST_F(CameraTest, BuyingALineGlidesUpToShowTheNextOneAndADragDoesNotBuy) {
  LoadWithLines(3, 1e6);
  ScrollToTop();
  Scroll().ScrollBy({0, -100});  // a floor lower: line 4's seller stands 100 px below the bar
  SceneObject& seller = Holder(4).seller->Object();
  const Vector2 at = ScreenOf(seller);
  ASSERT_GT(at.y, TopBarBottom());

  // Pressed on the seller, then dragged: the column moves with the finger, the line is not bought.
  Down(at);
  Move({at.x, at.y + 60});
  Move({at.x, at.y + 100});
  Up({at.x, at.y + 100});
  EXPECT_EQ(Holder(4).LineLevel(), 0);
  EXPECT_NEAR(Height(), Mover().TopHeight(), 1e-3);  // 100 px of finger: one world unit up
  EXPECT_NEAR(ScreenOf(seller).y, at.y + 100, 0.05f);

  // A tap where the seller is drawn now buys it, and the camera rises to bring line 5 into view.
  Tap(ScreenOf(seller));
  ASSERT_EQ(Holder(4).LineLevel(), 1);
  EXPECT_EQ(Mover().moveDirection, ECameraMoveDirection::Top);
  std::vector<float> heights;
  ASSERT_TRUE(RunUntil(
      [&] {
        heights.push_back(Height());
        return Mover().moveDirection == ECameraMoveDirection::None;
      },
      2));
  for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i], heights[i - 1]);
  EXPECT_FLOAT_EQ(Height(), Mover().distanceMoveTo);
  EXPECT_FLOAT_EQ(Height(), Mover().TopHeight());
  EXPECT_GE(ScreenOf(Holder(5).seller->Object()).y, TopBarBottom());
}

TEST_F(CameraTest, AGlideToAFloorBelowEndsOnTheNextFrameThere) {
  LoadWithLines(10);
  ScrollToTop();
  const float below = Holder(2).GetTransform().Position().y;
  ASSERT_LT(below, Height());
  Mover().MoveUp(Holder(2).GetTransform());
  EXPECT_EQ(Mover().verticalMoveSpeedIndex, 0);  // the signed distance is negative
  Frames(1);
  EXPECT_EQ(Mover().moveDirection, ECameraMoveDirection::None);
  EXPECT_FLOAT_EQ(Height(), below);
}

TEST_F(CameraTest, AStoppedGlideLeavesTheCameraWhereItIsAndTheSpeedFollowsTheDistance) {
  LoadWithLines(30);
  ScrollToTop();
  const float top = Height();
  Mover().MoveDown();
  EXPECT_EQ(Mover().verticalMoveSpeedIndex, 4);  // far away: the fastest
  std::vector<int> indices;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    indices.push_back(Mover().verticalMoveSpeedIndex);
  }
  for (std::size_t i = 1; i < indices.size(); ++i) EXPECT_LE(indices[i], indices[i - 1]);
  Mover().StopTopDownButtonsMove();
  const float stopped = Height();
  EXPECT_LT(stopped, top);
  EXPECT_GT(stopped, LocationLayout::CameraStartY);
  Frames(10);
  EXPECT_EQ(Height(), stopped);  // no snap to either end

  // The player's own drag stops a glide too.
  Mover().MoveDown();
  Frames(2);
  const Vector2 middle{540, 1000};
  Down(middle);
  Move({540, 1100});
  EXPECT_EQ(Mover().moveDirection, ECameraMoveDirection::None);
  Up({540, 1100});

  // The glide back down ends exactly at the bottom.
  Mover().MoveDown();
  ASSERT_TRUE(RunUntil([&] { return Mover().moveDirection == ECameraMoveDirection::None; }, 5));
  EXPECT_FLOAT_EQ(Height(), LocationLayout::CameraStartY);

  struct Case {
    float distance;
    int index;
  };
  for (const Case& c : {Case{-3, 0}, Case{1.99f, 0}, Case{2, 1}, Case{4.99f, 1}, Case{5, 2}, Case{14.9f, 2}, Case{15, 3},
                        Case{24.9f, 3}, Case{25, 4}, Case{300, 4}}) {
    EXPECT_EQ(CameraMoveController::SpeedIndexFor(c.distance), c.index) << c.distance;
  }
}

TEST_F(CameraTest, ATapOnTheTopBarDoesNotReachTheFactory) {
  LoadWithLines(3);
  Move({540, 60});  // over the top bar
  EXPECT_FALSE(Mover().CheckCurrentTapRaycast());
  Move({540, 1000});
  EXPECT_TRUE(Mover().CheckCurrentTapRaycast());
  // A world object on the UI layer blocks it too.
  SceneObject& blocker = SceneObject::Create("Blocker");
  blocker.SetLayer(Layers::UI);
  blocker.GetTransform().SetPosition(Cam().ScreenToWorldPoint({540, 1000, 10}));
  blocker.AddComponent<Collider2D>().SetBox({1, 1});
  EXPECT_FALSE(Mover().CheckCurrentTapRaycast());
}

TEST_F(CameraTest, ATabletScreenGetsTheTabletSizeWhateverTheBackground) {
  struct Case {
    int width, height;
    float backgroundWidth;
    bool gameScene;
    int orientation;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 10.8f, true, 0, 9.6f},    // the background fills the width
      {1080, 2340, 10.8f, true, 0, 11.7f},   // a taller phone sees more of the column
      {1536, 2048, 10.8f, true, 0, 5.1f},    // a tablet
      {1536, 2048, 30.0f, true, 0, 5.1f},    // whatever the background
      {1400, 1918, 10.8f, true, 0, 10.8f * 1918 / 1400 * 0.5f},  // 0.7299..: not a tablet
      {1536, 2048, 10.8f, false, 0, 10.8f * 2048 / 1536 * 0.5f},  // not the game scene
      {1080, 1920, 10.8f, true, 1, 5.0f},    // another orientation keeps the camera's size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GetEngine().SetScreenSize(c.width, c.height);
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.SetActive(false);
    Camera& camera = cameraObject.AddComponent<Camera>();
    SceneObject& background = SceneObject::Create("Background");
    auto& sprite = background.AddComponent<SpriteRenderer>();
    sprite.SetSize({c.backgroundWidth, 5});
    auto& fit = cameraObject.AddComponent<CameraSizeController>();
    fit.mainCameras = {&camera};
    fit.sRenderer = &sprite;
    fit.isGameScene = c.gameScene;
    fit.orientation = c.orientation;
    cameraObject.SetActive(true);  // created: fitted once
    EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4);
    Destroy(cameraObject);
    Destroy(background);
  }
  // The location scene on a tablet keeps the phone's view of the column's height.
  GetEngine().SetScreenSize(1536, 2048);
  LoadWithLines(0);
  EXPECT_FLOAT_EQ(Cam().OrthographicSize(), LocationLayout::OrthographicSize);
}

TEST_F(CameraTest, AFollowerGoesToItsTargetAtOnceFollowsItFlatAndForgetsItWhenSwitchedOff) {
  SceneObject& target = SceneObject::Create("Target");
  target.GetTransform().SetPosition({3, 4, 7});
  SceneObject& effect = SceneObject::Create("Effect");
  auto& follow = effect.AddComponent<Position>();
  follow.SetEnabled(false);
  follow.SetTarget(&target.GetTransform());
  EXPECT_TRUE(follow.Enabled());
  EXPECT_EQ(effect.GetTransform().Position(), (Vector3{3, 4, 0}));
  target.GetTransform().SetPosition({-1, 2, 5});
  Frames(1);
  EXPECT_EQ(effect.GetTransform().Position(), (Vector3{-1, 2, 0}));
  follow.SetEnabled(false);
  EXPECT_EQ(follow.targetTransform, nullptr);
  follow.SetEnabled(true);
  target.GetTransform().SetPosition({9, 9, 9});
  Frames(1);
  EXPECT_EQ(effect.GetTransform().Position(), (Vector3{-1, 2, 0})) << "no target: it stays";
}

}  // namespace
}  // namespace corvanta::chain_test
