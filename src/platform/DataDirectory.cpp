/*
 * Finds a folder for the game's files, prepares it and publishes it on the runtime. Choose only
 * picks a path and leaves the disk alone; Open creates the folder and builds the DataDirectory,
 * whose constructor is private; SetCurrent then stores it where Current looks.
 */
#include "platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/Runtime.h"

namespace corvanta {

namespace {

struct DataDirectoryState {
  std::optional<DataDirectory> current;
};

// Treats a missing lookup function, an unset variable and an empty value alike, so Choose moves on
// to its next source.
std::optional<std::string> NonEmpty(const DataDirectory::Environment& environment, std::string_view name) {
  if (!environment) return std::nullopt;
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> DataDirectory::ProcessEnvironment(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> DataDirectory::Choose(const std::optional<std::filesystem::path>& fromCommandLine,
                                                           const Environment& environment,
                                                           const std::optional<std::filesystem::path>& platformDefault,
                                                           std::string* error) {
  if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
  if (auto dir = NonEmpty(environment, "CORVANTA_DATA_DIR")) return std::filesystem::path(*dir);
  if (platformDefault && !platformDefault->empty()) return *platformDefault;
  // A relative value falls through to HOME: with XDG_DATA_HOME "data" and HOME "/home/player" the
  // result is "/home/player/.local/share/corvanta".
  if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME")) {
    std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "corvanta";
  }
  if (auto home = NonEmpty(environment, "HOME")) {
    return std::filesystem::path(*home) / ".local" / "share" / "corvanta";
  }
  if (error) *error = "no data directory: give --data-dir or set CORVANTA_DATA_DIR (HOME is not set)";
  return std::nullopt;
}

std::optional<DataDirectory> DataDirectory::Open(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DataDirectory> {
    if (error) *error = "data directory " + path.string() + ": " + why;
    return std::nullopt;
  };
  if (path.empty()) return fail("empty path");
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return fail(ec.message());
  if (!std::filesystem::is_directory(path, ec)) return fail("not a directory");
  // Made absolute so that a later change of the working directory cannot move it. The normal form
  // is purely textual: "/srv/a/../b" becomes "/srv/b" without looking at links.
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return fail(ec.message());
  return DataDirectory(absolute.lexically_normal());
}

bool DataDirectory::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The backslash is refused on every platform, so a name is accepted or rejected alike
    // everywhere; a zero byte would cut the name short in system calls.
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

std::optional<std::filesystem::path> DataDirectory::File(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  return path_ / std::filesystem::path(std::string(name));
}

// The pointer leads into the runtime's state, so it must not be kept across a call to SetCurrent.
const DataDirectory* DataDirectory::Current() {
  auto& state = Runtime::Current().State<DataDirectoryState>();
  return state.current ? &*state.current : nullptr;
}

void DataDirectory::SetCurrent(std::optional<DataDirectory> directory) {
  Runtime::Current().State<DataDirectoryState>().current = std::move(directory);
}

}  // namespace corvanta
