// The location in the window at the three screen classes (a tall phone, an ordinary phone, a
// landscape window showing the tablet layout): the top bar, the row of entries, the column of
// round buttons and the open panels are drawn whole on the game's area and clear of each other.
#ifdef CORVANTA_HAS_FRONTEND

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "frontend/FrameCapture.h"
#include "presentation/ScreenCodes.h"
#include "presentation/SetScaleObject.h"
#include "ui/UiManager.h"

namespace corvanta::frontend_test {
namespace {

class ScreenShapes : public DesktopFixture {
 protected:
  void Open(int width, int height) {
    app = Start("Demo", width, height);
    ASSERT_TRUE(app);
    // A player past the tutorial with three lines, so the whole row of entries is shown.
    PlayLocation(*app, 1e7, 3);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) app->Frame();
  }
  SceneObject& Object(const std::string& path) {
    SceneObject* o = FindByPath(app->GetEngine(), path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Inside(const Rect& r) {
    const Rect view = app->Box().Viewport();
    return r.width > 0 && r.height > 0 && r.x >= view.x - 0.5f && r.XMax() <= view.XMax() + 0.5f && r.y >= view.y - 0.5f &&
           r.YMax() <= view.YMax() + 0.5f;
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() - 0.5f && b.x < a.XMax() - 0.5f && a.y < b.YMax() - 0.5f && b.y < a.YMax() - 0.5f;
  }

  std::unique_ptr<DesktopApp> app;
};

TEST_F(ScreenShapes, TheHudAndThePanelsAreWholeAndApartAtEveryShape) {
  const struct {
    int width, height;
    ScreenCodes screen;
  } shapes[] = {{360, 800, ScreenCodes::IphoneX}, {540, 960, ScreenCodes::Normal}, {1024, 768, ScreenCodes::Ipad}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Open(shape.width, shape.height);
    ASSERT_TRUE(app);
    EXPECT_EQ(SetScaleObject::GetCurrentScreenType(), shape.screen);

    // The HUD: each piece whole, none over another.
    const std::vector<std::string> hud = {"/Overlay/TopBar",     "/HudRow/AdsBoostButton", "/HudRow/BoostersButton",
                                          "/HudRow/ShopButton", "/MapButton",             "/AirportButton",
                                          "/AchievementsButton", "/SettingsButton",         "/LeaderboardButton"};
    std::vector<Rect> drawn;
    for (const std::string& path : hud) {
      drawn.push_back(DrawnRect(*app, Object(path)));
      EXPECT_TRUE(Inside(drawn.back())) << path << " is cut off";
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t j = i + 1; j < drawn.size(); ++j) EXPECT_FALSE(Overlap(drawn[i], drawn[j])) << hud[i] << " over " << hud[j];

    // The picture shows the bar where it is drawn: the bar's dark blue, not the sky or a side bar.
    std::string error;
    const auto frame = app->Capture(&error);
    ASSERT_TRUE(frame.has_value()) << error;
    const Rect bar = drawn.front();
    const std::uint32_t p = frame->Pixel(static_cast<int>(bar.x + bar.width * 0.5f), static_cast<int>(bar.y + bar.height * 0.85f));
    EXPECT_LT(static_cast<int>(p >> 16 & 0xFF) + static_cast<int>(p >> 8 & 0xFF) + static_cast<int>(p & 0xFF), 3 * 90);

    // Each panel, once opened, is whole on the game's area.
    UiManager& ui = *UiManager::Instance();
    const struct {
      const char* window;
      std::function<void()> open;
    } panels[] = {
        {"/UpgradePanel/Window", [&] { ui.OpenUpgradePanel(*Object("/Lines/Line1").GetComponent<LineHolder>()->line); }},
        {"/SettingsPanel/Window", [&] { ui.OpenSettingsPanel(); }},
    };
    for (const auto& panel : panels) {
      panel.open();
      Frames(30);
      EXPECT_TRUE(Inside(DrawnRect(*app, Object(panel.window)))) << panel.window << " is cut off";
      ui.CloseAllPanels();
      Frames(30);
    }
    app.reset();
  }
}

}  // namespace
}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
