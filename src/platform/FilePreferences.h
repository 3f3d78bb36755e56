#pragma once
// Preferences kept in a small JSON file in the data directory (one member a key: an integer or a
// text), replaced atomically after every change so a crash never leaves half a file.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "platform/InMemoryPreferences.h"

namespace corvanta {

class FilePreferences final : public InMemoryPreferences {
 public:
  static constexpr const char* FileName = "prefs.json";

  // Reads the file when it exists. A file that cannot be read as preferences is renamed aside
  // (stamped with `now`) and the store starts empty; the error is logged, never thrown.
  static std::unique_ptr<FilePreferences> Open(const std::filesystem::path& file, DateTime now);

  const std::filesystem::path& FilePath() const { return file_; }
  // Where a damaged file was kept, when Open found one.
  const std::filesystem::path& DamagedFileKeptAt() const { return damagedKeptAt_; }
  // False after a write failed (the values stay in memory and the next change tries again).
  bool LastWriteSucceeded() const { return lastWriteOk_; }
  // False when a file that could be neither read nor kept aside is in the way: the store then plays
  // on in memory rather than replace bytes nobody has looked at.
  bool WritesToFile() const { return writesToFile_; }

  // The file's text for a set of entries, and back (nullopt when the text is not a preferences file).
  static std::string Serialize(const Entries& entries);
  static std::optional<Entries> Parse(std::string_view text, std::string* error = nullptr);

  // A text that is not valid UTF-8 cannot go into the JSON file as it is: it is kept exactly for
  // this session, stored with its bad bytes as U+FFFD, and the loss is logged.
  void SetString(std::string_view key, std::string_view value) override;

 private:
  FilePreferences(std::filesystem::path file, Entries entries)
      : InMemoryPreferences(std::move(entries)), file_(std::move(file)) {}
  void OnChanged() override;

  std::filesystem::path file_;
  std::filesystem::path damagedKeptAt_;
  bool lastWriteOk_ = true;
  bool writesToFile_ = true;
};

}  // namespace corvanta
