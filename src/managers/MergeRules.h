#pragma once
// The merge grid's rules as plain decisions: where a dropped manager lands, and what happens
// there. The grid components carry them out (views, sounds, saving).

#include <optional>
#include <vector>

#include "engine/Vector2.h"

namespace corvanta {

class ManagerEntity;

enum class DropPlace { Slot = 0, Seat = 1, Sale = 2 };

struct DropTarget {
  DropPlace place = DropPlace::Slot;
  int slot = -1;  // for DropPlace::Slot: the nearest slot (-1 when the grid has none)
  bool operator==(const DropTarget&) const = default;
};

enum class DropOutcome {
  Return = 0,  // back to its rest position, nothing changes
  Move = 1,    // into the empty target; the dropped place is freed
  Merge = 2,   // the target gains a level; the dropped manager disappears
  Swap = 3,    // the two places exchange managers
};

class MergeRules {
 public:
  static constexpr int MaxLevel = 9;

  // The slot whose rest position is nearest (the earlier one on a tie); the sale button wins when
  // strictly nearer than that slot, then the seat. Places that are not in the scene are null.
  static DropTarget CheckNearest(Vector2 dropped, const std::vector<Vector2>& slotRests, std::optional<Vector2> saleButton,
                                 std::optional<Vector2> seatRest);

  // Both hold a manager of the same kind and level, and the target can still rise a level.
  static bool Mergable(const ManagerEntity* target, const ManagerEntity* dropped);

  // A slot or the seat view dropped on a grid slot.
  static DropOutcome OnSlot(const ManagerEntity* target, const ManagerEntity* dropped, bool targetIsDroppedItself);
  // A grid slot dropped on the seat view: merge into the seat's manager, or exchange (which also
  // seats a manager on an empty seat, and unseats nothing when the slot was empty).
  static DropOutcome OnSeat(const ManagerEntity* seated, const ManagerEntity* dropped);

  // Hired managers start at the location's prestige level + 1, within 1..9.
  static int HireLevel(int prestigeLevel);
};

}  // namespace corvanta
