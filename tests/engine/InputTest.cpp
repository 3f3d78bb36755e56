#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"

namespace corvanta::engine_test {
namespace {

// A portrait screen (1080 x 1920) with a camera showing 10 world units of height centred on the
// origin, so one world unit is 192 pixels and the screen centre (540, 960) is world (0, 0).
class InputFixture : public EngineTest {
 protected:
  InputFixture() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
  }

  // A UI image at a rectangle given in reference pixels (top-left x, y, width, height).
  SceneObject& Panel(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent != nullptr ? parent : &canvas->Object());
    o.AddComponent<RectTransform>().Place({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
    o.AddComponent<Image>();
    return o;
  }
  SceneObject& WorldBox(const std::string& name, Vector3 position, Journal& journal, int sortingOrder = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<SpriteRenderer>().SetSortingOrder(sortingOrder);
    o.AddComponent<Collider2D>().SetBox({1, 1});
    o.AddComponent<Recorder>(journal, name);
    return o;
  }
  void Down(Vector2 p) { engine().GetInput().Dispatch({PointerEventType::Down, p, 0}); }
  void Move(Vector2 p) { engine().GetInput().Dispatch({PointerEventType::Move, p, 0}); }
  void Up(Vector2 p) { engine().GetInput().Dispatch({PointerEventType::Up, p, 0}); }
  void Tap(Vector2 p) { engine().GetInput().Tap(p); }

  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

using UiInput = InputFixture;
using WorldInput = InputFixture;

TEST_F(UiInput, TopmostGraphicInDrawOrderIsHit) {
  SceneObject& back = Panel("Back", {0, 0, 500, 500});
  SceneObject& front = Panel("Front", {100, 100, 100, 100});
  SceneObject& inner = Panel("Inner", {10, 10, 20, 20}, &back);  // a child of the earlier sibling

  InputDispatcher& input = engine().GetInput();
  EXPECT_EQ(input.HitTest({150, 150}), &front);  // later sibling draws over
  EXPECT_EQ(input.HitTest({15, 15}), &inner);    // children draw over their parent
  EXPECT_EQ(input.HitTest({300, 300}), &back);
  front.SetActive(false);
  EXPECT_EQ(input.HitTest({150, 150}), &back);
  back.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(input.HitTest({300, 300}), nullptr);

  // A second canvas with a higher sorting order covers the first.
  SceneObject& overlay = SceneObject::Create("Overlay");
  overlay.AddComponent<Canvas>().SetSortingOrder(5);
  SceneObject& popup = SceneObject::Create("Popup", &overlay);
  popup.AddComponent<Image>();  // no RectTransform: fills the screen
  EXPECT_EQ(input.HitTest({15, 15}), &popup);
}

TEST_F(UiInput, CanvasScalesReferencePixelsToTheScreen) {
  engine().SetScreenSize(540, 960);  // half size: everything is half as big
  SceneObject& p = Panel("P", {100, 200, 300, 400});
  EXPECT_EQ(p.GetComponent<Image>()->ScreenRect(), (Rect{50, 100, 150, 200}));
  SceneObject& stretched = SceneObject::Create("S", &canvas->Object());
  stretched.AddComponent<RectTransform>().Stretch(10, 20, 30, 40);
  EXPECT_EQ(RectTransform::ScreenRectOf(stretched), (Rect{5, 10, 520, 930}));
}

TEST_F(UiInput, ScreenRectsFollowEveryChangeOfTheLayout) {
  SceneObject& outer = Panel("Outer", {100, 100, 400, 400});
  SceneObject& inner = SceneObject::Create("Inner", &outer);
  auto& innerRect = inner.AddComponent<RectTransform>();
  innerRect.Stretch(10, 10, 10, 10);
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{110, 110, 380, 380}));
  outer.GetComponent<RectTransform>()->SetSizeDelta({200, 200});  // a parent's size
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{110, 110, 180, 180}));
  innerRect.SetAnchoredPosition({5, 0});  // its own place
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{115, 110, 180, 180}));
  outer.GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // a parent's scale (a panel rising into place)
  EXPECT_EQ(RectTransform::ScreenRectOf(inner).width, 90);
  outer.GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{115, 110, 180, 180}));
  engine().SetScreenSize(540, 960);  // the screen
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{57.5f, 55, 90, 90}));
  canvas->SetReferenceResolution({540, 960});  // the canvas's scale
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{115, 110, 180, 180}));
  inner.SetParent(&canvas->Object(), false);  // its parent
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{15, 10, 520, 940}));
  Destroy(innerRect);  // no rectangle of its own: it fills the parent
  EXPECT_EQ(RectTransform::ScreenRectOf(inner), (Rect{0, 0, 540, 960}));
  SceneObject& late = Panel("Late", {0, 0, 10, 10}, &inner);  // a rectangle that comes later
  EXPECT_EQ(RectTransform::ScreenRectOf(late), (Rect{0, 0, 10, 10}));
  canvas->SetEnabled(false);  // no live canvas: plain screen pixels
  EXPECT_EQ(RectTransform::ScreenRectOf(late), (Rect{0, 0, 10, 10}));
  late.GetComponent<RectTransform>()->Place({0, 0}, {20, 30}, {10, 10}, {0, 0});
  EXPECT_EQ(RectTransform::ScreenRectOf(late), (Rect{20, 30, 10, 10}));
}

