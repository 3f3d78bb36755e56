#pragma once
// A storage holder: the local save file or the cloud record. The save orchestration loads every
// holder, chooses one record and writes the current record back to all of them.

#include <memory>

#include "base/DateTime.h"
#include "persistence/IStorageState.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class IStorage {
 public:
  virtual ~IStorage() = default;

  virtual IStorageState StorageState() const = 0;
  // The save date read with the record.
  virtual DateTime SaveDate() const = 0;
  // The holder's record; meaningful when the state is DATA_ENABLE. Shared, because the current
  // record of PData may outlive the holder it came from.
  virtual std::shared_ptr<PlayerDataContainer> GetContainer() = 0;
  // Stores the given dictionary (the current record). A failure throws; the caller logs it.
  virtual void SaveData(const PlayerDictionary& data) = 0;
  // Stores the current record. A holder that knows it already holds this revision of the record
  // may skip the work; by default the pairs are stored again.
  virtual void SaveRecord(const PlayerDataContainer& record) { SaveData(record.Data()); }
  // Loads again.
  virtual void LoadData() = 0;
};

}  // namespace corvanta
