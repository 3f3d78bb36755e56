#include "progression/AchievementCatalog.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/Runtime.h"
#include "remote/GameConstants.h"

namespace corvanta {

namespace {

using Json = nlohmann::json;

struct AchievementCatalogState {
  std::unique_ptr<AchievementCatalog> catalog;
};

std::string Num(double value) { return fmt::RoundTrip(value); }

// Reads the members of one object, collecting "<file>: <path>: <what>" for every problem; members
// nobody asked for are typing mistakes, "_" members comments.
class FieldReader {
 public:
  FieldReader(const std::string& file, std::vector<std::string>& errors, const Json& object, std::string path)
      : file_(file), errors_(errors), object_(object), path_(std::move(path)) {}

  void Fail(const std::string& path, const std::string& what) { errors_.push_back(file_ + ": " + path + ": " + what); }
  std::string Path(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }

  const Json* Get(std::string_view key, bool required) {
    seen_.insert(std::string(key));
    auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    if (required) Fail(Path(key), "missing");
    return nullptr;
  }
  bool String(std::string_view key, std::string& out, bool required = true, bool nonEmpty = false) {
    const Json* value = Get(key, required);
    if (value == nullptr) return false;
    if (!value->is_string() || (nonEmpty && value->get<std::string>().empty())) {
      Fail(Path(key), nonEmpty ? "expected a text that is not empty" : "expected a text");
      return false;
    }
    out = value->get<std::string>();
    return true;
  }
  bool Double(std::string_view key, double& out, double min, double max, bool required = true) {
    const Json* value = Get(key, required);
    if (value == nullptr) return false;
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
      Fail(Path(key), "expected a finite number");
      return false;
    }
    const double number = value->get<double>();
    if (number < min || number > max) {
      Fail(Path(key), "must be " + Num(min) + " to " + Num(max) + ", found " + Num(number));
      return false;
    }
    out = number;
    return true;
  }
  bool Int(std::string_view key, int& out, int min, int max, bool required = true) {
    double number = 0;
    if (!Double(key, number, min, max, required)) return false;
    if (number != std::floor(number)) {
      Fail(Path(key), "expected a whole number, found " + Num(number));
      return false;
    }
    out = static_cast<int>(number);
    return true;
  }
  template <std::size_t N>
  bool Choice(std::string_view key, const std::array<std::string_view, N>& names, int& index, bool required = true) {
    std::string text;
    if (!String(key, text, required)) return false;
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == text) {
        index = static_cast<int>(i);
        return true;
      }
    }
    Fail(Path(key), "unknown value \"" + text + "\"");
    return false;
  }
  void RejectUnknownKeys() {
    for (const auto& [key, value] : object_.items())
      if (!key.empty() && key[0] != '_' && !seen_.count(key)) Fail(Path(key), "unknown field");
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
  const Json& object_;
  std::string path_;
  std::set<std::string, std::less<>> seen_;
};

constexpr std::array<std::string_view, 5> BoosterTypeNames{"WORK_SPEED", "CAPACITY", "MOVE_SPEED", "CASH", "ANY"};

// The booster type a booster-use achievement counts.
BoosterType CountedBoosterType(EAchievementType type) {
  switch (type) {
    case EAchievementType::BOOSTERS_CASH_USE_COUNTER: return BoosterType::CASH;
    case EAchievementType::BOOSTERS_CAPACITY_USE_COUNTER: return BoosterType::CAPACITY;
    case EAchievementType::BOOSTERS_SPEED_USE_COUNTER: return BoosterType::MOVE_SPEED;
    case EAchievementType::BOOSTERS_WORK_USE_COUNTER: return BoosterType::WORK_SPEED;
    default: return BoosterType::ANY;
  }
}

