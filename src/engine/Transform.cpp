/*
 * Derives world positions and scales by walking up the owner's parents on every call, so a moved
 * parent needs no update of its children. World setters convert back to local values before
 * storing. Hierarchy calls go through the owning SceneObject.
 */
#include "engine/Transform.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of local positions.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }
}  // namespace

Vector3 Transform::Position() const {
  const SceneObject* parent = owner_->Parent();
  if (parent == nullptr) return localPosition_;
  // Recursive: the parent's TransformPoint asks for its own Position, up to the root.
  return parent->GetTransform().TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 worldPosition) {
  const SceneObject* parent = owner_->Parent();
  localPosition_ = parent == nullptr ? worldPosition : parent->GetTransform().InverseTransformPoint(worldPosition);
}

void Transform::SetLocalScale(Vector3 scale) {
  // An unchanged scale must not trigger a layout change.
  if (scale == localScale_) return;
  localScale_ = scale;
  if (owner_->GetComponent<RectTransform>() != nullptr) owner_->GetEngine().LayoutChanged();
}

Vector3 Transform::LossyScale() const {
  Vector3 scale = localScale_;
  for (const SceneObject* p = owner_->Parent(); p != nullptr; p = p->Parent())
    scale = Vector3::Scale(scale, p->GetTransform().localScale_);
  return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Position 10 and scale 2 take local 3 to 10 + 2 * 3 = 16; InverseTransformPoint returns (16 -
  // 10) / 2 = 3.
  return Position() + Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 d = world - Position();
  const Vector3 s = LossyScale();
  return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent != nullptr ? &parent->Object() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return owner_->ChildCount(); }

// Throws for a missing child because a reference cannot be null; Find returns null instead.
Transform& Transform::GetChild(std::size_t index) const {
  SceneObject* child = owner_->GetChild(index);
  if (child == nullptr)
    throw std::out_of_range("'" + owner_->Name() + "' has no child " + std::to_string(index));
  return child->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* found = owner_->Find(path);
  return found != nullptr ? &found->GetTransform() : nullptr;
}

}  // namespace corvanta
