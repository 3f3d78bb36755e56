/*
 * Reads manager kinds from JSON files and checks that each level yields usable boosts and
 * durations. Problems are gathered in one list while reading goes on, and the public loaders throw
 * them together, so a caller gets either sound kinds or an exception. A folder load also refuses
 * two kinds with the same skill and orders the result by skill number. Default keeps one loaded
 * list per asset folder for the whole process.
 */
#include "managers/ManagerEntityTypeLoader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"

namespace corvanta {

namespace {

using namespace design;

// Numbers of a list, each through `readOne`; too few of them is a problem of the list.
template <typename T, typename ReadOne>
void ReadList(Reader& r, std::string_view key, std::size_t minEntries, std::vector<T>& out, ReadOne readOne) {
  auto found = r.List(key, true);
  if (!found) return;
  const Json& list = *found->value;
  // A short list is reported but still read, so faulty entries in it are reported in the same run.
  if (list.size() < minEntries) {
    r.issues().Add(found->path, "expected at least " + std::to_string(minEntries) + " entries, found " +
                                    std::to_string(list.size()));
  }
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    T item{};
    // A refused entry is left out and later ones move down: if the second of three is refused, the
    // third lands at index 1.
    if (readOne(list[i], Item(found->path, i), item)) out.push_back(item);
  }
}

ManagerEntityType Parse(const Json& doc, Issues& issues) {
  ManagerEntityType type;
  // The kind returned here is still all defaults; callers must look at the error list, not at the
  // result.
  if (!ExpectObject(issues, doc, "")) return type;
  Reader r(issues, doc, "");
  r.String("skillIcon_active", type.skillIcon_active);
  r.String("skillIcon", type.skillIcon);
  r.String("skillName", type.skillName);
  r.String("managerFace", type.managerFace);
  r.String("managerSceneSprite", type.managerSceneSprite);
  r.String("managerBackSceneSprite", type.managerBackSceneSprite);
  r.String("sleepFace", type.sleepFace);
  // The skill by name, or by its number as older files give it.
  if (auto found = r.Get("type", true)) {
    std::optional<ManagerSkill> skill;
    if (found->value->is_string()) skill = ParseManagerSkill(found->value->get<std::string>());
    if (found->value->is_number_integer()) skill = static_cast<ManagerSkill>(found->value->get<int>());
    // -1 stands for no skill, so a value of another JSON type and a number such as 7 fail the same
    // range check, and the kind's type stays NONE.
    const int number = skill ? static_cast<int>(*skill) : -1;
    if (number < 1 || number > 4) {
      issues.Add(found->path, "expected one of Cost, Speed, Work, Capacity, found " + Describe(*found->value));
    } else {
      type.type = *skill;
    }
  }
  r.Float("baseBoost", type.baseBoost, Any());
  ReadList(r, "boostLevelModifiers", ManagerEntityTypeLoader::MinSumEntries, type.boostLevelModifiers,
           [&](const Json& v, const std::string& field, float& out) {
             double value = 0;
             // The limits keep the value within float's range, so the narrowing below cannot
             // overflow.
             if (!ReadNumber(issues, v, field, Between(-FLT_MAX, FLT_MAX), value)) return false;
             out = static_cast<float>(value);
             return true;
           });
  auto whole = [&](const Json& v, const std::string& field, std::int32_t& out) {
    int value = 0;
    if (!ReadInt(issues, v, field, Any(), value)) return false;
    out = value;
    return true;
  };
  r.Int("workSecondsBase", type.workSecondsBase, Any());
  ReadList(r, "workSecondsLevelModifiers", ManagerEntityTypeLoader::MinSumEntries, type.workSecondsLevelModifiers, whole);
  r.Int("rechargeSecondsBase", type.rechargeSecondsBase, Any());
  // This table has its own minimum because ManagerEntity::CheckWorkState reads the entry at index
  // level: level 9 needs ten entries, while the running sum for level 9 stops at index 8.
  ReadList(r, "rechargeSecondsLevelModifiers", ManagerEntityTypeLoader::MinRechargeEntries,
           type.rechargeSecondsLevelModifiers, whole);
  ReadList(r, "colors", ManagerEntityTypeLoader::MinColors, type.colors,
           [&](const Json& v, const std::string& field, Color& out) { return ReadColor(issues, v, field, out); });
  r.RejectUnknownKeys();

  // What the levels make of the tables: every boost must be usable as a factor (Work divides by
  // it) and every duration must be positive.
  for (int level = 0; level <= ManagerEntityType::MaxLevel; ++level) {
    const float boost = type.BoostPercentage(level);
    // Written as a negation so that NaN fails too. With base 1 and modifiers 0.5 and -2, level 1
    // gives 1.5 and level 2 gives -0.5, which is reported; the break keeps it to one message per
    // file.
    if (!(boost > 0) || !std::isfinite(boost)) {
      issues.Add("boostLevelModifiers", "level " + std::to_string(level) + " gives the boost " + fmt::RoundTrip(boost) +
                                            "; every level needs a boost above 0");
      break;
    }
  }
  for (int level = ManagerEntityType::MinLevel; level <= ManagerEntityType::MaxLevel; ++level) {
    // Widened to 64 bits because the base plus a bonus near the 32-bit limit would overflow an
    // int. A base of 60 with modifiers -30 and -40 passes level 1 with 30 s and fails level 2 with
    // -10 s.
    const std::int64_t work = static_cast<std::int64_t>(type.workSecondsBase) +
                              ManagerEntityType::TotalBonus(level, type.workSecondsLevelModifiers);
    const std::int64_t recharge = static_cast<std::int64_t>(type.rechargeSecondsBase) +
                                  ManagerEntityType::TotalBonus(level, type.rechargeSecondsLevelModifiers);
    if (work <= 0) {
      issues.Add("workSecondsLevelModifiers", "level " + std::to_string(level) + " works for " + std::to_string(work) +
                                                  " s; every level needs a work time above 0");
      break;
    }
    if (recharge <= 0) {
      issues.Add("rechargeSecondsLevelModifiers", "level " + std::to_string(level) + " recharges for " +
                                                      std::to_string(recharge) + " s; every level needs a recharge above 0");
      break;
    }
  }
  return type;
}

// Adds its problems to `errors` and may return a half-filled kind, so callers use the result only
// when the list has not grown.
ManagerEntityType LoadInto(const std::filesystem::path& file, std::string_view displayName, std::vector<std::string>& errors) {
  Issues issues(std::string(displayName), errors);
  std::optional<Json> doc = ParseFile(file, issues);
  if (!doc) return {};
  return Parse(*doc, issues);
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
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and is reported below with the other problems.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) errors.push_back(std::string(displayRoot) + ": cannot be listed (" + ec.message() + ")");
  // Directory order is unspecified; sorting keeps the order of messages, and which of two clashing
  // files is named as the duplicate, the same on every run.
  std::sort(files.begin(), files.end());
  std::vector<ManagerEntityType> types;
  std::vector<std::string> names;
  for (const auto& file : files) {
    const std::string name = std::string(displayRoot) + "/" + file.filename().string();
    const std::size_t before = errors.size();
    ManagerEntityType type = LoadInto(file, name, errors);
    // A file that added problems is dropped before the duplicate check, since its type may be
    // wrong or still NONE.
    if (errors.size() != before) continue;
    for (std::size_t i = 0; i < types.size(); ++i) {
      // names[i] is the file types[i] came from, so both lists must grow together. A duplicate is
      // stored as well: a third file of the same skill is reported against both earlier ones.
      if (types[i].type == type.type) {
        errors.push_back(name + ": type: " + ManagerSkillName(type.type) + " is already the kind of " + names[i]);
      }
    }
    types.push_back(std::move(type));
    names.push_back(name);
  }
  // An unlistable folder already has its own message, so it is not also called empty.
  if (files.empty() && !ec) errors.push_back(std::string(displayRoot) + ": no manager kinds (*.json) found");
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  // Skills are distinct by now, so the order depends on the skill numbers alone and not on file
  // names.
  std::stable_sort(types.begin(), types.end(),
                   [](const ManagerEntityType& a, const ManagerEntityType& b) { return static_cast<int>(a.type) < static_cast<int>(b.type); });
  return types;
}

std::shared_ptr<const std::vector<ManagerEntityType>> ManagerEntityTypeLoader::Default() {
  // One copy per asset folder: a process may play games of two folders one after the other.
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const std::vector<ManagerEntityType>>> cached;
  const std::filesystem::path directory = DesignData::DefaultAssetDirectory() / "managers";
  // Held during the load as well, so a second thread waits for the list instead of reading the
  // folder again.
  std::lock_guard<std::mutex> lock(mutex);
  auto& kinds = cached[directory];
  // If loading throws, the map entry stays null and the next call tries again. Loaded lists are
  // never removed, which matters because each ManagerEntity keeps a plain pointer to its kind.
  if (!kinds) kinds = std::make_shared<const std::vector<ManagerEntityType>>(LoadDirectory(directory));
  return kinds;
}

}  // namespace corvanta
