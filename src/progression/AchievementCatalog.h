#pragma once
// The achievement list of every location (assets/achievements.json), design data loaded once per
// game and checked at start: a bad entry stops the game with every problem named.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "progression/Achievement.h"

namespace corvanta {

class AchievementCatalog {
 public:
  std::vector<std::vector<Achievement>> locations;  // by location index

  // Empty for an index without a list.
  const std::vector<Achievement>& Of(int locationIndex) const;

  // Throws DesignDataError naming the file and every bad field.
  static std::unique_ptr<AchievementCatalog> Load(const std::filesystem::path& file,
                                                  std::string_view displayName = "assets/achievements.json");
  // The current game's lists, loaded from the design-data folder on first use.
  static AchievementCatalog& Current();
  static void SetCurrent(std::unique_ptr<AchievementCatalog> catalog);
};

}  // namespace corvanta
