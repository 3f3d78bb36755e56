#pragma once
// What a control does when the player cannot afford what it sells: a short shake of the control
// and its price flashing red, on real time (a paused or slowed game still answers the tap).

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace corvanta {

class Text;

class RefusalFeedback : public Component {
 public:
  static constexpr float Seconds = 0.45f;
  static constexpr float Amplitude = 18;  // canvas units

  Text* priceText = nullptr;  // flashes red (optional)

  void Play();
  bool Playing() const { return playing_; }
  int Count() const { return count_; }
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnDisable() override;

 private:
  Coroutine Shake();
  void Restore();
  bool playing_ = false;
  Vector2 rest_{};
  int count_ = 0;
  Color priceColor_ = Color::White();
};

}  // namespace corvanta
