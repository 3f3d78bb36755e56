/*
 * Reads the booster definitions from JSON into GameBooster objects and checks them against each
 * other. Load fills the lists entry by entry through ReadBooster and gathers every problem, then
 * either throws them all at once or hands over the finished catalog. Current keeps one loaded
 * catalog in the running Runtime's state. The pointers given out by SessionBoosters lead into that
 * catalog, so they last no longer than it does.
 */
#include "progression/BoosterCatalog.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "engine/Runtime.h"

namespace corvanta {

namespace {

using namespace design;

// One booster object. A booster for sale must name its hard-cash price; the free ones (the advert
// booster, the fast ones) may leave it out.
void ReadBooster(Issues& issues, const Json& value, const std::string& path, bool forSale, GameBooster& booster) {
  // A value that is not an object leaves the booster at its defaults, and no further messages are
  // added for its fields.
  if (!ExpectObject(issues, value, path)) return;
  Reader r(issues, value, path);
  r.String("boosterName", booster.boosterName);
  r.String("boosterSaveName", booster.boosterSaveName, true, true);
  int choice = 0;
  // The position in this list is cast straight to the enum, so the names must stay in the
  // enumerators' order.
  if (r.Choice("type", {"WORK_SPEED", "CAPACITY", "MOVE_SPEED", "CASH", "ANY"}, choice)) {
    booster.type = static_cast<BoosterType>(choice);
  }
  // Quality may be missing, and `choice` then still holds the type's position; the assignment must
  // therefore stay inside the condition.
  if (r.Choice("quality", {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "ARTIFACT"}, choice, false)) {
    booster.quality = static_cast<BoosterQuality>(choice);
  }
  r.Float("boostAmount", booster.boostAmount, Above(0));
  r.Int("useTimeMins", booster.useTimeMins, Between(0, 7 * 24 * 60), false);
  r.Float("useTimeSec", booster.useTimeSec, Between(0, 86400), false);
  // Either duration may be left out, but not both, so the issue is filed on the whole entry and
  // not on one field.
  if (booster.useTimeMins == 0 && booster.useTimeSec == 0) {
    issues.Add(path, "needs a duration (useTimeMins or useTimeSec above 0)");
  }
  r.Int("hardPrice", booster.hardPrice, Between(0, 1'000'000), forSale);
  r.Bool("isMultiplier", booster.isMultiplier);
  r.Bool("isNotForSale", booster.isNotForSale, false);
  r.String("icon", booster.icon, false);
  r.String("typeIcon", booster.typeIcon, false);
  r.String("description", booster.description, false);
  r.String("adsBoosterDescription", booster.adsBoosterDescription, false);
  r.String("adsBoosterUISprite", booster.adsBoosterUISprite, false);
  r.String("adsBoosterShineSprite", booster.adsBoosterShineSprite, false);
  r.String("adsCircleSprite", booster.adsCircleSprite, false);
  r.String("adsCircleBgSprite", booster.adsCircleBgSprite, false);
  // Comes after the last read: no list of known keys is passed, so the reader can only go by what
  // was asked of it.
  r.RejectUnknownKeys();
  // These two are derived from fields read above and cannot be set from the file.
  booster.saveTag = booster.CountKey();
  booster.rewardTypeIcon = booster.typeIcon;
}

struct BoosterCatalogState {
  std::unique_ptr<BoosterCatalog> catalog;
};

}  // namespace

// The pointers are not owned by the caller. With three boosters for sale and two fast ones, the
// advert booster is at index 3 of six.
std::vector<GameBooster*> BoosterCatalog::SessionBoosters() {
  std::vector<GameBooster*> all;
  for (auto& b : sale) all.push_back(&b);
  all.push_back(&advert);
  for (auto& b : fast) all.push_back(&b);
  return all;
}

std::unique_ptr<BoosterCatalog> BoosterCatalog::Load(const std::filesystem::path& file, std::string_view displayName) {
  std::vector<std::string> errors;
  Issues issues(std::string(displayName), errors);
  auto catalog = std::make_unique<BoosterCatalog>();
  std::optional<Json> doc = ParseFile(file, issues);
  if (doc && ExpectObject(issues, *doc, "")) {
    Reader r(issues, *doc, "");
    // The element is added before its fields are checked, so even a bad entry takes its place and
    // index i means the same in the file and in the deque. The checks on `fast` below name their
    // entries by that index.
    auto readList = [&](const char* key, std::deque<GameBooster>& into, bool required, bool forSale) {
      auto found = r.List(key, required);
      if (!found) return;
      for (std::size_t i = 0; i < found->value->size(); ++i)
        ReadBooster(issues, (*found->value)[i], Item(found->path, i), forSale, into.emplace_back());
    };
    readList("sale", catalog->sale, true, true);
    readList("fast", catalog->fast, false, false);
    if (auto found = r.Get("advert", true)) {
      ReadBooster(issues, *found->value, found->path, false, catalog->advert);
      // A value that is no object has already been reported by ReadBooster; the test avoids a
      // second, misleading message.
      if (found->value->is_object() && !catalog->advert.isNotForSale)
        issues.Add("advert.isNotForSale", "the advert booster must not be for sale");
    }
    r.RejectUnknownKeys();
    for (std::size_t i = 0; i < catalog->fast.size(); ++i)
      if (!catalog->fast[i].isNotForSale) issues.Add(Item("fast", i) + ".isNotForSale", "a fast booster must not be for sale");
    // The fast boost's icon counts a run down in seconds: a fast booster lasts less than a minute.
    for (std::size_t i = 0; i < catalog->fast.size(); ++i)
      if (catalog->fast[i].Duration().TotalSeconds() >= 60) issues.Add(Item("fast", i), "a fast booster must last less than a minute");
    // Save names are storage keys: two boosters sharing one would share their counts and flags.
    std::vector<std::string> seen;
    for (GameBooster* booster : catalog->SessionBoosters()) {
      // Compares with every earlier booster across all the lists. A name used three times adds
      // three issues: one at the second booster, two at the third. Blank names are not treated as
      // duplicates of each other.
      for (const auto& other : seen)
        if (other == booster->boosterSaveName && !other.empty()) issues.Add("boosterSaveName", "\"" + other + "\" is used twice");
      seen.push_back(booster->boosterSaveName);
    }
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return catalog;
}

BoosterCatalog& BoosterCatalog::Current() {
  auto& state = Runtime::Current().State<BoosterCatalogState>();
  // If Load throws, the state stays empty and the next call tries the file again.
  if (!state.catalog) state.catalog = Load(DesignData::DefaultAssetDirectory() / "boosters.json");
  return *state.catalog;
}

}  // namespace corvanta
