#include "base/Utf8.h"

namespace corvanta::utf8 {

namespace {

// Length of the valid sequence at bytes[i], or 0 when there is none; `validPrefix` is then how
// many bytes from i could still have begun one (0 for a byte that can begin nothing). Follows the
// table of well-formed byte sequences of Unicode.
std::size_t SequenceLength(std::string_view bytes, std::size_t i, std::size_t& validPrefix) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  validPrefix = 0;
  if (lead < 0x80) return 1;
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  validPrefix = 1;
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= bytes.size()) return 0;
    const unsigned char c = at(i + k);
    if (c < lo || c > hi) return 0;
    lo = 0x80;
    hi = 0xBF;
    validPrefix = k + 1;
  }
  return need + 1;
}

}  // namespace

bool IsValid(std::string_view text) {
  std::size_t prefix = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = SequenceLength(text, i, prefix);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::uint32_t Next(std::string_view text, std::size_t& pos) {
  std::size_t prefix = 0;
  const std::size_t n = SequenceLength(text, pos, prefix);
  if (n == 0) {
    pos += prefix == 0 ? 1 : prefix;
    return Replacement;
  }
  const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[pos + k])); };
  std::uint32_t code = 0;
  switch (n) {
    case 1: code = byte(0); break;
    case 2: code = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
    case 3: code = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F); break;
    default: code = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F); break;
  }
  pos += n;
  return code;
}

void Decode(std::string_view text, std::vector<std::uint32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    // Plain ASCII, the common case, without the table.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
    } else {
      out.push_back(Next(text, i));
    }
  }
}

std::string ToValid(std::string_view bytes) {
  std::size_t i = 0;
  std::size_t prefix = 0;
  // Most texts are valid and are copied as they are.
  while (i < bytes.size()) {
    const std::size_t n = SequenceLength(bytes, i, prefix);
    if (n == 0) break;
    i += n;
  }
  if (i == bytes.size()) return std::string(bytes);

  std::string out(bytes.substr(0, i));
  while (i < bytes.size()) {
    const std::size_t n = SequenceLength(bytes, i, prefix);
    if (n != 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out.append("\xEF\xBF\xBD");
      i += prefix == 0 ? 1 : prefix;
    }
  }
  return out;
}

}  // namespace corvanta::utf8
