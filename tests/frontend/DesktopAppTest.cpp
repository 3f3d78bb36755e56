// The desktop program in this process, off screen: what it draws, that taps land where things are
// drawn, one pointer layer, the letterbox, scrolling, pressed looks and the application lifecycle.
#ifdef CORVANTA_HAS_FRONTEND

#include "PastTutorial.h"
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "DesktopTestSupport.h"
#include "core/LevelDataHolder.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ScrollRect.h"
#include "frontend/Base64.h"
#include "frontend/FrameCapture.h"
#include "frontend/Letterbox.h"
#include "frontend/PointerInput.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "platform/SaveReport.h"

namespace corvanta::frontend_test {
namespace {

using Desktop = DesktopFixture;

DriverJson Screenshot() {
  const auto* handler = DriverCommandRegistry::Current().Find("getPNGScreenshot");
  if (handler == nullptr) {
    ADD_FAILURE() << "getPNGScreenshot is not registered";
    return {};
  }
  return (*handler)(DriverRequest(DriverJson{{"commandName", "getPNGScreenshot"}}));
}

TEST_F(Desktop, ScreenshotIsTheFrameAsPngAtTheDrawableSize) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  const DriverJson data = Screenshot();
  EXPECT_EQ(data["width"], 540);
  EXPECT_EQ(data["height"], 960);
  EXPECT_EQ(data["format"], "png");
  const auto png = Base64Decode(data["png"].get<std::string>());
  ASSERT_TRUE(png.has_value());
  std::string error;
  const auto decoded = DecodePng(*png, &error);
  ASSERT_TRUE(decoded.has_value()) << error;
  EXPECT_EQ(decoded->width, 540);
  EXPECT_EQ(decoded->height, 960);
  // Lossless: the PNG holds exactly the frame the renderer draws for this state.
  const auto frame = app->Capture(&error);
  ASSERT_TRUE(frame.has_value()) << error;
  EXPECT_EQ(decoded->rgb, frame->rgb);
  // Something was drawn: the counter's text is not the background.
  SceneObject* counter = FindByPath(app->GetEngine(), "/Canvas/Counter");
  ASSERT_NE(counter, nullptr);
  bool ink = false;
  const Rect r = DrawnRect(*app, *counter);
  for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()) && !ink; ++x) {
    ink = frame->Pixel(x, static_cast<int>(r.Center().y)) != frame->Pixel(2, static_cast<int>(r.Center().y));
  }
  EXPECT_TRUE(ink) << "no text drawn in the counter";
}

TEST_F(Desktop, TheScreenTakesTheWindowsShapeBetweenATallPhoneAndATabletWithBarsPastThem) {
  const struct {
    int width, height;
    int screenHeight;  // the game's screen is 1080 wide
  } shapes[] = {{540, 960, 1920}, {360, 800, 2400}, {320, 560, 1890}, {300, 900, 2700}, {1024, 768, 1440}, {1280, 720, 1440},
                {600, 600, 1440}};
  for (const auto& s : shapes) {
    const Letterbox::Size area = Letterbox::GameAreaFor(s.width, s.height);
    EXPECT_EQ(area.width, 1080) << s.width << "x" << s.height;
    EXPECT_EQ(area.height, s.screenHeight) << s.width << "x" << s.height;
  }

  // A landscape window shows the tablet-shaped screen whole, with bars beside it.
  auto app = Start("Demo", 800, 600);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->GetEngine().ScreenHeight(), 1440);
  const Rect view = app->Box().Viewport();
  EXPECT_FLOAT_EQ(view.height, 600);
  EXPECT_FLOAT_EQ(view.width, 450);
  EXPECT_FLOAT_EQ(view.x, 175);
  std::string error;
  const auto frame = app->Capture(&error);
  ASSERT_TRUE(frame.has_value()) << error;
  EXPECT_EQ(frame->width, 800);
  EXPECT_EQ(frame->height, 600);
  // The bars are one colour on both sides; the game's area is not that colour.
  const std::uint32_t bar = frame->Pixel(10, 300);
  EXPECT_EQ(frame->Pixel(790, 50), bar);
  EXPECT_NE(frame->Pixel(400, 300), bar);

  // A press on a bar is not the game's: the engine hears nothing of it, nor of its release.
  int events = 0;
  Connection counting = app->GetEngine().GetInput().pointerEvent.Subscribe([&](const PointerEvent&) { ++events; });
  Click(*app, {10, 300});
  app->Frame();
  EXPECT_EQ(events, 0);
  Click(*app, {400, 300});
  app->Frame();
  EXPECT_EQ(events, 2);
}

