#pragma once
// Makes its object follow another object's position every frame (x and y; z = 0), for effects that
// fly to a counter.

#include "engine/Component.h"

namespace corvanta {

class Transform;

class Position : public Component {
 public:
  Transform* targetTransform = nullptr;
  Transform* currentTransform = nullptr;  // the own object's

  // Goes to `transform` at once and follows it from then on.
  void SetTarget(Transform* transform);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace corvanta
