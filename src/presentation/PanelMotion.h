#pragma once
// A panel's opening and closing: when it is switched on its window rises into place from a little
// lower and its backdrop darkens in; while its animator's "close" parameter is set (the UI
// manager's closing), the window sinks away and the backdrop clears. The window moves at its own
// size, so its pictures and texts are drawn as they are at rest. Reduced motion keeps the fades and
// leaves the window in place. Only looks: the panel is open or closed exactly when the game says.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace corvanta {

class Animator;
class Image;
class RectTransform;
class SceneObject;

class PanelMotion : public Component {
 public:
  static constexpr float OpenSeconds = 0.22f;
  static constexpr float CloseSeconds = 1.0f / 6.0f;  // the UI manager's closing time
  static constexpr float RiseUnits = 90;  // canvas units below its place the window starts
  static constexpr float SinkUnits = 60;  // and sinks on closing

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
  void Apply(float drop, float shade);

  Color backdropColor_{};
  RectTransform* windowRect_ = nullptr;
  Vector2 restPosition_{};
  float openAge_ = 0;
  float closeAge_ = -1;
  bool settled_ = false;
};

}  // namespace corvanta
