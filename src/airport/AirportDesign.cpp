#include "airport/AirportDesign.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/Runtime.h"
#include "persistence/StorageKeys.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {

namespace {

using Json = nlohmann::json;

// Reads the members of one object, collecting every problem as "<file>: <path>: <what>". Members
// nobody asked for are typing mistakes; members whose name starts with "_" are comments.
class Fields {
 public:
  Fields(const std::string& file, std::vector<std::string>& errors, const Json& object, std::string path)
      : file_(file), errors_(errors), object_(object), path_(std::move(path)) {}

  std::string At(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
  void Fail(const std::string& path, const std::string& what) { errors_.push_back(file_ + ": " + path + ": " + what); }

  const Json* Get(std::string_view key, bool required) {
    seen_.insert(std::string(key));
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fail(At(key), "missing");
      return nullptr;
    }
    return &*it;
  }
  bool String(std::string_view key, std::string& out, bool required, bool nonEmpty) {
    const Json* value = Get(key, required);
    if (value == nullptr) return false;
    if (!value->is_string()) return Fail(At(key), "expected a text"), false;
    if (nonEmpty && value->get_ref<const std::string&>().empty()) return Fail(At(key), "must not be empty"), false;
    out = value->get<std::string>();
    return true;
  }
  bool Int(std::string_view key, std::int32_t& out, std::int64_t min, std::int64_t max, bool required) {
    const Json* value = Get(key, required);
    if (value == nullptr) return false;
    if (!value->is_number_integer()) return Fail(At(key), "expected a whole number"), false;
    const auto v = value->get<std::int64_t>();
    if (v < min || v > max) return Fail(At(key), "must be " + std::to_string(min) + " to " + std::to_string(max)), false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  const Json* List(std::string_view key, bool required) {
    const Json* value = Get(key, required);
    if (value != nullptr && !value->is_array()) return Fail(At(key), "expected a list"), nullptr;
    return value;
  }
  void RejectUnknownKeys() {
    for (const auto& [key, value] : object_.items()) {
      if (!key.empty() && key[0] == '_') continue;
      if (seen_.count(key) == 0) Fail(At(key), "unknown field");
    }
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
  const Json& object_;
  std::string path_;
  std::set<std::string, std::less<>> seen_;
};

std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

struct AirportDesignState {
  std::unique_ptr<AirportDesign> design;
};

}  // namespace

std::unique_ptr<AirportDesign> AirportDesign::Load(const std::filesystem::path& file, BoosterCatalog& catalog,
                                                   std::string_view displayName) {
  const std::string name(displayName);
  std::vector<std::string> errors;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesignDataError({name + ": cannot be read"});
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw DesignDataError({name + ": not a JSON object"});

  auto design = std::make_unique<AirportDesign>();
  design->hardCash.saveTag = std::string(keys::HardCash);
  design->hardCash.icon = "ui/hard_cash";
  design->hardCash.description = "Gems";

  Fields root(name, errors, json, "");

  // The three expeditions: exactly as many names as durations, one of each per expedition.
  if (const Json* names = root.List("expeditionNames", true)) {
    if (names->size() != ExpeditionCount) {
      root.Fail("expeditionNames", "expected 3 names (fast, medium, long), found " + std::to_string(names->size()));
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
      const Json& entry = (*names)[i];
      if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
        root.Fail(Item("expeditionNames", i), "expected a name");
        continue;
      }
      design->expeditionNames.push_back(entry.get<std::string>());
    }
  }
  if (const Json* minutes = root.List("expeditionTimeMinutes", true)) {
    if (minutes->size() != ExpeditionCount) {
      root.Fail("expeditionTimeMinutes", "expected 3 durations (fast, medium, long), found " + std::to_string(minutes->size()));
    }
    for (std::size_t i = 0; i < minutes->size(); ++i) {
      const Json& entry = (*minutes)[i];
      // Up to 30 days: the countdown shows days, and the eta must stay far inside the calendar.
      if (!entry.is_number() || !(entry.get<double>() > 0) || entry.get<double>() > 30 * 24 * 60) {
        root.Fail(Item("expeditionTimeMinutes", i), "expected minutes above 0, at most 43200");
        continue;
      }
      design->expeditionTimeMinutes.push_back(entry.get<double>());
    }
  }

