/*
 * Turns a location record into JSON text and back. Writing puts out the members in a fixed order.
 * Reading starts from a new record and lays the members it finds over it, so a missing member
 * keeps its starting value. Reader checks types and remembers the first error, and one error
 * refuses the whole record. Both directions spell the member names out, so a renamed or added
 * member has to change in both.
 */
#include "core/LevelData.h"

#include <nlohmann/json.hpp>

namespace corvanta {

using Json = nlohmann::ordered_json;

namespace {

Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json WorkerJson(const DataWorker& worker) {
  Json data = Json::object();
  for (const auto& [key, value] : worker.data) data[key] = value;
  // The double braces matter: a list of name and value pairs becomes an object, while a single
  // bare pair would become a two-element array. Reader::Worker looks for the map under this "data"
  // member.
  return Json{{"data", std::move(data)}};
}

Json LineJson(const Line& line) {
  return Json{{"level", line.level},
              {"unlockTime", line.unlockTime.ToIsoString()},
              {"isUnlocked", line.isUnlocked},
              {"isLineWaiting", line.isLineWaiting},
              {"managerJson", OptionalText(line.managerJson)},
              {"currentResources", line.currentResources}};
}

// Reads one member when present; a present member of the wrong type is an error.
class Reader {
 public:
  // Only a reference to the object is kept, so the parsed document must outlive the reader. The
  // path is put before member names in errors: "levels[3]." and "level" give "levels[3].level:
  // expected a number".
  explicit Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

  template <typename T>
  void Number(const char* name, T& target) {
    auto it = object_.find(name);
    // Null counts as missing here, so the target keeps the value it had.
    if (it == object_.end() || it->is_null()) return;
    if (!it->is_number()) return Fail(name, "a number");
    if constexpr (std::is_integral_v<T>) {
      // A number written as 5.0 is parsed as floating point, so it is refused for an integer
      // member instead of being cut to 5.
      if (!it->is_number_integer()) return Fail(name, "an integer");
      // Read in 64 bits first, so that 3000000000 is seen to be out of range before it is
      // narrowed.
      auto v = it->get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return Fail(name, "a 32-bit integer");
      target = static_cast<T>(v);
    } else {
      target = it->get<T>();
    }
  }
  void Bool(const char* name, bool& target) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    if (!it->is_boolean()) return Fail(name, "true or false");
    target = it->get<bool>();
  }
  void Text(const char* name, std::optional<std::string>& target) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    // Unlike in the other readers, null is a value here: it clears the text, matching what
    // OptionalText writes for an empty optional. Only a missing member leaves the target alone.
    if (it->is_null()) {
      target.reset();
      return;
    }
    if (!it->is_string()) return Fail(name, "a string or null");
    target = it->get<std::string>();
  }
  void Date(const char* name, DateTime& target) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    if (!it->is_string()) return Fail(name, "a date-time text");
    auto parsed = DateTime::TryParseIso(it->get_ref<const std::string&>());
    if (!parsed) return Fail(name, "an ISO 8601 date-time");
    target = *parsed;
  }
  void Worker(const char* name, DataWorker& target) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    if (!it->is_object()) return Fail(name, "an object");
    auto data = it->find("data");
    if (data == it->end() || data->is_null()) return;
    if (!data->is_object()) return Fail(std::string(name) + ".data", "an object");
    // Entries are added to the target's map one by one. A non-string value stops the loop with the
    // earlier entries already stored, which does no harm because the error makes FromJson drop the
    // record.
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) return Fail(std::string(name) + ".data." + key, "a string");
      target.data[key] = value.get<std::string>();
    }
  }
  const Json* Member(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  void Fail(const std::string& name, const char* expected) {
    // The first error is kept and later ones are ignored, so reading can go on after a failure and
    // the report still names the earliest problem.
    if (error_.empty()) error_ = path_ + name + ": expected " + expected;
  }
  const std::string& Error() const { return error_; }
  // The other reader's error already carries its full path, so it is taken over unchanged.
  void TakeError(const Reader& other) {
    if (error_.empty()) error_ = other.error_;
  }

 private:
  const Json& object_;
  std::string path_;
  std::string error_;
};

}  // namespace

// Both times start at now, so time measured from a new record begins at zero.
LevelData::LevelData(DateTime now) : levels(LineCount), lastSessionTime(now), lastGameTimeOfflineCash(now) {}

