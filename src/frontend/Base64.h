#pragma once
// Standard base64 (RFC 4648, with padding), for images in driver replies.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// nullopt for text that is not padded base64 of the standard alphabet.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace corvanta