TEST_F(UiInput, GridPlacesActiveChildrenRowByRowAndTapsFindThem) {
  SceneObject& grid = Panel("Grid", {100, 100, 600, 600});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.SetCellSize({100, 100});
  layout.SetSpacing({10, 20});
  layout.SetColumnCount(2);
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(&Panel("Cell" + std::to_string(i), {0, 0, 1, 1}, &grid));
  cells[1]->SetActive(false);
  layout.Arrange();
  EXPECT_EQ(RectTransform::ScreenRectOf(*cells[0]), (Rect{100, 100, 100, 100}));
  EXPECT_EQ(RectTransform::ScreenRectOf(*cells[2]), (Rect{210, 100, 100, 100}));
  EXPECT_EQ(RectTransform::ScreenRectOf(*cells[3]), (Rect{100, 220, 100, 100}));
  EXPECT_EQ(engine().GetInput().HitTest({150, 250}), cells[3]);
}

TEST_F(UiInput, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
  SceneObject& b = Panel("Button", {0, 0, 200, 100});
  auto& button = b.AddComponent<Button>();
  int clicks = 0;
  auto c = button.onClick.Subscribe([&] { ++clicks; });
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  Down({50, 50});
  EXPECT_TRUE(button.IsPressed());
  Up({500, 500});  // released elsewhere
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  // A picture inside the button is hit and the click goes up to the button.
  button.SetInteractable(true);
  Panel("Icon", {10, 10, 30, 30}, &b);
  Tap({20, 20});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInput, ToggleAndSliderFollowThePointer) {
  auto& toggle = Panel("Toggle", {0, 0, 100, 100}).AddComponent<Toggle>();
  bool last = false;
  auto c1 = toggle.onValueChanged.Subscribe([&](bool on) { last = on; });
  Tap({50, 50});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(last);

  auto& slider = Panel("Slider", {0, 500, 1000, 50}).AddComponent<Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  Down({260, 520});
  EXPECT_EQ(slider.Value(), 3.0f);  // 2.6 rounds to 3
  Move({800, 520});
  Move({1200, 520});  // beyond the end: clamped
  Up({1200, 520});
  EXPECT_EQ(slider.Value(), 10.0f);
}

TEST_F(UiInput, DraggingAScrollViewCancelsTheButtonPressedOnIt) {
  SceneObject& view = Panel("View", {0, 0, 1080, 1000});
  auto& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.Place({0, 0}, {0, 0}, {1080, 3000}, {0, 0});
  scroll.SetContent(&contentRect);
  scroll.SetVerticalNormalizedPosition(0);  // showing the bottom
  auto& button = Panel("Item", {0, 2500, 500, 100}, &content).AddComponent<Button>();
  int clicks = 0;
  auto c = button.onClick.Subscribe([&] { ++clicks; });
  std::vector<Vector2> positions;
  auto c2 = scroll.onValueChanged.Subscribe([&](Vector2 p) { positions.push_back(p); });

  // The item sits at 2500 - 2000 (scrolled) = 500 on screen.
  Down({100, 550});
  Move({100, 555});  // within the drag threshold: still a press
  EXPECT_TRUE(button.IsPressed());
  Move({100, 950});  // a drag of 400 px down (from the press) shows content higher up
  EXPECT_FALSE(button.IsPressed());
  Up({100, 950});
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.2f, 1e-5);
  EXPECT_EQ(contentRect.AnchoredPosition(), (Vector2{0, -1600}));
}

