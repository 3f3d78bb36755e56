/*
 * Turns a wish to tap or drag an object into pointer input at a screen point, and refuses when
 * something else would receive it. PointFor does the groundwork for both: it finds the point,
 * scrolls the scene if an object outside a canvas can't be hit there, and asks the input's hit
 * test whether the object or a child answers. Only then do Tap and Drag send events and count
 * them.
 */
#include "balance/Finger.h"

#include <cmath>
#include <optional>

#include "driver/ObjectDescription.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SceneObject.h"
#include "presentation/CameraMoveController.h"
#include "ui/MapCameraMove.h"

namespace corvanta {

namespace {

// The counters' bar and the booster band cover the top of a phone's screen; the bottom edge is
// where a thumb rests. A tap is aimed inside what is left.
constexpr float TopCover = 330;
constexpr float BottomCover = 60;

bool SameOrBelow(const SceneObject* hit, const SceneObject& target) {
  return hit != nullptr && (hit == &target || hit->IsChildOf(target));
}

}  // namespace

ScrollRect* Finger::SceneScroll() const {
  if (CameraMoveController* camera = CameraMoveController::Instance(); camera != nullptr && camera->IsActiveAndEnabled())
    return camera->scroll;
  if (MapCameraMove* map = MapCameraMove::Instance(); map != nullptr && map->IsActiveAndEnabled()) return map->scroll;
  return nullptr;
}

// Screen y grows downwards here: on a screen 1920 high, points between 330 and 1860 count as
// visible.
bool Finger::Visible(Vector2 point) const {
  return point.x > 0 && point.x < static_cast<float>(engine_.ScreenWidth()) && point.y > TopCover &&
         point.y < static_cast<float>(engine_.ScreenHeight()) - BottomCover;
}

// A screen 1920 high has its middle at (330 + 1920 - 60) / 2 = 1095. If the object stands at 300
// and a probe of 1 moves it to 302, one unit is worth 2 pixels and 793 / 2 = 396.5 units remain.
// Each further pass measures again and corrects what is left.
void Finger::ScrollTowards(ScrollRect& scroll, SceneObject& object) {
  // How far the object's point moves on the screen for one canvas unit of scroll, found by trying:
  // the same for the factory's column and the map's width, whatever their scales.
  const bool vertical = scroll.Vertical();
  const Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
  const Vector2 middle(static_cast<float>(engine_.ScreenWidth()) / 2, (TopCover + static_cast<float>(engine_.ScreenHeight()) - BottomCover) / 2);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::optional<Vector2> before = ScreenPointOf(object);
    if (!before) return;
    const float offBy = vertical ? middle.y - before->y : middle.x - before->x;
    if (std::fabs(offBy) < 1) return;
    float probe = 1;
    // At the end of its range the view may refuse one direction, so the other is tried; dividing
    // by the signed probe gives the same scale either way.
    if (!scroll.ScrollBy(axis * probe)) {
      probe = -1;
      if (!scroll.ScrollBy(axis * probe)) return;  // the view cannot move at all
    }
    std::optional<Vector2> after = ScreenPointOf(object);
    if (!after) return;
    const float perUnit = vertical ? (after->y - before->y) / probe : (after->x - before->x) / probe;
    if (perUnit == 0) return;
    const float still = vertical ? middle.y - after->y : middle.x - after->x;
    scroll.ScrollBy(axis * (still / perUnit));
  }
}

bool Finger::PointFor(SceneObject& object, Vector2& point) {
  if (!object.ActiveInHierarchy()) {
    lastMiss_ = object.Path() + ": not shown";
    return false;
  }
  std::optional<Vector2> at = ScreenPointOf(object);
  if (!at) return false;
  const bool onCanvas = RectTransform::CanvasOf(object) != nullptr;
  InputDispatcher& input = engine_.GetInput();
  // Canvas objects are not scrolled into view and skip the visible band; for them the hit test
  // alone decides.
  if (!onCanvas && (!Visible(*at) || !SameOrBelow(input.HitTest(*at), object))) {
    if (ScrollRect* scroll = SceneScroll()) {
      ScrollTowards(*scroll, object);
      at = ScreenPointOf(object);
      if (!at) return false;
    }
  }
  point = *at;
  SceneObject* hit = input.HitTest(point);
  if ((onCanvas || Visible(point)) && SameOrBelow(hit, object)) return true;
  lastMiss_ = object.Path() + " at (" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) +
              "): " + (hit != nullptr ? hit->Path() : std::string("nothing"));
  return false;
}

bool Finger::Tap(SceneObject& object) {
  Vector2 point;
  if (!PointFor(object, point)) return false;
  ++taps_;
  engine_.GetInput().Tap(point);
  return true;
}

bool Finger::Drag(SceneObject& from, SceneObject& to) {
  Vector2 start;
  if (!PointFor(from, start)) return false;
  // Found after PointFor, which may have scrolled the scene and moved the target.
  std::optional<Vector2> end = ScreenPointOf(to);
  if (!end) return false;
  InputDispatcher& input = engine_.GetInput();
  ++taps_;
  input.Dispatch({PointerEventType::Down, start, 0});
  constexpr int Steps = 4;
  // The fourth move lands on the end point itself, so the release happens where the last move left
  // the finger.
  for (int i = 1; i <= Steps; ++i) {
    const float f = static_cast<float>(i) / Steps;
    input.Dispatch({PointerEventType::Move, start + (*end - start) * f, 0});
  }
  input.Dispatch({PointerEventType::Up, *end, 0});
  return true;
}

}  // namespace corvanta
