#pragma once
// UTF-8 as Unicode defines it: no overlong forms, no surrogate halves, nothing above U+10FFFF.
// Where bytes are not UTF-8, each maximal ill-formed subpart (the longest start of a sequence that
// could still have become valid, or else one byte) stands for one U+FFFD, as Unicode recommends
// and as the platform's own decoder reads texts. The save file, the preferences and the text on
// screen all read bytes by this one rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::utf8 {

inline constexpr std::uint32_t Replacement = 0xFFFD;

bool IsValid(std::string_view text);
// The code point at `pos`, moving `pos` past it (past the ill-formed subpart, for U+FFFD).
std::uint32_t Next(std::string_view text, std::size_t& pos);
void Decode(std::string_view text, std::vector<std::uint32_t>& out);
// The text itself when it is valid; else a copy with U+FFFD in place of each ill-formed subpart.
std::string ToValid(std::string_view text);

}  // namespace corvanta::utf8
