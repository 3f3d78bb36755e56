#pragma once
// Stacks line transforms every frame: the first at the x and z of lines[0] and the y of
// startTransform, each next one `delta` higher.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Transform;

class LinesViewControl : public Component {
 public:
  Transform* startTransform = nullptr;
  std::vector<Transform*> lines;
  float delta = 0;

 protected:
  void Update() override;
};

}  // namespace corvanta
