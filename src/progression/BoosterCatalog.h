#pragma once
// The game's booster definitions (assets/boosters.json), one set per game so that every location
// scene subscribes to the same booster objects: the boosters for sale, the advert booster and the
// short fast boosters.

#include <deque>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameBooster.h"

namespace corvanta {

class BoosterCatalog {
 public:
  std::deque<GameBooster> sale;  // deque: addresses stay valid
  std::deque<GameBooster> fast;
  GameBooster advert;

  // The session's list, in a fixed order: the boosters for sale, the advert booster, the fast ones.
  std::vector<GameBooster*> SessionBoosters();

  // Throws DesignDataError naming the file and every bad field (unknown fields included).
  static std::unique_ptr<BoosterCatalog> Load(const std::filesystem::path& file, std::string_view displayName = "assets/boosters.json");
  // The current game's catalog, loaded from the design-data folder on first use.
  static BoosterCatalog& Current();
};

}  // namespace corvanta
