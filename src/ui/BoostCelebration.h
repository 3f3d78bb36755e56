#pragma once
// The upgrade panel's celebration of a boost level reached: a gold banner with the level pops up
// over the boost bar, holds a moment and fades, with the achievement's chime. Reduced motion shows
// and fades it without the pop.

#include <string>

#include "engine/Component.h"

namespace corvanta {

class Image;
class Text;

class BoostCelebration : public Component {
 public:
  static constexpr float PopSeconds = 0.3f;
  static constexpr float HoldSeconds = 1.4f;
  static constexpr float FadeSeconds = 0.35f;

  Image* banner = nullptr;  // on this object
  Text* text = nullptr;

  static std::string TextFor(int boostLevel);
  void Play(int boostLevel);
  bool Playing() const { return playing_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply(float scale, float alpha);

  float bannerAlpha_ = 1;
  float textAlpha_ = 1;
  float age_ = 0;
  bool playing_ = false;
};

}  // namespace corvanta
