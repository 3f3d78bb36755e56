#pragma once
// The map's camera follows the horizontal scroll view: its x is the view's position times
// mouseSensitivity, held between the two border objects. Height and depth never change.

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace corvanta {

class Camera;
class ScrollRect;
class Transform;

class MapCameraMove : public Component {
 public:
  static MapCameraMove* Instance();

  // ---- Scene references ----
  Camera* mainCamera = nullptr;
  Transform* cameraTranform = nullptr;
  float mouseSensitivity = 1;
  ScrollRect* scroll = nullptr;
  Transform* leftBorder = nullptr;
  Transform* rightBorder = nullptr;
  // Canvas units of the scroll view's content per world unit of the camera's travel; the drag is
  // scaled so the land follows the finger at any window shape.
  float contentUnitsPerWorldUnit = 100;

  void ScrollViewChange(Vector2 position);
  // Puts the scroll view where the camera shows world x (the camera follows).
  void LookAt(float worldX);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void FindCamera();
  Connection scrollConnection_;
};

}  // namespace corvanta
