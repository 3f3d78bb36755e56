#pragma once
// Reading a Client API request: the operation from the path, the Content-Type, the JSON body and
// every member the operation takes, with the backend's limits. A request that passes is a typed
// value the handlers can trust; anything else is the ApiError to answer. Pure: no database, no
// network, so it is fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ApiReply.h"

namespace corvanta::backend {

namespace Limits {
inline constexpr std::size_t MaxBodyBytes = 4u << 20;              // ten full values and their JSON
inline constexpr std::size_t MaxUserDataValueBytes = 300u * 1024;  // 300 KB per value
inline constexpr std::size_t MaxUserDataKeysPerUpdate = 10;
inline constexpr std::size_t MaxUserDataKeyBytes = 256;
inline constexpr std::size_t MinDisplayNameLength = 3;
inline constexpr std::size_t MaxDisplayNameLength = 25;
inline constexpr std::int32_t MaxLeaderboardRows = 100;
inline constexpr std::int32_t DefaultLeaderboardRows = 10;
inline constexpr std::size_t MaxStatisticNameLength = 50;
inline constexpr std::size_t MaxStatisticsPerUpdate = 25;
inline constexpr std::size_t MaxTokenBytes = 4096;
inline constexpr std::size_t MaxKeysRequested = 100;
}  // namespace Limits

struct LoginRequest {
  enum class Provider { Facebook, Google };
  Provider provider = Provider::Facebook;
  std::string titleId;
  std::string token;  // AccessToken or ServerAuthCode
  bool createAccount = false;
};

struct GetUserDataCall {
  std::optional<std::string> playerId;
  std::optional<std::vector<std::string>> keys;
  std::optional<std::int64_t> ifChangedFromDataVersion;
};

struct UpdateUserDataCall {
  std::vector<std::pair<std::string, std::string>> set;
  std::vector<std::string> remove;
  std::string permission = "Private";
};

struct UpdateDisplayNameCall {
  std::string displayName;
};

struct StatisticValue {
  std::string name;
  std::int32_t value = 0;
};

struct UpdateStatisticsCall {
  std::vector<StatisticValue> statistics;
};

struct LeaderboardCall {
  enum class Kind { Global, AroundPlayer, Friends };
  Kind kind = Kind::Global;
  std::string statisticName;
  std::int32_t startPosition = 0;
  std::int32_t maxResults = Limits::DefaultLeaderboardRows;
  std::optional<std::string> playerId;  // around a player
  bool includeFacebookFriends = true;
};

using ClientCall = std::variant<LoginRequest, GetUserDataCall, UpdateUserDataCall, UpdateDisplayNameCall,
                                UpdateStatisticsCall, LeaderboardCall>;

// Whether `operation` is one this backend serves.
bool IsKnownOperation(std::string_view operation);
// Whether the operation needs a session ticket (everything but the sign-ins).
bool NeedsSession(std::string_view operation);

struct ParsedCall {
  std::optional<ClientCall> call;
  ApiError error;  // when call is empty
};

ParsedCall ParseClientCall(std::string_view operation, std::string_view contentType, std::string_view body);

// Number of Unicode characters of valid UTF-8; nullopt for invalid UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text);

}  // namespace corvanta::backend
