#pragma once
// Builds the manager panel of a location scene under a canvas: the panel controller (always
// active, for the stack's refill), the hidden panel with the seat view, the merge grid, the hire
// and advert buttons, the sale button and its confirmation. Call it while the scene is being
// built, so the components wake only once everything is wired.

#include <vector>

namespace corvanta {

class ActiveManagerView;
class BaseManager;
class ManagerEntityType;
class ManagersController;
class MergeGrid;
class SceneObject;

struct ManagersPanel {
  static constexpr int Columns = 4;
  static constexpr int Rows = 3;
  static constexpr int SlotCount = Columns * Rows;

  ManagersController* controller = nullptr;
  MergeGrid* grid = nullptr;
  ActiveManagerView* seatView = nullptr;
  SceneObject* panel = nullptr;
};

// `seats` are the scene's seats, counted for prestige; `types` the kinds hiring draws from.
ManagersPanel BuildManagersPanel(SceneObject& canvas, const std::vector<const ManagerEntityType*>& types,
                                 const std::vector<BaseManager*>& seats);

}  // namespace corvanta
