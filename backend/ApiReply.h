#pragma once
// The answers of the Client API: {code, status, data} for a success, {code, status, error,
// errorCode, errorMessage, errorDetails} for a failure, with the backend's own error names and codes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvanta::backend {

struct ApiError {
  int httpCode = 400;
  std::string error;
  int errorCode = 0;
  std::string errorMessage;
  std::map<std::string, std::vector<std::string>> errorDetails;
  std::optional<int> retryAfterSeconds;

  // The common ones.
  static ApiError InvalidParams(std::string message, std::map<std::string, std::vector<std::string>> details = {});
  static ApiError InvalidRequest(std::string message, int httpCode = 400);
  static ApiError InvalidContentType();
  static ApiError NotAuthenticated();
  static ApiError AccountNotFound(std::string message = "User not found");
  static ApiError InvalidTitleId();
  static ApiError InvalidFacebookToken(std::string message);
  static ApiError InvalidGoogleToken(std::string message);
  static ApiError NameNotAvailable();
  static ApiError RateLimited(int retryAfterSeconds);
  static ApiError DataUpdateRateExceeded(int retryAfterSeconds);
  static ApiError ServiceUnavailable();
  static ApiError InternalServerError();
  static ApiError RequestTooLarge(std::size_t limit);
};

struct ApiReply {
  int httpCode = 200;
  nlohmann::json body;
  std::optional<int> retryAfterSeconds;

  static ApiReply Success(nlohmann::json data);
  static ApiReply Failure(const ApiError& error);
};

// The HTTP status names the envelope carries ("OK", "BadRequest", "TooManyRequests", ...).
std::string HttpStatusName(int code);

}  // namespace corvanta::backend