// A flick: the content keeps moving after the release, slows down and stops at the end of its
// range; a press on coasting content holds it where it is.
TEST_F(UiInput, AFlickCoastsSlowsDownAndStopsAtTheRangeOrUnderAFinger) {
  SceneObject& view = Panel("View", {0, 0, 1080, 1920});
  auto& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.Place({0, 0}, {0, 0}, {1080, 11920}, {0, 0});  // 10000 units to scroll
  scroll.SetContent(&contentRect);
  scroll.SetVerticalNormalizedPosition(0);
  int userScrolls = 0;
  auto c = scroll.onUserScroll.Subscribe([&] { ++userScrolls; });

  // 60 px a frame downward for ten frames: 3600 units a second towards the top of the content.
  auto flick = [&] {
    Down({540, 400});
    for (int i = 1; i <= 10; ++i) {
      Move({540, 400 + 60.0f * static_cast<float>(i)});
      Frame();
    }
    Up({540, 1000});
  };
  flick();
  EXPECT_EQ(userScrolls, 1);
  const float released = scroll.VerticalNormalizedPosition();
  EXPECT_NEAR(released, 600 / 10000.0f, 1e-4);
  EXPECT_GT(scroll.Velocity().y, 1000);
  Frame();
  const float afterOne = scroll.VerticalNormalizedPosition();
  EXPECT_GT(afterOne, released);
  Frames(30);
  const float later = scroll.VerticalNormalizedPosition();
  EXPECT_LT(later - afterOne, 30 * (afterOne - released));  // slower than at the start
  Frames(600);
  EXPECT_EQ(scroll.Velocity().y, 0);  // at rest
  const float rest = scroll.VerticalNormalizedPosition();
  Frames(10);
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), rest);

  // A press on coasting content stops it.
  flick();
  Frames(3);
  Down({540, 900});
  EXPECT_EQ(scroll.Velocity().y, 0);
  const float held = scroll.VerticalNormalizedPosition();
  Frames(20);
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), held);
  Up({540, 900});

  // A range keeps the content to part of it, flicks included.
  scroll.SetVerticalRange(0.1f, 0.2f);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.2f);  // moved in at once
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.1f);
  flick();
  Frames(120);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.2f);
  EXPECT_EQ(scroll.Velocity().y, 0);
  // The wheel's move counts as the player's and stops at the range too.
  EXPECT_TRUE(scroll.ScrollBy({0, -500}));
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.15f, 1e-5);
  EXPECT_TRUE(scroll.ScrollBy({0, -1e6f}));
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.1f);
  EXPECT_FALSE(scroll.ScrollBy({0, -10}));  // already at the end
}

TEST_F(WorldInput, TapReachesTheTopmostColliderAndAsButtonNeedsTheSameCollider) {
  Journal& j = journal;
  WorldBox("Low", {0, 0, 0}, j, 0);
  WorldBox("High", {0.2f, 0, 0}, j, 3);
  WorldBox("Near", {-0.2f, 0, -1}, j, 0);
  WorldBox("Far", {3, 0, 0}, j);
  j.clear();
  const Vector2 centre{540, 960};
  Tap(centre);
  EXPECT_EQ(j, (Journal{"High.OnMouseDown", "High.OnMouseUp", "High.OnMouseUpAsButton"}));
  j.clear();
  Down(centre);
  Up({540 + 3 * 192, 960});  // released over another collider
  EXPECT_EQ(j, (Journal{"High.OnMouseDown", "High.OnMouseUp"}));
  j.clear();
  Tap({540 - 0.4f * 192, 960});  // only Low and Near there: nearer z wins at equal sorting order
  EXPECT_EQ(j, (Journal{"Near.OnMouseDown", "Near.OnMouseUp", "Near.OnMouseUpAsButton"}));
}

