#pragma once
// Base of the drawn UI elements (Image, Text): a colour and whether the pointer can hit it.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"

namespace corvanta {

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // On screen, in pixels.
  Rect ScreenRect() const;

  void DescribeProperties(PropertySink& sink) const override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace corvanta
