/*
 * Lifts an object at a steady speed while it sways sideways, from StartMove until StopMove,
 * disabling or the target height ends the flight. Reaching the target puts it back at its start
 * and deactivates it, ready for another flight.
 */
#include "progression/FlyingBonusMove.h"

#include <cmath>

#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace corvanta {

void FlyingBonusMove::Awake() {
  if (tr == nullptr) tr = &GetTransform();
  // Taken once, in local space; OnDisable and Finish both return here.
  startPosition = tr->LocalPosition();
}

void FlyingBonusMove::OnEnable() { leftRightMoveOffset = Random::Range(MinSway, MaxSway); }

void FlyingBonusMove::OnDisable() {
  isMove = false;
  if (tr != nullptr) tr->SetLocalPosition(startPosition);
}

void FlyingBonusMove::StartMove() {
  isMove = true;
  if (moveEffect != nullptr) moveEffect->SetActive(true);
}

void FlyingBonusMove::StopMove() {
  isMove = false;
  if (moveEffect != nullptr) moveEffect->SetActive(false);
}

void FlyingBonusMove::Finish() {
  StopMove();
  if (tr != nullptr) tr->SetLocalPosition(startPosition);
  Object().SetActive(false);
}

void FlyingBonusMove::Update() {
  if (!isMove || tr == nullptr) return;
  const float dt = Time::DeltaTime();
  Vector3 position = tr->Position();
  position.y += RiseUnitsPerSecond * dt;
  // The sway follows the height, not the time, so the sideways direction changes each time y
  // passes a multiple of pi (about 3.14 units).
  sin_ = std::sin(position.y);
  const bool mirrored = sin_ >= 0;
  for (SpriteRenderer* sprite : {spriteR, spriteR1, spriteR2})
    if (sprite != nullptr) sprite->SetFlipX(mirrored);
  // The sideways speed peaks at leftRightMoveOffset units per second, where the sine is 1 or -1.
  position.x += sin_ * dt * leftRightMoveOffset;
  tr->SetPosition(position);
  // Heights are compared in world space. Without a target the rise has no upper end.
  if (targetPosTransform != nullptr && position.y >= targetPosTransform->Position().y) Finish();
}

void FlyingBonusMove::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isMove", isMove);
  sink.Set("sway", leftRightMoveOffset);
  sink.Set("facingRight", spriteR != nullptr && spriteR->FlipX());
}

}  // namespace corvanta
