#include "progression/BoosterCatalog.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/Runtime.h"

namespace corvanta {

namespace {

using Json = nlohmann::json;

// Reads one booster object, collecting every problem as "<file>: <path>.<field>: <what>".
class BoosterReader {
 public:
  BoosterReader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Read(const Json& json, const std::string& path, GameBooster& booster) {
    if (!json.is_object()) return Fail(path, "expected an object");
    Text(json, path, "boosterName", booster.boosterName, true);
    Text(json, path, "boosterSaveName", booster.boosterSaveName, true);
    if (booster.boosterSaveName.empty() && json.contains("boosterSaveName")) Fail(path + ".boosterSaveName", "must not be empty");
    std::string type, quality;
    if (Text(json, path, "type", type, true)) {
      static const std::pair<const char*, BoosterType> types[] = {{"WORK_SPEED", BoosterType::WORK_SPEED},
                                                                  {"CAPACITY", BoosterType::CAPACITY},
                                                                  {"MOVE_SPEED", BoosterType::MOVE_SPEED},
                                                                  {"CASH", BoosterType::CASH},
                                                                  {"ANY", BoosterType::ANY}};
      bool found = false;
      for (auto& [name, value] : types)
        if (type == name) booster.type = value, found = true;
      if (!found) Fail(path + ".type", "unknown booster type \"" + type + "\"");
    }
    if (Text(json, path, "quality", quality, false)) {
      static const char* qualities[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "ARTIFACT"};
      bool found = false;
      for (int i = 0; i < 6; ++i)
        if (quality == qualities[i]) booster.quality = static_cast<BoosterQuality>(i), found = true;
      if (!found) Fail(path + ".quality", "unknown quality \"" + quality + "\"");
    }
    double amount = 1, seconds = 0;
    std::int64_t minutes = 0, price = 0;
    if (Number(json, path, "boostAmount", amount, true) && !(amount > 0)) Fail(path + ".boostAmount", "must be above 0");
    Integer(json, path, "useTimeMins", minutes, false);
    Number(json, path, "useTimeSec", seconds, false);
    if (minutes < 0 || minutes > 7 * 24 * 60) Fail(path + ".useTimeMins", "must be 0 to 10080");
    if (seconds < 0 || seconds > 86400) Fail(path + ".useTimeSec", "must be 0 to 86400");
    if (minutes == 0 && seconds == 0) Fail(path, "needs a duration (useTimeMins or useTimeSec above 0)");
    if (Integer(json, path, "hardPrice", price, false) && (price < 0 || price > 1'000'000)) Fail(path + ".hardPrice", "must be 0 to 1000000");
    booster.boostAmount = static_cast<float>(amount);
    booster.useTimeMins = static_cast<std::int32_t>(minutes);
    booster.useTimeSec = static_cast<float>(seconds);
    booster.hardPrice = static_cast<std::int32_t>(price);
    Bool(json, path, "isMultiplier", booster.isMultiplier);
    Bool(json, path, "isNotForSale", booster.isNotForSale);
    Text(json, path, "icon", booster.icon, false);
    Text(json, path, "typeIcon", booster.typeIcon, false);
    Text(json, path, "description", booster.description, false);
    Text(json, path, "adsBoosterDescription", booster.adsBoosterDescription, false);
    Text(json, path, "adsBoosterUISprite", booster.adsBoosterUISprite, false);
    Text(json, path, "adsBoosterShineSprite", booster.adsBoosterShineSprite, false);
    Text(json, path, "adsCircleSprite", booster.adsCircleSprite, false);
    Text(json, path, "adsCircleBgSprite", booster.adsCircleBgSprite, false);
    booster.saveTag = booster.CountKey();
    booster.rewardTypeIcon = booster.typeIcon;
  }

  void Fail(const std::string& path, const std::string& what) { errors_.push_back(file_ + ": " + path + ": " + what); }

