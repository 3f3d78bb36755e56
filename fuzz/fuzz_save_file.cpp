// Feeds arbitrary bytes to the local save file reader. A file that reads must write back to bytes
// that read to the same record, checksum included; nothing may crash, hang or allocate beyond the
// input's size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/SaveFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvanta::SaveFileCodec;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SaveFileCodec::DecodeResult first = SaveFileCodec::Decode(bytes);
  if (!first.contents) {
    if (first.error.empty()) std::abort();  // a damaged file always says why
    return 0;
  }
  // Written again with the date it was read with (seconds precision is what the file keeps).
  const auto& contents = *first.contents;
  std::string again = SaveFileCodec::Encode(contents.saveDate, contents.data);
  SaveFileCodec::DecodeResult second = SaveFileCodec::Decode(again);
  if (!second.contents || second.contents->data != contents.data) std::abort();
  if (!second.checksummed) std::abort();  // every save this game writes carries its checksum
  if (second.contents->saveDate.ToString() != contents.saveDate.ToString()) std::abort();
  // Reading never invents pairs: each needs at least two bytes of the input.
  if (contents.data.size() > size / 2) std::abort();
  return 0;
}