TEST_F(WorldInput, UiOverTheWorldSwallowsTheTapUnlessItIsAPassThroughScrollView) {
  Journal& j = journal;
  WorldBox("Seller", {0, 0, 0}, j);
  j.clear();
  SceneObject& panel = Panel("Panel", {440, 860, 200, 200});
  Tap({540, 960});
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(engine().GetInput().HitTest({540, 960}), &panel);

  panel.SetActive(false);
  SceneObject& view = Panel("Scroll", {0, 0, 1080, 1920});
  view.AddComponent<ScrollRect>().SetPassTapsToWorld(true);
  Tap({540, 960});
  EXPECT_EQ(j, (Journal{"Seller.OnMouseDown", "Seller.OnMouseUp", "Seller.OnMouseUpAsButton"}));
  j.clear();
  Down({540, 960});
  Move({540, 1200});  // a drag scrolls instead: the seller's press is called off
  Up({540, 1200});
  EXPECT_EQ(j, (Journal{"Seller.OnMouseDown", "Seller.OnMouseUp"}));
}

TEST_F(WorldInput, WithMultiTouchOffASecondFingerIsNotHeardUntilTheFirstLifts) {
  Journal& j = journal;
  WorldBox("Left", {-1, 0, 0}, j);
  WorldBox("Right", {1, 0, 0}, j);
  j.clear();
  InputDispatcher& input = engine().GetInput();
  input.SetMultiTouchEnabled(false);
  const Vector2 left{540 - 192, 960}, right{540 + 192, 960};
  input.Dispatch({PointerEventType::Down, left, 0});
  input.Dispatch({PointerEventType::Down, right, 1});
  input.Dispatch({PointerEventType::Move, {right.x, 900}, 1});
  input.Dispatch({PointerEventType::Up, right, 1});
  EXPECT_EQ(input.PointersDown(), 1);
  input.Dispatch({PointerEventType::Up, left, 0});
  EXPECT_EQ(j, (Journal{"Left.OnMouseDown", "Left.OnMouseUp", "Left.OnMouseUpAsButton"}));
  // Once the first has lifted, another finger is the one pointer.
  j.clear();
  input.Tap(right, 1);
  EXPECT_EQ(j, (Journal{"Right.OnMouseDown", "Right.OnMouseUp", "Right.OnMouseUpAsButton"}));
}

TEST_F(WorldInput, PolledStateSeesAPressInTheNextFrameWhetherQueuedOrDispatched) {
  struct Poller : Component {
    Journal* journal = nullptr;
    void Update() override {
      if (Input::GetMouseButtonDown(0)) journal->push_back("down");
      if (Input::GetMouseButtonUp(0)) journal->push_back("up");
      if (Input::GetMouseButton(0)) journal->push_back("held");
    }
  };
  Journal& j = journal;
  SceneObject::Create("Poller").AddComponent<Poller>().journal = &j;
  Frame();
  engine().GetInput().Enqueue({PointerEventType::Down, {1, 2}, 0});
  Frame();
  Down({3, 4});  // a second pointer-0 press while held counts as a new press
  Frame();
  Up({3, 4});
  Frame();
  Frame();
  EXPECT_EQ(j, (Journal{"down", "held", "down", "held", "up"}));
  EXPECT_EQ(Input::MousePosition(), (Vector3{3, 4, 0}));
}

TEST_F(WorldInput, ScreenAndWorldConvertBothWays) {
  camera->GetTransform().SetPosition({2, 50, -10});
  camera->SetOrthographicSize(5);
  const Vector3 world = camera->ScreenToWorldPoint({540, 960, 10});
  EXPECT_EQ(world, (Vector3{2, 50, 0}));
  EXPECT_EQ(camera->ScreenToWorldPoint({0, 0, 10}), (Vector3{2 - 540.0f / 192, 55, 0}));  // top-left corner
  const Vector3 back = camera->WorldToScreenPoint({3, 49, 0});
  EXPECT_NEAR(back.x, 540 + 192, 1e-3);
  EXPECT_NEAR(back.y, 960 + 192, 1e-3);
  EXPECT_EQ(back.z, 10.0f);
  EXPECT_NEAR(camera->ViewSize().x, 10 * 1080.0f / 1920.0f, 1e-5);
}

TEST_F(WorldInput, DestroyingThePressedObjectDuringItsPressIsSafe) {
  struct SelfDestruct : Component {
    void OnMouseDown() override { Destroy(Object()); }
  };
  SceneObject& o = SceneObject::Create("Bomb");
  o.AddComponent<Collider2D>().SetBox({1, 1});
  o.AddComponent<SelfDestruct>();
  const SceneObject::Id id = o.GetId();
  Down({540, 960});
  EXPECT_EQ(engine().FindObjectById(id), nullptr);
  Up({540, 960});  // nothing left to tell
}

}  // namespace
}  // namespace corvanta::engine_test
