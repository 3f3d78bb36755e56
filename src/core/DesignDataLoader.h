#pragma once
// Reads the design data from JSON files and checks every field (schemas over the DesignReader).
// Problems are collected, not stopped at: one run reports every missing or mistyped field, out-of-range value and table of
// the wrong length, then throws DesignDataError with all of them.
//
// Files under the asset directory:
//   settings.json                       the settings asset (SettingsSO)
//   locations/location_<k>.json         location k = 0 .. 11: map entry, lift, shop, 30 lines
// A line's "lineStats" is either a literal list of rows ({"cost":..,"income":..} or [cost, income])
// or a generator {"levels": 500, "cost": {...}, "income": {...}} that the loader expands; each
// series is {"first": v1, "growth": g, "add": a, "boosts": {"<level>": factor, ...}} ("add" and
// "boosts" optional): level 1 is v1, each next level is the previous one x g + a, times the
// factor when it is a boost level.
// Keys starting with "_" are comments.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignData.h"
#include "core/LocationDesign.h"
#include "remote/SettingsSO.h"

namespace corvanta {

class DesignDataLoader {
 public:
  // Messages name files as `displayRoot` + "/" + their path inside `directory`.
  static DesignData LoadDirectory(const std::filesystem::path& directory, std::string_view displayRoot = "assets");
  // The same, parsed once per process and directory; callers copy what they change.
  static std::shared_ptr<const DesignData> LoadDirectoryCached(const std::filesystem::path& directory,
                                                               std::string_view displayRoot = "assets");

  static SettingsSO LoadSettingsFile(const std::filesystem::path& file, std::string_view displayName);
  // `expectedIndex` is the location the file stands for; `settings` gives the row count of lines.
  static LocationDesign LoadLocationFile(const std::filesystem::path& file, std::string_view displayName,
                                         int expectedIndex, const SettingsSO& settings);

  static std::string LocationFileName(int index);  // "locations/location_<index>.json"
};

}  // namespace corvanta