std::string LevelData::ToJson() const {
  Json lines = Json::array();
  for (const Line& line : levels) lines.push_back(LineJson(line));
  Json json{{"locationSoftPostfix", OptionalText(locationSoftPostfix)},
            {"isPropertyInUse", isPropertyInUse},
            {"prestigeLevel", prestigeLevel},
            {"playerScore", playerScore},
            {"prestigeScore", prestigeScore},
            {"levels", std::move(lines)},
            {"managersInGridJson", OptionalText(managersInGridJson)},
            {"managersInStackCount", managersInStackCount},
            {"managersInStackAfterPrestigeCount", managersInStackAfterPrestigeCount},
            {"lastSessionTime", lastSessionTime.ToIsoString()},
            {"lastGameTimeOfflineCash", lastGameTimeOfflineCash.ToIsoString()},
            {"offlineIncome", offlineIncome},
            {"resPerSecond", resPerSecond},
            {"achievements", WorkerJson(achievements)},
            {"boosters", WorkerJson(boosters)},
            {"liftLevel", liftLevel},
            {"liftBaseResourcesAmount", liftBaseResourcesAmount},
            {"liftManagerStringJson", OptionalText(liftManagerStringJson)},
            {"shopLevel", shopLevel},
            {"shopManagerStringJson", OptionalText(shopManagerStringJson)}};
  return json.dump();
}

std::optional<LevelData> LevelData::FromJson(std::string_view text, DateTime now, std::string* error) {
  auto fail = [&](std::string reason) -> std::optional<LevelData> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  // With exceptions off, bad text gives a discarded value, which is tested before anything is read
  // from it.
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return fail("not valid JSON");
  if (!json.is_object()) return fail("not a JSON object");

  LevelData record(now);
  Reader r(json, "");
  r.Text("locationSoftPostfix", record.locationSoftPostfix);
  r.Bool("isPropertyInUse", record.isPropertyInUse);
  r.Number("prestigeLevel", record.prestigeLevel);
  r.Number("playerScore", record.playerScore);
  r.Number("prestigeScore", record.prestigeScore);
  if (const Json* lines = r.Member("levels")) {
    if (!lines->is_array()) {
      r.Fail("levels", "an array");
    } else {
      // Keep exactly 30 lines: missing ones are new, extra ones cannot belong to any holder.
      for (std::size_t i = 0; i < lines->size() && i < static_cast<std::size_t>(LineCount); ++i) {
        const Json& item = (*lines)[i];
        std::string path = "levels[" + std::to_string(i) + "].";
        if (!item.is_object()) {
          // Drops the path's closing dot, so a bad fifth entry is reported as "levels[4]: expected
          // an object".
          r.Fail(path.substr(0, path.size() - 1), "an object");
          break;
        }
        Line& line = record.levels[i];
        // Each line gets its own reader for the sake of its path; its error must be handed to the
        // main reader below, or the final check would not see it.
        Reader lr(item, path);
        lr.Number("level", line.level);
        lr.Date("unlockTime", line.unlockTime);
        lr.Bool("isUnlocked", line.isUnlocked);
        lr.Bool("isLineWaiting", line.isLineWaiting);
        lr.Text("managerJson", line.managerJson);
        lr.Number("currentResources", line.currentResources);
        r.TakeError(lr);
      }
    }
  }
  r.Text("managersInGridJson", record.managersInGridJson);
  r.Number("managersInStackCount", record.managersInStackCount);
  r.Number("managersInStackAfterPrestigeCount", record.managersInStackAfterPrestigeCount);
  r.Date("lastSessionTime", record.lastSessionTime);
  r.Date("lastGameTimeOfflineCash", record.lastGameTimeOfflineCash);
  r.Number("offlineIncome", record.offlineIncome);
  r.Number("resPerSecond", record.resPerSecond);
  r.Worker("achievements", record.achievements);
  r.Worker("boosters", record.boosters);
  r.Number("liftLevel", record.liftLevel);
  r.Number("liftBaseResourcesAmount", record.liftBaseResourcesAmount);
  r.Text("liftManagerStringJson", record.liftManagerStringJson);
  r.Number("shopLevel", record.shopLevel);
  r.Text("shopManagerStringJson", record.shopManagerStringJson);
  // One check after all reads covers the main members and the lines, so a half-filled record is
  // never returned.
  if (!r.Error().empty()) return fail(r.Error());
  return record;
}

}  // namespace corvanta
