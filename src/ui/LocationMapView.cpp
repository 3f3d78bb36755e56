/*
 * Derives a pin's look from its location's record: the index picks the record, the record decides
 * whether the pin is open, and that sets the lock and the site's tint. Taps are passed on to the
 * map's LocationMenu.
 */
#include "ui/LocationMapView.h"

#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LocationBase.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "ui/LocationMenu.h"

namespace corvanta {

// -1 stands for a pin without a location, which IsOpen treats as closed.
int LocationMapView::LocationIndex() const { return location != nullptr ? location->locationIndex : -1; }

bool LocationMapView::IsOpen() const {
  const int index = LocationIndex();
  if (index == 0) return true;
  // Until the records are ready every pin but the first reads as closed, so a pin refreshed that
  // early needs another RefreshView to lose its lock.
  if (index < 0 || !LevelDataHolder::IsInited()) return false;
  return LevelDataHolder::GetLevelData(index).isPropertyInUse;
}

void LocationMapView::RefreshView() {
  if (locationNameTextd != nullptr && location != nullptr) locationNameTextd->SetText(location->locationName);
  // The first location is always open, so it never shows a lock, owned or not.
  EnableLock(!IsOpen());
}

void LocationMapView::EnableLock(bool on) {
  if (lockObject != nullptr && lockObject->ActiveSelf() != on) lockObject->SetActive(on);
  if (siteRenderer != nullptr) siteRenderer->SetColor(on ? Color(0.62f, 0.64f, 0.7f) : Color::White());
}

void LocationMapView::OnMouseUpAsButton() {
  // Without a menu instance the tap does nothing.
  if (LocationMenu* menu = LocationMenu::Instance()) menu->OpenLocationPanel(*this, GetTransform().Position());
}

void LocationMapView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("location", LocationIndex());
  sink.Set("name", location != nullptr ? location->locationName : std::string());
  sink.Set("open", IsOpen());
  sink.Set("locked", lockObject != nullptr && lockObject->ActiveSelf());
}

}  // namespace corvanta
