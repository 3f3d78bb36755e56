/*
 * Registers the map as the current one, records in the save data that the player is on it, and
 * aims the camera at the last location. Awake does the registering and Start the aiming, so the
 * pins and the camera have been through Awake by then if they were active. Pausing and quitting
 * both go through SaveAll, which does nothing before PData is ready.
 */
#include "ui/MapUiManager.h"

#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/StorageKeys.h"
#include "ui/LocationMapView.h"
#include "ui/MapCameraMove.h"

namespace corvanta {

namespace {
struct MapUiStatics {
  MapUiManager* instance = nullptr;
};
MapUiStatics& Statics() { return Runtime::Current().State<MapUiStatics>(); }

void SaveAll() {
  if (PData::IsInited()) PData::Save();
}
}  // namespace

MapUiManager* MapUiManager::Instance() { return Statics().instance; }

void MapUiManager::Awake() {
  Statics().instance = this;
  if (PData::IsInited()) PData::SetBool(keys::IsLastLocationMap, true);
}

void MapUiManager::Start() {
  const int last = PData::IsInited() ? PlayerData::LastLocationIndex() : 0;
  // The stored index may not match this map's pins, so negative, too large and empty entries leave
  // the camera where it is.
  if (mapCamera != nullptr && last >= 0 && last < static_cast<int>(locations.size()) && locations[static_cast<std::size_t>(last)] != nullptr) {
    mapCamera->LookAt(locations[static_cast<std::size_t>(last)]->GetTransform().Position().x);
  }
}

void MapUiManager::OnDestroy() {
  if (Statics().instance == this) Statics().instance = nullptr;
}

// The map holds purchases made on it; they must survive the game going away here too.
void MapUiManager::OnApplicationPause(bool paused) {
  if (paused) SaveAll();
}

void MapUiManager::OnApplicationQuit() { SaveAll(); }

void MapUiManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("locations", locations.size());
  sink.Set("isLastLocationMap", PData::IsInited() && PlayerData::IsLastLocationMap());
}

}  // namespace corvanta
