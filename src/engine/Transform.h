#pragma once
// Position and scale of a scene object, local to its parent. World values are computed through the
// parent chain (no rotation: the game is flat). The hierarchy itself lives on SceneObject; the
// parent/child helpers here forward to it for code that thinks in transforms.

#include <cstddef>
#include <string_view>

#include "engine/Vector3.h"

namespace corvanta {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Vector3 LocalScale() const { return localScale_; }
  // A UI object's scale shapes its screen rectangle and those inside it: a change is a change of
  // the layout.
  void SetLocalScale(Vector3 scale);

  // World position: parent's world position + parent's world scale × local position.
  Vector3 Position() const;
  void SetPosition(Vector3 worldPosition);
  // Product of the local scales up the chain.
  Vector3 LossyScale() const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const;
  Transform& GetChild(std::size_t index) const;
  Transform* Find(std::string_view path) const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  SceneObject* owner_;
  Vector3 localPosition_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace corvanta
