/*
 * Adds a JSON file behind the in-memory preferences. Open reads the file through Parse and
 * settles, once for the store's life, whether it may write; OnChanged then serializes all entries
 * and replaces the whole file. Problems with the file are logged, and the store goes on working
 * from memory.
 */
#include "platform/FilePreferences.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/Utf8.h"
#include "engine/CustomDebug.h"

namespace corvanta {

namespace {

void LogError(const std::string& message) { CustomDebug::Error(message, LogColor::Red, LogType_::General); }

// Zero-padded fields from year to second make the stamps sort by time as text. A four-digit year
// gives 15 characters, well inside the buffer.
std::string DamagedStamp(DateTime now) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buf;
}


}  // namespace

void FilePreferences::SetString(std::string_view key, std::string_view value) {
  if (!utf8::IsValid(value)) {
    LogError("Preferences: the text of \"" + std::string(key) +
             "\" is not UTF-8; the file keeps it with its bad bytes as U+FFFD");
  }
  InMemoryPreferences::SetString(key, value);
}

// Integers and texts keep their JSON types, so 5 and "5" come back from Parse as different kinds
// of value.
std::string FilePreferences::Serialize(const Entries& entries) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  // A text that is not valid UTF-8 cannot be written as JSON: its bad bytes become U+FFFD.
  return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// All or nothing: a single unsuitable member rejects the whole text, so the caller never gets part
// of a file. The parser is told not to throw and returns a discarded value instead.
std::optional<InMemoryPreferences::Entries> FilePreferences::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Entries> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  Entries entries;
  for (const auto& [key, value] : doc.items()) {
    // The library holds non-negative integers as unsigned, so the range check has two branches;
    // reading a huge unsigned value as signed could wrap it into range. 2147483647 passes,
    // 2147483648 does not, and -2147483648 is the lowest accepted. Booleans, null, fractions such
    // as 1.5 and nested values end in the last branch.
    if (value.is_string()) {
      entries.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer()) {
      // Integers are 32-bit; anything wider did not come from this store.
      if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                     : (value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                        value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
        return fail("value of \"" + key + "\" is out of the integer range");
      }
      entries.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    } else {
      return fail("value of \"" + key + "\" is neither an integer nor a text");
    }
  }
  return entries;
}

std::unique_ptr<FilePreferences> FilePreferences::Open(const std::filesystem::path& file, DateTime now) {
  // A write killed half way leaves its temporary file beside ours.
  for (const auto& removed : RemoveStaleTemporaryFiles(file)) {
    CustomDebug::Log("Preferences: removed " + removed.filename().string() + ", left by a write that was interrupted",
                     LogColor::Grey, LogType_::General);
  }
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  // A missing file is the normal first run: the store starts empty and may write, but no file
  // appears until something changes. When ec is set, existence is unknown, and the case is handled
  // as unreadable below.
  if (!exists && !ec) return std::unique_ptr<FilePreferences>(new FilePreferences(file, {}));

  std::string readError = ec ? ec.message() : std::string();
  std::optional<std::string> text = ec ? std::nullopt : ReadWholeFile(file, &readError);
  if (!text) {
    // Unreadable (permissions, a folder in the way): leave it where it is and play on in memory.
    LogError("Preferences: cannot read " + file.string() + ": " + readError +
                     "; the preferences are kept in memory only");
    std::unique_ptr<FilePreferences> prefs(new FilePreferences(file, {}));
    // Without this the next change would replace a file whose content could not be read.
    prefs->writesToFile_ = false;
    return prefs;
  }
  std::string parseError;
  if (std::optional<Entries> entries = Parse(*text, &parseError)) {
    return std::unique_ptr<FilePreferences>(new FilePreferences(file, std::move(*entries)));
  }
  std::unique_ptr<FilePreferences> prefs(new FilePreferences(file, {}));
  // Writing stays enabled only if the damaged file has been moved away; otherwise the first change
  // would overwrite the only copy of it.
  if (std::optional<std::filesystem::path> kept = KeepDamagedFileAside(file, DamagedStamp(now))) {
    prefs->damagedKeptAt_ = *kept;
    LogError("Preferences: " + file.string() + " is damaged (" + parseError + "), kept as " +
                     kept->string() + "; starting with empty preferences");
  } else {
    prefs->writesToFile_ = false;
    LogError("Preferences: " + file.string() + " is damaged (" + parseError +
                     ") and could not be renamed aside; starting with empty preferences kept in memory only");
  }
  return prefs;
}

// A failed write is not retried here, but since each write carries all entries, the next
// successful one also saves the earlier changes. In a memory-only store lastWriteOk_ keeps its
// initial true, so it has to be read together with writesToFile_.
void FilePreferences::OnChanged() {
  if (!writesToFile_) return;
  // The view points into a temporary string, which lives until the end of this statement and so
  // outlasts the call.
  FileResult result = WriteFileAtomically(file_, std::string_view(Serialize(AllEntries())));
  if (!result) LogError("Preferences: cannot write " + file_.string() + ": " + result.error);
  lastWriteOk_ = result.ok;
}

}  // namespace corvanta
