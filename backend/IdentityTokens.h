#pragma once
// Access tokens of the local identity provider: "v1." + base64url(claims JSON) + "." +
// base64url(HMAC-SHA256(key, everything before the last dot)). The claims name the provider's user
// id, the name and the expiry. Only a holder of the server's key can make one; verification is
// constant-time and rejects anything malformed, expired or signed with another key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::backend {

struct TokenClaims {
  std::string userId;
  std::string name;
  std::int64_t issuedAt = 0;
  std::int64_t expiresAt = 0;
};

class IdentityTokens {
 public:
  static constexpr std::size_t MinimumKeyBytes = 32;

  // `key` must hold at least MinimumKeyBytes.
  explicit IdentityTokens(std::string key);

  std::string Issue(const TokenClaims& claims) const;
  // The claims of a valid token not yet expired at `now`; nullopt with the reason otherwise.
  std::optional<TokenClaims> Verify(std::string_view token, std::int64_t now, std::string* why) const;

 private:
  std::string key_;
};

}  // namespace corvanta::backend
