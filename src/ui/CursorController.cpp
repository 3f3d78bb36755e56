#include "ui/CursorController.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace corvanta {

namespace {

constexpr float HandSize = 130;
constexpr float RingSize = 170;

// Screen rectangle of a world rectangle (x, y = bottom-left) through the camera.
Rect ToScreen(const Camera& camera, const Rect& world) {
  const Vector3 a = camera.WorldToScreenPoint({world.x, world.YMax(), 0});
  const Vector3 b = camera.WorldToScreenPoint({world.XMax(), world.y, 0});
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

void CursorController::SetTarget(SceneObject* newTarget) {
  if (newTarget != target) shownAt_ = Time::UnscaledTime();
  target = newTarget;
  Place();
}

std::optional<Rect> CursorController::ScreenAreaOf(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  if (RectTransform::CanvasOf(object) != nullptr) return RectTransform::ScreenRectOf(object);
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return std::nullopt;
  // The touch area is what a tap must hit; the picture stands in where there is none.
  if (const Collider2D* area = object.GetComponent<Collider2D>(); area != nullptr && area->Enabled())
    return ToScreen(*camera, area->WorldBounds());
  if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) return ToScreen(*camera, sprite->WorldBounds());
  const Vector3 at = camera->WorldToScreenPoint(object.GetTransform().Position());
  return Rect(at.x, at.y, 0, 0);
}

std::optional<Vector2> CursorController::TargetPoint() const {
  if (target == nullptr) return std::nullopt;
  const std::optional<Rect> area = ScreenAreaOf(*target);
  if (!area) return std::nullopt;
  return area->Center();
}

std::optional<Vector2> CursorController::FingerPoint() const {
  const std::optional<Rect> area = target != nullptr ? ScreenAreaOf(*target) : std::nullopt;
  if (!area) return std::nullopt;
  // Below the middle, so the hand leaves a button's words and a figure's face readable.
  return Vector2(area->Center().x, area->Center().y + std::fmin(area->height * 0.4f, 70.0f));
}

void CursorController::Update() { Place(); }

void CursorController::Place() {
  const std::optional<Vector2> point = TargetPoint();
  const std::optional<Vector2> finger = FingerPoint();
  const bool shown = point.has_value();
  for (RectTransform* part : {hand, ring}) {
    if (part != nullptr && part->Object().ActiveSelf() != shown) part->Object().SetActive(shown);
  }
  if (!shown) return;
  const Canvas* canvas = RectTransform::CanvasOf(Object());
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  const Vector2 at{point->x / scale, point->y / scale};
  const Vector2 tip{finger->x / scale, finger->y / scale};
  // The fingertip (at 42% of the picture's width, at its top) on the spot; the picture taps by itself.
  // Kept on the screen beside a target at its edge.
  const float canvasWidth = canvas != nullptr ? canvas->CanvasSize().x : 1080.0f;
  const float handX = std::fmin(tip.x + HandSize * 0.08f, canvasWidth - HandSize * 0.5f);
  if (hand != nullptr) hand->Place({0, 0}, {handX, tip.y + HandSize * 0.5f}, {HandSize, HandSize});
  if (ring != nullptr) {
    const auto t = static_cast<float>(Time::UnscaledTime() - shownAt_);
    const float grow = 0.85f + 0.3f * std::fmod(t * 0.9f, 1.0f);
    ring->Place({0, 0}, at, {RingSize * grow, RingSize * grow});
  }
}

void CursorController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("target", target != nullptr ? target->Path() : std::string());
  const std::optional<Vector2> point = TargetPoint();
  sink.Set("shown", point.has_value());
  sink.Set("x", point ? point->x : 0.0f);
  sink.Set("y", point ? point->y : 0.0f);
}

}  // namespace corvanta
