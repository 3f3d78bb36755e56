/*
 * Turns bytes into padded base64 text and back, three bytes to four characters at a time. Both
 * directions rest on one alphabet string: the encoder indexes it directly, and the decoder uses a
 * reverse table built from it at compile time, so the two cannot drift apart. Decoding is strict
 * and yields nothing at the first misplaced character, including whitespace and line breaks.
 */
#include "frontend/Base64.h"

#include <array>

namespace corvanta {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> DecodeTable() {
  std::array<int, 256> table{};
  // -1 marks bytes outside the alphabet; zero would not do, as it is the value of 'A'.
  for (int& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = i;
  return table;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(Alphabet[(v >> 18) & 63]);
    out.push_back(Alphabet[(v >> 12) & 63]);
    out.push_back(Alphabet[(v >> 6) & 63]);
    out.push_back(Alphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The missing low bytes count as zero bits: the single byte 77 gives 19 and 16, so "TQ==".
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    out.push_back(Alphabet[(v >> 18) & 63]);
    out.push_back(Alphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out.push_back(Alphabet[(v >> 18) & 63]);
    out.push_back(Alphabet[(v >> 12) & 63]);
    out.push_back(Alphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  static constexpr std::array<int, 256> table = DecodeTable();
  // Empty text passes and decodes to an empty vector, not nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<std::size_t>(k)];
      if (c == '=') {
        // Padding only in the last group's last two places.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        v[k] = 0;
        ++pad;
      } else {
        // Rejects data after padding, as in "AB=C".
        if (pad > 0) return std::nullopt;
        v[k] = table[static_cast<unsigned char>(c)];
        if (v[k] < 0) return std::nullopt;
      }
    }
    const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                            (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
    // The cast keeps only the low 8 bits, so no mask is needed. Each '=' drops one byte: "TQ=="
    // has pad 2 and yields just 77.
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

}  // namespace corvanta
