#include "persistence/LocalStorageDataHolder.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "base/AtomicFile.h"
#include "persistence/PersistenceServices.h"
#include "persistence/SaveFileCodec.h"

namespace corvanta {

namespace {

// "yyyyMMdd-HHmmss" of the local time, for the name of a file kept aside.
std::string Stamp(DateTime now) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buffer;
}

}  // namespace

LocalStorageDataHolder::LocalStorageDataHolder(std::filesystem::path dataDirectory, std::string_view fileName)
    : savePath_(std::move(dataDirectory) / std::filesystem::path(std::string(fileName))),
      data_(std::make_shared<PlayerDictionary>()),
      dataContainer_(std::make_shared<PlayerDataContainer>()) {
  LoadFromFile();
}

void LocalStorageDataHolder::LoadData() { LoadFromFile(); }

void LocalStorageDataHolder::LoadFromFile() {
  storageState_ = IStorageState::LOADING;
  damagedFileKeptAt_.reset();

  std::error_code ec;
  const bool exists = std::filesystem::exists(savePath_, ec);
  if (!exists && !ec) {
    // First start: the file holds a header (current time, no pairs) before any game value exists.
    try {
      CreateNewDataFile();
    } catch (const std::exception& e) {
      detail::LogPersistenceError(e.what());
    }
    storageState_ = IStorageState::DATA_ENABLE;
    return;
  }

  std::string readError;
  std::optional<std::string> bytes = ReadWholeFile(savePath_, &readError);
  if (!bytes) {
    KeepDamagedFile("it cannot be read: " + (readError.empty() ? ec.message() : readError));
  } else if (bytes->empty()) {
    // Nothing to keep: an empty file holds no progress.
    detail::LogPersistenceError("The save file " + savePath_.string() + " is empty; the game starts with an empty record");
    try {
      CreateNewDataFile();
    } catch (const std::exception& e) {
      detail::LogPersistenceError(e.what());
    }
  } else {
    SaveFileCodec::DecodeResult decoded = SaveFileCodec::Decode(*bytes);
    if (decoded.contents) {
      data_ = std::make_shared<PlayerDictionary>(std::move(decoded.contents->data));
      saveDate_ = decoded.contents->saveDate;
      dataContainer_->SetData(data_, saveDate_);
    } else {
      KeepDamagedFile(decoded.error);
    }
  }
  storageState_ = IStorageState::DATA_ENABLE;
}

void LocalStorageDataHolder::KeepDamagedFile(const std::string& reason) {
  const std::string stamp = Stamp(detail::LocalNow());
  damagedFileKeptAt_ = KeepDamagedFileAside(savePath_, stamp);
  if (damagedFileKeptAt_) {
    detail::LogPersistenceError("The save file " + savePath_.string() + " is damaged (" + reason + "); it was kept as " +
                                damagedFileKeptAt_->string() + " and the game starts with an empty record");
    try {
      CreateNewDataFile();
    } catch (const std::exception& e) {
      detail::LogPersistenceError(e.what());
    }
    return;
  }
  // The damaged file stays where it is (the next save replaces it); play starts empty meanwhile.
  detail::LogPersistenceError("The save file " + savePath_.string() + " is damaged (" + reason +
                              ") and could not be renamed aside; the game starts with an empty record");
  data_ = std::make_shared<PlayerDictionary>();
  saveDate_ = DateTime::MinValue();
  dataContainer_->SetData(data_, saveDate_);
}

void LocalStorageDataHolder::CreateNewDataFile() {
  data_ = std::make_shared<PlayerDictionary>();
  saveDate_ = DateTime::MinValue();
  dataContainer_->SetData(data_, saveDate_);
  SaveData(*data_);
}

void LocalStorageDataHolder::SaveData(const PlayerDictionary& data) {
  encodeBuffer_.clear();
  SaveFileCodec::EncodeTo(encodeBuffer_, detail::LocalNow(), data);

  FileResult result = WriteFileAtomically(savePath_, std::string_view(encodeBuffer_), durable_);
  if (!result && savePath_.has_parent_path() && !std::filesystem::exists(savePath_.parent_path())) {
    // The data folder went away while the game ran: make it again rather than lose the save.
    std::error_code ec;
    std::filesystem::create_directories(savePath_.parent_path(), ec);
    if (!ec) result = WriteFileAtomically(savePath_, std::string_view(encodeBuffer_), durable_);
  }
  if (!result) throw std::runtime_error("Could not write the save file " + savePath_.string() + ": " + result.error);
}

}  // namespace corvanta
