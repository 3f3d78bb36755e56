#pragma once
// Keeps a list of booster views in order while boosters change: the booster list (the boosters the
// player holds, refreshed when it opens, with a line saying when there are none) and the column of
// active-booster icons. Only the shown views take a place in the grid.

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class GameManager;
class GridLayoutGroup;
class SceneObject;

class BoosterListPanel : public Component {
 public:
  GridLayoutGroup* grid = nullptr;
  SceneObject* emptyText = nullptr;     // shown while no view is (optional)
  GameManager* session = nullptr;       // refreshes the views when the list opens (optional)
  SceneObject* shownMarker = nullptr;   // shown while any view is (the camera keeps room for it)

  int ShownCount() const;
  void Arrange();
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Connection changes_;
};

}  // namespace corvanta
