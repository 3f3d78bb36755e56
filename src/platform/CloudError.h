#pragma once
// A failed call to the cloud backend: the backend's own error form ({code, status, error, errorCode,
// errorMessage, errorDetails}) or, when no usable answer came, the client's own report of why, with
// the same fields (httpCode 0 when nothing was answered).

#include <optional>
#include <string>
#include <vector>

namespace corvanta {

// Codes the client and the game act on. The backend's codes keep their numbers; the three below
// 1000 are the client's own (no answer, an unreadable answer, anything else).
namespace CloudErrorCode {
inline constexpr int UnknownError = 1;
inline constexpr int ConnectionError = 2;
inline constexpr int JsonParseError = 3;
inline constexpr int InvalidParams = 1000;
inline constexpr int AccountNotFound = 1001;
inline constexpr int InvalidTitleId = 1004;
inline constexpr int InvalidFacebookToken = 1013;
inline constexpr int InvalidGoogleToken = 1026;
inline constexpr int NameNotAvailable = 1058;
inline constexpr int InvalidRequest = 1071;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int InternalServerError = 1110;
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int DownstreamServiceUnavailable = 1127;
inline constexpr int ConcurrentEditError = 1133;
inline constexpr int InvalidContentType = 1144;
inline constexpr int APIClientRequestRateLimitExceeded = 1199;
inline constexpr int DataUpdateRateExceeded = 1287;
inline constexpr int APIConcurrentRequestLimitExceeded = 1342;
}  // namespace CloudErrorCode

struct CloudErrorDetail {
  std::string field;
  std::vector<std::string> messages;
};

struct CloudError {
  int httpCode = 0;          // "code": the HTTP status; 0 when no answer came
  std::string httpStatus;    // "status", e.g. "BadRequest"
  std::string error;         // "error": the error's name, e.g. "InvalidParams"
  int errorCode = CloudErrorCode::UnknownError;
  std::string errorMessage;
  std::vector<CloudErrorDetail> errorDetails;
  std::optional<double> retryAfterSeconds;  // from Retry-After or the answer's retryAfterSeconds
  bool maybeApplied = true;  // false when the backend certainly did not act on the request

  // One readable text for the log: name, code, message and every detail. Never holds the request
  // (a session ticket or token never reaches the log through it).
  std::string GenerateErrorReport() const;

  static CloudError Local(int errorCode, std::string error, std::string message, bool maybeApplied = false);
};

}  // namespace corvanta
