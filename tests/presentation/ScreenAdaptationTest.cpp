// The screen classes by aspect and the three components that adapt single interface objects to
// them: a per-class move and scale, the tablet's shrink, and the consent dialogs' canvas scale.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EngineTestSupport.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "presentation/GdprCanvasScaler.h"
#include "presentation/IpadHandlerSOView.h"
#include "presentation/ScreenCodes.h"
#include "presentation/SetScaleObject.h"

namespace corvanta::engine_test {
namespace {

// Checks how screen size, aspect and orientation turn into scales and positions, by setting a
// size, building a small object tree and reading the result. Components that apply their values on
// enabling are tested by switching their object on after it is set up, and objects made inside a
// loop are destroyed before the next case. The canvas tests need no camera, whereas the class
// tests go through the main one.
class ScreenAdaptation : public EngineTest {
 protected:
  // A main camera on a screen of that size (the class follows the camera's aspect).
  void ScreenOf(int width, int height) {
    engine().SetScreenSize(width, height);
    // One camera serves all sizes of a test; later calls only change the screen. The tag is what
    // lets Camera::Main() find it.
    if (Camera::Main() == nullptr) {
      SceneObject& camera = SceneObject::Create("Main Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<Camera>();
    }
  }
};

TEST_F(ScreenAdaptation, TheClassFollowsTheAspectWithBothBoundsNormal) {
  const struct {
    float aspect;
    ScreenCodes screen;
  } cases[] = {{0.45f, ScreenCodes::IphoneX}, {0.49f, ScreenCodes::IphoneX}, {0.5f, ScreenCodes::Normal},
               {0.5625f, ScreenCodes::Normal}, {0.73f, ScreenCodes::Normal}, {0.74f, ScreenCodes::Ipad},
               {1.78f, ScreenCodes::Ipad}};
  for (const auto& c : cases) EXPECT_EQ(ScreenCodeFor(c.aspect), c.screen) << c.aspect;
  // From the main camera: 1080 x 2160 is exactly 0.5, 1095 x 1500 exactly 0.73.
  const struct {
    int width, height;
    ScreenCodes screen;
  } screens[] = {{1080, 2400, ScreenCodes::IphoneX}, {1080, 2160, ScreenCodes::Normal}, {1095, 1500, ScreenCodes::Normal},
                 {1536, 2048, ScreenCodes::Ipad}};
  // The outer two fall clearly to either side: 1080 / 2400 = 0.45 and 1536 / 2048 = 0.75.
  for (const auto& s : screens) {
    ScreenOf(s.width, s.height);
    EXPECT_EQ(SetScaleObject::GetCurrentScreenType(), s.screen) << s.width << "x" << s.height;
  }
}

TEST_F(ScreenAdaptation, AnObjectTakesItsClassesScaleAndPlaceOnlyWhereItsFlagIsSet) {
  const struct {
    int width, height;
    bool moved;
    Vector3 scale;
    Vector2 position;
  } cases[] = {
      {1080, 1920, false, {1, 1, 1}, {10, 20}},           // Normal: flag not set, left as it was
      {1080, 2400, true, {1.1f, 1.1f, 1}, {0, -60}},      // IphoneX
      {1536, 2048, true, {0.8f, 0.8f, 0.8f}, {40, -30}},  // Ipad
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ScreenOf(c.width, c.height);
    SceneObject& object = SceneObject::Create("Bar");
    // Kept inactive while the fields are filled in, because enabling applies them; on an active
    // object the defaults would be applied first.
    object.SetActive(false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({10, 20});
    SetScaleObject& adapt = object.AddComponent<SetScaleObject>();
    adapt.applyToIphoneX = true;
    adapt.iPhoneX = {{1.1f, 1.1f, 1}, {0, -60, 0}};
    adapt.applyToIpad = true;
    adapt.iPad = {{0.8f, 0.8f, 0.8f}, {40, -30, 5}};
    // Values are given for the normal class but its flag is left unset, so a 2 or a 99 in the
    // result would show that the flag was ignored.
    adapt.normal = {{2, 2, 2}, {99, 99, 0}};
    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().LocalScale(), c.scale);
    EXPECT_EQ(rect.AnchoredPosition(), c.position);
    // Each enabling applies it again (over whatever moved it meanwhile).
    rect.SetAnchoredPosition({1, 1});
    object.SetActive(false);
    object.SetActive(true);
    // Where no flag is set the moved position (1, 1) stays; elsewhere the class's place overwrites
    // it again.
    EXPECT_EQ(rect.AnchoredPosition(), c.moved ? c.position : Vector2(1, 1));
    DestroyImmediate(object);
  }
}

TEST_F(ScreenAdaptation, OnlyAWideScreenShrinksTheTabletObject) {
  // 1095 x 1500 is 0.73, still the normal class and so left at full size; 1536 x 2048 is 0.75 and
  // shrinks to 0.8.
  const struct {
    int width, height;
    float scale;
  } cases[] = {{1080, 1920, 1}, {1095, 1500, 1}, {1536, 2048, 0.8f}};
  for (const auto& c : cases) {
    ScreenOf(c.width, c.height);
    SceneObject& object = SceneObject::Create("Window");
    object.AddComponent<IpadHandlerSOView>();
    EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{c.scale, c.scale, c.scale})) << c.width << "x" << c.height;
    DestroyImmediate(object);
  }
}

TEST_F(ScreenAdaptation, TheConsentCanvasScalesToTheScreensWidth) {
  // The width is divided by 1080 in portrait and by 3200 in landscape, which the second argument
  // selects.
  EXPECT_FLOAT_EQ(GdprCanvasScaler::ScaleFactorFor(1080, false), 1);
  EXPECT_FLOAT_EQ(GdprCanvasScaler::ScaleFactorFor(1440, false), 1440.0f / 1080);
  EXPECT_FLOAT_EQ(GdprCanvasScaler::ScaleFactorFor(3200, true), 1);
  const struct {
    int width, height;
    ScreenOrientation held;
    float scale;
  } cases[] = {{1080, 1920, ScreenOrientation::Portrait, 1},
               {720, 1280, ScreenOrientation::Portrait, 720.0f / 1080},
               {1600, 2560, ScreenOrientation::LandscapeLeft, 0.5f}};
  for (const auto& c : cases) {
    ScreenOf(c.width, c.height);
    // The orientation decides, not the aspect: 1600 x 2560 is taller than wide, yet held in
    // landscape it gives 1600 / 3200 = 0.5. It is set before enabling, when the scaler reads it.
    Screen::SetOrientation(c.held);
    SceneObject& object = SceneObject::Create("GdprCanvas");
    object.SetActive(false);
    Canvas& canvas = object.AddComponent<Canvas>();
    object.AddComponent<GdprCanvasScaler>();
    object.SetActive(true);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.width;
    DestroyImmediate(object);
  }
  // The orientation is static state that outlives the objects, so it is put back to portrait.
  Screen::SetOrientation(ScreenOrientation::Portrait);
}

TEST_F(ScreenAdaptation, TheCanvasFitsTheWholeReferenceAreaAndGivesTheLongerSideTheRoom) {
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
  // divided by it. For 1080 x 1440 that is min(1, 0.75) = 0.75, giving 1440 x 1920: the spare room
  // goes to the width.
  const struct {
    int width, height;
    float scale;
    Vector2 size;
  } cases[] = {{1080, 1920, 1, {1080, 1920}}, {1080, 2400, 1, {1080, 2400}}, {1080, 1440, 0.75f, {1440, 1920}},
               {540, 960, 0.5f, {1080, 1920}}};
  SceneObject& object = SceneObject::Create("Canvas");
  Canvas& canvas = object.AddComponent<Canvas>();
  for (const auto& c : cases) {
    // The same canvas is read straight after each change of size, with no frame in between, so its
    // scale and size must follow the screen at once.
    engine().SetScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(canvas.CanvasSize(), c.size) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenAdaptation, AScaledObjectShrinksAboutItsPivotWithEverythingInIt) {
  engine().SetScreenSize(540, 960);  // the canvas draws at half size
  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();
  SceneObject& window = SceneObject::Create("Window", &canvasObject);
  window.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {1000, 1200});
  SceneObject& child = SceneObject::Create("Title", &window);
  child.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 100}, {400, 100});
  // Compares within a hundredth of a pixel, as the scaled rectangles are float results.
  const auto near = [](const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
           std::abs(a.height - b.height) < 0.01f;
  };
  // On the 1080 x 1920 canvas the window is centred at (540, 960), so its corner is (40, 360),
  // halved to (20, 180) on screen.
  EXPECT_TRUE(near(RectTransform::ScreenRectOf(window), Rect(20, 180, 500, 600)));
  // The title's centre lies 100 units below the window's top edge: 360 + 100 - 50 = 410, halved to
  // 205.
  EXPECT_TRUE(near(RectTransform::ScreenRectOf(child), Rect(170, 205, 200, 50)));
  EXPECT_FLOAT_EQ(RectTransform::ScreenScaleOf(child), 0.5f);
  window.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
  // About the centre: 400 x 480 on screen, the title a fifth smaller and as far from the top edge.
  EXPECT_TRUE(near(RectTransform::ScreenRectOf(window), Rect(70, 240, 400, 480)));
  // The offset inside the window shrinks too: the top edge is now at 480, the title's centre at
  // 480 + 80 = 560 and its top at 520, halved to 260.
  EXPECT_TRUE(near(RectTransform::ScreenRectOf(child), Rect(190, 260, 160, 40)));
  // Scales multiply down the tree, 0.5 x 0.8 = 0.4 for the window and its child; the canvas above
  // them keeps 0.5.
  EXPECT_FLOAT_EQ(RectTransform::ScreenScaleOf(child), 0.4f);
  EXPECT_FLOAT_EQ(RectTransform::ScreenScaleOf(window), 0.4f);
  EXPECT_FLOAT_EQ(RectTransform::ScreenScaleOf(canvasObject), 0.5f);
}

}  // namespace
}  // namespace corvanta::engine_test