TEST_F(Desktop, ATapWhereAnObjectIsDrawnReachesThatObject) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  SceneObject* box = FindByPath(engine, "/World/RedBox");
  ASSERT_NE(box, nullptr);
  const Rect drawn = DrawnRect(*app, *box);
  // The picture there is the box, not the background.
  std::string error;
  const auto frame = app->Capture(&error);
  ASSERT_TRUE(frame.has_value()) << error;
  EXPECT_NE(frame->Pixel(static_cast<int>(drawn.Center().x), static_cast<int>(drawn.Center().y)),
            frame->Pixel(static_cast<int>(drawn.Center().x), static_cast<int>(drawn.YMax()) + 40));

  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 0");
  // Just inside each edge still counts; just outside does not.
  Click(*app, DrawableToWindow(*app, drawn.Center()));
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 1");
  Click(*app, DrawableToWindow(*app, {drawn.x + 3, drawn.y + 3}));
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 2");
  Click(*app, DrawableToWindow(*app, {drawn.x - 4, drawn.Center().y}));
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 2");

  // The UI button too, through its drawn rectangle.
  SceneObject* button = FindByPath(engine, "/Canvas/TapButton");
  ASSERT_NE(button, nullptr);
  Click(*app, DrawableToWindow(*app, DrawnRect(*app, *button).Center()));
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 3");
}

TEST_F(Desktop, ATapOnLineOnesSellerWhereItIsDrawnBuysTheLine) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  // A player past the tutorial with the price of line 1 in hand.
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  testing_support::MarkPastTheTutorial();
  PlayerData::SetSoftCash(20);
  engine.GetSceneManager().LoadScene("MainScene");
  engine.GetSceneManager().CarryOutPending();
  app->Frame();
  app->Frame();
  SceneObject* seller = FindByPath(engine, "/Lines/Line1/Seller");
  SceneObject* line = FindByPath(engine, "/Lines/Line1/Line");
  if (seller == nullptr || line == nullptr) GTEST_SKIP() << "the location scene has no line sellers yet";
  ASSERT_TRUE(seller->ActiveInHierarchy());
  ASSERT_FALSE(line->ActiveInHierarchy());

  const Rect drawn = DrawnRect(*app, *seller);
  ASSERT_GT(drawn.width, 0);
  Click(*app, DrawableToWindow(*app, drawn.Center()));
  app->Frame();
  EXPECT_TRUE(line->ActiveInHierarchy()) << "the tap on the drawn seller did not buy line 1";
  EXPECT_FALSE(seller->ActiveInHierarchy());
  EXPECT_LT(PlayerData::SoftCash(), 20);
  // The bought line is drawn: its workers are on the screen.
  SceneObject* worker = FindByPath(engine, "/Lines/Line1/Worker1");
  ASSERT_NE(worker, nullptr);
  EXPECT_GT(DrawnRect(*app, *worker).width, 0);
}

