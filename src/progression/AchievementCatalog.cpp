/*
 * Reads the achievements of every location from a JSON design file and checks them against what
 * the rules in Achievement can handle. Load walks the locations, ReadAchievement reads one entry
 * and ReadTargets its three grades. Problems are gathered in one Issues list with the path of
 * each, and Load throws them together at the end, so one run shows as many as possible and a
 * faulty catalog is never returned. Current loads the default file on first use and keeps the
 * result in the Runtime's state.
 */
#include "progression/AchievementCatalog.h"

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "engine/Runtime.h"
#include "remote/GameConstants.h"

namespace corvanta {

namespace {

using namespace design;

struct AchievementCatalogState {
  std::unique_ptr<AchievementCatalog> catalog;
};

std::string Num(double value) { return fmt::RoundTrip(value); }

template <std::size_t N>
std::vector<std::string_view> Names(const std::array<std::string_view, N>& names) {
  return {names.begin(), names.end()};
}

// The position of a name is cast to BoosterType and back, so the order here must follow the enum's
// values.
constexpr std::array<std::string_view, 5> BoosterTypeNames{"WORK_SPEED", "CAPACITY", "MOVE_SPEED", "CASH", "ANY"};

// The booster type a booster-use achievement counts.
BoosterType CountedBoosterType(EAchievementType type) {
  // Types that count no booster get ANY, which is also the default of the achievement's field.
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
// Both ends of a range are allowed. A type not listed takes any value from 0 up, fractions
// included.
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

void ReadTargets(Issues& issues, const Json& list, const std::string& path, Achievement& achievement) {
  // With the wrong number of grades none is read, and the achievement stays without targets.
  if (!list.is_array() || list.size() != static_cast<std::size_t>(Achievement::GradeCount)) {
    issues.Add(path, "expected a list of " + std::to_string(Achievement::GradeCount) + " targets, one per grade");
    return;
  }
  const AchievementRule rule = RuleOf(achievement.type);
  const TargetRange range = RangeOf(achievement.type);
  for (std::size_t g = 0; g < list.size(); ++g) {
    const std::string at = Item(path, g);
    if (!ExpectObject(issues, list[g], at)) continue;
    Reader r(issues, list[g], at);
    TargetValues target;
    // A count of at least 1 is needed because UpdateAchievementStatus ignores a target with less.
    r.Int("count", target.count, Between(1, 1'000'000));
    // A booster-use target is a number of uses: its value is not read.
    if (rule != AchievementRule::BoosterUse && r.Double("value", target.value, Between(range.min, range.max)) &&
        range.whole && target.value != std::floor(target.value)) {
      issues.Add(Child(at, "value"), "expected a whole number, found " + Num(target.value));
    }
    // Still asked for, as an optional key, so that a value written there is not rejected as
    // unknown below.
    if (rule == AchievementRule::BoosterUse) r.Get("value", false);
    if (achievement.type == EAchievementType::LINE_BLOCKS && !GameConstants::IsBlockedLine(static_cast<int>(target.value))) {
      issues.Add(Child(at, "value"), "expected a blocked line (6, 11, 16, 21 or 26), found " + Num(target.value));
    }
    // The handlers for these rules grade up on a single match without looking at the count, so a
    // higher one would promise something that is not enforced.
    if ((rule == AchievementRule::Prestige || rule == AchievementRule::OpenLines) && target.count != 1) {
      issues.Add(Child(at, "count"), "must be 1: the rule counts no repeats");
    }
    r.RejectUnknownKeys();
    achievement.targetValues.push_back(target);
  }
  // Each grade asks more than the one before: with targets that fall, a later grade's progress
  // would complete an earlier one.
  for (std::size_t g = 1; g < achievement.targetValues.size(); ++g) {
    const TargetValues& before = achievement.targetValues[g - 1];
    const TargetValues& now = achievement.targetValues[g];
    // Booster use compares counts alone. Otherwise neither number may fall and one must rise: 100
    // once followed by 100 three times passes, 100 three times followed by 200 once does not.
    // Under ValueExact the value itself must rise, so level 3 twice followed by level 3 four times
    // is refused.
    const bool harder = rule == AchievementRule::BoosterUse
                            ? now.count > before.count
                            : (now.value >= before.value && now.count >= before.count &&
                               (now.value > before.value || now.count > before.count) &&
                               (rule != AchievementRule::ValueExact || now.value > before.value));
    if (!harder) issues.Add(Item(path, g), "must ask more than the grade before");
  }
}

// Returns the achievement even when parts of it are wrong; the issues noted on the way make Load
// throw later.
Achievement ReadAchievement(Issues& issues, const Json& json, const std::string& path) {
  Achievement achievement;
  Reader r(issues, json, path);
  r.String("achievementName", achievement.achievementName, true, true);
  r.String("saveProgressTag", achievement.saveProgressTag, true, true);
  int type = 0;
  // The index of the chosen name becomes the enum value, so AchievementTypeNames must be in the
  // enum's order. If the type cannot be read, CASH stays from the field's default and the targets
  // are checked as for that type.
  if (r.Choice("type", Names(AchievementTypeNames), type)) {
    achievement.type = static_cast<EAchievementType>(type);
    if (achievement.type == EAchievementType::TIME_IN_GAME_TOTAL) issues.Add(Child(path, "type"), "TIME_IN_GAME_TOTAL never advances");
  }
  r.String("description", achievement.description);
  r.String("icon", achievement.icon, false);
  // Derived from the type, not taken from the file. A boosterType in the file is optional and may
  // only confirm it.
  achievement.boosterType = CountedBoosterType(achievement.type);
  int counted = 0;
  if (r.Choice("boosterType", Names(BoosterTypeNames), counted, false) &&
      static_cast<BoosterType>(counted) != achievement.boosterType) {
    issues.Add(Child(path, "boosterType"), "must be " + std::string(BoosterTypeNames[static_cast<std::size_t>(achievement.boosterType)]) +
                                      " for " + std::string(AchievementTypeName(achievement.type)));
  }
  // Must come after the type is known, since both the rule and the allowed range depend on it.
  if (auto targets = r.Get("targetValues", true)) ReadTargets(issues, *targets->value, targets->path, achievement);
  r.RejectUnknownKeys();
  return achievement;
}

}  // namespace

// An index outside the catalog gives a shared empty list, so callers can loop over the result
// without checking.
const std::vector<Achievement>& AchievementCatalog::Of(int locationIndex) const {
  static const std::vector<Achievement> none;
  if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) return none;
  return locations[static_cast<std::size_t>(locationIndex)];
}

std::unique_ptr<AchievementCatalog> AchievementCatalog::Load(const std::filesystem::path& file, std::string_view displayName) {
  std::vector<std::string> errors;
  Issues issues(std::string(displayName), errors);
  auto catalog = std::make_unique<AchievementCatalog>();
  std::optional<Json> doc = ParseFile(file, issues);
  if (doc && ExpectObject(issues, *doc, "")) {
    Reader top(issues, *doc, "");
    if (auto found = top.List("locations", true)) {
      const Json& list = *found->value;
      // A wrong number of lists is noted, but those present are still read so that their own
      // problems show up too.
      if (list.size() != static_cast<std::size_t>(GameConstants::LocationCount)) {
        issues.Add(found->path, "expected " + std::to_string(GameConstants::LocationCount) +
                                    " lists, one per location, found " + std::to_string(list.size()));
      }
      for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string path = Item(found->path, k);
        // Added before the entry is checked, so a bad one leaves an empty list and the ones after
        // it keep their index.
        std::vector<Achievement>& into = catalog->locations.emplace_back();
        if (!ExpectObject(issues, list[k], path)) continue;
        Reader entry(issues, list[k], path);
        int index = -1;
        // The position in the file decides the location; the written index only guards against
        // lists that were moved. For the third list it must be 2.
        if (entry.Int("locationIndex", index, Between(0, GameConstants::LocationCount - 1)) && index != static_cast<int>(k)) {
          issues.Add(Child(path, "locationIndex"),
                     "expected " + std::to_string(k) + " (lists are in location order), found " + std::to_string(index));
        }
        const auto achievements = entry.List("achievements", true);
        // Called only after both keys have been asked for, and before the early exit, so stray
        // keys are reported even when the achievements are missing.
        entry.RejectUnknownKeys();
        if (!achievements) continue;
        // Started anew for each location: progress is kept in the location's own record, so two
        // locations may use the same tag.
        std::set<std::string> tags;
        for (std::size_t i = 0; i < achievements->value->size(); ++i) {
          const std::string at = Item(achievements->path, i);
          const Json& item = (*achievements->value)[i];
          if (!ExpectObject(issues, item, at)) continue;
          Achievement achievement = ReadAchievement(issues, item, at);
          // The tag names the stored progress: two achievements sharing it would share their grades.
          if (!achievement.saveProgressTag.empty() && !tags.insert(achievement.saveProgressTag).second) {
            issues.Add(Child(at, "saveProgressTag"), "\"" + achievement.saveProgressTag + "\" is used twice in this location");
          }
          into.push_back(std::move(achievement));
        }
      }
    }
    top.RejectUnknownKeys();
  }
  // Nothing is returned once a single problem was noted; the partly filled catalog is dropped with
  // the exception.
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

// If loading throws, the state stays empty and the next call tries again.
AchievementCatalog& AchievementCatalog::Current() {
  auto& state = Runtime::Current().State<AchievementCatalogState>();
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory() / "achievements.json");
  return *state.catalog;
}

// The previous catalog is destroyed here, so references obtained from Current or Of before the
// call must not be used afterwards. Passing null makes the next Current load the default file
// again.
void AchievementCatalog::SetCurrent(std::unique_ptr<AchievementCatalog> catalog) {
  Runtime::Current().State<AchievementCatalogState>().catalog = std::move(catalog);
}

}  // namespace corvanta
