#pragma once
// The game's persistent data directory: where the save file, the preferences and the logs live.
// Chosen once at start-up by the program and published on the runtime for the systems that store files.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

class DataDirectory {
 public:
  // Reads one environment variable; nullopt when unset.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;
  static std::optional<std::string> ProcessEnvironment(std::string_view name);

  // The choice, in order: `fromCommandLine` (--data-dir), $CORVANTA_DATA_DIR, `platformDefault`
  // (the desktop's per-user folder), $XDG_DATA_HOME/corvanta, $HOME/.local/share/corvanta.
  // Empty values count as unset and a relative $XDG_DATA_HOME is ignored, as XDG asks. nullopt
  // (with the reason) when nothing gives a folder.
  static std::optional<std::filesystem::path> Choose(const std::optional<std::filesystem::path>& fromCommandLine,
                                                     const Environment& environment = ProcessEnvironment,
                                                     const std::optional<std::filesystem::path>& platformDefault = {},
                                                     std::string* error = nullptr);

  // Uses `path` as the data directory, creating it (and its parents) when missing. nullopt with the
  // reason when it cannot be created or is not a folder.
  static std::optional<DataDirectory> Open(const std::filesystem::path& path, std::string* error = nullptr);

  const std::filesystem::path& Path() const { return path_; }

  // The path of a file directly inside the directory. Only a plain file name is accepted (no folder
  // separators, no "." or ".."), so a name that came from outside can never point elsewhere.
  std::optional<std::filesystem::path> File(std::string_view name) const;
  static bool IsPlainFileName(std::string_view name);

  // The directory the current runtime's game stores its files in, or null when it has none
  // (a game that keeps everything in memory).
  static const DataDirectory* Current();
  static void SetCurrent(std::optional<DataDirectory> directory);

 private:
  explicit DataDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace corvanta