// The frame is not cleared first (that would touch every pixel once more): whatever the window
// shape, the game's area and the bars must be painted over completely every frame.
TEST_F(Desktop, EveryPixelIsPaintedAnewEachFrame) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{700, 900}, std::pair{480, 1000}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto app = Start("Demo", w, h);
    ASSERT_TRUE(app);
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    testing_support::MarkPastTheTutorial();
    app->GetEngine().GetSceneManager().LoadScene("MainScene");
    app->GetEngine().GetSceneManager().CarryOutPending();
    for (int i = 0; i < 3; ++i) app->Frame();
    SDL_SetRenderDrawBlendMode(app->Sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(app->Sdl(), 255, 0, 255, 255);
    SDL_RenderClear(app->Sdl());
    const std::optional<CapturedFrame> frame = app->Capture();
    ASSERT_TRUE(frame.has_value());
    int stale = 0;
    for (int y = 0; y < frame->height; ++y) {
      for (int x = 0; x < frame->width; ++x) stale += frame->Pixel(x, y) == 0xFF00FF ? 1 : 0;
    }
    EXPECT_EQ(stale, 0) << "pixels left from the frame before";
  }
}

// Leaving out what the camera does not show must not change a pixel of what it does show: the
// column at its foot, in the middle and at the top, drawn both ways.
TEST_F(Desktop, CullingLeavesTheSamePixelsAsDrawingEverything) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  PData::SetBool("IsTutorialDone3", true);
  PlayerData::SetSoftCash(1e12);
  for (auto& line : LevelDataHolder::GetLevelData(0).levels) line.level = 100;
  Engine& engine = app->GetEngine();
  engine.GetSceneManager().LoadScene("MainScene");
  engine.GetSceneManager().CarryOutPending();
  for (int i = 0; i < 120; ++i) app->Frame();  // customers out, the lift on its way
  ASSERT_FALSE(engine.ActiveCameras().empty());
  Transform& camera = engine.ActiveCameras().front()->GetTransform();
  const Vector3 foot = camera.LocalPosition();
  for (const float rise : {0.0f, 45.0f, 95.0f}) {
    SCOPED_TRACE("camera " + std::to_string(rise) + " units up");
    camera.SetLocalPosition({foot.x, foot.y + rise, foot.z});
    app->Renderer().SetCulling(false);
    app->Draw();
    const std::optional<CapturedFrame> everything = app->Capture();
    const std::size_t drawnAll = app->Renderer().Drawn().size();
    app->Renderer().SetCulling(true);
    app->Draw();
    const std::optional<CapturedFrame> culled = app->Capture();
    ASSERT_TRUE(everything.has_value() && culled.has_value());
    ASSERT_EQ(everything->rgb.size(), culled->rgb.size());
    int differ = 0;
    for (std::size_t i = 0; i < culled->rgb.size(); ++i) differ += everything->rgb[i] != culled->rgb[i] ? 1 : 0;
    EXPECT_EQ(differ, 0) << "bytes that culling changed";
    EXPECT_EQ(app->Renderer().Drawn().size(), drawnAll) << "what was drawn on screen";
  }
}

// A counter that changes every frame is drawn from the glyph atlas: it makes no new picture.
TEST_F(Desktop, ACounterThatKeepsChangingMakesNoNewPictures) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  testing_support::MarkPastTheTutorial();
  Engine& engine = app->GetEngine();
  engine.GetSceneManager().LoadScene("MainScene");
  engine.GetSceneManager().CarryOutPending();
  double cash = 1000;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      cash += 17;
      PlayerData::SetSoftCash(cash);
      app->Frame();
    }
  };
  frames(600);  // every phase of what moves on screen has been drawn once
  const std::uint64_t before = app->Renderer().PicturesMade();
  frames(60);
  EXPECT_EQ(app->Renderer().PicturesMade() - before, 0u);
}

