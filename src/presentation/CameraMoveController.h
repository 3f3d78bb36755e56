#pragma once
// The factory camera's movement. A vertical scroll view over the whole screen drives it: the
// camera's height is the scroll view's normalized position times mouseSensitivity, so a drag, its
// inertia, the wheel and the keys all move the camera the same way. The game glides it up to a
// newly bought floor and back down to the bottom by moving the scroll view a little every frame,
// faster when far away (verticalMoveSpeed, in normalized scroll units per second).
//
// The scroll view's range is kept to the open floors and the next one to buy, so the player never
// scrolls into floors that are still in the clouds, and can always bring the highest floor they
// need down below the top bar (topBands, and allFloorsDistanceTopOffset beyond them).
//
// CheckCurrentTapRaycast tells whether the pointer's tap reached the factory or belongs to the UI.

#include <array>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "presentation/ECameraMoveDirection.h"

namespace corvanta {

class Camera;
class LinesManager;
class SceneObject;
class ScrollRect;
class Transform;

class CameraMoveController : public Component {
 public:
  static CameraMoveController* Instance();

  // ---- Scene references and editor values ----
  Camera* mainCamera = nullptr;         // re-read from the own object when enabled
  Transform* cameraTranform = nullptr;  // the own object's
  float mouseSensitivity = 1;           // normalized scroll position to camera height
  LayerMask uiLayer = LayerMask::Of(Layers::UI);
  ScrollRect* scroll = nullptr;
  std::array<float, 5> verticalMoveSpeed{0.1f, 0.3f, 0.4f, 0.6f, 0.8f};
  float allFloorsDistanceTopOffset = 4;  // room kept above the highest floor the player needs
  // Overlay bands across the top of the screen (the counters' bar): the room grows by what the
  // shown ones cover.
  std::vector<SceneObject*> topBands;
  float floorHeight = 3;
  // The column whose open floors bound the scroll range; without it the range is the whole scroll.
  LinesManager* linesManager = nullptr;

  // ---- State ----
  int verticalMoveSpeedIndex = 0;
  Vector3 basePosition{};        // the camera when the scene starts: the bottom of the column
  float allFloorsDistance = 0;   // the view's height in world units
  float distanceMoveTo = 0;      // target height of a glide
  ECameraMoveDirection moveDirection = ECameraMoveDirection::None;

  // Glide up until the camera's height is `tr`'s (never past the top of the scroll range).
  void MoveUp(const Transform& tr);
  void MoveUpTo(float height);
  // Glide down to the bottom of the column.
  void MoveDown();
  // The glide stops where it is.
  void StopTopDownButtonsMove();
  void SetVerticalMoveSpeed(float distance);
  static int SpeedIndexFor(float distance);
  // Bound to the scroll view's value changes.
  void ScrollViewChange(Vector2 value);
  // False when the pointer's tap hit the UI (a panel, the top bar) instead of the factory.
  bool CheckCurrentTapRaycast() const;

  float CameraHeight() const;
  // The highest camera height the scroll range allows now.
  float TopHeight() const { return topHeight_; }
  // Recomputes the scroll range from the column (after a line purchase or a reset).
  void RefreshRange();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlaceCamera(float height);
  void EndGlide();
  float NormalizedFor(float height) const;

  Connection scrollConnection_;
  Connection userScrollConnection_;
  float topHeight_ = 0;
  float TopRoom() const;

  int rangeLines_ = -1;  // the column's bought lines when the range was computed
  float rangeRoom_ = -1;  // and the room above them
  bool started_ = false;
};

}  // namespace corvanta
