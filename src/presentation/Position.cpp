/*
 * Copies the target's position in Update, which SetTarget also runs directly to avoid a frame at
 * the old place. Disabling forgets the target, so following resumes only once a new one is set.
 */
#include "presentation/Position.h"

#include "engine/Transform.h"

namespace corvanta {

void Position::Awake() { currentTransform = &GetTransform(); }

void Position::SetTarget(Transform* transform) {
  targetTransform = transform;
  if (!Enabled()) SetEnabled(true);
  Update();
}

void Position::Update() {
  if (targetTransform == nullptr) return;
  const Vector3 at = targetTransform->Position();
  Transform& own = currentTransform != nullptr ? *currentTransform : GetTransform();
  own.SetPosition({at.x, at.y, 0});
}

void Position::OnDisable() { targetTransform = nullptr; }

}  // namespace corvanta