 private:
  bool Text(const Json& json, const std::string& path, const char* name, std::string& target, bool required) {
    auto it = json.find(name);
    if (it == json.end()) {
      if (required) Fail(path + "." + name, "missing");
      return false;
    }
    if (!it->is_string()) {
      Fail(path + "." + name, "expected a string");
      return false;
    }
    target = it->get<std::string>();
    return true;
  }
  bool Number(const Json& json, const std::string& path, const char* name, double& target, bool required) {
    auto it = json.find(name);
    if (it == json.end()) {
      if (required) Fail(path + "." + name, "missing");
      return false;
    }
    if (!it->is_number()) {
      Fail(path + "." + name, "expected a number");
      return false;
    }
    target = it->get<double>();
    return true;
  }
  bool Integer(const Json& json, const std::string& path, const char* name, std::int64_t& target, bool required) {
    auto it = json.find(name);
    if (it == json.end()) {
      if (required) Fail(path + "." + name, "missing");
      return false;
    }
    if (!it->is_number_integer()) {
      Fail(path + "." + name, "expected an integer");
      return false;
    }
    target = it->get<std::int64_t>();
    return true;
  }
  void Bool(const Json& json, const std::string& path, const char* name, bool& target) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_boolean()) return Fail(path + "." + name, "expected true or false");
    target = it->get<bool>();
  }

  std::string file_;
  std::vector<std::string>& errors_;
};

struct BoosterCatalogState {
  std::unique_ptr<BoosterCatalog> catalog;
};

}  // namespace

std::vector<GameBooster*> BoosterCatalog::SessionBoosters() {
  std::vector<GameBooster*> all;
  for (auto& b : sale) all.push_back(&b);
  all.push_back(&advert);
  for (auto& b : fast) all.push_back(&b);
  return all;
}

std::unique_ptr<BoosterCatalog> BoosterCatalog::Load(const std::filesystem::path& file, std::string_view displayName) {
  const std::string name(displayName);
  std::vector<std::string> errors;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesignDataError({name + ": cannot be read"});
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw DesignDataError({name + ": not a JSON object"});

  auto catalog = std::make_unique<BoosterCatalog>();
  BoosterReader reader(name, errors);
  auto readList = [&](const char* key, std::deque<GameBooster>& into, bool required) {
    auto it = json.find(key);
    if (it == json.end()) {
      if (required) reader.Fail(key, "missing");
      return;
    }
    if (!it->is_array()) return reader.Fail(key, "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) reader.Read((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", into.emplace_back());
  };
  readList("sale", catalog->sale, true);
  readList("fast", catalog->fast, false);
  if (auto it = json.find("advert"); it != json.end()) {
    reader.Read(*it, "advert", catalog->advert);
    if (!catalog->advert.isNotForSale) reader.Fail("advert.isNotForSale", "the advert booster must not be for sale");
  } else {
    reader.Fail("advert", "missing");
  }
  for (const auto& booster : catalog->fast)
    if (!booster.isNotForSale) reader.Fail("fast", "fast booster \"" + booster.boosterSaveName + "\" must not be for sale");
  // The fast boost's icon counts a run down in seconds: a fast booster lasts less than a minute.
  for (const auto& booster : catalog->fast) {
    const double seconds = booster.Duration().TotalSeconds();
    if (seconds >= 60) reader.Fail("fast", "fast booster \"" + booster.boosterSaveName + "\" must last less than a minute");
  }
  // Save names are storage keys: two boosters sharing one would share their counts and flags.
  std::vector<std::string> seen;
  for (GameBooster* booster : catalog->SessionBoosters()) {
    for (const auto& other : seen)
      if (other == booster->boosterSaveName && !other.empty()) reader.Fail("boosterSaveName", "\"" + other + "\" is used twice");
    seen.push_back(booster->boosterSaveName);
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

BoosterCatalog& BoosterCatalog::Current() {
  auto& state = Runtime::Current().State<BoosterCatalogState>();
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory() / "boosters.json");
  return *state.catalog;
}

}  // namespace corvanta
