/*
 * Writes records that are about to be lost to new files in the data directory. Both entry points
 * build a name from a base and the local time, then share Write, which finds a free name and
 * writes atomically. Failures are logged and returned as an empty optional, so the caller can
 * carry on.
 */
#include "persistence/RecordKeptAside.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "base/AtomicFile.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PersistenceServices.h"
#include "persistence/SaveFileCodec.h"
#include "platform/DataDirectory.h"

namespace corvanta {

namespace {

// A free name in the data directory: an earlier file kept aside is never replaced.
std::optional<std::filesystem::path> FreeName(const std::string& base) {
  const DataDirectory* directory = DataDirectory::Current();
  if (directory == nullptr) return std::nullopt;
  // Tries the plain name, then "-1" up to "-999", and gives up after these 1000 candidates.
  for (int n = 0; n < 1000; ++n) {
    std::optional<std::filesystem::path> candidate = directory->File(n == 0 ? base : base + "-" + std::to_string(n));
    if (!candidate) return std::nullopt;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(*candidate, ec))) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Write(const std::string& base, std::string_view bytes) {
  std::optional<std::filesystem::path> path = FreeName(base);
  if (!path) {
    detail::LogPersistenceError("No place in the data directory to keep " + base);
    return std::nullopt;
  }
  if (FileResult written = WriteFileAtomically(*path, bytes); !written) {
    detail::LogPersistenceError("Could not keep " + path->string() + ": " + written.error);
    return std::nullopt;
  }
  return path;
}

}  // namespace

// Zero padding makes names sort by time: 7:08:09 becomes 070809. Two files from the same second
// get the same stamp, which FreeName resolves with a number.
std::string RecordKeptAside::Stamp(DateTime now) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buffer;
}

std::optional<std::filesystem::path> RecordKeptAside::KeepRecord(std::string_view kind, DateTime saveDate,
                                                                 const PlayerDictionary& data) {
  const std::string base = std::string(LocalStorageDataHolder::DefaultFileName) + "." + std::string(kind) + "-" +
                           Stamp(detail::LocalNow());
  // Encoded with the save file's codec, whereas KeepText writes its bytes unchanged because that
  // text may not be decodable.
  return Write(base, SaveFileCodec::Encode(saveDate, data));
}

std::optional<std::filesystem::path> RecordKeptAside::KeepText(std::string_view name, std::string_view text) {
  return Write(std::string(name) + "-" + Stamp(detail::LocalNow()), text);
}

}  // namespace corvanta
