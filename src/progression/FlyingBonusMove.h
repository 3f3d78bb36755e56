#pragma once
// A bee's flight: it rises one world unit a second, swaying sideways with the sine of its height
// (its three pictures facing the way it sways), and leaves at the height of its target, going back
// to where it started.

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class SceneObject;
class SpriteRenderer;
class Transform;

class FlyingBonusMove : public Component {
 public:
  static constexpr float RiseUnitsPerSecond = 1;
  static constexpr float MinSway = 1;
  static constexpr float MaxSway = 2;

  SceneObject* moveEffect = nullptr;
  SpriteRenderer* spriteR = nullptr;
  SpriteRenderer* spriteR1 = nullptr;
  SpriteRenderer* spriteR2 = nullptr;
  bool isMove = false;
  Transform* tr = nullptr;
  Transform* targetPosTransform = nullptr;  // the height at which the bee leaves
  Vector3 startPosition{};                  // local, taken when the bee is made
  float leftRightMoveOffset = 1;
  float sin_ = 0;

  void StartMove();
  void StopMove();
  // Back to the start, hidden.
  void Finish();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace corvanta
