#pragma once
// The airport's design data (assets/airport.json): the reward table, the names and durations of
// the fast, medium and long expedition, and the pictures of the four pilot types. Checked when it
// is loaded: every bad field is named with the file, and the start stops (DesignDataError).

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "airport/Reward.h"
#include "core/Purchasable.h"

namespace corvanta {

class BoosterCatalog;

class AirportDesign {
 public:
  static constexpr std::size_t ExpeditionCount = 3;
  static constexpr std::size_t PilotTypeCount = 4;

  std::vector<Reward> totalRewards;
  std::vector<std::string> expeditionNames;     // fast, medium, long
  std::vector<double> expeditionTimeMinutes;    // fast, medium, long
  std::vector<std::string> pilotTypes;          // picture of each pilot type
  std::vector<std::string> pilotTypeNames;      // shown beside the picture

  // The item hard-cash rewards hand out (its count is the player's hard cash).
  Purchasable hardCash;

  // Rewards point at `catalog`'s boosters, which must outlive the design. Throws DesignDataError
  // naming the file and every bad field.
  static std::unique_ptr<AirportDesign> Load(const std::filesystem::path& file, BoosterCatalog& catalog,
                                             std::string_view displayName = "assets/airport.json");
  // The current game's airport design, loaded from the design-data folder on first use.
  static AirportDesign& Current();
  static void SetCurrent(std::unique_ptr<AirportDesign> design);

  AirportDesign() = default;
  AirportDesign(const AirportDesign&) = delete;
  AirportDesign& operator=(const AirportDesign&) = delete;
};

}  // namespace corvanta
