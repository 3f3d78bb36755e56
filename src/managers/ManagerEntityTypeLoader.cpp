#include "managers/ManagerEntityTypeLoader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"

namespace corvanta {

namespace {

using json = nlohmann::json;

class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Add(const std::string& field, const std::string& message) {
    errors_.push_back(file_ + ": " + (field.empty() ? "" : field + ": ") + message);
  }

  const json* Get(const json& doc, const std::string& key) {
    seen_.insert(key);
    auto it = doc.find(key);
    if (it == doc.end()) {
      Add(key, "missing");
      return nullptr;
    }
    return &*it;
  }

  void String(const json& doc, const std::string& key, std::string& out) {
    const json* v = Get(doc, key);
    if (v == nullptr) return;
    if (!v->is_string()) return Add(key, "expected text");
    out = v->get<std::string>();
  }

  bool Number(const json& value, const std::string& field, double& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Add(field, "expected a finite number");
      return false;
    }
    out = value.get<double>();
    return true;
  }

  bool Whole(const json& value, const std::string& field, std::int32_t& out) {
    double number = 0;
    if (!Number(value, field, number)) return false;
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0) {
      Add(field, "expected a whole number");
      return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
  }

  template <typename T, typename ReadOne>
  void List(const json& doc, const std::string& key, std::size_t minEntries, std::vector<T>& out, ReadOne readOne) {
    const json* v = Get(doc, key);
    if (v == nullptr) return;
    if (!v->is_array()) return Add(key, "expected a list");
    if (v->size() < minEntries) {
      Add(key, "expected at least " + std::to_string(minEntries) + " entries, found " + std::to_string(v->size()));
    }
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) {
      T item{};
      if (readOne((*v)[i], key + "[" + std::to_string(i) + "]", item)) out.push_back(item);
    }
  }

  void RejectUnknown(const json& doc) {
    for (const auto& [key, value] : doc.items()) {
      if (!key.empty() && key[0] == '_') continue;
      if (!seen_.count(key)) Add(key, "unknown field");
    }
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
  std::set<std::string> seen_;
};

std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    int value = 0;
    for (char c : text.substr(i, 2)) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i / 2] = static_cast<float>(value) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

ManagerEntityType Parse(const json& doc, Reader& r) {
  ManagerEntityType type;
  if (!doc.is_object()) {
    r.Add("", "expected an object");
    return type;
  }
  r.String(doc, "skillIcon_active", type.skillIcon_active);
  r.String(doc, "skillIcon", type.skillIcon);
  r.String(doc, "skillName", type.skillName);
  r.String(doc, "managerFace", type.managerFace);
  r.String(doc, "managerSceneSprite", type.managerSceneSprite);
  r.String(doc, "managerBackSceneSprite", type.managerBackSceneSprite);
  r.String(doc, "sleepFace", type.sleepFace);
  if (const json* v = r.Get(doc, "type")) {
    std::optional<ManagerSkill> skill;
    if (v->is_string()) skill = ParseManagerSkill(v->get<std::string>());
    if (v->is_number_integer()) skill = static_cast<ManagerSkill>(v->get<int>());
    const int number = skill ? static_cast<int>(*skill) : -1;
    if (number < 1 || number > 4) {
      r.Add("type", "expected one of Cost, Speed, Work, Capacity");
    } else {
      type.type = *skill;
    }
  }
  if (const json* v = r.Get(doc, "baseBoost")) {
    double value = 0;
    if (r.Number(*v, "baseBoost", value)) type.baseBoost = static_cast<float>(value);
  }
  r.List(doc, "boostLevelModifiers", ManagerEntityTypeLoader::MinSumEntries, type.boostLevelModifiers,
         [&](const json& v, const std::string& field, float& out) {
           double value = 0;
           if (!r.Number(v, field, value)) return false;
           out = static_cast<float>(value);
           return true;
         });
  auto whole = [&](const json& v, const std::string& field, std::int32_t& out) { return r.Whole(v, field, out); };
  if (const json* v = r.Get(doc, "workSecondsBase")) r.Whole(*v, "workSecondsBase", type.workSecondsBase);
  r.List(doc, "workSecondsLevelModifiers", ManagerEntityTypeLoader::MinSumEntries, type.workSecondsLevelModifiers, whole);
  if (const json* v = r.Get(doc, "rechargeSecondsBase")) r.Whole(*v, "rechargeSecondsBase", type.rechargeSecondsBase);
  r.List(doc, "rechargeSecondsLevelModifiers", ManagerEntityTypeLoader::MinRechargeEntries,
         type.rechargeSecondsLevelModifiers, whole);
  r.List(doc, "colors", ManagerEntityTypeLoader::MinColors, type.colors, [&](const json& v, const std::string& field, Color& out) {
    std::optional<Color> color = v.is_string() ? ParseHexColor(v.get<std::string>()) : std::nullopt;
    if (!color) {
      r.Add(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return false;
    }
    out = *color;
    return true;
  });
  r.RejectUnknown(doc);

  // What the levels make of the tables: every boost must be usable as a factor (Work divides by
  // it) and every duration must be positive.
  for (int level = 0; level <= ManagerEntityType::MaxLevel; ++level) {
    const float boost = type.BoostPercentage(level);
    if (!(boost > 0) || !std::isfinite(boost)) {
      r.Add("boostLevelModifiers", "level " + std::to_string(level) + " gives the boost " + fmt::RoundTrip(boost) +
                                       "; every level needs a boost above 0");
      break;
    }
  }
  for (int level = ManagerEntityType::MinLevel; level <= ManagerEntityType::MaxLevel; ++level) {
    const std::int64_t work = static_cast<std::int64_t>(type.workSecondsBase) +
                              ManagerEntityType::TotalBonus(level, type.workSecondsLevelModifiers);
    const std::int64_t recharge = static_cast<std::int64_t>(type.rechargeSecondsBase) +
                                  ManagerEntityType::TotalBonus(level, type.rechargeSecondsLevelModifiers);
    if (work <= 0) {
      r.Add("workSecondsLevelModifiers", "level " + std::to_string(level) + " works for " + std::to_string(work) +
                                             " s; every level needs a work time above 0");
      break;
    }
    if (recharge <= 0) {
      r.Add("rechargeSecondsLevelModifiers", "level " + std::to_string(level) + " recharges for " +
                                                 std::to_string(recharge) + " s; every level needs a recharge above 0");
      break;
    }
  }
  return type;
}

std::optional<json> ReadJson(const std::filesystem::path& file, Reader& r) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.Add("", "cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    r.Add("", std::string("not valid JSON: ") + e.what());
    return std::nullopt;
  }
}

