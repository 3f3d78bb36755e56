#pragma once
// The few primitives the backend needs, from OpenSSL: random bytes, SHA-256, HMAC-SHA256, a
// constant-time comparison, hex and unpadded base64url.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::backend {

// Throws std::runtime_error when the system has no randomness to give.
std::string RandomBytes(std::size_t count);
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
bool ConstantTimeEqual(std::string_view a, std::string_view b);

std::string ToHex(std::string_view bytes, bool upper = false);
std::optional<std::string> FromHex(std::string_view hex);
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace corvanta::backend
