/*
 * Keeps the camera's height tied to the scroll view: a changed scroll value arrives in
 * ScrollViewChange, which places the camera. MoveUpTo and MoveDown only record a target, a
 * direction and a speed; Update then nudges the scroll position each frame and compares the
 * camera's height with the target until EndGlide finishes the move. Awake has to run first,
 * because it stores the base height and view height that the range arithmetic in RefreshRange
 * builds on. RefreshRange also remembers the inputs it used, so that Update can tell when the
 * range is out of date.
 */
#include "presentation/CameraMoveController.h"

#include <algorithm>
#include <cmath>

#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/Physics2D.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/UiManager.h"

namespace corvanta {

namespace {

struct CameraMoveControllerStatics {
  CameraMoveController* instance = nullptr;
};
CameraMoveControllerStatics& Statics() { return Runtime::Current().State<CameraMoveControllerStatics>(); }

// A ray from the camera reaches this far into the scene.
constexpr float TapRayLength = 100;

const char* DirectionName(ECameraMoveDirection direction) {
  switch (direction) {
    case ECameraMoveDirection::Top: return "Top";
    case ECameraMoveDirection::Bottom: return "Bottom";
    case ECameraMoveDirection::None: break;
  }
  return "None";
}

}  // namespace

CameraMoveController* CameraMoveController::Instance() { return Statics().instance; }

void CameraMoveController::Awake() {
  Statics().instance = this;
  cameraTranform = &GetTransform();
  mainCamera = GetComponent<Camera>();
  basePosition = cameraTranform->Position();
  // The size is fitted to the screen before this (the size controller comes first on the object).
  allFloorsDistance = mainCamera != nullptr ? 2 * mainCamera->OrthographicSize() : 0;
}

void CameraMoveController::OnEnable() {
  // The latest controller to be enabled takes the slot. Disabling does not give it up; only
  // destruction does.
  Statics().instance = this;
  mainCamera = GetComponent<Camera>();
  if (scroll != nullptr) {
    scrollConnection_ = scroll->onValueChanged.Subscribe([this](Vector2 value) { ScrollViewChange(value); });
    // The player's own scroll wins over a glide.
    userScrollConnection_ = scroll->onUserScroll.Subscribe([this] { StopTopDownButtonsMove(); });
  }
}

void CameraMoveController::OnDisable() {
  scrollConnection_.Disconnect();
  userScrollConnection_.Disconnect();
}

void CameraMoveController::OnDestroy() {
  // Another controller may have taken the slot since, and clearing it then would hide the live
  // one.
  if (Statics().instance == this) Statics().instance = nullptr;
}

void CameraMoveController::Start() {
  started_ = true;
  RefreshRange();
  // The view opens on the bottom of the column, where the camera stands in the scene.
  if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(NormalizedFor(basePosition.y));
  // Placed directly as well, so the height is right even without a scroll view to report a change.
  PlaceCamera(basePosition.y);
}

float CameraMoveController::CameraHeight() const {
  return cameraTranform != nullptr ? cameraTranform->Position().y : GetTransform().Position().y;
}

// The inverse of ScrollViewChange: with a mouseSensitivity of 20, height 5 becomes 0.25. A zero
// sensitivity yields 0 instead of a division by zero.
float CameraMoveController::NormalizedFor(float height) const {
  return mouseSensitivity != 0 ? height / mouseSensitivity : 0;
}

void CameraMoveController::PlaceCamera(float height) {
  Transform& camera = cameraTranform != nullptr ? *cameraTranform : GetTransform();
  Vector3 position = camera.Position();
  position.y = height;
  camera.SetPosition(position);
}

// Takes the deepest shown band, not the sum, since bands may overlap, and converts its pixels to
// world units. With an orthographic size of 5 on a 1000 pixel high view, a band reaching down to
// 200 covers 200 * 10 / 1000 = 2 units; the default offset of 4 makes the room 6.
float CameraMoveController::TopRoom() const {
  float covered = 0;
  for (const SceneObject* band : topBands)
    if (band != nullptr && band->ActiveInHierarchy()) covered = std::max(covered, RectTransform::ScreenRectOf(*band).YMax());
  const float unitsPerPixel = mainCamera != nullptr ? 2 * mainCamera->OrthographicSize() / static_cast<float>(mainCamera->PixelHeight()) : 0;
  return covered * unitsPerPixel + allFloorsDistanceTopOffset;
}

void CameraMoveController::RefreshRange() {
  const float room = TopRoom();
  float top = basePosition.y;
  if (linesManager != nullptr && !linesManager->lines.empty()) {
    // The highest floor the player needs: the last bought one's successor, the next to buy.
    const std::vector<LineHolder*>& holders = linesManager->lines;
    // Stays -1 when nothing is bought, which makes floor 0 the needed one.
    int lastBought = -1;
    for (std::size_t i = 0; i < holders.size(); ++i)
      if (holders[i] != nullptr && holders[i]->LineLevel() > 0) lastBought = static_cast<int>(i);
    // Capped at the last floor: with 5 floors and index 2 the last bought, floor 3 is needed; with
    // all bought, it is floor 4 again.
    const std::size_t needed = static_cast<std::size_t>(std::min<int>(lastBought + 1, static_cast<int>(holders.size()) - 1));
    if (const LineHolder* holder = holders[needed]) {
      const float floorTop = holder->GetTransform().Position().y + floorHeight / 2;
      // The camera stands at the middle of the view, so half the view's height is taken off. A
      // floor at 12 with height 3 ends at 13.5; with room 6 and a view 10 high the camera may rise
      // to 14.5, whose upper edge, 19.5, is 6 above the floor.
      top = std::max(top, floorTop + room - allFloorsDistance / 2);
    }
  } else {
    top = std::max(top, mouseSensitivity);
  }
  // A normalized position of 1 means a height of mouseSensitivity, so the top cannot lie beyond
  // that. The inner max keeps the range from ending below the base height.
  topHeight_ = std::min(top, std::max(basePosition.y, mouseSensitivity));
  rangeLines_ = linesManager != nullptr ? linesManager->activeLinesCount : 0;
  // Stored unrounded, so the exact comparison in Update holds as long as the bands and the
  // camera's size stay the same.
  rangeRoom_ = room;
  if (scroll != nullptr) scroll->SetVerticalRange(NormalizedFor(basePosition.y), NormalizedFor(topHeight_));
}

// Each bound belongs to the faster step: 1.9 gives 0, 2 gives 1 and 25 gives 4. Negative distances
// give 0.
int CameraMoveController::SpeedIndexFor(float distance) {
  if (distance < 2) return 0;
  if (distance < 5) return 1;
  if (distance < 15) return 2;
  if (distance < 25) return 3;
  return 4;
}

void CameraMoveController::SetVerticalMoveSpeed(float distance) { verticalMoveSpeedIndex = SpeedIndexFor(distance); }

void CameraMoveController::MoveUp(const Transform& tr) { MoveUpTo(tr.Position().y); }

void CameraMoveController::MoveUpTo(float height) {
  // Refreshed before the target is clamped, so a floor bought just now already counts.
  RefreshRange();
  // A floor whose middle lies above the top of the range is in full view there.
  distanceMoveTo = std::min(height, topHeight_);
  // A target below the camera gives a negative distance and so the slowest speed; with a scroll
  // view, Update then finds it already passed and ends the glide there.
  SetVerticalMoveSpeed(distanceMoveTo - CameraHeight());
  // Leftover scroll movement would otherwise compete with the glide.
  if (scroll != nullptr) scroll->StopMovement();
  moveDirection = ECameraMoveDirection::Top;
}

void CameraMoveController::MoveDown() {
  distanceMoveTo = basePosition.y;
  SetVerticalMoveSpeed(CameraHeight() - basePosition.y);
  if (scroll != nullptr) scroll->StopMovement();
  moveDirection = ECameraMoveDirection::Bottom;
}

void CameraMoveController::StopTopDownButtonsMove() { moveDirection = ECameraMoveDirection::None; }

void CameraMoveController::ScrollViewChange(Vector2 value) { PlaceCamera(value.y * mouseSensitivity); }

void CameraMoveController::EndGlide() {
  moveDirection = ECameraMoveDirection::None;
  // The last step may overshoot, so both the scroll position and the camera are set to the exact
  // target.
  if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(NormalizedFor(distanceMoveTo));
  PlaceCamera(distanceMoveTo);
}

void CameraMoveController::Update() {
  // Waits for the lines to be ready, then recomputes only when a purchase changes the count or a
  // top band changes the room.
  if (linesManager != nullptr && linesManager->isLinesReady &&
      (linesManager->activeLinesCount != rangeLines_ || TopRoom() != rangeRoom_))
    RefreshRange();
  // Behind an open panel the factory stays where it is: the wheel and the keys do not move it (a
  // drag there lands on the panel anyway). Taps still pass, so the scroll view stays enabled.
  if (scroll != nullptr) {
    const bool panelOpen = UiManager::Instance() != nullptr && UiManager::IsAnyUiOrPanel();
    // Vertical scrolling must be the opposite of panelOpen, so equal values mean it has to be
    // switched; otherwise the scroll view is left alone.
    if (scroll->Vertical() == panelOpen) scroll->SetVertical(!panelOpen);
  }
  if (moveDirection == ECameraMoveDirection::None) return;
  if (scroll == nullptr) {
    // Nothing to glide with: go there at once.
    PlaceCamera(distanceMoveTo);
    moveDirection = ECameraMoveDirection::None;
    return;
  }
  // The index is a public field, hence the clamp before the lookup. Index 2 at a frame time of
  // 0.02 s gives 0.4 * 0.02 = 0.008 normalized, or 0.16 world units at a sensitivity of 20.
  const float step = verticalMoveSpeed[static_cast<std::size_t>(std::clamp(verticalMoveSpeedIndex, 0, 4))] * Time::DeltaTime();
  const float before = scroll->VerticalNormalizedPosition();
  scroll->SetVerticalNormalizedPosition(moveDirection == ECameraMoveDirection::Bottom ? before - step : before + step);
  const float height = CameraHeight();
  // The speed is chosen again from what is left, so a glide starting 30 units away begins at index
  // 4 and covers its last 2 units at index 0.
  SetVerticalMoveSpeed(std::fabs(height - distanceMoveTo));
  const bool arrived = moveDirection == ECameraMoveDirection::Bottom ? height <= distanceMoveTo : height >= distanceMoveTo;
  if (arrived) {
    EndGlide();
  } else if (step > 0 && scroll->VerticalNormalizedPosition() == before) {
    // The end of the scroll range: the glide can go no further.
    moveDirection = ECameraMoveDirection::None;
  }
}

// Checks the overlay first, then colliders on uiLayer in the scene. A hit object that belongs to
// no canvas does not block the tap, and without a camera the second check is skipped.
bool CameraMoveController::CheckCurrentTapRaycast() const {
  const Vector3 pointer = Input::MousePosition();
  // Overlay UI under the pointer (a bare scroll view lets taps through to the factory).
  if (SceneObject* hit = GetEngine().GetInput().HitTest(pointer.XY()); hit != nullptr && RectTransform::CanvasOf(*hit) != nullptr) {
    CustomDebug::Error(hit->Name(), LogColor::Red, LogType_::Gameplay);
    return false;
  }
  if (mainCamera != nullptr) {
    const RaycastHit2D hit = Physics2D::GetRayIntersection(mainCamera->ScreenPointToRay(pointer.XY()), TapRayLength, uiLayer);
    if (hit) {
      CustomDebug::Error(hit.collider->Object().Name(), LogColor::Red, LogType_::Gameplay);
      return false;
    }
  }
  return true;
}

void CameraMoveController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("moveDirection", DirectionName(moveDirection));
  sink.Set("verticalMoveSpeedIndex", verticalMoveSpeedIndex);
  sink.Set("distanceMoveTo", distanceMoveTo);
  sink.Set("cameraHeight", CameraHeight());
  sink.Set("baseHeight", basePosition.y);
  sink.Set("topHeight", topHeight_);
  sink.Set("mouseSensitivity", mouseSensitivity);
  sink.Set("allFloorsDistance", allFloorsDistance);
}

}  // namespace corvanta
