/*
 * Keeps the last saved dictionary in memory; a save does not replace the container, which LoadData
 * builds anew.
 */
#include "persistence/MemoryStorageDataHolder.h"

#include "engine/Time.h"

namespace corvanta {

// Loading in the body matters: container_ is declared before the members it is built from.
MemoryStorageDataHolder::MemoryStorageDataHolder() { LoadData(); }

void MemoryStorageDataHolder::SaveData(const PlayerDictionary& data) {
  saved_ = data;
  saveDate_ = Time::Now();
}

void MemoryStorageDataHolder::LoadData() { container_ = std::make_shared<PlayerDataContainer>(saved_, saveDate_); }

}  // namespace corvanta