// The values a target of the type can take.
struct TargetRange {
  double min;
  double max;
  bool whole;
};
TargetRange RangeOf(EAchievementType type) {
  switch (type) {
    case EAchievementType::MANAGERS_5: return {2, 9, true};       // a merge makes level 2 at least
    case EAchievementType::LINE_BLOCKS: return {6, 26, true};
    case EAchievementType::PRESTIGE: return {1, 9, true};
    case EAchievementType::OPEN_LINES: return {1, GameConstants::LinesPerLocation, true};
    case EAchievementType::UPGRADE_ONE_LINE:
    case EAchievementType::UPGRADE_5_LINES: return {2, 500, true};
    case EAchievementType::UPGRADE_LIFT:
    case EAchievementType::UPGRADE_SHOP: return {2, 1500, true};
    case EAchievementType::CASH_INCOME_MULTIPLIER: return {1, 1e9, false};
    default: return {0, 1e300, false};
  }
}

void ReadTargets(FieldReader& entry, const std::string& file, std::vector<std::string>& errors, const Json& list,
                 const std::string& path, Achievement& achievement) {
  if (!list.is_array() || list.size() != static_cast<std::size_t>(Achievement::GradeCount)) {
    entry.Fail(path, "expected a list of " + std::to_string(Achievement::GradeCount) + " targets, one per grade");
    return;
  }
  const AchievementRule rule = RuleOf(achievement.type);
  const TargetRange range = RangeOf(achievement.type);
  for (std::size_t g = 0; g < list.size(); ++g) {
    const std::string at = path + "[" + std::to_string(g) + "]";
    if (!list[g].is_object()) {
      entry.Fail(at, "expected an object");
      continue;
    }
    FieldReader r(file, errors, list[g], at);
    TargetValues target;
    r.Int("count", target.count, 1, 1'000'000);
    // A booster-use target is a number of uses: its value is not read.
    if (rule != AchievementRule::BoosterUse && r.Double("value", target.value, range.min, range.max) && range.whole &&
        target.value != std::floor(target.value)) {
      r.Fail(at + ".value", "expected a whole number, found " + Num(target.value));
    }
    if (rule == AchievementRule::BoosterUse) r.Get("value", false);
    if (achievement.type == EAchievementType::LINE_BLOCKS && !GameConstants::IsBlockedLine(static_cast<int>(target.value))) {
      r.Fail(at + ".value", "expected a blocked line (6, 11, 16, 21 or 26), found " + Num(target.value));
    }
    if ((rule == AchievementRule::Prestige || rule == AchievementRule::OpenLines) && target.count != 1) {
      r.Fail(at + ".count", "must be 1: the rule counts no repeats");
    }
    r.RejectUnknownKeys();
    achievement.targetValues.push_back(target);
  }
  // Each grade asks more than the one before: with targets that fall, a later grade's progress
  // would complete an earlier one.
  for (std::size_t g = 1; g < achievement.targetValues.size(); ++g) {
    const TargetValues& before = achievement.targetValues[g - 1];
    const TargetValues& now = achievement.targetValues[g];
    const bool harder = rule == AchievementRule::BoosterUse
                            ? now.count > before.count
                            : (now.value >= before.value && now.count >= before.count &&
                               (now.value > before.value || now.count > before.count) &&
                               (rule != AchievementRule::ValueExact || now.value > before.value));
    if (!harder) entry.Fail(path + "[" + std::to_string(g) + "]", "must ask more than the grade before");
  }
}

