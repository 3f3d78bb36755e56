#pragma once
// Reading the cloud backend's answers: the envelope {code, status, data} of a success, the error
// form {code, status, error, errorCode, errorMessage, errorDetails} of a failure, and the result of
// each operation inside "data". Anything malformed becomes a CloudError (JsonParseError), never an
// exception or a half-filled result.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CloudError.h"
#include "platform/HttpClient.h"

namespace corvanta {

struct CloudReply {
  std::optional<nlohmann::json> data;  // the "data" object of a success
  CloudError error;                    // meaningful when data is empty
  bool Ok() const { return data.has_value(); }
};

// From an HTTP answer (or its failure).
CloudReply ParseCloudReply(const HttpResponse& response);
// From the parts of an answer: its status, body and Retry-After field.
CloudReply ParseCloudReply(int httpStatus, std::string_view body, const std::optional<std::string>& retryAfter);

// Retry-After as delta-seconds; nullopt for anything else (an HTTP date is left to the back-off).
std::optional<double> ParseRetryAfterSeconds(std::string_view value);

struct LoginResult {
  std::string playerId;       // "PlayFabId"
  std::string sessionTicket;  // "SessionTicket": a secret, never logged
  bool newlyCreated = false;
  std::string lastLoginTime;  // empty on the first sign-in
};

struct UserDataRecord {
  std::string value;
  std::string lastUpdated;
  std::string permission;  // "Private" or "Public"
};

struct GetUserDataResult {
  std::map<std::string, UserDataRecord> data;
  std::int64_t dataVersion = 0;
};

struct UpdateUserDataResult {
  std::int64_t dataVersion = 0;
};

struct UpdateUserTitleDisplayNameResult {
  std::string displayName;
};

struct UpdatePlayerStatisticsResult {};

struct PlayerLeaderboardEntry {
  std::string playerId;  // "PlayFabId"
  std::string displayName;
  std::int32_t statValue = 0;
  std::int32_t position = 0;  // from 0
};

struct LeaderboardResult {
  std::vector<PlayerLeaderboardEntry> leaderboard;
  std::int32_t version = 0;
};

// Each reads an operation's "data"; nullopt with the reason when a required field is missing or has
// the wrong type.
std::optional<LoginResult> ReadLoginResult(const nlohmann::json& data, std::string* error);
std::optional<GetUserDataResult> ReadGetUserDataResult(const nlohmann::json& data, std::string* error);
std::optional<UpdateUserDataResult> ReadUpdateUserDataResult(const nlohmann::json& data, std::string* error);
std::optional<UpdateUserTitleDisplayNameResult> ReadUpdateUserTitleDisplayNameResult(const nlohmann::json& data,
                                                                                      std::string* error);
std::optional<UpdatePlayerStatisticsResult> ReadUpdatePlayerStatisticsResult(const nlohmann::json& data,
                                                                              std::string* error);
std::optional<LeaderboardResult> ReadLeaderboardResult(const nlohmann::json& data, std::string* error);

}  // namespace corvanta
