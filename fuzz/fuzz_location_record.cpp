// Feeds arbitrary text to the location record reader. A record that reads must write back to JSON
// that reads to the same record; a text that does not read must say why. Nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvanta;
  const DateTime now(2024, 1, 31, 13, 5, 9, 0, DateTimeKind::Local);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto record = LevelData::FromJson(text, now, &error);
  if (!record) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (record->levels.size() != static_cast<std::size_t>(LevelData::LineCount)) std::abort();
  const std::string written = record->ToJson();
  auto again = LevelData::FromJson(written, now, &error);
  if (!again || again->ToJson() != written) std::abort();
  return 0;
}
