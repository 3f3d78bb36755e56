#pragma once
// A storage holder that keeps the record in memory only: for a game started without a data
// directory (tests, a throw-away run). It behaves like a local file that always starts empty.

#include "persistence/IStorage.h"

namespace corvanta {

class MemoryStorageDataHolder final : public IStorage {
 public:
  MemoryStorageDataHolder();
  IStorageState StorageState() const override { return IStorageState::DATA_ENABLE; }
  DateTime SaveDate() const override { return saveDate_; }
  std::shared_ptr<PlayerDataContainer> GetContainer() override { return container_; }
  void SaveData(const PlayerDictionary& data) override;
  void LoadData() override;

  const PlayerDictionary& Saved() const { return saved_; }

 private:
  std::shared_ptr<PlayerDataContainer> container_;
  PlayerDictionary saved_;
  DateTime saveDate_;
};

}  // namespace corvanta