ManagerEntityType LoadInto(const std::filesystem::path& file, std::string_view displayName, std::vector<std::string>& errors) {
  Reader r{std::string(displayName), errors};
  std::optional<json> doc = ReadJson(file, r);
  if (!doc) return {};
  return Parse(*doc, r);
}

}  // namespace

ManagerEntityType ManagerEntityTypeLoader::LoadFile(const std::filesystem::path& file, std::string_view displayName) {
  std::vector<std::string> errors;
  ManagerEntityType type = LoadInto(file, displayName, errors);
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return type;
}

std::vector<ManagerEntityType> ManagerEntityTypeLoader::LoadDirectory(const std::filesystem::path& directory,
                                                                      std::string_view displayRoot) {
  std::vector<std::string> errors;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) errors.push_back(std::string(displayRoot) + ": cannot be listed (" + ec.message() + ")");
  std::sort(files.begin(), files.end());
  std::vector<ManagerEntityType> types;
  std::vector<std::string> names;
  for (const auto& file : files) {
    const std::string name = std::string(displayRoot) + "/" + file.filename().string();
    const std::size_t before = errors.size();
    ManagerEntityType type = LoadInto(file, name, errors);
    if (errors.size() != before) continue;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i].type == type.type) {
        errors.push_back(name + ": type: " + ManagerSkillName(type.type) + " is already the kind of " + names[i]);
      }
    }
    types.push_back(std::move(type));
    names.push_back(name);
  }
  if (files.empty() && !ec) errors.push_back(std::string(displayRoot) + ": no manager kinds (*.json) found");
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  std::stable_sort(types.begin(), types.end(),
                   [](const ManagerEntityType& a, const ManagerEntityType& b) { return static_cast<int>(a.type) < static_cast<int>(b.type); });
  return types;
}

std::shared_ptr<const std::vector<ManagerEntityType>> ManagerEntityTypeLoader::Default() {
  // One copy per asset folder: a process may play games of two folders one after the other.
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const std::vector<ManagerEntityType>>> cached;
  const std::filesystem::path directory = DesignData::DefaultAssetDirectory() / "managers";
  std::lock_guard<std::mutex> lock(mutex);
  auto& kinds = cached[directory];
  if (!kinds) kinds = std::make_shared<const std::vector<ManagerEntityType>>(LoadDirectory(directory));
  return kinds;
}

}  // namespace corvanta
