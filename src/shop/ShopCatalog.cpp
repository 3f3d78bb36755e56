/*
 * Reads the two design files into a ShopCatalog and checks them against the boosters on sale.
 * Load() runs one reader per file, and both add their findings to one error list, so a single
 * exception reports the problems of both files. The readers carry on after a bad field and may
 * leave faulty entries in the catalog, which is acceptable only because Load() throws before
 * returning it. Current() loads on first use and keeps the result in the Runtime's state.
 */
#include "shop/ShopCatalog.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "engine/Runtime.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {

namespace {

using namespace design;

struct ShopCatalogState {
  std::unique_ptr<ShopCatalog> catalog;
};

void ReadPackages(Issues& issues, const Json& json, ShopCatalog& catalog) {
  Reader r(issues, json, "");
  if (auto found = r.List("packages", true)) {
    if (found->value->empty()) issues.Add(found->path, "must list at least one package");
    for (std::size_t i = 0; i < found->value->size(); ++i) {
      const std::string path = Item(found->path, i);
      const Json& entry = (*found->value)[i];
      // An entry that is not an object has no fields to read; its issue is noted and the loop goes
      // on to find further errors.
      if (!ExpectObject(issues, entry, path)) continue;
      Reader package(issues, entry, path);
      DaysPackage item;
      package.Int("days", item.saveCount, Between(1, 365));
      package.Int("hardPrice", item.hardPrice, Between(1, ShopCatalog::MaxHardCash));
      package.RejectUnknownKeys();
      catalog.packages.push_back(item);
    }
  }
  r.RejectUnknownKeys();
}

void ReadDailyRewards(Issues& issues, const Json& json, ShopCatalog& catalog, const BoosterCatalog& boosters) {
  Reader r(issues, json, "");
  // The boosters must be read before the days, because the valid range of a day's booster index
  // comes from this list.
  if (auto found = r.List("boosters", true)) {
    if (found->value->size() < 4) issues.Add(found->path, "must list at least four booster save names");
    for (std::size_t i = 0; i < found->value->size(); ++i) {
      const std::string path = Item(found->path, i);
      const Json& entry = (*found->value)[i];
      if (!entry.is_string()) {
        issues.Add(path, "expected a booster save name, found " + Describe(entry));
        continue;
      }
      const std::string name = entry.get<std::string>();
      bool known = false;
      for (const GameBooster& booster : boosters.sale) known = known || booster.boosterSaveName == name;
      if (!known) issues.Add(path, "\"" + name + "\" is not a booster for sale in boosters.json");
      // An unknown name is added all the same: its issue already makes Load() fail, and keeping it
      // avoids false range errors for the days that point to it.
      catalog.dailyBoosterNames.push_back(name);
    }
  }
  if (auto found = r.List("days", true)) {
    const std::size_t count = found->value->size();
    if (count == 0 || count > static_cast<std::size_t>(ShopCatalog::MaxDays)) {
      issues.Add(found->path, "must list 1 to " + std::to_string(ShopCatalog::MaxDays) + " days");
    }
    // Highest valid index: four names allow 0 to 3. An empty list gives 0, so the range never ends
    // below its start.
    const int highest = catalog.dailyBoosterNames.empty() ? 0 : static_cast<int>(catalog.dailyBoosterNames.size()) - 1;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string path = Item(found->path, i);
      const Json& entry = (*found->value)[i];
      DailyRewardDay day;
      if (ExpectObject(issues, entry, path)) {
        Reader reward(issues, entry, path);
        reward.Int("booster", day.booster, Between(0, highest), false);
        reward.Int("hardCash", day.hardCash, Between(1, ShopCatalog::MaxHardCash), false);
        // Equal answers mean both keys are present or both are missing, and either case is an
        // error; exactly one has to be there.
        if (entry.contains("booster") == entry.contains("hardCash")) issues.Add(path, "pays either a booster or hard cash");
        reward.RejectUnknownKeys();
      }
      // Added even when the entry was bad, so positions in days keep matching those in the file.
      catalog.days.push_back(day);
    }
  }
  r.RejectUnknownKeys();
}

}  // namespace

// The pointers lead into boosters.sale, so they hold only while that list lives and is not
// reallocated. A name without a match is left out, which would shift the indexes the days use;
// Load() rules this out for the boosters it was given.
std::vector<GameBooster*> ShopCatalog::DailyBoosters(BoosterCatalog& boosters) const {
  std::vector<GameBooster*> out;
  for (const std::string& name : dailyBoosterNames) {
    for (GameBooster& booster : boosters.sale) {
      if (booster.boosterSaveName == name) {
        out.push_back(&booster);
        break;
      }
    }
  }
  return out;
}

std::unique_ptr<ShopCatalog> ShopCatalog::Load(const std::filesystem::path& directory, const BoosterCatalog& boosters) {
  std::vector<std::string> errors;
  auto catalog = std::make_unique<ShopCatalog>();
  {
    // This path is only the label shown in messages; the file itself is read from directory.
    Issues issues("assets/shop.json", errors);
    std::optional<Json> json = ParseFile(directory / "shop.json", issues);
    if (json && ExpectObject(issues, *json, "")) ReadPackages(issues, *json, *catalog);
  }
  {
    Issues issues("assets/daily_rewards.json", errors);
    std::optional<Json> json = ParseFile(directory / "daily_rewards.json", issues);
    if (json && ExpectObject(issues, *json, "")) ReadDailyRewards(issues, *json, *catalog, boosters);
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

ShopCatalog& ShopCatalog::Current() {
  auto& state = Runtime::Current().State<ShopCatalogState>();
  // If Load() throws, nothing is stored, and the next call tries again.
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory(), BoosterCatalog::Current());
  return *state.catalog;
}

}  // namespace corvanta
