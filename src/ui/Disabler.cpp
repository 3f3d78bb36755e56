/*
 * Start publishes the overlay's loading flag to the session and keeps the overlay across scene
 * loads; DisableAndDestroy clears the flag, while Disable hides the overlay and leaves the flag
 * alone.
 */
#include "ui/Disabler.h"

#include "core/GameManager.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void Disabler::Start() {
  GameManager::SetIsMapLoading(isMapLoading);
  DontDestroyOnLoad(Object());
}

void Disabler::DisableAndDestroy() {
  GameManager::SetIsMapLoading(false);
  Destroy(Object());
}

void Disabler::Disable() { Object().SetActive(false); }

void Disabler::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isMapLoading", isMapLoading);
}

}  // namespace corvanta
