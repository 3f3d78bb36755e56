/*
 * Reads the airport's design values from a JSON file and keeps one checked set of them for the
 * current Runtime. Load gathers the problems it finds into one list and throws them together at
 * the end, so a caller gets either a complete design or a DesignDataError. Current loads
 * airport.json on first use and then hands out the same object, while SetCurrent swaps in another.
 * Rewards point at the design's own hard cash or at boosters in the catalog, so both must outlive
 * any use of the rewards.
 */
#include "airport/AirportDesign.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "engine/Runtime.h"
#include "persistence/StorageKeys.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {

namespace {

using namespace design;

// The slot is empty until Current or SetCurrent fills it.
struct AirportDesignState {
  std::unique_ptr<AirportDesign> design;
};

}  // namespace

std::unique_ptr<AirportDesign> AirportDesign::Load(const std::filesystem::path& file, BoosterCatalog& catalog,
                                                   std::string_view displayName) {
  std::vector<std::string> errors;
  Issues issues(std::string(displayName), errors);
  std::optional<Json> doc = ParseFile(file, issues);
  // Without a root object there is nothing further to check, so this is the one early exit.
  if (!doc || !ExpectObject(issues, *doc, "")) throw DesignDataError(std::move(errors));

  auto design = std::make_unique<AirportDesign>();
  // Gems are set up here, not read from the file. Rewards store the address of this member, which
  // stays valid when the unique_ptr moves but would not follow a copy of the design.
  design->hardCash.saveTag = std::string(keys::HardCash);
  design->hardCash.icon = "ui/hard_cash";
  design->hardCash.description = "Gems";

  Reader root(issues, *doc, "");

  // The three expeditions: exactly as many names as durations, one of each per expedition.
  if (auto found = root.List("expeditionNames", true)) {
    const Json& names = *found->value;
    if (names.size() != ExpeditionCount) {
      issues.Add(found->path, "expected 3 names (fast, medium, long), found " + std::to_string(names.size()));
    }
    // A wrong count does not stop the loop, so bad entries are reported in the same run. A skipped
    // entry shifts the later indexes, which is harmless because its error keeps the design from
    // being returned.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!names[i].is_string() || names[i].get_ref<const std::string&>().empty()) {
        issues.Add(Item(found->path, i), "expected a name, found " + Describe(names[i]));
        continue;
      }
      design->expeditionNames.push_back(names[i].get<std::string>());
    }
  }
  if (auto found = root.List("expeditionTimeMinutes", true)) {
    const Json& minutes = *found->value;
    if (minutes.size() != ExpeditionCount) {
      issues.Add(found->path, "expected 3 durations (fast, medium, long), found " + std::to_string(minutes.size()));
    }
    for (std::size_t i = 0; i < minutes.size(); ++i) {
      // Up to 30 days: the countdown shows days, and the eta must stay far inside the calendar.
      double value = 0;
      // The upper limit is 30 * 24 * 60 = 43200 minutes.
      if (ReadNumber(issues, minutes[i], Item(found->path, i), {0, true, 30 * 24 * 60}, value))
        design->expeditionTimeMinutes.push_back(value);
    }
  }

  if (auto found = root.List("pilotTypes", true)) {
    const Json& types = *found->value;
    if (types.size() != PilotTypeCount) {
      issues.Add(found->path, "expected 4 pilot types, found " + std::to_string(types.size()));
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
      const std::string path = Item(found->path, i);
      if (!ExpectObject(issues, types[i], path)) continue;
      Reader type(issues, types[i], path);
      std::string picture, title;
      type.String("picture", picture, true, true);
      type.String("name", title, true, true);
      type.RejectUnknownKeys();
      // Both lists grow together, so one index gives a pilot type's picture and its name.
      design->pilotTypes.push_back(picture);
      design->pilotTypeNames.push_back(title);
    }
  }

  bool anyCertainMain = false;
  const auto rewardList = root.List("rewards", true);
  if (rewardList) {
    const Json& rewards = *rewardList->value;
    if (rewards.empty()) issues.Add(rewardList->path, "must not be empty");
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      const std::string path = Item(rewardList->path, i);
      if (!ExpectObject(issues, rewards[i], path)) continue;
      Reader entry(issues, rewards[i], path);
      Reward reward;
      entry.String("name", reward.name, true, true);
      std::string item;
      if (entry.String("purchasable", item, true, true)) {
        if (item == keys::HardCash) {
          reward.purchasable = &design->hardCash;
          reward.itemName = "Gems";
        } else {
          for (GameBooster* booster : catalog.SessionBoosters()) {
            // A booster that is not for sale is passed over, so naming one gives the same error as
            // an unknown name.
            if (booster->SaveName() != item || booster->IsNotForSale()) continue;
            reward.purchasable = booster;
            reward.itemName = booster->Name();
          }
          if (reward.purchasable == nullptr) {
            issues.Add(Child(path, "purchasable"), "\"" + item + "\" is neither \"hardCash\" nor the save name of a booster for sale");
          }
        }
      }
      entry.Int("count", reward.count, Between(1, 1'000'000));
      entry.Int("chance", reward.chance, Between(0, 100));
      int type = 0;
      if (entry.Choice("rewardType", {"MAIN", "SECONDARY"}, type))
        reward.rewardType = type == 0 ? RewardType::MAIN : RewardType::SECONDARY;
      entry.RejectUnknownKeys();
      // MAIN with chance 100 counts; MAIN with 99 or SECONDARY with 100 does not.
      if (reward.rewardType == RewardType::MAIN && reward.chance == 100) anyCertainMain = true;
      design->totalRewards.push_back(std::move(reward));
    }
  }
  // The fast expedition draws its reward among the main rewards of chance 100, and every extra
  // reward draw needs a candidate whatever it rolls: a certain main reward serves both (and the
  // medium and long pools, which take every reward above 49 and above 9).
  if (rewardList && !anyCertainMain) {
    // Reported only when the list was found, since a missing one already has its own error.
    issues.Add("rewards", "needs at least one reward with rewardType \"MAIN\" and chance 100");
  }
  // Must follow the last read from root, because the reader knows a key only once it has been
  // asked for.
  root.RejectUnknownKeys();
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return design;
}

AirportDesign& AirportDesign::Current() {
  auto& state = Runtime::Current().State<AirportDesignState>();
  // If Load throws, the slot stays empty and the next call tries again.
  if (!state.design) state.design = Load(DesignData::DefaultAssetDirectory() / "airport.json", BoosterCatalog::Current());
  return *state.design;
}

void AirportDesign::SetCurrent(std::unique_ptr<AirportDesign> design) {
  // The previous design is destroyed here, so references from an earlier Current() and pointers to
  // its rewards dangle. Passing null makes the next Current() load the file again.
  Runtime::Current().State<AirportDesignState>().design = std::move(design);
}

}  // namespace corvanta
