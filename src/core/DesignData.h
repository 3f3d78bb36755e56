#pragma once
// All design data of the game: the settings asset and the twelve locations with their stage
// assets. One copy per game (Runtime slot), because the spreadsheet refresh renames lines in place.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/LocationDesign.h"
#include "remote/SettingsSO.h"

namespace corvanta {

class DesignData {
 public:
  SettingsSO settings;
  std::vector<LocationDesign> locations;  // by location index

  // Throws std::out_of_range for an index without a location.
  const LocationDesign& Location(int index) const;
  LocationDesign& Location(int index);

  // The current game's design data. On first use it is loaded from DefaultAssetDirectory()
  // (a DesignDataError on bad data). Installing it also fills the number-format suffixes.
  static DesignData& Current();
  static void SetCurrent(std::shared_ptr<DesignData> data);
  static bool HasCurrent();
  // $CORVANTA_ASSET_DIR when set, else the source tree's assets folder.
  static std::filesystem::path DefaultAssetDirectory();

  bool operator==(const DesignData&) const = default;
};

}  // namespace corvanta
