/*
 * Builds the JSON body of each operation from its request struct. Plain fields are written as they
 * stand, while optional ones appear only when set, so leaving a field out stays distinct from
 * sending zero, false or an empty text. The ToJson methods only read their request and check no
 * ranges.
 */
#include "platform/CloudRequests.h"

namespace corvanta {

using nlohmann::json;

json LoginWithFacebookRequest::ToJson() const {
  return json{{"TitleId", titleId}, {"AccessToken", accessToken}, {"CreateAccount", createAccount}};
}

json LoginWithGoogleAccountRequest::ToJson() const {
  return json{{"TitleId", titleId}, {"ServerAuthCode", serverAuthCode}, {"CreateAccount", createAccount}};
}

json GetUserDataRequest::ToJson() const {
  // A default json value is null, so without this a request with no field set would send null
  // instead of {}.
  json j = json::object();
  if (playerId) j["PlayFabId"] = *playerId;
  if (keys) j["Keys"] = *keys;
  if (ifChangedFromDataVersion) j["IfChangedFromDataVersion"] = *ifChangedFromDataVersion;
  return j;
}

json UpdateUserDataRequest::ToJson() const {
  json j = json::object();
  // Data is present even when empty, so a request that only removes keys still carries an object
  // there.
  j["Data"] = json::object();
  for (const auto& [key, value] : data) j["Data"][key] = value;
  if (!keysToRemove.empty()) j["KeysToRemove"] = keysToRemove;
  if (permission) j["Permission"] = *permission;
  return j;
}

json UpdateUserTitleDisplayNameRequest::ToJson() const { return json{{"DisplayName", displayName}}; }

json UpdatePlayerStatisticsRequest::ToJson() const {
  // With no updates this still sends an empty array, not null.
  json rows = json::array();
  for (const StatisticUpdate& s : statistics) {
    json row{{"StatisticName", s.statisticName}, {"Value", s.value}};
    if (s.version) row["Version"] = *s.version;
    rows.push_back(std::move(row));
  }
  return json{{"Statistics", std::move(rows)}};
}

json GetLeaderboardRequest::ToJson() const {
  json j{{"StatisticName", statisticName}, {"StartPosition", startPosition}};
  if (maxResultsCount) j["MaxResultsCount"] = *maxResultsCount;
  return j;
}

json GetLeaderboardAroundPlayerRequest::ToJson() const {
  json j{{"StatisticName", statisticName}};
  if (playerId) j["PlayFabId"] = *playerId;
  if (maxResultsCount) j["MaxResultsCount"] = *maxResultsCount;
  return j;
}

json GetFriendLeaderboardRequest::ToJson() const {
  json j{{"StatisticName", statisticName}, {"StartPosition", startPosition}};
  if (maxResultsCount) j["MaxResultsCount"] = *maxResultsCount;
  // An unset flag is left out of the body, while a flag set to false is sent as false.
  if (includeFacebookFriends) j["IncludeFacebookFriends"] = *includeFacebookFriends;
  if (includeSteamFriends) j["IncludeSteamFriends"] = *includeSteamFriends;
  return j;
}

}  // namespace corvanta
