// Feeds arbitrary text to the cloud record reader. A record that reads must write back to a text
// that reads to the same pairs; a refused one says why; nothing may crash, hang or allocate beyond
// the input's size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/CloudRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvanta::CloudRecordCodec;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CloudRecordCodec::DecodeResult first = CloudRecordCodec::Decode(text);
  if (!first.contents) {
    if (first.error.empty()) std::abort();
    return 0;
  }
  const auto& contents = *first.contents;
  // Every piece lies between separators, so no key or value holds one; only a piece that ends with
  // the separator's beginning cannot be written again (it would run into the next separator).
  CloudRecordCodec::EncodeResult again = CloudRecordCodec::Encode(contents.saveDate, contents.data);
  if (!again.text) {
    const std::string_view start = CloudRecordCodec::Delimiter.substr(0, CloudRecordCodec::Delimiter.size() - 1);
    bool runsIn = false;
    for (const auto& [key, value] : contents.data) runsIn = runsIn || key.ends_with(start) || value.ends_with(start);
    if (!runsIn || again.error.empty()) std::abort();
    return 0;
  }
  CloudRecordCodec::DecodeResult second = CloudRecordCodec::Decode(*again.text);
  if (!second.contents || second.contents->data != contents.data) std::abort();
  if (second.contents->saveDate.ToString() != contents.saveDate.ToString()) std::abort();
  // Each pair needs two separators of the input.
  if (contents.data.size() > size / (2 * CloudRecordCodec::Delimiter.size())) std::abort();
  return 0;
}
