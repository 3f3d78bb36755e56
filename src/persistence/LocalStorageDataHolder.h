#pragma once
// The storage holder of the local save file "player.data" in the game's data directory. It reads
// the file in its constructor and is always usable afterwards (state DATA_ENABLE).
//
// A save replaces the file atomically (temporary file, flush, rename), so a kill during a save
// leaves the old or the new file. A damaged file is renamed aside ("player.data.damaged-<stamp>")
// before the game starts with an empty record, so reading never destroys progress.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/IStorage.h"
#include "persistence/IStorageState.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class LocalStorageDataHolder final : public IStorage {
 public:
  static constexpr std::string_view DefaultFileName = "player.data";

  // Reads <dataDirectory>/<fileName> at once (see LoadData).
  explicit LocalStorageDataHolder(std::filesystem::path dataDirectory, std::string_view fileName = DefaultFileName);

  IStorageState StorageState() const override { return storageState_; }
  // The save date read from the file; the minimum date-time for a new or damaged file.
  DateTime SaveDate() const override { return saveDate_; }
  std::shared_ptr<PlayerDataContainer> GetContainer() override { return dataContainer_; }
  // Writes the dictionary with the current local time as save date. Throws std::runtime_error
  // when the file cannot be written; the previous file is then left as it was.
  void SaveData(const PlayerDictionary& data) override;
  // Reads the file again into a new dictionary. A missing file becomes a new file holding an
  // empty record; a damaged one is kept aside, logged and replaced by an empty record.
  void LoadData() override;
  // Starts an empty record (minimum date-time as save date) and writes it as the file.
  void CreateNewDataFile();

  const std::filesystem::path& SavePath() const { return savePath_; }
  // Where the last load put a damaged file, if it did.
  const std::optional<std::filesystem::path>& DamagedFileKeptAt() const { return damagedFileKeptAt_; }
  // Durable saves flush the file and its folder to disk (the default); benchmarks switch it off.
  void SetDurableWrites(bool durable) { durable_ = durable; }

 private:
  void LoadFromFile();
  void KeepDamagedFile(const std::string& reason);

  std::filesystem::path savePath_;
  std::shared_ptr<PlayerDictionary> data_;
  std::shared_ptr<PlayerDataContainer> dataContainer_;
  DateTime saveDate_;
  IStorageState storageState_ = IStorageState::LOADING;
  std::optional<std::filesystem::path> damagedFileKeptAt_;
  std::string encodeBuffer_;
  bool durable_ = true;
};

}  // namespace corvanta
