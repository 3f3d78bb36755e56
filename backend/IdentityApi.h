#pragma once
// The local identity provider: a player signs in by choosing a name and gets a signed access token;
// the token answers "me" (name and id) and "me/friends"; two players become friends on request of
// either (for tests and local play). Errors use the provider's own form:
// {"error": {"message", "type", "code"}}.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "BackendStore.h"
#include "IdentityTokens.h"
#include "RateLimiter.h"

namespace corvanta::backend {

struct IdentityReply {
  int httpCode = 200;
  nlohmann::json body;
};

class IdentityApi {
 public:
  using WallClock = std::function<std::int64_t()>;  // milliseconds since the epoch

  IdentityApi(BackendStore& store, const IdentityTokens& tokens, std::chrono::seconds tokenLifetime,
              WallClock clock = nullptr);

  // POST /identity/signin {"name": "..."}
  IdentityReply SignIn(std::string_view contentType, std::string_view body);
  // GET /graph/me and /graph/me/friends with "Authorization: Bearer <token>" (or ?access_token=)
  IdentityReply Me(std::string_view token, std::string_view fields);
  IdentityReply MyFriends(std::string_view token);
  // POST /identity/friends {"name": "..."} with the caller's token
  IdentityReply Befriend(std::string_view token, std::string_view contentType, std::string_view body);

  // The player name rules: 3 to 25 printable characters, spaces at the ends ignored.
  static std::optional<std::string> CheckName(std::string_view name, std::string* why);

 private:
  std::optional<Identity> Caller(Database& db, std::string_view token, IdentityReply* refusal);

  BackendStore& store_;
  const IdentityTokens& tokens_;
  std::chrono::seconds lifetime_;
  WallClock clock_;
};

}  // namespace corvanta::backend
