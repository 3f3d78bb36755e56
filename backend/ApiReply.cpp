/*
 * Builds the two answer forms of the Client API as JSON envelopes. The named factories fill an
 * ApiError through Make with a fixed error name and number, and a few add details or a retry
 * delay. ApiReply::Failure turns that error into a reply, taking the status text from
 * HttpStatusName, while ApiReply::Success wraps plain data. The HTTP code is stored both on the
 * reply and inside the body, so the two have to stay equal.
 */
#include "ApiReply.h"

namespace corvanta::backend {

namespace {
// Leaves errorDetails and retryAfterSeconds empty; a factory that needs one sets it on the result
// afterwards.
ApiError Make(int httpCode, std::string error, int errorCode, std::string message) {
  ApiError e;
  e.httpCode = httpCode;
  e.error = std::move(error);
  e.errorCode = errorCode;
  e.errorMessage = std::move(message);
  return e;
}
}  // namespace

// Details may be empty, in which case Failure leaves the errorDetails field out of the body.
ApiError ApiError::InvalidParams(std::string message, std::map<std::string, std::vector<std::string>> details) {
  ApiError e = Make(400, "InvalidParams", 1000, std::move(message));
  e.errorDetails = std::move(details);
  return e;
}
// The HTTP code can vary, but the name and 1071 stay the same, so a client matching on errorCode
// sees one kind of error.
ApiError ApiError::InvalidRequest(std::string message, int httpCode) {
  return Make(httpCode, "InvalidRequest", 1071, std::move(message));
}
ApiError ApiError::InvalidContentType() {
  return Make(400, "InvalidContentType", 1144, "The request's Content-Type must be application/json");
}
ApiError ApiError::NotAuthenticated() {
  return Make(401, "NotAuthenticated", 1074, "This API method does not allow anonymous callers.");
}
ApiError ApiError::AccountNotFound(std::string message) { return Make(400, "AccountNotFound", 1001, std::move(message)); }
ApiError ApiError::InvalidTitleId() { return Make(400, "InvalidTitleId", 1004, "Invalid title id"); }
ApiError ApiError::InvalidFacebookToken(std::string message) {
  return Make(400, "InvalidFacebookToken", 1013, std::move(message));
}
ApiError ApiError::InvalidGoogleToken(std::string message) {
  return Make(400, "InvalidGoogleToken", 1026, std::move(message));
}
ApiError ApiError::NameNotAvailable() { return Make(400, "NameNotAvailable", 1058, "Name not available"); }
ApiError ApiError::RateLimited(int retryAfterSeconds) {
  ApiError e = Make(429, "APIClientRequestRateLimitExceeded", 1199,
                    "The client has exceeded the maximum API request rate and is being throttled");
  e.retryAfterSeconds = retryAfterSeconds;
  return e;
}
// Unlike RateLimited this answers with 400, not 429, so the error name or number is what tells it
// from other bad requests.
ApiError ApiError::DataUpdateRateExceeded(int retryAfterSeconds) {
  ApiError e = Make(400, "DataUpdateRateExceeded", 1287, "The player's data is being updated too often");
  e.retryAfterSeconds = retryAfterSeconds;
  return e;
}
ApiError ApiError::ServiceUnavailable() {
  return Make(503, "ServiceUnavailable", 1123, "The service is busy; try again later");
}
ApiError ApiError::InternalServerError() { return Make(500, "InternalServerError", 1110, "Internal server error"); }
// Shares the name and number of InvalidRequest; only the 413 status and the message set it apart.
ApiError ApiError::RequestTooLarge(std::size_t limit) {
  return Make(413, "InvalidRequest", 1071, "The request body is larger than " + std::to_string(limit) + " bytes");
}

ApiReply ApiReply::Success(nlohmann::json data) {
  ApiReply r;
  r.httpCode = 200;
  // Each inner pair starts with a string, which makes the JSON library build an object here and
  // not an array of arrays.
  r.body = nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
  return r;
}

ApiReply ApiReply::Failure(const ApiError& e) {
  ApiReply r;
  r.httpCode = e.httpCode;
  r.body = nlohmann::json{{"code", e.httpCode},
                          {"status", HttpStatusName(e.httpCode)},
                          {"error", e.error},
                          {"errorCode", e.errorCode},
                          {"errorMessage", e.errorMessage}};
  if (!e.errorDetails.empty()) r.body["errorDetails"] = e.errorDetails;
  // The test is for presence, not for a value above zero, so a delay of 0 is still sent. It goes
  // into the body and onto the reply, from which the server writes the Retry-After header.
  if (e.retryAfterSeconds) {
    r.body["retryAfterSeconds"] = *e.retryAfterSeconds;
    r.retryAfterSeconds = e.retryAfterSeconds;
  }
  return r;
}

// A code without a case gets the plain "Error", for example 415, so a new status used in an
// ApiError needs its own line here.
std::string HttpStatusName(int code) {
  switch (code) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 503: return "ServiceUnavailable";
    default: return "Error";
  }
}

}  // namespace corvanta::backend
