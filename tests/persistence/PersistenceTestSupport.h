/*
 * Reads and writes whole files byte for byte and finds fixtures under CORVANTA_FIXTURE_DIR, a
 * macro the build has to define.
 */
#pragma once
// Helpers shared by the persistence tests: fixture files and raw file access.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvanta::persistence_test {

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(CORVANTA_FIXTURE_DIR) / "persistence" / name;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps line endings untouched; a file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Replaces earlier contents, but does not create a missing parent folder.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

// Files in `folder` whose name contains `part`.
inline std::vector<std::filesystem::path> FilesContaining(const std::filesystem::path& folder, const std::string& part) {
  std::vector<std::filesystem::path> out;
  // Looks at this folder only, not below it, and in no fixed order.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(part) != std::string::npos) out.push_back(entry.path());
  }
  return out;
}

}  // namespace corvanta::persistence_test
