/*
 * Turns a player record into the bytes of a save file and back. Writing goes in one pass: the
 * date, the pair count and the pairs are appended to the buffer, then the hash of exactly those
 * bytes follows in the trailer. Reading goes the other way: a trailer, when present, is checked
 * and cut off first, and a forward-only reader takes the body apart in the order it was written.
 * The first failure ends the decode, and contents are handed over only after the last pair has
 * been read.
 */
#include "persistence/SaveFileCodec.h"

#include <xxhash.h>
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

#include <limits>
#include <stdexcept>

#include "base/NumberFormat.h"
#include "base/Utf8.h"
#include "persistence/QuotedExcerpt.h"

namespace corvanta {

namespace {

// Also the size of the writer's prefix buffer, so reader and writer agree on the longest prefix.
constexpr std::size_t MaxLengthPrefixBytes = 5;  // 32 bits in groups of 7


// A cursor over bytes it does not own; they must outlive it. Each read checks what remains before
// it touches the bytes, so pos_ never passes the end and Remaining() cannot wrap around.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool ReadInt32(std::int32_t& value) {
    if (Remaining() < 4) return Fail("the file ends inside the pair count");
    std::uint32_t v = 0;
    // Built byte by byte, so the result does not depend on the processor's byte order: 02 01 00 00
    // reads as 2 + 256 = 258.
    for (int k = 0; k < 4; ++k) v |= std::uint32_t(static_cast<unsigned char>(bytes_[pos_ + k])) << (8 * k);
    pos_ += 4;
    value = static_cast<std::int32_t>(v);
    return true;
  }

  // Each prefix byte adds seven bits, lowest group first: 96 01 gives 0x16 + (1 << 7) = 22 + 128 =
  // 150 bytes of text.
  bool ReadText(std::string& text, const char* what) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    // At most five bytes: the fifth may carry only the top four bits (and no continuation).
    for (std::size_t k = 0;; ++k) {
      if (Remaining() == 0) return Fail(Where(start, what) + ": the file ends inside a length prefix");
      const auto b = static_cast<unsigned char>(bytes_[pos_++]);
      if (k == MaxLengthPrefixBytes - 1 && b > 0x0F) {
        return Fail(Where(start, what) + ": length prefix does not fit 32 bits");
      }
      length |= std::uint32_t(b & 0x7F) << (7 * k);
      if ((b & 0x80) == 0) break;
    }
    if (length > std::uint32_t(std::numeric_limits<std::int32_t>::max())) {
      return Fail(Where(start, what) + ": negative text length");
    }
    // Needed before the substr below, which would quietly return a shorter text instead of
    // failing.
    if (length > Remaining()) {
      return Fail(Where(start, what) + ": text of " + fmt::Integer(length) + " bytes but only " +
                  fmt::Integer(static_cast<std::int64_t>(Remaining())) + " bytes remain");
    }
    text = utf8::ToValid(bytes_.substr(pos_, length));
    // Advances by the stored byte count, not by text.size(): replacing invalid bytes can change
    // the length of the text.
    pos_ += length;
    return true;
  }

  // Returns false so a read can fail in one statement. The first message stays, as it is nearest
  // to the cause.
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  std::string TakeError() { return std::move(error_); }

 private:
  static std::string Where(std::size_t offset, const char* what) {
    return std::string(what) + " at byte " + fmt::Integer(static_cast<std::int64_t>(offset));
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

// 300 becomes AC 02: the low seven bits (0x2C) with the continuation bit, then 300 >> 7 = 2. Zero
// still writes one byte.
void SaveFileCodec::AppendLength(std::string& out, std::uint32_t length) {
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
}

std::uint64_t SaveFileCodec::Checksum(std::string_view bytes) {
#if defined(__x86_64__)
  // The same hash, with the widest vector instructions this processor has.
  return XXH3_64bits_dispatch(bytes.data(), bytes.size());
#else
  return XXH3_64bits(bytes.data(), bytes.size());
#endif
}

void SaveFileCodec::EncodeTo(std::string& out, DateTime saveDate, const PlayerDictionary& data) {
  // The buffer may already hold bytes of the caller's; the checksum must cover only what is
  // appended from here on. If a length check below throws, the part written so far stays in the
  // buffer.
  const std::size_t start = out.size();
  const std::string date = saveDate.ToString();
  // No sizing pass over the record: a caller that saves again reuses its buffer, which already has
  // room, and a fresh one grows geometrically.
  auto appendText = [&out](std::string_view text) {
    if (text.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
      throw std::length_error("a save text is larger than 2 GB");
    }
    char prefix[MaxLengthPrefixBytes];
    std::size_t n = 0;
    for (auto length = static_cast<std::uint32_t>(text.size()); ; length >>= 7) {
      if (length < 0x80) {
        prefix[n++] = static_cast<char>(length);
        break;
      }
      prefix[n++] = static_cast<char>((length & 0x7F) | 0x80);
    }
    out.append(prefix, n);
    out.append(text);
  };
  appendText(date);
  if (data.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("too many pairs for the save file");
  }
  const auto count = static_cast<std::uint32_t>(data.size());
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((count >> (8 * k)) & 0xFF));
  for (const auto& [key, value] : data) {
    appendText(key);
    appendText(value);
  }
  // Taken before the marker goes in, because Decode hashes the bytes only after removing the whole
  // trailer.
  const std::uint64_t checksum = Checksum(std::string_view(out).substr(start));
  out.append(TrailerMarker);
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((checksum >> (8 * k)) & 0xFF));
}

