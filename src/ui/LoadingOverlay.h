#pragma once
// The curtain over a scene switch: it covers the screen (and takes every tap) from the moment the
// switch starts, stays while the old scene goes and the new one is built, then fades out over the
// new scene and ends the switch through its Disabler. A switch whose scene never arrives is given
// up after a while, so the player is never locked out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Disabler;
class Graphic;
class Text;

class LoadingOverlay : public Component {
 public:
  static constexpr double FadeSeconds = 0.35;
  static constexpr double GiveUpSeconds = 20;

  Disabler* disabler = nullptr;
  std::vector<Graphic*> graphics;  // faded together, with their own alpha as the start
  Text* caption = nullptr;

  // A new overlay as a root object of the active scene, showing `text`. `isMapLoading`: the
  // switch goes to the map or the airport (the session refuses a second one meanwhile).
  static SceneObject& Create(const std::string& text, bool isMapLoading);

  bool IsFading() const { return fadeStart_ >= 0; }
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Finish();

  std::uint64_t originScene_ = 0;
  double startTime_ = 0;
  double fadeStart_ = -1;
  int framesInNewScene_ = 0;
  std::string baseText_;
  std::vector<float> alphas_;
};

}  // namespace corvanta
