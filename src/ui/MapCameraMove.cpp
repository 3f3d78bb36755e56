/*
 * Turns the scroll view's position into the camera's x. Awake subscribes to the scroll view,
 * ScrollViewChange places the camera on each change, and Update keeps the drag speed matched to
 * the current window. LookAt works the other way round, from a world x to a scroll position. The
 * live instance is kept in the current Runtime's state.
 */
#include "ui/MapCameraMove.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace corvanta {

namespace {
struct MapCameraStatics {
  MapCameraMove* instance = nullptr;
};
MapCameraStatics& Statics() { return Runtime::Current().State<MapCameraStatics>(); }
}  // namespace

MapCameraMove* MapCameraMove::Instance() { return Statics().instance; }

void MapCameraMove::FindCamera() {
  if (mainCamera == nullptr) mainCamera = GetComponent<Camera>();
  if (cameraTranform == nullptr && mainCamera != nullptr) cameraTranform = &mainCamera->GetTransform();
}

void MapCameraMove::Awake() {
  Statics().instance = this;
  FindCamera();
  if (scroll != nullptr) {
    scrollConnection_ = scroll->onValueChanged.Subscribe([this](Vector2 position) { ScrollViewChange(position); });
  }
}

void MapCameraMove::OnEnable() {
  Statics().instance = this;
  FindCamera();
}

void MapCameraMove::OnDestroy() {
  // Another camera may have taken the slot since, so this one clears it only while it is still the
  // registered one.
  if (Statics().instance == this) Statics().instance = nullptr;
}

void MapCameraMove::Update() {
  if (scroll == nullptr || mainCamera == nullptr) return;
  const Canvas* canvas = RectTransform::CanvasOf(scroll->Object());
  const float pixelsPerUnit = static_cast<float>(mainCamera->PixelHeight()) / (2 * mainCamera->OrthographicSize());
  if (canvas == nullptr || pixelsPerUnit <= 0) return;
  // Recomputed each frame because window size and zoom can change. A camera 1000 pixels high with
  // orthographic size 5 shows 100 pixels per unit; with scale factor 1 and 100 content units, the
  // sensitivity is 1.
  scroll->SetSensitivity(canvas->ScaleFactor() * contentUnitsPerWorldUnit / pixelsPerUnit);
}

void MapCameraMove::ScrollViewChange(Vector2 position) {
  if (cameraTranform == nullptr) return;
  float x = position.x * mouseSensitivity;
  const float left = leftBorder != nullptr ? leftBorder->Position().x : x;
  const float right = rightBorder != nullptr ? rightBorder->Position().x : x;
  // std::clamp requires low <= high, so the borders are sorted first and may be assigned either
  // way round.
  x = std::clamp(x, std::min(left, right), std::max(left, right));
  Vector3 at = cameraTranform->Position();
  at.x = x;
  cameraTranform->SetPosition(at);
}

void MapCameraMove::LookAt(float worldX) {
  if (scroll != nullptr && mouseSensitivity != 0) {
    scroll->SetHorizontalNormalizedPosition(worldX / mouseSensitivity);
  }
  // Called directly as well, so the camera moves even without a scroll view.
  ScrollViewChange({worldX / (mouseSensitivity != 0 ? mouseSensitivity : 1), 0});
}

void MapCameraMove::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("x", cameraTranform != nullptr ? cameraTranform->Position().x : 0.0f);
  sink.Set("left", leftBorder != nullptr ? leftBorder->Position().x : 0.0f);
  sink.Set("right", rightBorder != nullptr ? rightBorder->Position().x : 0.0f);
  sink.Set("scroll", scroll != nullptr ? scroll->HorizontalNormalizedPosition() : 0.0f);
}

}  // namespace corvanta
