/*
 * Turns the settings and location JSON files into one DesignData, or throws a DesignDataError.
 * LoadDirectory parses the settings first, because the row count, level limits and starting cash
 * that locations are checked against come from them. Each file has its own Issues object, which
 * names the file in messages, but they all append to one error list. The currency checks between
 * locations run last, when the map entries are known. Parsers return partly filled objects after a
 * problem, and the Load functions throw rather than hand those out. LoadDirectoryCached keeps
 * successful results for the whole process behind a mutex.
 */
#include "core/DesignDataLoader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "core/UpgradeEconomy.h"
#include "remote/GameConstants.h"

namespace corvanta {
namespace {

using json = nlohmann::json;

using namespace design;

std::string Num(double value) { return fmt::RoundTrip(value); }

// ---- settings ------------------------------------------------------------------------------

SettingsSO ParseSettings(const json& doc, Issues& issues) {
  // Fields that can't be read leave gaps in this object, so a caller must look at the collected
  // errors before using it.
  SettingsSO so;
  if (!ExpectObject(issues, doc, "")) return so;
  Reader r(issues, doc, "");

  if (auto found = r.Get("mFloatPostfixes", true); found && ExpectArray(issues, *found->value, found->path)) {
    std::vector<std::string> postfixes;
    // Maps each suffix to the index where it first appeared. With "a", "b", "a" the entry at index
    // 2 is reported as repeating index 0, and a third "a" would also point back to index 0,
    // because emplace doesn't overwrite.
    std::map<std::string, std::size_t> firstAt;
    bool ok = true;
    for (std::size_t i = 0; i < found->value->size(); ++i) {
      const json& entry = (*found->value)[i];
      if (!entry.is_string()) {
        issues.Add(Item(found->path, i), "expected text, found " + Describe(entry));
        ok = false;
        continue;
      }
      std::string text = entry.get<std::string>();
      if (auto [it, fresh] = firstAt.emplace(text, i); !fresh) {
        issues.Add(Item(found->path, i), "\"" + text + "\" repeats " + Item(found->path, it->second));
        ok = false;
      }
      // A repeated suffix is still added, so the length check below counts it and doesn't report a
      // shortage on top of the repeat. An entry that isn't text was skipped and does lower the
      // count.
      postfixes.push_back(std::move(text));
    }
    const std::size_t needed = static_cast<std::size_t>(SettingsSO::RequiredFloatPostfixCount());
    if (postfixes.size() < needed) {
      issues.Add(found->path, "expected at least " + std::to_string(needed) +
                                  " suffixes (one per power of 1000 up to the largest number), found " +
                                  std::to_string(postfixes.size()));
      ok = false;
    }
    // The list is taken over whole or not at all; one bad entry leaves the field as it was.
    if (ok) so.mFloatPostfixes = std::move(postfixes);
  }

  r.Double("baseWorkTime", so.baseWorkTime, Above(0));

  if (auto found = r.Get("itemsQualityColors", true); found && ExpectArray(issues, *found->value, found->path)) {
    std::vector<Color> colors;
    for (std::size_t i = 0; i < found->value->size(); ++i) {
      const json& entry = (*found->value)[i];
      Color color;
      if (ReadColor(issues, entry, Item(found->path, i), color)) colors.push_back(color);
    }
    so.itemsQualityColors = std::move(colors);
  }

  if (auto found = r.Get("softCurrencyBySecondDelimeters", true);
      found && ExpectArray(issues, *found->value, found->path)) {
    // The length is checked before any element is read, so a list of the wrong length changes none
    // of the numbers.
    if (found->value->size() != so.softCurrencyBySecondDelimeters.size()) {
      issues.Add(found->path, "expected 4 numbers, found " + std::to_string(found->value->size()));
    } else {
      for (std::size_t i = 0; i < 4; ++i) {
        ReadNumber(issues, (*found->value)[i], Item(found->path, i), Above(0),
                                 so.softCurrencyBySecondDelimeters[i]);
      }
    }
  }

  if (auto found = r.Get("remoteSettingsDefaults", true); found && ExpectObject(issues, *found->value, found->path)) {
    for (const auto& [key, value] : found->value->items()) {
      if (!value.is_string()) {
        issues.Add(Child(found->path, key), "expected text, found " + Describe(value));
        continue;
      }
      so.remoteSettingsDefaults[key] = value.get<std::string>();
    }
  }

  r.Int("secondsInDay", so.secondsInDay, AtLeast(1));
  // The result is kept because the prestige level below uses this value as its upper limit.
  const bool lineLevelOk = r.Int("maxLineLevel", so.maxLineLevel, Between(1, 2400));
  r.Int("maxLiftLevel", so.maxLiftLevel, Between(1, 2400));
  r.Int("maxShopLevel", so.maxShopLevel, Between(1, 2400));
  r.Int("secondsToNextManager", so.secondsToNextManager, AtLeast(1));
  r.Int("secondsToNextPilot", so.secondsToNextPilot, AtLeast(1));
  r.Int("maxManagersCountInStack", so.maxManagersCountInStack, AtLeast(1));
  r.Int("managersCountByAds", so.managersCountByAds, AtLeast(1));
  r.Int("hardPriceBaseForLine", so.hardPriceBaseForLine, AtLeast(0));
  r.Int("hardPriceBaseForShopAndLift", so.hardPriceBaseForShopAndLift, AtLeast(0));
  r.Int("maxPilotsCountInStack", so.maxPilotsCountInStack, AtLeast(1));
  r.Int("achievementMaxStarsCount", so.achievementMaxStarsCount, AtLeast(1));
  r.Double("startPlayerSoftCash", so.startPlayerSoftCash, AtLeast(0));
  r.Int("maxAdsBoostTimeHours", so.maxAdsBoostTimeHours, AtLeast(1));
  r.Int("TopPlayersCount", so.TopPlayersCount, AtLeast(1));
  // The prestige level can't lie above the highest line level: with maxLineLevel 500 the range is
  // 1 to 500. If maxLineLevel itself was refused, the general limit of 2400 stands in, so that one
  // bad field doesn't cause a second, misleading message here.
  r.Int("minLineLevelForPrestigeOpen", so.minLineLevelForPrestigeOpen,
        Between(1, lineLevelOk ? so.maxLineLevel : 2400));
  r.Int("basePrestigePointsMultiplier", so.basePrestigePointsMultiplier, AtLeast(1));
  r.Float("fastBoostAdsTime", so.fastBoostAdsTime, Above(0));
  r.Float("fastBoostMaxIntervalTimer", so.fastBoostMaxIntervalTimer, Above(0));
  r.Float("flyingBonusMaxIntervalTimer", so.flyingBonusMaxIntervalTimer, Above(0));
  r.Double("flyingBonusIncomeMultiplier", so.flyingBonusIncomeMultiplier, Between(0.001, 1e6));
  r.Int("flyingBonusAdsMultiplier", so.flyingBonusAdsMultiplier, Between(1, 1000));
  r.Bool("logEnable", so.logEnable);
  r.String("comixFinishName", so.comixFinishName, true, true);
  r.String("tutorialFinishName", so.tutorialFinishName, true, true);
  r.String("tutorialAdsFinishName", so.tutorialAdsFinishName, true, true);
  r.Int("leaderboardMaxTopPlayersCount", so.leaderboardMaxTopPlayersCount, AtLeast(1));
  r.Int("mapOpenLine", so.mapOpenLine, Between(1, GameConstants::LinesPerLocation));
  r.String("leaderboardName", so.leaderboardName, true, true);
  r.RejectUnknownKeys();
  return so;
}

// ---- balance rows ----------------------------------------------------------------------------

// One generated column: level 1 is `first`; each next level is the previous one times `growth`
// plus `add`, times the factor when it is a boost level. Repeated multiplication, so every machine expands the same digits.
std::optional<std::vector<double>> ReadSeries(Issues& issues, const json& value, const std::string& path,
                                              int levels) {
  // An empty result means that the problem has already been reported under this series' path, so
  // the caller only has to pass the failure on.
  if (!ExpectObject(issues, value, path)) return std::nullopt;
  Reader r(issues, value, path);
  double first = 0;
  double growth = 0;
  double add = 0;
  bool ok = r.Double("first", first, AtLeast(0));
  // The read stands before "&& ok" on purpose. The other way round, an earlier failure would
  // short-circuit the call, and a second bad field would go unreported until the next run.
  ok = r.Double("growth", growth, Above(0)) && ok;
  if (r.Get("add", false)) ok = r.Double("add", add, AtLeast(0)) && ok;
  std::map<int, double> boosts;
  if (auto found = r.Get("boosts", false); found && ExpectObject(issues, *found->value, found->path)) {
    for (const auto& [key, factor] : found->value->items()) {
      const std::string boostPath = Child(found->path, key);
      auto level = fmt::ParseInt32(key);
      // Level 1 is refused because it is `first` itself, and the expansion below looks up boosts
      // from level 2 on. A level beyond the end of the series would never be reached, so it is
      // reported instead of being ignored.
      if (!level || *level < 2 || *level > levels) {
        issues.Add(boostPath, "expected a level from 2 to " + std::to_string(levels));
        ok = false;
        continue;
      }
      double f = 0;
      if (!ReadNumber(issues, factor, boostPath, Above(0), f)) {
        ok = false;
        continue;
      }
      boosts[*level] = f;
    }
  } else if (found) {
    // Reached when "boosts" is present but isn't an object. `found` is still in scope in this
    // branch, which is how an absent field, which is fine, is told apart from a bad one.
    ok = false;
  }
  r.RejectUnknownKeys();
  if (!ok) return std::nullopt;

  std::vector<double> values;
  // Zero levels are allowed: the loop below doesn't run and the series is empty.
  values.reserve(static_cast<std::size_t>(std::max(levels, 0)));
  double v = first;
  for (int level = 1; level <= levels; ++level) {
    if (level > 1) {
      // With first 10, growth 1.5, add 2 and a boost of 2 at level 3, level 2 is 10 x 1.5 + 2 = 17
      // and level 3 is (17 x 1.5 + 2) x 2 = 55. The boost stays in the running value, so level 4
      // grows from 55 to 84.5.
      v = v * growth + add;
      if (auto it = boosts.find(level); it != boosts.end()) v *= it->second;
    }
    // Checked at each level so that the message names the first one that overflows. Once infinite,
    // the value would spoil the levels after it too.
    if (!std::isfinite(v)) {
      issues.Add(path, "grows past the largest number at level " + std::to_string(level));
      return std::nullopt;
    }
    values.push_back(v);
  }
  return values;
}

std::optional<std::vector<LineStat>> ReadLineStats(Issues& issues, const json& value, const std::string& path,
                                                   const SettingsSO& settings) {
  // Both notations end in the same row list, and the row count check at the end applies to both.
  // Row i holds level i + 1 when the rows come from the generator.
  std::vector<LineStat> rows;
  if (value.is_array()) {
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const json& row = value[i];
      const std::string rowPath = Item(path, i);
      LineStat stat;
      if (row.is_array()) {
        // The short form gives a row by position: [10, 2] is cost 10 and income 2. Another length
        // is refused outright, since there would be no telling which number is missing.
        if (row.size() != 2) {
          issues.Add(rowPath, "expected [cost, income], found a list of " + std::to_string(row.size()));
          ok = false;
          // Moving on to the next row lets one run report the bad rows of the whole table. The
          // table is given up only after the loop.
          continue;
        }
        ok = ReadNumber(issues, row[0], rowPath + ".cost", AtLeast(0), stat.cost) && ok;
        ok = ReadNumber(issues, row[1], rowPath + ".income", AtLeast(0), stat.income) && ok;
      } else if (row.is_object()) {
        Reader r(issues, row, rowPath);
        ok = r.Double("cost", stat.cost, AtLeast(0)) && ok;
        ok = r.Double("income", stat.income, AtLeast(0)) && ok;
        r.RejectUnknownKeys();
      } else {
        issues.Add(rowPath, "expected a row {\"cost\", \"income\"}, found " + Describe(row));
        ok = false;
        continue;
      }
      rows.push_back(stat);
    }
    if (!ok) return std::nullopt;
  } else if (value.is_object()) {
    Reader r(issues, value, path);
    int levels = 0;
    // The cap limits how much a mistyped count can make the two series allocate, as the comparison
    // with the expected row count comes only after they are expanded.
    if (!r.Int("levels", levels, Between(0, 100000))) {
      // Without a usable level count the series can't be expanded. Both fields are still looked
      // up, with the results dropped, so that RejectUnknownKeys doesn't report them as unknown
      // fields.
      r.Get("cost", false);
      r.Get("income", false);
      r.RejectUnknownKeys();
      return std::nullopt;
    }
    std::optional<std::vector<double>> costs;
    std::optional<std::vector<double>> incomes;
    if (auto found = r.Get("cost", true)) costs = ReadSeries(issues, *found->value, found->path, levels);
    if (auto found = r.Get("income", true)) incomes = ReadSeries(issues, *found->value, found->path, levels);
    r.RejectUnknownKeys();
    // The series are read independently, so problems in both are reported before the table is
    // dropped.
    if (!costs || !incomes) return std::nullopt;
    rows.resize(static_cast<std::size_t>(levels));
    // Each successful series has exactly `levels` values, so one index is valid for costs, incomes
    // and rows.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {(*costs)[i], (*incomes)[i]};
  } else {
    issues.Add(path, "expected a list of rows or a generator object, found " + Describe(value));
    return std::nullopt;
  }
  // A table must cover each line level exactly. With maxLineLevel 500, a generator with 400 levels
  // is refused just like a list of 400 rows, and an empty list fails here as well.
  const auto expected = static_cast<std::size_t>(settings.maxLineLevel);
  if (rows.size() != expected) {
    issues.Add(path, "expected " + std::to_string(expected) + " rows, found " + std::to_string(rows.size()));
    return std::nullopt;
  }
  return rows;
}

// ---- stages ----------------------------------------------------------------------------------

enum class Stage { Line, Lift, Shop };

// Reads one stage of a location. `lineNumber` counts from 1 for lines, while the lift and shop
// pass 0. The `line` flag decides which fields are required, so a lift may leave out linePrice but
// a line may not. Checks that combine several fields come after the plain reads.
BaseStats ReadBaseStats(Reader& r, Stage stage, int lineNumber, int locationIndex, const SettingsSO& settings) {
  Issues& issues = r.issues();
  BaseStats stats;
  const bool line = stage == Stage::Line;
  r.String("controllerName", stats.controllerName);
  r.Float("baseMoveSpeed", stats.baseMoveSpeed, Above(0));
  // Lines may omit the capacity or set it to 0. The lift and shop must have it above 0, and the
  // result is kept because the overflow check below calculates from it.
  const bool capacityOk = r.Double("baseCapacityAmount", stats.baseCapacityAmount, line ? AtLeast(0) : Above(0), !line);
  r.Double("baseCost", stats.baseCost, AtLeast(0), false);
  r.Double("blockPrice", stats.blockPrice, AtLeast(0), false);
  r.Double("linePrice", stats.linePrice, AtLeast(0), line);
  r.Int("hardLinePrice", stats.hardLinePrice, AtLeast(0), line);
  r.Int("hardBlockPrice", stats.hardBlockPrice, AtLeast(0), false);
  // Waiting applies to lines only: the lift and shop may leave the field out, but if they give it,
  // 0 is the one value accepted.
  const bool blockOk = r.Int("blockTime", stats.blockTime, line ? AtLeast(0) : Between(0, 0), line);
  r.String("workersAbilityTitle", stats.workersAbilityTitle, line);
  r.String("moveSpeedAbilityTitle", stats.moveSpeedAbilityTitle);
  r.String("workSpeedAbilityTitle", stats.workSpeedAbilityTitle);
  r.String("capacityAbilityTitle", stats.capacityAbilityTitle);
  r.String("flowerSprite", stats.flowerSprite);
  r.String("backgroundSprite", stats.backgroundSprite, line);
  r.String("weedAlias", stats.weedAlias, line);

  if (auto found = r.Get("lineStats", line)) {
    if (line) {
      if (auto rows = ReadLineStats(issues, *found->value, found->path, settings)) stats.lineStats = std::move(*rows);
    } else if (!found->value->is_array() || !found->value->empty()) {
      issues.Add(found->path, "only lines have balance rows; expected an empty list or no field");
    }
  }

  if (line) {
    // Prestige re-blocks exactly these lines, so the data must block the same ones.
    if (blockOk && GameConstants::IsBlockedLine(lineNumber) && stats.blockTime <= 0) {
      issues.Add(Child(r.Path(), "blockTime"),
                 "line " + std::to_string(lineNumber) + " is a blocked line: must be above 0, found " +
                     std::to_string(stats.blockTime));
    }
    if (blockOk && !GameConstants::IsBlockedLine(lineNumber) && stats.blockTime != 0) {
      issues.Add(Child(r.Path(), "blockTime"), "line " + std::to_string(lineNumber) +
                                                   " is not a blocked line (6, 11, 16, 21, 26): expected 0, found " +
                                                   std::to_string(stats.blockTime));
    }
    // The plain read accepts a price of 0, so blocked lines need this stricter check. It waits for
    // a positive blockTime, because a line without one has already been reported above.
    if (GameConstants::IsBlockedLine(lineNumber) && stats.blockTime > 0 && stats.hardBlockPrice <= 0) {
      issues.Add(Child(r.Path(), "hardBlockPrice"), "a blocked line needs a hard-cash price to skip its wait, above 0");
    }
    // A new player starts in location 0 with nothing but the starting cash.
    if (locationIndex == 0 && lineNumber == 1 && stats.linePrice > settings.startPlayerSoftCash) {
      issues.Add(Child(r.Path(), "linePrice"), "line 1 must cost no more than the starting soft cash " +
                                                   Num(settings.startPlayerSoftCash) + ", found " +
                                                   Num(stats.linePrice));
    }
  } else if (capacityOk) {
    // Price and capacity are calculated once for the highest level the settings allow, so that
    // values too large for a double show up at load time. Raising maxLiftLevel or maxShopLevel can
    // therefore make a location file fail that loaded before.
    const int maxLevel = stage == Stage::Lift ? settings.maxLiftLevel : settings.maxShopLevel;
    const double price = stage == Stage::Lift ? UpgradeEconomy::LiftPrice(stats, maxLevel)
                                              : UpgradeEconomy::TowerPrice(stats, maxLevel);
    const double capacity = stage == Stage::Lift ? UpgradeEconomy::LiftCapacity(stats, maxLevel)
                                                 : UpgradeEconomy::TowerCapacity(stats, maxLevel);
    if (!std::isfinite(capacity) || !std::isfinite(price)) {
      issues.Add(Child(r.Path(), "baseCapacityAmount"),
                 "capacity at level " + std::to_string(maxLevel) + " grows past the largest number");
    }
  }
  r.RejectUnknownKeys();
  return stats;
}

// These are the names ReadBaseStats reads, used to check the keys of "lineDefaults". A field added
// there must be added here too, or it would work inside a line but be refused as a shared default.
// The set is built on the first call and lives as long as the process.
const std::set<std::string, std::less<>>& LineFields() {
  static const std::set<std::string, std::less<>> fields{
      "controllerName", "baseMoveSpeed", "baseCapacityAmount", "baseCost", "blockPrice", "linePrice",
      "hardLinePrice", "hardBlockPrice", "blockTime", "workersAbilityTitle", "moveSpeedAbilityTitle",
      "workSpeedAbilityTitle", "capacityAbilityTitle", "flowerSprite", "backgroundSprite", "weedAlias",
      "lineStats"};
  return fields;
}

LocationBase ReadLocationBase(Issues& issues, const json& value, const std::string& path, int expectedIndex) {
  LocationBase location;
  if (!ExpectObject(issues, value, path)) return location;
  Reader r(issues, value, path);
  r.String("locationName", location.locationName, true, true);
  // The index in the file must agree with the one in its name, so a copied file that wasn't
  // renumbered is caught. The comparison is skipped when the number couldn't be read.
  if (r.Int("locationIndex", location.locationIndex, AtLeast(0)) && location.locationIndex != expectedIndex) {
    issues.Add(Child(path, "locationIndex"), "expected " + std::to_string(expectedIndex) +
                                                 " (the file's location), found " +
                                                 std::to_string(location.locationIndex));
  }
  // The postfix is what tells currencies apart, so just one location can have the empty one.
  // LoadDirectory later checks that the other postfixes don't repeat.
  if (r.String("produceSoftPostfix", location.produceSoftPostfix)) {
    if (expectedIndex == 0 && !location.produceSoftPostfix.empty()) {
      issues.Add(Child(path, "produceSoftPostfix"),
                 "location 0 keeps its soft cash under \"softCash\" itself: expected \"\", found \"" +
                     location.produceSoftPostfix + "\"");
    }
    if (expectedIndex != 0 && location.produceSoftPostfix.empty()) {
      issues.Add(Child(path, "produceSoftPostfix"), "must not be empty (only location 0 has the plain key)");
    }
  }
  r.String("produceCashIcon", location.produceCashIcon);
  if (auto found = r.Get("costs", true); found && ExpectArray(issues, *found->value, found->path)) {
    const std::size_t count = found->value->size();
    // The number of costs follows from the position: none for location 0, one or two for the
    // others. Entries are still read when the count is wrong, so their own problems show up in the
    // same run.
    if (expectedIndex == 0 && count != 0) {
      issues.Add(found->path, "location 0 is always open: expected no costs, found " + std::to_string(count));
    }
    if (expectedIndex != 0 && (count < 1 || count > 2)) {
      issues.Add(found->path, "expected 1 or 2 costs, found " + std::to_string(count));
    }
    for (std::size_t i = 0; i < count; ++i) {
      const json& entry = (*found->value)[i];
      const std::string costPath = Item(found->path, i);
      // A skipped entry makes `costs` shorter than the list in the file. The map entry then counts
      // as unreadable, so LoadDirectory never reports a shifted index for it.
      if (!ExpectObject(issues, entry, costPath)) continue;
      Reader c(issues, entry, costPath);
      Cost cost;
      c.Double("price", cost.price, Above(0));
      c.String("costSoftPostfix", cost.costSoftPostfix);
      c.String("priceCashIcon", cost.priceCashIcon);
      c.RejectUnknownKeys();
      location.costs.push_back(std::move(cost));
    }
  }
  r.RejectUnknownKeys();
  return location;
}

// `locationReadable` tells whether the map entry was read without a problem, so the checks
// across files can trust its postfix.
LocationDesign ParseLocation(const json& doc, Issues& issues, int expectedIndex, const SettingsSO& settings,
                             bool* locationReadable = nullptr) {
  LocationDesign design;
  // Cleared before the first return, so a document that isn't an object, or has no "location",
  // counts as unreadable.
  if (locationReadable) *locationReadable = false;
  if (!ExpectObject(issues, doc, "")) return design;
  Reader top(issues, doc, "");
  if (auto found = top.Get("location", true)) {
    // Comparing the counts before and after limits the verdict to the map entry. Problems in the
    // lift, shop or lines don't keep its postfix out of the currency checks.
    const std::size_t before = issues.Count();
    design.location = ReadLocationBase(issues, *found->value, found->path, expectedIndex);
    if (locationReadable) *locationReadable = issues.Count() == before;
  }
  if (auto found = top.Get("lift", true); found && ExpectObject(issues, *found->value, found->path)) {
    Reader r(issues, *found->value, found->path);
    // The 0 stands for "not a line"; the line number is used only in the checks for lines.
    design.lift = ReadBaseStats(r, Stage::Lift, 0, expectedIndex, settings);
  }
  if (auto found = top.Get("shop", true); found && ExpectObject(issues, *found->value, found->path)) {
    Reader r(issues, *found->value, found->path);
    design.shop = ReadBaseStats(r, Stage::Shop, 0, expectedIndex, settings);
  }
  const json* defaults = nullptr;
  if (auto found = top.Get("lineDefaults", false); found && ExpectObject(issues, *found->value, found->path)) {
    // Points into `doc`, which outlives the line readers below. It stays null when there is no
    // usable "lineDefaults".
    defaults = found->value;
    for (const auto& [key, value] : defaults->items()) {
      // Checked once for the shared block, so a misspelt default gives one message instead of one
      // per line. Keys with a leading underscore are comments and are left alone.
      if (!key.starts_with('_') && !LineFields().count(key)) issues.Add(Child(found->path, key), "unknown field");
    }
  }
  if (auto found = top.Get("lines", true); found && ExpectArray(issues, *found->value, found->path)) {
    const std::size_t count = found->value->size();
    // A wrong count doesn't stop the lines that are there from being read and checked.
    if (count != GameConstants::LinesPerLocation) {
      issues.Add(found->path, "expected " + std::to_string(GameConstants::LinesPerLocation) + " lines, found " +
                                  std::to_string(count));
    }
    for (std::size_t i = 0; i < count; ++i) {
      const json& entry = (*found->value)[i];
      const std::string linePath = Item(found->path, i);
      if (!ExpectObject(issues, entry, linePath)) continue;
      Reader r(issues, entry, linePath, defaults, "lineDefaults");
      design.lines.push_back(ReadBaseStats(r, Stage::Line, static_cast<int>(i) + 1, expectedIndex, settings));
    }
  }
  top.RejectUnknownKeys();
  return design;
}

std::string DisplayName(std::string_view root, const std::string& relative) {
  // Without a root the message shows the relative path alone, with no leading slash; "assets" and
  // "settings.json" give "assets/settings.json".
  if (root.empty()) return relative;
  return std::string(root) + "/" + relative;
}

}  // namespace