  if (const Json* types = root.List("pilotTypes", true)) {
    if (types->size() != PilotTypeCount) {
      root.Fail("pilotTypes", "expected 4 pilot types, found " + std::to_string(types->size()));
    }
    for (std::size_t i = 0; i < types->size(); ++i) {
      const std::string path = Item("pilotTypes", i);
      if (!(*types)[i].is_object()) {
        root.Fail(path, "expected an object");
        continue;
      }
      Fields type(name, errors, (*types)[i], path);
      std::string picture, title;
      type.String("picture", picture, true, true);
      type.String("name", title, true, true);
      type.RejectUnknownKeys();
      design->pilotTypes.push_back(picture);
      design->pilotTypeNames.push_back(title);
    }
  }

  bool anyCertainMain = false;
  if (const Json* rewards = root.List("rewards", true)) {
    if (rewards->empty()) root.Fail("rewards", "must not be empty");
    for (std::size_t i = 0; i < rewards->size(); ++i) {
      const std::string path = Item("rewards", i);
      if (!(*rewards)[i].is_object()) {
        root.Fail(path, "expected an object");
        continue;
      }
      Fields entry(name, errors, (*rewards)[i], path);
      Reward reward;
      entry.String("name", reward.name, true, true);
      std::string item;
      if (entry.String("purchasable", item, true, true)) {
        if (item == keys::HardCash) {
          reward.purchasable = &design->hardCash;
          reward.itemName = "Gems";
        } else {
          for (GameBooster* booster : catalog.SessionBoosters()) {
            if (booster->SaveName() != item || booster->IsNotForSale()) continue;
            reward.purchasable = booster;
            reward.itemName = booster->Name();
          }
          if (reward.purchasable == nullptr) {
            entry.Fail(entry.At("purchasable"), "\"" + item + "\" is neither \"hardCash\" nor the save name of a booster for sale");
          }
        }
      }
      entry.Int("count", reward.count, 1, 1'000'000, true);
      entry.Int("chance", reward.chance, 0, 100, true);
      std::string type;
      if (entry.String("rewardType", type, true, false)) {
        if (type == "MAIN") reward.rewardType = RewardType::MAIN;
        else if (type == "SECONDARY") reward.rewardType = RewardType::SECONDARY;
        else entry.Fail(entry.At("rewardType"), "expected \"MAIN\" or \"SECONDARY\", found \"" + type + "\"");
      }
      entry.RejectUnknownKeys();
      if (reward.rewardType == RewardType::MAIN && reward.chance == 100) anyCertainMain = true;
      design->totalRewards.push_back(std::move(reward));
    }
  }
  // The fast expedition draws its reward among the main rewards of chance 100, and every extra
  // reward draw needs a candidate whatever it rolls: a certain main reward serves both (and the
  // medium and long pools, which take every reward above 49 and above 9).
  if (root.Get("rewards", false) != nullptr && !anyCertainMain) {
    root.Fail("rewards", "needs at least one reward with rewardType \"MAIN\" and chance 100");
  }
  root.RejectUnknownKeys();
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return design;
}

AirportDesign& AirportDesign::Current() {
  auto& state = Runtime::Current().State<AirportDesignState>();
  if (!state.design) state.design = Load(DesignData::DefaultAssetDirectory() / "airport.json", BoosterCatalog::Current());
  return *state.design;
}

void AirportDesign::SetCurrent(std::unique_ptr<AirportDesign> design) {
  Runtime::Current().State<AirportDesignState>().design = std::move(design);
}

}  // namespace corvanta