Achievement ReadAchievement(const std::string& file, std::vector<std::string>& errors, const Json& json, const std::string& path) {
  Achievement achievement;
  FieldReader r(file, errors, json, path);
  r.String("achievementName", achievement.achievementName, true, true);
  r.String("saveProgressTag", achievement.saveProgressTag, true, true);
  int type = 0;
  if (r.Choice("type", AchievementTypeNames, type)) {
    achievement.type = static_cast<EAchievementType>(type);
    if (achievement.type == EAchievementType::TIME_IN_GAME_TOTAL) r.Fail(r.Path("type"), "TIME_IN_GAME_TOTAL never advances");
  }
  r.String("description", achievement.description);
  r.String("icon", achievement.icon, false);
  achievement.boosterType = CountedBoosterType(achievement.type);
  int counted = 0;
  if (r.Choice("boosterType", BoosterTypeNames, counted, false) && static_cast<BoosterType>(counted) != achievement.boosterType) {
    r.Fail(r.Path("boosterType"), "must be " + std::string(BoosterTypeNames[static_cast<std::size_t>(achievement.boosterType)]) +
                                      " for " + std::string(AchievementTypeName(achievement.type)));
  }
  if (const Json* targets = r.Get("targetValues", true)) ReadTargets(r, file, errors, *targets, r.Path("targetValues"), achievement);
  r.RejectUnknownKeys();
  return achievement;
}

}  // namespace

const std::vector<Achievement>& AchievementCatalog::Of(int locationIndex) const {
  static const std::vector<Achievement> none;
  if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) return none;
  return locations[static_cast<std::size_t>(locationIndex)];
}

std::unique_ptr<AchievementCatalog> AchievementCatalog::Load(const std::filesystem::path& file, std::string_view displayName) {
  const std::string name(displayName);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesignDataError({name + ": cannot be read"});
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw DesignDataError({name + ": not a JSON object"});

  std::vector<std::string> errors;
  auto catalog = std::make_unique<AchievementCatalog>();
  FieldReader top(name, errors, json, "");
  const Json* list = top.Get("locations", true);
  top.RejectUnknownKeys();
  if (list != nullptr && !list->is_array()) top.Fail("locations", "expected a list");
  if (list != nullptr && list->is_array()) {
    if (list->size() != static_cast<std::size_t>(GameConstants::LocationCount)) {
      top.Fail("locations", "expected " + std::to_string(GameConstants::LocationCount) + " lists, one per location, found " +
                                std::to_string(list->size()));
    }
    for (std::size_t k = 0; k < list->size(); ++k) {
      const std::string path = "locations[" + std::to_string(k) + "]";
      std::vector<Achievement>& into = catalog->locations.emplace_back();
      if (!(*list)[k].is_object()) {
        top.Fail(path, "expected an object");
        continue;
      }
      FieldReader entry(name, errors, (*list)[k], path);
      int index = -1;
      if (entry.Int("locationIndex", index, 0, GameConstants::LocationCount - 1) && index != static_cast<int>(k)) {
        entry.Fail(path + ".locationIndex", "expected " + std::to_string(k) + " (lists are in location order), found " + std::to_string(index));
      }
      const Json* achievements = entry.Get("achievements", true);
      entry.RejectUnknownKeys();
      if (achievements == nullptr) continue;
      if (!achievements->is_array()) {
        entry.Fail(path + ".achievements", "expected a list");
        continue;
      }
      std::set<std::string> tags;
      for (std::size_t i = 0; i < achievements->size(); ++i) {
        const std::string at = path + ".achievements[" + std::to_string(i) + "]";
        if (!(*achievements)[i].is_object()) {
          entry.Fail(at, "expected an object");
          continue;
        }
        Achievement achievement = ReadAchievement(name, errors, (*achievements)[i], at);
        // The tag names the stored progress: two achievements sharing it would share their grades.
        if (!achievement.saveProgressTag.empty() && !tags.insert(achievement.saveProgressTag).second) {
          entry.Fail(at + ".saveProgressTag", "\"" + achievement.saveProgressTag + "\" is used twice in this location");
        }
        into.push_back(std::move(achievement));
      }
    }
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

AchievementCatalog& AchievementCatalog::Current() {
  auto& state = Runtime::Current().State<AchievementCatalogState>();
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory() / "achievements.json");
  return *state.catalog;
}

void AchievementCatalog::SetCurrent(std::unique_ptr<AchievementCatalog> catalog) {
  Runtime::Current().State<AchievementCatalogState>().catalog = std::move(catalog);
}

}  // namespace corvanta