std::string SaveFileCodec::Encode(DateTime saveDate, const PlayerDictionary& data) {
  std::string out;
  EncodeTo(out, saveDate, data);
  return out;
}

SaveFileCodec::DecodeResult SaveFileCodec::Decode(std::string_view bytes) {
  DecodeResult result;
  // The size test comes first: without it the subtraction would wrap around on a file shorter than
  // the trailer.
  if (bytes.size() >= TrailerSize && bytes.substr(bytes.size() - TrailerSize, TrailerMarker.size()) == TrailerMarker) {
    std::uint64_t stored = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      stored |= std::uint64_t(static_cast<unsigned char>(bytes[bytes.size() - 8 + k])) << (8 * k);
    }
    bytes.remove_suffix(TrailerSize);
    if (Checksum(bytes) != stored) {
      result.error = "the checksum does not match the " + fmt::Integer(static_cast<std::int64_t>(bytes.size())) +
                     " bytes before it (the file changed after it was written)";
      return result;
    }
    // Stays true even if the body then fails to parse, so it tells about the bytes and not about
    // the contents.
    result.checksummed = true;
  }
  ByteReader reader(bytes);
  auto fail = [&]() {
    result.error = reader.TakeError();
    return result;
  };

  std::string dateText;
  if (!reader.ReadText(dateText, "save date")) return fail();
  std::optional<DateTime> saveDate = DateTime::TryParse(dateText);
  if (!saveDate) {
    reader.Fail("the save date " + detail::QuotedExcerpt(dateText) + " is not a date");
    return fail();
  }

  std::int32_t count = 0;
  if (!reader.ReadInt32(count)) return fail();
  // Every pair takes at least two bytes (two empty texts): a larger count cannot be real.
  if (count < 0 || std::size_t(count) > reader.Remaining() / 2) {
    reader.Fail("pair count " + fmt::Integer(count) + " does not fit the " +
                fmt::Integer(static_cast<std::int64_t>(reader.Remaining())) + " bytes that follow");
    return fail();
  }

  SaveFileContents contents;
  contents.saveDate = *saveDate;
  std::string key, value;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!reader.ReadText(key, "key") || !reader.ReadText(value, "value")) return fail();
    auto [it, inserted] = contents.data.try_emplace(std::move(key), std::move(value));
    // Keys are compared after invalid bytes were replaced, so two keys that differed only in such
    // bytes can meet here as duplicates.
    if (!inserted) {
      reader.Fail("duplicate key " + detail::QuotedExcerpt(it->first));
      return fail();
    }
    key.clear();
    value.clear();
  }
  result.contents = std::move(contents);
  return result;
}

}  // namespace corvanta
