#pragma once
// The map's manager: while the map is open the player is "on the map" (a restart and the airport
// come back here), the camera starts over the location last entered, and the game is saved when
// it is paused or closed on the map.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class LocationMapView;
class LocationMenu;
class MapCameraMove;

class MapUiManager : public Component {
 public:
  static MapUiManager* Instance();

  // ---- Scene references ----
  MapCameraMove* mapCamera = nullptr;
  LocationMenu* locationMenu = nullptr;
  std::vector<SceneObject*> allPanels;
  std::vector<LocationMapView*> locations;  // the pins, by location index

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace corvanta
