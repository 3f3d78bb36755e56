/*
 * Derives a location's scene name from its index: 3 gives "Level_3", and negatives share location
 * 0's scene.
 */
#include "core/LocationBase.h"

namespace corvanta {

std::string LocationBase::SceneName() const { return SceneNameOf(locationIndex); }

std::string LocationBase::SceneNameOf(int locationIndex) {
  if (locationIndex <= 0) return "MainScene";
  return "Level_" + std::to_string(locationIndex);
}

}  // namespace corvanta
