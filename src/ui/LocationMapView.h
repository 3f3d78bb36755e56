#pragma once
// A location's pin on the map: its name, its site, and a lock while the location is not owned
// (the first location is always open). A tap opens the location menu at the pin.

#include "engine/Component.h"

namespace corvanta {

class LocationBase;
class SpriteRenderer;
class Text;

class LocationMapView : public Component {
 public:
  // ---- Scene references ----
  const LocationBase* location = nullptr;
  Text* locationNameTextd = nullptr;
  SceneObject* lockObject = nullptr;
  SpriteRenderer* siteRenderer = nullptr;  // optional: greyed while locked

  int LocationIndex() const;
  // Owned, or the first location.
  bool IsOpen() const;
  void RefreshView();
  void EnableLock(bool on);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override { RefreshView(); }
  void OnMouseUpAsButton() override;
};

}  // namespace corvanta