TEST_F(Desktop, TouchesAndMouseAreOnePointerLayer) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  SceneObject* box = FindByPath(engine, "/World/BlueBox");
  ASSERT_NE(box, nullptr);
  const Vector2 at = DrawableToWindow(*app, DrawnRect(*app, *box).Center());

  // A real touch, with the mouse events SDL would make up from it: one tap.
  PushFinger(*app, SDL_FINGERDOWN, at);
  PushMouseButton(*app, true, at, SDL_TOUCH_MOUSEID);
  PushFinger(*app, SDL_FINGERUP, at);
  PushMouseButton(*app, false, at, SDL_TOUCH_MOUSEID);
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 1");

  // A real click, with the touch SDL would make up from it: one tap.
  PushMouseButton(*app, true, at);
  PushFinger(*app, SDL_FINGERDOWN, at, SDL_MOUSE_TOUCHID);
  PushMouseButton(*app, false, at);
  PushFinger(*app, SDL_FINGERUP, at, SDL_MOUSE_TOUCHID);
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 2");

  // Two fingers at once are two pointers: both taps count.
  PushFinger(*app, SDL_FINGERDOWN, at, 1, 1);
  PushFinger(*app, SDL_FINGERDOWN, at, 1, 2);
  PushFinger(*app, SDL_FINGERUP, at, 1, 1);
  PushFinger(*app, SDL_FINGERUP, at, 1, 2);
  app->Frame();
  EXPECT_EQ(TextOf(engine, "/Canvas/Counter"), "Taps: 4");
}

TEST_F(Desktop, APressedObjectOrButtonIsDrawnPressedAtOnce) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  SceneObject* box = FindByPath(engine, "/World/RedBox");
  SceneObject* button = FindByPath(engine, "/Canvas/TapButton");
  ASSERT_TRUE(box != nullptr && button != nullptr);
  const Rect boxUp = DrawnRect(*app, *box);
  const Rect buttonUp = DrawnRect(*app, *button);

  PushMouseButton(*app, true, DrawableToWindow(*app, boxUp.Center()));
  app->Frame();
  EXPECT_LT(DrawnRect(*app, *box).width, boxUp.width);
  PushMouseButton(*app, false, DrawableToWindow(*app, boxUp.Center()));
  app->Frame();
  EXPECT_FLOAT_EQ(DrawnRect(*app, *box).width, boxUp.width);

  PushMouseButton(*app, true, DrawableToWindow(*app, buttonUp.Center()));
  app->Frame();
  EXPECT_LT(DrawnRect(*app, *button).width, buttonUp.width);
  PushMouseButton(*app, false, DrawableToWindow(*app, buttonUp.Center()));
  app->Frame();
  EXPECT_FLOAT_EQ(DrawnRect(*app, *button).width, buttonUp.width);
}

// A tall scroll view over the screen, like the factory column's.
void BuildScrollScene(Scene&) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.AddComponent<Camera>();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& view = SceneObject::Create("Scroll", &canvas);
  view.AddComponent<RectTransform>().Stretch();
  view.AddComponent<Image>().SetColor(Color(0, 0, 0, 0));
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetAnchors({0, 0}, {1, 0});
  contentRect.SetPivot({0.5f, 0});
  contentRect.SetSizeDelta({0, 5000});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetContent(&contentRect);
  scroll.SetVerticalNormalizedPosition(0);
}

TEST_F(Desktop, TheWheelAndADragScrollTheColumn) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  engine.GetSceneManager().Registry().Register("ScrollTest", BuildScrollScene);
  engine.GetSceneManager().LoadScene("ScrollTest");
  engine.GetSceneManager().CarryOutPending();
  app->Frame();
  auto* scroll = FindByPath(engine, "/Canvas/Scroll")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

  PushMouseMotion(*app, {270, 480}, false);
  PushWheel(*app, 1);
  app->Frame();
  const float oneNotch = PointerInput::WheelStep / (5000 - 1920);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), oneNotch, 1e-4f);
  PushWheel(*app, -3);  // past the bottom: stops there
  app->Frame();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

  // Dragging down shows what is above.
  PushMouseButton(*app, true, {270, 300});
  PushMouseMotion(*app, {270, 400}, true);
  PushMouseMotion(*app, {270, 600}, true);
  PushMouseButton(*app, false, {270, 600});
  app->Frame();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 300 * 2 / (5000.0f - 1920), 1e-3f);
}

