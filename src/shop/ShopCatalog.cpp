#include "shop/ShopCatalog.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/Runtime.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {

namespace {

using Json = nlohmann::json;

struct ShopCatalogState {
  std::unique_ptr<ShopCatalog> catalog;
};

class Problems {
 public:
  explicit Problems(std::vector<std::string>& out) : out_(out) {}
  void Add(const std::string& file, const std::string& path, const std::string& what) { out_.push_back(file + ": " + path + ": " + what); }

 private:
  std::vector<std::string>& out_;
};

std::optional<Json> ReadObject(const std::filesystem::path& file, const std::string& name, Problems& problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.Add(name, "(file)", "cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    problems.Add(name, "(file)", "not a JSON object");
    return std::nullopt;
  }
  return json;
}

// Members of `object` other than `known` and comments ("_...") are mistakes worth naming.
void UnknownMembers(const Json& object, std::initializer_list<const char*> known, const std::string& file, const std::string& path,
                    Problems& problems) {
  for (const auto& [name, value] : object.items()) {
    if (name.rfind('_', 0) == 0) continue;
    bool listed = false;
    for (const char* k : known) listed = listed || name == k;
    if (!listed) problems.Add(file, path.empty() ? name : path + "." + name, "not a known field");
  }
}

std::optional<int> Integer(const Json& object, const char* name, int lowest, int highest, const std::string& file, const std::string& path,
                           Problems& problems) {
  auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  if (!it->is_number_integer() || it->get<std::int64_t>() < lowest || it->get<std::int64_t>() > highest) {
    problems.Add(file, path + "." + name, "must be an integer from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return std::nullopt;
  }
  return static_cast<int>(it->get<std::int64_t>());
}

void ReadPackages(const Json& json, ShopCatalog& catalog, const std::string& file, Problems& problems) {
  UnknownMembers(json, {"packages"}, file, "", problems);
  auto list = json.find("packages");
  if (list == json.end() || !list->is_array() || list->empty()) {
    problems.Add(file, "packages", "must be a list of at least one package");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = "packages[" + std::to_string(i) + "]";
    const Json& entry = (*list)[i];
    if (!entry.is_object()) {
      problems.Add(file, path, "expected an object");
      continue;
    }
    UnknownMembers(entry, {"days", "hardPrice"}, file, path, problems);
    DaysPackage package;
    auto days = Integer(entry, "days", 1, 365, file, path, problems);
    auto price = Integer(entry, "hardPrice", 1, ShopCatalog::MaxHardCash, file, path, problems);
    if (!entry.contains("days")) problems.Add(file, path + ".days", "missing");
    if (!entry.contains("hardPrice")) problems.Add(file, path + ".hardPrice", "missing");
    package.saveCount = days.value_or(1);
    package.hardPrice = price.value_or(1);
    catalog.packages.push_back(package);
  }
}

void ReadDailyRewards(const Json& json, ShopCatalog& catalog, const BoosterCatalog& boosters, const std::string& file, Problems& problems) {
  UnknownMembers(json, {"boosters", "days"}, file, "", problems);
  auto names = json.find("boosters");
  if (names == json.end() || !names->is_array() || names->size() < 4) {
    problems.Add(file, "boosters", "must list at least four booster save names");
  } else {
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string path = "boosters[" + std::to_string(i) + "]";
      if (!(*names)[i].is_string()) {
        problems.Add(file, path, "expected a booster save name");
        continue;
      }
      const std::string name = (*names)[i].get<std::string>();
      bool found = false;
      for (const GameBooster& booster : boosters.sale) found = found || booster.boosterSaveName == name;
      if (!found) problems.Add(file, path, "\"" + name + "\" is not a booster for sale in boosters.json");
      catalog.dailyBoosterNames.push_back(name);
    }
  }
  auto days = json.find("days");
  if (days == json.end() || !days->is_array() || days->empty() || days->size() > static_cast<std::size_t>(ShopCatalog::MaxDays)) {
    problems.Add(file, "days", "must list 1 to " + std::to_string(ShopCatalog::MaxDays) + " days");
    return;
  }
  for (std::size_t i = 0; i < days->size(); ++i) {
    const std::string path = "days[" + std::to_string(i) + "]";
    const Json& entry = (*days)[i];
    DailyRewardDay day;
    if (!entry.is_object()) {
      problems.Add(file, path, "expected an object");
    } else {
      UnknownMembers(entry, {"booster", "hardCash"}, file, path, problems);
      const int highest = catalog.dailyBoosterNames.empty() ? 0 : static_cast<int>(catalog.dailyBoosterNames.size()) - 1;
      auto booster = Integer(entry, "booster", 0, highest, file, path, problems);
      auto hard = Integer(entry, "hardCash", 1, ShopCatalog::MaxHardCash, file, path, problems);
      if (entry.contains("booster") == entry.contains("hardCash")) {
        problems.Add(file, path, "pays either a booster or hard cash");
      }
      day.booster = booster.value_or(-1);
      day.hardCash = hard.value_or(0);
    }
    catalog.days.push_back(day);
  }
}

}  // namespace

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
  Problems problems(errors);
  auto catalog = std::make_unique<ShopCatalog>();
  if (auto json = ReadObject(directory / "shop.json", "assets/shop.json", problems)) ReadPackages(*json, *catalog, "assets/shop.json", problems);
  if (auto json = ReadObject(directory / "daily_rewards.json", "assets/daily_rewards.json", problems)) {
    ReadDailyRewards(*json, *catalog, boosters, "assets/daily_rewards.json", problems);
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

ShopCatalog& ShopCatalog::Current() {
  auto& state = Runtime::Current().State<ShopCatalogState>();
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory(), BoosterCatalog::Current());
  return *state.catalog;
}

}  // namespace corvanta
