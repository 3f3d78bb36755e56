/*
 * Keeps item counts in the player record, with additions of hard cash sent to PlayerData instead.
 */
#include "core/Purchasable.h"

#include "persistence/PData.h"
#include "persistence/PlayerData.h"

namespace corvanta {

std::int32_t Purchasable::Count() const { return PData::GetInt(saveTag); }
void Purchasable::SetCount(std::int32_t value) { PData::SetInt(saveTag, value); }

void Purchasable::AddCount(std::int32_t count) {
  if (IsHardCash()) {
    PlayerData::SetHardCash(PlayerData::HardCash() + count);
  } else {
    // Uses the virtual pair, so a subclass's own counting applies.
    SetCount(Count() + count);
  }
}

}  // namespace corvanta
