/*
 * Decides drops and hiring levels from its arguments alone, without changing a manager or keeping
 * state. CheckNearest picks the place; OnSlot or OnSeat then picks the outcome there, both relying
 * on Mergable.
 */
#include "managers/MergeRules.h"

#include <algorithm>
#include <limits>

#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityType.h"

namespace corvanta {

DropTarget MergeRules::CheckNearest(Vector2 dropped, const std::vector<Vector2>& slotRests, std::optional<Vector2> saleButton,
                                    std::optional<Vector2> seatRest) {
  DropTarget nearest;
  // With no slots this stays infinite, so a sale button or seat at any finite distance wins.
  float dmin = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < slotRests.size(); ++i) {
    const float d = Vector2::Distance(dropped, slotRests[i]);
    if (d < dmin) {
      dmin = d;
      nearest.slot = static_cast<int>(i);
    }
  }
  // Both places are compared with the nearest slot, not with each other: slot at 40, sale at 30
  // and seat at 10 gives the sale.
  if (saleButton && Vector2::Distance(dropped, *saleButton) < dmin) return {DropPlace::Sale, -1};
  if (seatRest && Vector2::Distance(dropped, *seatRest) < dmin) return {DropPlace::Seat, -1};
  return nearest;
}

bool MergeRules::Mergable(const ManagerEntity* target, const ManagerEntity* dropped) {
  if (target == nullptr || dropped == nullptr || target == dropped) return false;
  // Kinds are compared by address, so equal managers must share one type object.
  return &target->Type() == &dropped->Type() && target->Level() == dropped->Level() && target->Level() < MaxLevel;
}

DropOutcome MergeRules::OnSlot(const ManagerEntity* target, const ManagerEntity* dropped, bool targetIsDroppedItself) {
  if (targetIsDroppedItself) return DropOutcome::Return;
  if (target == nullptr) return dropped == nullptr ? DropOutcome::Return : DropOutcome::Move;
  if (Mergable(target, dropped)) return DropOutcome::Merge;
  return DropOutcome::Swap;
}

DropOutcome MergeRules::OnSeat(const ManagerEntity* seated, const ManagerEntity* dropped) {
  if (Mergable(seated, dropped)) return DropOutcome::Merge;
  if (seated == nullptr && dropped == nullptr) return DropOutcome::Return;
  return DropOutcome::Swap;
}

int MergeRules::HireLevel(int prestigeLevel) {
  // Widened first so that adding 1 cannot overflow. Prestige 2 gives 3, and 12 gives 13, cut to 9.
  const long long level = static_cast<long long>(prestigeLevel) + 1;
  return static_cast<int>(std::clamp<long long>(level, ManagerEntityType::MinLevel, ManagerEntityType::MaxLevel));
}

}  // namespace corvanta
