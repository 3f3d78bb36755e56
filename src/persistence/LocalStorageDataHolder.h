#pragma once
// The storage holder of the local save file "player.data" in the game's data directory. It reads
// the file in its constructor and is always usable afterwards (state DATA_ENABLE).
//
// A save replaces the file atomically (temporary file, flush, rename), so a kill during a save
// leaves the old or the new file; the file it replaces is kept as "player.data.prev". A damaged
// file (one that fails its checksum, or cannot be decoded) is renamed aside
// ("player.data.damaged-<stamp>"), and the game goes on with the previous save, or with an empty
// record when there is none: reading never destroys progress.
//
// Only a regular file of at most MaxFileBytes is read. Something else at the path (a FIFO, a
// device, a folder, a huge file) or a file the game may not read is not damage: it is reported,
// left as it is, and every save is refused (so it is never replaced) until a later load can read it.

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
  static constexpr std::string_view PreviousSuffix = ".prev";
  // Far above any real record (a late game is about 100 KB).
  static constexpr std::size_t MaxFileBytes = 16u << 20;

  // Reads <dataDirectory>/<fileName> at once (see LoadData).
  explicit LocalStorageDataHolder(std::filesystem::path dataDirectory, std::string_view fileName = DefaultFileName);

  IStorageState StorageState() const override { return storageState_; }
  // The save date read from the file; the minimum date-time for a new or damaged file.
  DateTime SaveDate() const override { return saveDate_; }
  std::shared_ptr<PlayerDataContainer> GetContainer() override { return dataContainer_; }
  // Writes the dictionary with the current local time as save date, keeping the file it replaces as
  // the previous save. Throws std::runtime_error when the file cannot be written (the previous file
  // is then left as it was) or while saves are refused. Every outcome goes to the SaveReport.
  void SaveData(const PlayerDictionary& data) override;
  // Reads the file again into a new dictionary. A missing file becomes a new file holding an
  // empty record (or the previous save, when only that is left); a damaged one is kept aside,
  // logged and replaced by the previous save or an empty record.
  void LoadData() override;
  // Starts an empty record (minimum date-time as save date) and writes it as the file.
  void CreateNewDataFile();

  const std::filesystem::path& SavePath() const { return savePath_; }
  const std::filesystem::path& PreviousSavePath() const { return previousPath_; }
  // Where the last load put a damaged file, if it did.
  const std::optional<std::filesystem::path>& DamagedFileKeptAt() const { return damagedFileKeptAt_; }
  // Whether the last load took the previous save (the file was damaged or missing).
  bool LoadedPreviousSave() const { return loadedPrevious_; }
  // Why saves are refused (the file is there but could not be read), if they are.
  const std::optional<std::string>& SavesRefused() const { return savesRefused_; }
  // Durable saves flush the file and its folder to disk (the default); benchmarks switch it off.
  void SetDurableWrites(bool durable) { durable_ = durable; }

 private:
  void LoadFromFile();
  void KeepDamagedFile(const std::string& reason);
  bool LoadPreviousSave(const std::string& why);
  void StartEmpty();
  void RefuseSaves(const std::string& reason);

  std::filesystem::path savePath_;
  std::filesystem::path previousPath_;
  std::shared_ptr<PlayerDictionary> data_;
  std::shared_ptr<PlayerDataContainer> dataContainer_;
  DateTime saveDate_;
  IStorageState storageState_ = IStorageState::LOADING;
  std::optional<std::filesystem::path> damagedFileKeptAt_;
  std::optional<std::string> savesRefused_;
  bool loadedPrevious_ = false;
  std::string encodeBuffer_;
  bool durable_ = true;
};

}  // namespace corvanta
