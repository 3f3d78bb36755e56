#pragma once
// A panel's opening and closing: when it is switched on its window pops up from a little smaller
// and its backdrop darkens in; while its animator's "close" parameter is set (the UI manager's
// closing), the window sinks back and the backdrop clears. Reduced motion keeps the fades and
// leaves the window's size alone. Only looks: the panel is open or closed exactly when the game
// says.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class Animator;
class Image;
class SceneObject;

class PanelMotion : public Component {
 public:
  static constexpr float OpenSeconds = 0.22f;
  static constexpr float CloseSeconds = 1.0f / 6.0f;  // the UI manager's closing time
  static constexpr float StartScale = 0.86f;
  static constexpr float EndScale = 0.92f;

  SceneObject* window = nullptr;
  Image* backdrop = nullptr;
  Animator* animator = nullptr;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply(float scale, float shade);

  Color backdropColor_{};
  Vector3 restScale_{1, 1, 1};
  float openAge_ = 0;
  float closeAge_ = -1;
  bool settled_ = false;
};

}  // namespace corvanta
