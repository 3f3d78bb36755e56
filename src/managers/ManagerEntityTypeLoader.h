#pragma once
// Reads the manager kinds from assets/managers/*.json and checks every field (a schema over the
// DesignReader). All problems of all
// files are collected and thrown together as one DesignDataError, each naming its file and field.
// The kinds come back ordered by skill number, so hiring draws from the same list on every machine.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "managers/ManagerEntityType.h"

namespace corvanta {

class ManagerEntityTypeLoader {
 public:
  // Levels that read the tables: the work and boost sums need 9 entries, the restore rule reads
  // the recharge table at index 9, and a colour is kept for every level 0..9.
  static constexpr std::size_t MinSumEntries = 9;
  static constexpr std::size_t MinRechargeEntries = 10;
  static constexpr std::size_t MinColors = 10;

  static ManagerEntityType LoadFile(const std::filesystem::path& file, std::string_view displayName);
  // Every *.json file of the folder; two files of the same skill are an error.
  static std::vector<ManagerEntityType> LoadDirectory(const std::filesystem::path& directory,
                                                      std::string_view displayRoot = "assets/managers");
  // The game's own kinds (DesignData::DefaultAssetDirectory() / "managers"), read once per process
  // and asset folder.
  // Managers keep pointers into this list, so it is never changed.
  static std::shared_ptr<const std::vector<ManagerEntityType>> Default();
};

}  // namespace corvanta
