#pragma once
// Replacing a file so that a reader never sees a torn write: write a temporary file in the same
// folder, flush it to disk, rename it over the target, then flush the folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

struct FileResult {
  bool ok = false;
  std::string error;  // empty when ok
  int code = 0;       // the system's error number of the failure, when there was one
  explicit operator bool() const { return ok; }
};

// Who may read the new file: everyone (saves, preferences) or its owner only (credentials).
enum class FileAccess { Shared, OwnerOnly };

// `durable` false skips the two flushes (for benchmarks and caches); the rename is still atomic.
// With `keepPreviousAs`, the file that was replaced (if there was one) becomes that file, in the same
// step: the target always exists, holding the old or the new bytes.
FileResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes,
                               bool durable = true, FileAccess access = FileAccess::Shared,
                               const std::filesystem::path& keepPreviousAs = {});
FileResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text, bool durable = true,
                               FileAccess access = FileAccess::Shared, const std::filesystem::path& keepPreviousAs = {});

// Only regular files are read, and only up to a size: a FIFO, a device or a link to one is never
// opened for blocking reads, and a huge file is not loaded.
inline constexpr std::size_t DefaultMaxReadBytes = 16u << 20;

enum class ReadFailure {
  none,
  missing,       // nothing at the path (or no folder to hold it)
  notPermitted,  // the process may not read it
  notRegular,    // a folder, FIFO, device or socket
  tooLarge,      // larger than the limit
  other,         // any other error of opening or reading
};

struct FileRead {
  std::optional<std::string> bytes;  // nullopt on failure
  ReadFailure failure = ReadFailure::none;
  std::string error;  // why, naming the path
};

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxReadBytes);

// Whole file, or nullopt (with the reason in `error` when given) when it cannot be read (see
// ReadRegularFile).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::size_t maxBytes = DefaultMaxReadBytes);

// Removes the temporary files that writes of `target` in a process that no longer runs left behind
// (a kill in the middle of a write). Those of running processes are left alone. Returns what was
// removed.
std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& target);

// Renames a damaged file aside as "<name>.damaged-<yyyyMMdd-HHmmss>[-n]" in the same folder, so its
// bytes can be recovered. Returns the new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> KeepDamagedFileAside(const std::filesystem::path& path, std::string_view stamp);

}  // namespace corvanta
