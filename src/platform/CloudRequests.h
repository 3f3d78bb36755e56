#pragma once
// The requests of the cloud backend's Client API that the game uses, with the members the game
// sets. Each turns into the operation's JSON body (the backend's own member names).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvanta {

struct LoginWithFacebookRequest {
  std::string titleId;  // empty: the client's setting
  std::string accessToken;
  bool createAccount = true;
  nlohmann::json ToJson() const;
};

struct LoginWithGoogleAccountRequest {
  std::string titleId;  // empty: the client's setting
  std::string serverAuthCode;
  bool createAccount = true;
  nlohmann::json ToJson() const;
};

struct GetUserDataRequest {
  std::optional<std::string> playerId;           // "PlayFabId"; none: the signed-in player
  std::optional<std::vector<std::string>> keys;  // none: every key
  std::optional<std::int64_t> ifChangedFromDataVersion;
  nlohmann::json ToJson() const;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> data;
  std::vector<std::string> keysToRemove;
  std::optional<std::string> permission;  // "Private" (the backend's default) or "Public"
  nlohmann::json ToJson() const;
};

struct UpdateUserTitleDisplayNameRequest {
  std::string displayName;
  nlohmann::json ToJson() const;
};

struct StatisticUpdate {
  std::string statisticName;
  std::int32_t value = 0;
  std::optional<std::uint32_t> version;
};

struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> statistics;
  nlohmann::json ToJson() const;
};

struct GetLeaderboardRequest {
  std::string statisticName;
  std::int32_t startPosition = 0;
  std::optional<std::int32_t> maxResultsCount;
  nlohmann::json ToJson() const;
};

struct GetLeaderboardAroundPlayerRequest {
  std::optional<std::string> playerId;  // none: the signed-in player
  std::string statisticName;
  std::optional<std::int32_t> maxResultsCount;
  nlohmann::json ToJson() const;
};

struct GetFriendLeaderboardRequest {
  std::string statisticName;
  std::int32_t startPosition = 0;
  std::optional<std::int32_t> maxResultsCount;
  std::optional<bool> includeFacebookFriends;
  std::optional<bool> includeSteamFriends;
  nlohmann::json ToJson() const;
};

}  // namespace corvanta
