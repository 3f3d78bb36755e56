// The factory played in the window as a player would: every buy button is reached by scrolling the
// column (wheel, keys, a drag) and tapped where it is drawn, and the picture shows it there first.
#ifdef CORVANTA_HAS_FRONTEND

#include "PastTutorial.h"
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>

#include "DesktopTestSupport.h"
#include "core/LevelDataHolder.h"
#include "core/LineHolder.h"
#include "engine/SceneManager.h"
#include "frontend/FrameCapture.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"

namespace corvanta::frontend_test {
namespace {

class FactoryInWindow : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    app = Start("Demo", 540, 960);
    ASSERT_TRUE(app);
    // A player past the tutorial with cash for the first lines.
    PlayLocation(*app, 1e7);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app->Frame();
  }
  SceneObject& Object(const std::string& path) {
    SceneObject* o = FindByPath(app->GetEngine(), path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  int LineLevel(int line) {
    return Object("/Lines/Line" + std::to_string(line)).GetComponent<LineHolder>()->LineLevel();
  }
  // Drawn fully on the game's area, below the top bar and the row of entries under it.
  bool InFullView(const Rect& r) {
    const float covered = std::max(DrawnRect(*app, Object("/Overlay/TopBar")).YMax(), DrawnRect(*app, Object("/Overlay/HudRow/ShopButton")).YMax());
    const Rect view = app->Box().Viewport();
    return r.width > 0 && r.y >= covered && r.YMax() <= view.YMax() && r.x >= view.x && r.XMax() <= view.XMax();
  }
  // Scrolls one step at a time until the object is in full view; false when it never came.
  bool ScrollUntilInView(SceneObject& object, const std::function<void()>& step) {
    for (int i = 0; i < 40; ++i) {
      app->Draw();
      if (app->Renderer().FindDrawn(object.GetId()) != nullptr && InFullView(DrawnRect(*app, object))) return true;
      step();
      Frames(2);
    }
    return false;
  }
  // The button's own green where it is drawn, around its captions, in the captured picture.
  void ExpectButtonPictured(const Rect& r) {
    std::string error;
    const auto frame = app->Capture(&error);
    ASSERT_TRUE(frame.has_value()) << error;
    int green = 0;
    const float xs[] = {0.06f, 0.94f};
    const float ys[] = {0.3f, 0.5f, 0.7f};
    for (float fx : xs) {
      for (float fy : ys) {
        const std::uint32_t p = frame->Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
        const int red = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), blue = static_cast<int>(p & 0xFF);
        if (g > red + 40 && g > blue + 40) ++green;
      }
    }
    EXPECT_GE(green, 5) << "the buy button is not in the picture where it is said to be drawn";
  }
  void Buy(int line) {
    SCOPED_TRACE("line " + std::to_string(line));
    SceneObject& seller = Object("/Lines/Line" + std::to_string(line) + "/Seller");
    ASSERT_TRUE(seller.ActiveInHierarchy());
    Frames(40);  // the ripple of the last drag's press fades, so only the button is pictured
    const Rect drawn = DrawnRect(*app, seller);
    ASSERT_TRUE(InFullView(drawn));
    ExpectButtonPictured(drawn);
    Click(*app, DrawableToWindow(*app, drawn.Center()));
    Frames(90);  // the camera's glide to the new floor
    EXPECT_EQ(LineLevel(line), 1);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(app->Window());
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<DesktopApp> app;
};

TEST_F(FactoryInWindow, EveryBuyButtonUpToLineFiveIsReachedByScrollingAndTappedWhereDrawn) {
  for (int line = 1; line <= 3; ++line) Buy(line);

  // Back at the bottom (the End key), the wheel brings line 4 up into view.
  Key(SDLK_END);
  Frames(2);
  SceneObject& four = Object("/Lines/Line4/Seller");
  PushMouseMotion(*app, {270, 600}, false);
  ASSERT_TRUE(ScrollUntilInView(four, [&] { PushWheel(*app, 1); }));
  Buy(4);
  // Line 4 asks for a rating; the player puts the popup away with the back key.
  ASSERT_TRUE(Object("/Overlay/Panels/RatePopup").ActiveInHierarchy());
  Key(SDLK_ESCAPE);
  Frames(20);
  ASSERT_FALSE(Object("/Overlay/Panels/RatePopup").ActiveSelf());

  // Down again, then a drag pulls the column down to line 5.
  Key(SDLK_END);
  Frames(2);
  SceneObject& five = Object("/Lines/Line5/Seller");
  ASSERT_TRUE(ScrollUntilInView(five, [&] {
    PushMouseButton(*app, true, {400, 300});
    for (int k = 1; k <= 4; ++k) PushMouseMotion(*app, {400, 300.0f + 30.0f * static_cast<float>(k)}, true);
    PushMouseButton(*app, false, {400, 420});
  }));
  EXPECT_EQ(LineLevel(5), 0) << "a drag bought the line it started on";
  Buy(5);
}

}  // namespace
}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
