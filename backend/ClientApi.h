#pragma once
// The Client API operations against the store: sign-in with a provider token, then user data,
// display names, statistics and the three leaderboards, each for the player the session ticket
// belongs to. Every answer is an ApiReply (success envelope or error form); nothing throws out.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ApiReply.h"
#include "BackendStore.h"
#include "ClientRequests.h"
#include "IdentityTokens.h"
#include "RateLimiter.h"

namespace corvanta::backend {

struct ClientApiOptions {
  std::optional<std::string> titleId;  // when set, only this title is served
  std::chrono::seconds sessionLifetime{24 * 3600};
  int requestsPerMinute = 600;     // per player (and per identity for sign-ins)
  int dataUpdatesPerMinute = 60;   // UpdateUserData per player
};

class ClientApi {
 public:
  // Milliseconds since the epoch (tests give their own).
  using WallClock = std::function<std::int64_t()>;

  ClientApi(BackendStore& store, const IdentityTokens& tokens, ClientApiOptions options, WallClock clock = nullptr);

  // One request: the operation from the path, its Content-Type, its X-Authorization (may be empty)
  // and its body.
  ApiReply Handle(std::string_view operation, std::string_view contentType, std::string_view sessionTicket,
                  std::string_view body);

 private:
  ApiReply Login(Database& db, const LoginRequest& request);
  ApiReply Run(Database& db, const Session& session, const ClientCall& call);
  ApiReply GetUserData(Database& db, const Session& session, const GetUserDataCall& call);
  ApiReply UpdateUserData(Database& db, const Session& session, const UpdateUserDataCall& call);
  ApiReply UpdateDisplayName(Database& db, const Session& session, const UpdateDisplayNameCall& call);
  ApiReply UpdateStatistics(Database& db, const Session& session, const UpdateStatisticsCall& call);
  ApiReply Leaderboard(Database& db, const Session& session, const LeaderboardCall& call);

  BackendStore& store_;
  const IdentityTokens& tokens_;
  ClientApiOptions options_;
  WallClock clock_;
  RateLimiter requests_;
  RateLimiter dataUpdates_;
};

// UTC ISO 8601 with milliseconds, as the backend writes its times ("2024-01-31T13:05:09.123Z").
std::string IsoTime(std::int64_t unixMs);

}  // namespace corvanta::backend
