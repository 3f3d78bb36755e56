#pragma once
// The clouds the plane disappears into: each time they are shown they thicken over the view for a
// moment and then drift apart, and hide themselves again.

#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class SpriteRenderer;

class CloudCurtain : public Component {
 public:
  static constexpr double InSeconds = 0.35;
  static constexpr double HoldSeconds = 0.5;
  static constexpr double OutSeconds = 1.1;

  std::vector<SpriteRenderer*> clouds;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;

 private:
  Coroutine Sweep();
  void SetAlpha(float alpha);

  std::vector<float> alphas_;
  std::vector<Vector3> places_;
  float alpha_ = 0;
};

}  // namespace corvanta
