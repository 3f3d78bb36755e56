// The device preferences, the log, and what the headless program cannot do.

#include <limits>

#include "driver/Driver.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"
#include "platform/InMemoryPreferences.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {

DriverJson PrefsAsJson(const Preferences& prefs) {
  DriverJson out = DriverJson::object();
  // Typed where the store can say (integers as numbers); text otherwise.
  if (const auto* typed = dynamic_cast<const InMemoryPreferences*>(&prefs)) {
    for (const auto& [key, value] : typed->AllEntries()) {
      // An entry is taken to be either an int32 or a string; std::get would throw on a third type,
      // so a new one needs its own branch here.
      if (const auto* i = std::get_if<std::int32_t>(&value)) out[key] = *i;
      else out[key] = std::get<std::string>(value);
    }
    return out;
  }
  for (const auto& [key, value] : prefs.Snapshot()) out[key] = value;
  return out;
}

}  // namespace

void Driver::RegisterStateCommands() {
  Add("getPrefs", &Driver::GetPrefsCommand);
  Add("setPrefs", &Driver::SetPrefsCommand);
  Add("deletePrefs", &Driver::DeletePrefsCommand);
  Add("getLog", &Driver::GetLogCommand);
  Add("getPNGScreenshot", &Driver::GetScreenshotCommand);
}

// Looks the key up in the same JSON that the full listing returns, so a single value has the same
// type as it has there.
DriverJson Driver::GetPrefsCommand(const DriverRequest& request) {
  DriverJson all = PrefsAsJson(CurrentPreferences());
  std::optional<std::string> key = request.OptionalString("key");
  if (!key) return all;
  auto it = all.find(*key);
  if (it == all.end()) throw DriverError(DriverErrorType::propertyNotFound, "no preference \"" + *key + "\"");
  return *it;
}

DriverJson Driver::SetPrefsCommand(const DriverRequest& request) {
  if (!request.Has("values") || !request.Body()["values"].is_object()) {
    DriverRequest::Fail("values", "must be an object of keys to integers or texts");
  }
  const DriverJson& values = request.Body()["values"];
  // Check everything first, so a bad entry changes nothing.
  for (const auto& [key, value] : values.items()) {
    // The value may be held signed or unsigned, and the two need different upper checks.
    // 18446744073709551615 read as int64 becomes -1 and passes the lower bound; comparing it as
    // uint64 then refuses it. 2147483647 passes, 2147483648 does not.
    const bool int32 = value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                                   : value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!int32 && !value.is_string()) {
      DriverRequest::Fail("values." + key, "must be a 32-bit integer or a text");
    }
  }
  Preferences& prefs = CurrentPreferences();
  {
    // One store for the whole request, however many keys it sets.
    PreferencesChangeBatch batch(prefs);
    // The cast cannot lose anything, since the loop above let through only strings and integers
    // that fit.
    for (const auto& [key, value] : values.items()) {
      if (value.is_string()) prefs.SetString(key, value.get<std::string>());
      else prefs.SetInt(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
  }
  return PrefsAsJson(prefs);
}

// Leaving out `keys` deletes every preference, while an empty list deletes none. A list is checked
// to the end before the first key goes, so a bad entry deletes nothing.
DriverJson Driver::DeletePrefsCommand(const DriverRequest& request) {
  Preferences& prefs = CurrentPreferences();
  if (!request.Has("keys")) {
    prefs.DeleteAll();
    return PrefsAsJson(prefs);
  }
  const DriverJson& keys = request.Body()["keys"];
  if (!keys.is_array()) DriverRequest::Fail("keys", "must be a list of texts");
  for (const auto& key : keys) {
    if (!key.is_string()) DriverRequest::Fail("keys", "must be a list of texts");
  }
  {
    // Lives only for this block, so the batch has ended before the reply is built.
    PreferencesChangeBatch batch(prefs);
    for (const auto& key : keys) prefs.DeleteKey(key.get<std::string>());
  }
  return PrefsAsJson(prefs);
}

// With `after`, a client can poll: it passes the `lastSequence` of the previous reply and gets
// what came later. Without it, the buffer itself applies `max`; 0 means no limit in both forms.
DriverJson Driver::GetLogCommand(const DriverRequest& request) {
  const LogBuffer& log = Runtime::Current().State<LogBuffer>();
  const std::int64_t max = request.OptionalInt("max").value_or(0);
  if (max < 0) DriverRequest::Fail("max", "must be 0 (all) or more");
  std::vector<LogEntry> entries;
  if (std::optional<std::int64_t> after = request.OptionalInt("after")) {
    if (*after < 0) DriverRequest::Fail("after", "must be 0 or more");
    entries = log.EntriesAfter(static_cast<std::uint64_t>(*after));
    // EntriesAfter takes no limit, so it is applied here by dropping from the front: 10 entries
    // with max 3 lose the first 7. A max of 0 must stay out of this branch, as the erase would
    // then remove them all.
    if (max > 0 && entries.size() > static_cast<std::size_t>(max)) {
      entries.erase(entries.begin(), entries.end() - max);
    }
  } else {
    entries = log.Entries(static_cast<std::size_t>(max));
  }
  DriverJson lines = DriverJson::array();
  for (const LogEntry& e : entries) {
    lines.push_back(DriverJson{{"sequence", e.sequence},
                               {"level", e.level == LogLevel::Error ? "error" : "info"},
                               {"frame", e.frame},
                               {"line", e.line}});
  }
  return DriverJson{{"lastSequence", log.LastSequence()}, {"lines", std::move(lines)}};
}

// Registered although it always throws, so that the client is told where screenshots come from.
DriverJson Driver::GetScreenshotCommand(const DriverRequest&) {
  throw DriverError(DriverErrorType::couldNotPerformOperation,
                    "the headless program draws nothing; screenshots come from the desktop program");
}

}  // namespace corvanta
