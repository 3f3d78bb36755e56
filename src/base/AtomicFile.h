#pragma once
// Replacing a file so that a reader never sees a torn write: write a temporary file in the same
// folder, flush it to disk, rename it over the target, then flush the folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvanta {

struct FileResult {
  bool ok = false;
  std::string error;  // empty when ok
  explicit operator bool() const { return ok; }
};

// Who may read the new file: everyone (saves, preferences) or its owner only (credentials).
enum class FileAccess { Shared, OwnerOnly };

// `durable` false skips the two flushes (for benchmarks and caches); the rename is still atomic.
FileResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes,
                               bool durable = true, FileAccess access = FileAccess::Shared);
FileResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text, bool durable = true,
                               FileAccess access = FileAccess::Shared);

// Whole file, or nullopt (with the reason in `error` when given) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Renames a damaged file aside as "<name>.damaged-<yyyyMMdd-HHmmss>[-n]" in the same folder, so its
// bytes can be recovered. Returns the new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> KeepDamagedFileAside(const std::filesystem::path& path, std::string_view stamp);

}  // namespace corvanta
