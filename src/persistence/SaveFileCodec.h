#pragma once
// The byte layout of the local save file "player.data" (all integers little-endian):
//   save date   length-prefixed text, "MM/dd/yyyy HH:mm:ss" (local time of the save)
//   pair count  32-bit signed integer
//   pairs       count times: key, then value, each a length-prefixed text
// A length-prefixed text is the byte count of its UTF-8 form as an unsigned 7-bit variable-length
// integer (least significant group first, high bit set on every byte but the last), then the bytes.
// Bytes after the last pair are ignored: files from older versions may carry leftovers of an
// earlier, longer save there.
//
// This game's writer ends the file with a trailer after the last pair, which such readers never see:
//   marker    4 bytes: FF 43 4B 01
//   checksum  XXH3 64-bit hash of every byte before the trailer, little-endian
// A file that ends in the marker must match its checksum, so a changed byte anywhere is damage and
// not a silently different record. A file without the trailer is read as it always was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/PlayerDictionary.h"
#include "persistence/SaveFileContents.h"

namespace corvanta {

class SaveFileCodec {
 public:
  static constexpr std::string_view TrailerMarker{"\xFF" "CK\x01", 4};
  static constexpr std::size_t TrailerSize = TrailerMarker.size() + 8;

  struct DecodeResult {
    std::optional<SaveFileContents> contents;  // nullopt when the file is damaged
    std::string error;                         // why, when it is
    bool checksummed = false;                  // the file had a trailer and matched it
  };

  static std::string Encode(DateTime saveDate, const PlayerDictionary& data);
  // Appends to `out`, so a caller can reuse one buffer from save to save.
  static void EncodeTo(std::string& out, DateTime saveDate, const PlayerDictionary& data);

  // A damaged file (a checksum that does not match, short, a bad length, a count that cannot fit, a
  // date that does not parse, a duplicate key) gives no contents and the reason. No length or count is trusted beyond the
  // bytes that remain. Texts that are not valid UTF-8 read with U+FFFD in place of the bad bytes.
  static DecodeResult Decode(std::string_view bytes);

  // The 7-bit variable-length length prefix, exposed for tests and tools.
  static void AppendLength(std::string& out, std::uint32_t length);
  // The checksum a trailer carries for `bytes`.
  static std::uint64_t Checksum(std::string_view bytes);
};

}  // namespace corvanta