TEST_F(Desktop, FocusAndMinimiseArePauseAndComingBackIsResume) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  // Opening the window off screen shows, hides and shows it again: that is no pause.
  app->Frame();
  EXPECT_FALSE(app->Paused());
  const double before = engine.GetClock().Time();
  app->Frame();
  EXPECT_GT(engine.GetClock().Time(), before);

  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST);
  app->Frame();
  EXPECT_TRUE(app->Paused());
  const double frozen = engine.GetClock().Time();
  app->Frame();
  app->Frame();
  EXPECT_EQ(engine.GetClock().Time(), frozen);
  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED);
  app->Frame();
  EXPECT_FALSE(app->Paused());
  EXPECT_GT(engine.GetClock().Time(), frozen);

  // Minimised: paused, and still paused when focus comes back while it is minimised.
  PushWindowEvent(*app, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST);
  app->Frame();
  EXPECT_TRUE(app->Paused());
  EXPECT_TRUE(app->Hidden());
  PushWindowEvent(*app, SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED);
  app->Frame();
  EXPECT_FALSE(app->Paused());

  // A pause the driver asked for is not ended by the window getting focus.
  engine.SendApplicationPause(true);
  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED);
  app->Frame();
  EXPECT_TRUE(app->Paused());
  engine.SendApplicationPause(false);

  // Closing the window ends the loop; the quit notice goes out once.
  PushWindowEvent(*app, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(app->Frame());
  app->Quit();
  EXPECT_TRUE(engine.HasQuit());
}

// Closing the window is what a phone does to a game it ends: to the background first, then the end.
TEST_F(Desktop, ClosingTheWindowPausesTheGameThenQuitsIt) {
  struct Notices : Component {
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit"); }
  };
  for (const bool pausedFirst : {false, true}) {
    auto app = Start("Demo", 540, 960);
    ASSERT_TRUE(app);
    std::vector<std::string> seen;
    SceneObject::Create("Listener").AddComponent<Notices>().seen = &seen;
    if (pausedFirst) {
      PushWindowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST);
      app->Frame();
    }
    PushWindowEvent(*app, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(app->Frame());
    app->Quit();
    app->Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "quit"})) << (pausedFirst ? "paused before" : "playing");
  }
}

TEST_F(Desktop, AFailedSaveShowsANoticeAndMakesTheExitCodeAnError) {
  auto app = Start("Demo", 540, 960);
  ASSERT_TRUE(app);
  Engine& engine = app->GetEngine();
  std::string error;
  // The red badge of the notice, in drawable pixels (the window is half the logical size).
  auto badge = [&] {
    auto frame = app->Capture(&error);
    EXPECT_TRUE(frame.has_value()) << error;
    return frame ? frame->Pixel(72, 155) : 0u;  // left of its "!"
  };
  auto isRed = [](std::uint32_t rgb) { return (rgb >> 16) > 150 && ((rgb >> 8) & 0xFF) < 110 && (rgb & 0xFF) < 110; };
  EXPECT_FALSE(isRed(badge()));

  // A save into a folder that cannot take it (a file stands in its place), as with a full disk.
  TempDir blocked;
  const auto folder = blocked.Path() / "data";
  std::ofstream(folder) << "not a folder";
  LocalStorageDataHolder holder(folder);
  EXPECT_THROW(holder.SaveData({{"hardCash", "4"}}), std::runtime_error);

  for (int i = 0; i < 20; ++i) app->Frame();  // past its fade-in
  const double now = engine.GetClock().UnscaledTime();
  EXPECT_EQ(app->Renderer().NoticeAt(now), "Progress not saved");
  EXPECT_TRUE(isRed(badge())) << std::hex << badge();
  EXPECT_EQ(app->Renderer().NoticeAt(now + SceneRenderer::NoticeSeconds + 1), "");

  // Closing now ends with the error code: the last save failed.
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  EXPECT_EQ(app->Run(), SaveReport::FailedExitCode);
}

}  // namespace
}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
