#pragma once
// A short note in the world (a sale's "+" amount with its coin) that rises a little from where it
// appears and fades out over its time on screen. Reduced motion leaves it in place and only fades
// it. Only looks: whoever shows the note also hides it.

#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class Graphic;
class SpriteRenderer;
class Text;

class RisingNote : public Component {
 public:
  float seconds = 1.75f;  // its time on screen
  float rise = 0.7f;      // world units over that time
  Text* text = nullptr;
  SpriteRenderer* icon = nullptr;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float t);

  Vector3 start_{};
  float textAlpha_ = 1;
  float iconAlpha_ = 1;
  float age_ = 0;
};

}  // namespace corvanta
