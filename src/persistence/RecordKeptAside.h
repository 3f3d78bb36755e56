#pragma once
// Records the game sets aside instead of destroying: the record the start-up choice did not take
// (it would be overwritten by the next save) and a cloud record that cannot be read (the next cloud
// save would replace it). They go into the data directory, never anywhere else.

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class RecordKeptAside {
 public:
  // "player.data.<kind>-<yyyyMMdd-HHmmss>[-n]" in the save file's own format, so renamed to
  // "player.data" it is played again. `kind` is a plain word ("cloud", "local").
  static std::optional<std::filesystem::path> KeepRecord(std::string_view kind, DateTime saveDate,
                                                         const PlayerDictionary& data);
  // "<name>-<yyyyMMdd-HHmmss>[-n]" holding `text` as it came.
  static std::optional<std::filesystem::path> KeepText(std::string_view name, std::string_view text);
  // The stamp of a name kept aside, from the local time.
  static std::string Stamp(DateTime localNow);
};

}  // namespace corvanta
