// Arbitrary date fields through the HTTP date reader: it never crashes, and whatever it accepts
// is a real UTC date that its own preferred form writes and reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/HttpDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvanta;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<DateTime> date = ParseHttpDate(text, 2024);
  if (!date) return 0;
  if (date->Kind() != DateTimeKind::Utc) std::abort();
  const std::optional<DateTime> again = ParseHttpDate(FormatHttpDate(*date), 2024);
  if (!again || again->Ticks() != date->Ticks()) std::abort();
  return 0;
}
