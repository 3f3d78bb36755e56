#pragma once
// The prestige table of every location (assets/prestige.json), design data loaded once per game
// and checked at start: a bad table stops the game with every problem named.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "progression/Prestige.h"

namespace corvanta {

class PrestigeTables {
 public:
  // Prestige levels the floors are painted for (LineView's sprite lists), so the longest table.
  static constexpr int MaxRows = 10;

  std::vector<std::vector<Prestige>> locations;  // by location index

  // Empty for an index without a table.
  const std::vector<Prestige>& Of(int locationIndex) const;

  // Throws DesignDataError naming the file and every bad field.
  static std::unique_ptr<PrestigeTables> Load(const std::filesystem::path& file,
                                              std::string_view displayName = "assets/prestige.json");
  // The current game's tables, loaded from the design-data folder on first use.
  static PrestigeTables& Current();
  static void SetCurrent(std::unique_ptr<PrestigeTables> tables);
};

}  // namespace corvanta
