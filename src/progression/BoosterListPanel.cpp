/*
 * While enabled, rearranges the grid on each booster change and derives the empty line and the
 * marker from the number of active views, whose own visibility is decided elsewhere.
 */
#include "progression/BoosterListPanel.h"

#include "core/GameManager.h"
#include "engine/GridLayoutGroup.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void BoosterListPanel::OnEnable() {
  changes_ = GameManager::OnBoostersValuesChangeEvent().Subscribe([this] { Arrange(); });
  // Counts change from elsewhere too (the calendar, the airport): the list shows them as they are.
  if (session != nullptr && GameManager::CurrentLevelData() != nullptr) session->RefreshBoosters();
  // Called directly too, since without a session or level data nothing above has refreshed the
  // views.
  Arrange();
}

void BoosterListPanel::OnDisable() { changes_.Disconnect(); }

// Counts direct children by their own active flag. Without a grid the count is 0, so the empty
// line shows.
int BoosterListPanel::ShownCount() const {
  if (grid == nullptr) return 0;
  int shown = 0;
  for (SceneObject* child : grid->Object().Children())
    if (child->ActiveSelf()) ++shown;
  return shown;
}

void BoosterListPanel::Arrange() {
  if (grid != nullptr) grid->Arrange();
  const int shown = ShownCount();
  if (emptyText != nullptr) emptyText->SetActive(shown == 0);
  if (shownMarker != nullptr && shownMarker->ActiveSelf() != (shown > 0)) shownMarker->SetActive(shown > 0);
}

void BoosterListPanel::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("shown", ShownCount());
}

}  // namespace corvanta
