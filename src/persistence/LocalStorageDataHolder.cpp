/*
 * Loads the save file into one shared container and writes dictionaries back to the file. A load
 * first clears the outcome of the load before it, then ends in one of four ways: the decoded file,
 * the previous save, an empty record, or an empty record with saves refused. Each way puts a new
 * dictionary into the same container object, so a pointer from GetContainer stays valid across
 * loads. SaveData writes what it is given and leaves the loaded record and its save date alone.
 */
#include "persistence/LocalStorageDataHolder.h"

#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "base/AtomicFile.h"
#include "persistence/PersistenceServices.h"
#include "persistence/RecordKeptAside.h"
#include "persistence/SaveFileCodec.h"
#include "platform/SaveReport.h"

namespace corvanta {

namespace {

// "yyyyMMdd-HHmmss" of the local time, for the name of a file kept aside.
std::string Stamp(DateTime now) { return RecordKeptAside::Stamp(now); }

// The suffix joins the file name itself, as in "player.data.prev"; the / operator would make it a
// child of that path.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

}  // namespace

LocalStorageDataHolder::LocalStorageDataHolder(std::filesystem::path dataDirectory, std::string_view fileName)
    : savePath_(std::move(dataDirectory) / std::filesystem::path(std::string(fileName))),
      previousPath_(WithSuffix(savePath_, PreviousSuffix)),
      data_(std::make_shared<PlayerDictionary>()),
      dataContainer_(std::make_shared<PlayerDataContainer>()) {
  // Needs both paths and the container, which the initializers above have already set up.
  LoadFromFile();
}

void LocalStorageDataHolder::LoadData() { LoadFromFile(); }

void LocalStorageDataHolder::LoadFromFile() {
  storageState_ = IStorageState::LOADING;
  damagedFileKeptAt_.reset();
  // Clearing the refusal lets StartEmpty write during this load, and lets saves work again once
  // the file can be read.
  savesRefused_.reset();
  loadedPrevious_ = false;

  // A save killed in the middle of its write leaves its temporary file; nothing else ever will.
  for (const auto& target : {savePath_, previousPath_}) {
    for (const auto& removed : RemoveStaleTemporaryFiles(target)) {
      detail::LogPersistenceInfo("Removed " + removed.filename().string() + ", left by a save that was interrupted");
    }
  }

  FileRead read = ReadRegularFile(savePath_, MaxFileBytes);
  switch (read.failure) {
    case ReadFailure::none:
      break;
    case ReadFailure::missing:
      // First start: the file holds a header (current time, no pairs) before any game value exists.
      // Only a previous save beside it means the file went missing after all.
      if (!LoadPreviousSave("the save file " + savePath_.string() + " is missing")) StartEmpty();
      storageState_ = IStorageState::DATA_ENABLE;
      return;
    case ReadFailure::notPermitted:
    case ReadFailure::notRegular:
    case ReadFailure::tooLarge:
      // Neither the previous save nor StartEmpty is tried here, because both would write to the
      // path that must stay untouched.
      RefuseSaves(read.error);
      storageState_ = IStorageState::DATA_ENABLE;
      return;
    case ReadFailure::other:
      KeepDamagedFile("it cannot be read: " + read.error);
      storageState_ = IStorageState::DATA_ENABLE;
      return;
  }

  if (read.bytes->empty()) {
    // Nothing to keep: an empty file holds no progress.
    if (!LoadPreviousSave("the save file " + savePath_.string() + " is empty")) {
      detail::LogPersistenceError("The save file " + savePath_.string() + " is empty; the game starts with an empty record");
      StartEmpty();
    }
  } else {
    SaveFileCodec::DecodeResult decoded = SaveFileCodec::Decode(*read.bytes);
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

void LocalStorageDataHolder::StartEmpty() {
  // CreateNewDataFile sets the empty record before it writes, so after a failed write the game can
  // still run on that record and only the file is lacking.
  try {
    CreateNewDataFile();
  } catch (const std::exception& e) {
    detail::LogPersistenceError(e.what());
  }
}

// Returns true once the previous save is the loaded record, and false with the record unchanged,
// so the caller must then provide an empty one. The text in why only opens the log message.
bool LocalStorageDataHolder::LoadPreviousSave(const std::string& why) {
  FileRead read = ReadRegularFile(previousPath_, MaxFileBytes);
  // Any read failure counts as having no previous save, and nothing is logged for it.
  if (!read.bytes) return false;
  SaveFileCodec::DecodeResult decoded = SaveFileCodec::Decode(*read.bytes);
  if (!decoded.contents) {
    // Kept aside as well: the next save would replace it.
    const std::optional<std::filesystem::path> kept = KeepDamagedFileAside(previousPath_, Stamp(detail::LocalNow()));
    detail::LogPersistenceError("The previous save " + previousPath_.string() + " cannot be used either (" +
                                decoded.error + ")" + (kept ? "; it was kept as " + kept->string() : std::string()));
    return false;
  }
  data_ = std::make_shared<PlayerDictionary>(std::move(decoded.contents->data));
  saveDate_ = decoded.contents->saveDate;
  dataContainer_->SetData(data_, saveDate_);
  loadedPrevious_ = true;
  detail::LogPersistenceError(why + "; the game goes on with the previous save " + previousPath_.filename().string() +
                              " of " + saveDate_.ToString());
  // The save file is that previous save again, byte for byte, so the next start finds it too.
  FileResult restored = WriteFileAtomically(savePath_, std::string_view(*read.bytes), durable_);
  // A failed restore still counts as a successful load, since the record is already in memory and
  // a later save can write the file.
  if (!restored) detail::LogPersistenceError("Could not restore the save file from the previous save: " + restored.error);
  return true;
}

void LocalStorageDataHolder::RefuseSaves(const std::string& reason) {
  savesRefused_ = "the save file cannot be read (" + reason +
                  "); it is left as it is and nothing is saved over it until the game can read it";
  data_ = std::make_shared<PlayerDictionary>();
  // The save date is the minimum too, so the date of an earlier load does not stay attached to
  // this empty record.
  saveDate_ = DateTime::MinValue();
  dataContainer_->SetData(data_, saveDate_);
  detail::LogPersistenceError("The save file " + savePath_.string() + " cannot be read (" + reason +
                              "). It is not damage: the file is left as it is, the game starts with an empty record "
                              "and saves nothing until it can read the file (fix it, then start the game again)");
  SaveReport::Failed("Save refused: " + *savesRefused_, "the saved game cannot be read");
}

void LocalStorageDataHolder::KeepDamagedFile(const std::string& reason) {
  const std::string stamp = Stamp(detail::LocalNow());
  // The rename has to come before LoadPreviousSave, which writes the restored save to this same
  // path.
  damagedFileKeptAt_ = KeepDamagedFileAside(savePath_, stamp);
  const std::string damaged = "The save file " + savePath_.string() + " is damaged (" + reason + ")";
  if (damagedFileKeptAt_) {
    const std::string kept = damaged + "; it was kept as " + damagedFileKeptAt_->string();
    if (LoadPreviousSave(kept)) return;
    detail::LogPersistenceError(kept + " and the game starts with an empty record");
    StartEmpty();
    return;
  }
  // The damaged file stays where it is (the next save replaces it); play starts from the previous
  // save or empty meanwhile.
  const std::string stays = damaged + " and could not be renamed aside";
  if (LoadPreviousSave(stays)) return;
  detail::LogPersistenceError(stays + "; the game starts with an empty record");
  // The record is emptied in memory only: StartEmpty would write a new file over the damaged one
  // at once.
  data_ = std::make_shared<PlayerDictionary>();
  saveDate_ = DateTime::MinValue();
  dataContainer_->SetData(data_, saveDate_);
}

void LocalStorageDataHolder::CreateNewDataFile() {
  data_ = std::make_shared<PlayerDictionary>();
  // The holder keeps the minimum date while SaveData stamps the file with the current time, so
  // SaveDate() shows the file's date only after another load.
  saveDate_ = DateTime::MinValue();
  dataContainer_->SetData(data_, saveDate_);
  SaveData(*data_);
}

void LocalStorageDataHolder::SaveData(const PlayerDictionary& data) {
  if (savesRefused_) {
    // Reported on each refused attempt, not just at load time, and then thrown so that the caller
    // does not take the save for done.
    SaveReport::Failed("Save refused: " + *savesRefused_, "the saved game cannot be read");
    throw std::runtime_error("Save refused: " + *savesRefused_);
  }
  // The buffer is a member so that its memory can serve the next save as well; clearing it drops
  // the previous text.
  encodeBuffer_.clear();
  SaveFileCodec::EncodeTo(encodeBuffer_, detail::LocalNow(), data);

  // This view points into encodeBuffer_, which must stay unchanged until the last write attempt
  // below is over.
  const std::string_view bytes(encodeBuffer_);
  FileResult result = WriteFileAtomically(savePath_, bytes, durable_, FileAccess::Shared, previousPath_);
  // A bare file name has no parent path and skips the retry. Otherwise the write is tried once
  // more, and only if the folder was missing and could be made; any other failure keeps its first
  // error.
  if (!result && savePath_.has_parent_path() && !std::filesystem::exists(savePath_.parent_path())) {
    // The data folder went away while the game ran: make it again rather than lose the save.
    std::error_code ec;
    std::filesystem::create_directories(savePath_.parent_path(), ec);
    if (!ec) result = WriteFileAtomically(savePath_, bytes, durable_, FileAccess::Shared, previousPath_);
  }
  if (!result) {
    const std::string message = "Could not write the save file " + savePath_.string() + ": " + result.error;
    // A code of 0 means there is no system error to describe, so a fixed text is reported instead.
    SaveReport::Failed(message, result.code != 0 ? std::strerror(result.code) : "the file cannot be written");
    throw std::runtime_error(message);
  }
  SaveReport::Succeeded();
}

}  // namespace corvanta