std::string DesignDataLoader::LocationFileName(int index) {
  return "locations/location_" + std::to_string(index) + ".json";
}

SettingsSO DesignDataLoader::LoadSettingsFile(const std::filesystem::path& file, std::string_view displayName) {
  std::vector<std::string> errors;
  // Issues writes into `errors`, which must therefore be declared first and is inspected once
  // parsing is over.
  Issues issues(std::string(displayName), errors);
  SettingsSO so;
  if (auto doc = ParseFile(file, issues)) so = ParseSettings(*doc, issues);
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return so;
}

LocationDesign DesignDataLoader::LoadLocationFile(const std::filesystem::path& file, std::string_view displayName,
                                                  int expectedIndex, const SettingsSO& settings) {
  std::vector<std::string> errors;
  Issues issues(std::string(displayName), errors);
  LocationDesign design;
  // Checks this one file only. Whether its postfix is unique and its costs use the cash of earlier
  // locations takes all the locations, so a file accepted here can still fail in LoadDirectory.
  if (auto doc = ParseFile(file, issues)) design = ParseLocation(*doc, issues, expectedIndex, settings);
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return design;
}

DesignData DesignDataLoader::LoadDirectory(const std::filesystem::path& directory, std::string_view displayRoot) {
  std::vector<std::string> errors;
  DesignData data;
  {
    // If this file can't be parsed, data.settings keeps its default values and the locations are
    // checked against those, so their problems appear in the same run.
    Issues issues(DisplayName(displayRoot, "settings.json"), errors);
    if (auto doc = ParseFile(directory / "settings.json", issues)) data.settings = ParseSettings(*doc, issues);
  }
  std::vector<std::string> fileNames;
  std::vector<bool> readable;
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    const std::string relative = LocationFileName(k);
    fileNames.push_back(DisplayName(displayRoot, relative));
    Issues issues(fileNames.back(), errors);
    LocationDesign design;
    bool locationReadable = false;
    if (auto doc = ParseFile(directory / relative, issues)) {
      design = ParseLocation(*doc, issues, k, data.settings, &locationReadable);
    }
    // One entry is added per location even when its file failed, here and in data.locations. The
    // checks below rely on index k meaning the same location in each of these lists.
    readable.push_back(locationReadable);
    data.locations.push_back(std::move(design));
  }

  // Currencies are told apart by their postfix, and a location is paid for with the cash of
  // locations before it, so every location can be reached from the first. Map entries that could
  // not be read take no part: their postfix is unknown.
  const bool allReadable = std::all_of(readable.begin(), readable.end(), [](bool ok) { return ok; });
  std::map<std::string, int> owner;
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    if (!readable[static_cast<std::size_t>(k)]) continue;
    const auto& location = data.locations[static_cast<std::size_t>(k)].location;
    // The first location with a postfix stays its owner. If locations 2 and 5 share one, 5 is
    // reported and the owner remains 2, so a cost in location 4 that uses it still passes.
    if (auto [it, fresh] = owner.emplace(location.produceSoftPostfix, k); !fresh && k != 0) {
      errors.push_back(fileNames[static_cast<std::size_t>(k)] + ": location.produceSoftPostfix: \"" +
                       location.produceSoftPostfix + "\" is already the currency of location " +
                       std::to_string(it->second));
    }
  }
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    if (!readable[static_cast<std::size_t>(k)]) continue;
    const auto& costs = data.locations[static_cast<std::size_t>(k)].location.costs;
    for (std::size_t i = 0; i < costs.size(); ++i) {
      auto it = owner.find(costs[i].costSoftPostfix);
      // With some map entry unreadable, an unknown postfix may belong to that location, so it is
      // not held against this one. When all were read, an unknown postfix is an error.
      if (it == owner.end() && !allReadable) continue;
      // Location 3 may be paid for with the cash of locations 0 to 2. Its own cash or that of
      // location 5 is refused, because a player couldn't have earned it before opening location 3.
      if (it == owner.end() || it->second >= k) {
        errors.push_back(fileNames[static_cast<std::size_t>(k)] + ": location.costs[" + std::to_string(i) +
                         "].costSoftPostfix: \"" + costs[i].costSoftPostfix +
                         "\" is not the currency of an earlier location");
      }
    }
  }
  // The single throw comes after the last check, so errors from the files and from the currency
  // checks arrive together.
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return data;
}

std::shared_ptr<const DesignData> DesignDataLoader::LoadDirectoryCached(const std::filesystem::path& directory,
                                                                        std::string_view displayRoot) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const DesignData>> cache;
  std::error_code ec;
  // Different spellings of one folder, such as "assets" and "./assets", give the same key. The
  // error-code form doesn't throw on a path it can't resolve; the path as given is then used
  // instead.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(directory, ec);
  const std::string key = (ec ? directory : canonical).string() + "\n" + std::string(displayRoot);
  // Held during the load as well, so two threads asking for the same directory at once parse it
  // only once. The price is that a request for another directory waits too.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // If loading throws, nothing is stored and the lock is released, so a later call reads the files
  // again. After a success, changes on disk go unnoticed until the process restarts.
  auto data = std::make_shared<const DesignData>(LoadDirectory(directory, displayRoot));
  cache.emplace(key, data);
  return data;
}

}  // namespace corvanta
