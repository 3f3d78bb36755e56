/*
 * Turns an HTTP answer, or the lack of one, into either a data object or a CloudError, and turns
 * such a data object into the typed result of one operation. Control runs in two stages:
 * ParseCloudReply settles success or failure from the status and the envelope, then a Read
 * function checks the fields inside the data. That data is present only when the reply's Ok() is
 * true, so Ok() has to be tested between the stages. JSON is parsed with exceptions off and types
 * are checked before values are taken, so bad input ends in an error value. No state is kept
 * between calls.
 */
#include "platform/CloudReply.h"

#include <charconv>
#include <limits>

namespace corvanta {

namespace {

using nlohmann::json;

// The pointer aims into the given object, so it is good only while that object lives and is not
// changed. Null means that the name is absent or that the value is not an object. A member holding
// JSON null still gives a non-null pointer, which is why callers test is_null() themselves.
const json* Member(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::int64_t> Integer(const json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // The parser keeps non-negative integers as unsigned, so the bound is checked before the
      // cast: 9223372036854775808 gives nullopt instead of wrapping to a negative number.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
  }
  return std::nullopt;
}

std::optional<std::int32_t> Int32(const json& value) {
  auto v = Integer(value);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// A member of the wrong type is treated like an absent one, so the fallback also replaces a number
// or a null.
std::string StringOr(const json& object, const char* name, std::string fallback = {}) {
  const json* v = Member(object, name);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

// Supplies the status text when the answer carries none; a code outside the list, such as 418,
// becomes "HTTP 418".
std::string StatusName(int code) {
  switch (code) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 408: return "RequestTimeout";
    case 409: return "Conflict";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 502: return "BadGateway";
    case 503: return "ServiceUnavailable";
    case 504: return "GatewayTimeout";
    default: return "HTTP " + std::to_string(code);
  }
}

// An unreadable 502 or 200 leaves maybeApplied true, while an unreadable 404 sets it to false.
CloudError Unreadable(int httpStatus, std::string why) {
  CloudError e = CloudError::Local(CloudErrorCode::JsonParseError, "JsonParseError", std::move(why));
  e.httpCode = httpStatus;
  e.httpStatus = StatusName(httpStatus);
  // A gateway's page in place of the backend's answer says nothing about whether it acted.
  e.maybeApplied = httpStatus >= 500 || (httpStatus >= 200 && httpStatus < 300);
  return e;
}

// T cannot be deduced from the arguments, so each caller names its result type. A null error
// pointer is allowed and drops the reason.
template <typename T>
std::optional<T> Missing(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseRetryAfterSeconds(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // Nine digits bound the value at 999999999, which fits the 32-bit integer.
  if (value.empty() || value.size() > 9) return std::nullopt;
  std::uint32_t seconds = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // The parse has to use up the whole text: "120" gives 120, while "1.5" stops at the dot and is
  // refused. A sign is refused too, because the target is unsigned.
  if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return static_cast<double>(seconds);
}

CloudReply ParseCloudReply(const HttpResponse& response) {
  if (!response.Answered()) {
    CloudReply reply;
    const bool connection = response.failure == HttpFailure::CouldNotConnect || response.failure == HttpFailure::Timeout ||
                            response.failure == HttpFailure::Transfer || response.failure == HttpFailure::Offline;
    // The transport's maybeSent becomes maybeApplied, since a request that may have gone out may
    // have been acted on even though no answer came back.
    reply.error = CloudError::Local(connection ? CloudErrorCode::ConnectionError : CloudErrorCode::UnknownError,
                                    connection ? "ConnectionError" : "UnknownError",
                                    std::string(HttpFailureName(response.failure)) +
                                        (response.failureMessage.empty() ? "" : ": " + response.failureMessage),
                                    response.maybeSent);
    return reply;
  }
  return ParseCloudReply(response.status, response.body, response.headers.Find("Retry-After"));
}

CloudReply ParseCloudReply(int httpStatus, std::string_view body, const std::optional<std::string>& retryAfter) {
  CloudReply reply;
  const bool httpOk = httpStatus >= 200 && httpStatus < 300;
  // The null pointer stands for no parser callback and false turns exceptions off, so malformed or
  // empty text yields a discarded value to test for.
  json answer = json::parse(body.begin(), body.end(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    reply.error = Unreadable(httpStatus, answer.is_discarded() ? "the answer is not JSON" : "the answer is not a JSON object");
    if (retryAfter) reply.error.retryAfterSeconds = ParseRetryAfterSeconds(*retryAfter);
    return reply;
  }
  const json* code = Member(answer, "code");
  const std::optional<std::int64_t> envelopeCode = code ? Integer(*code) : std::nullopt;
  const json* errorName = Member(answer, "error");
  // One sign of failure is enough: a status outside 200 to 299, an integer code other than 200, or
  // a text in "error". An HTTP 200 whose code is 400 is therefore a failure, while an absent or
  // non-integer code does not count against the answer.
  const bool failed = !httpOk || (envelopeCode && *envelopeCode != 200) || (errorName && errorName->is_string());
  if (!failed) {
    const json* data = Member(answer, "data");
    // Absent or null data is still a success; the empty object makes Ok() true for operations that
    // return nothing.
    if (data == nullptr || data->is_null()) {
      reply.data = json::object();
    } else if (data->is_object()) {
      reply.data = std::move(answer["data"]);
    } else {
      reply.error = Unreadable(httpStatus, "the answer's data is not an object");
    }
    return reply;
  }

  CloudError& e = reply.error;
  // The envelope's code replaces the HTTP status only when that status claims success and the code
  // lies in 100 to 599. HTTP 200 with code 429 gives 429, HTTP 200 with code 7 stays 200, and HTTP
  // 503 with code 400 stays 503.
  e.httpCode = httpOk && envelopeCode && *envelopeCode >= 100 && *envelopeCode <= 599 ? static_cast<int>(*envelopeCode)
                                                                                       : httpStatus;
  e.httpStatus = StringOr(answer, "status", StatusName(e.httpCode));
  e.error = StringOr(answer, "error", "UnknownError");
  const json* errorCode = Member(answer, "errorCode");
  const std::optional<std::int32_t> number = errorCode ? Int32(*errorCode) : std::nullopt;
  e.errorCode = number.value_or(CloudErrorCode::UnknownError);
  e.errorMessage = StringOr(answer, "errorMessage");
  if (const json* details = Member(answer, "errorDetails"); details && details->is_object()) {
    for (const auto& [field, messages] : details->items()) {
      // A field may hold one text or an array of texts. Other kinds add no message, but the
      // field's name is kept.
      CloudErrorDetail detail{field, {}};
      if (messages.is_string()) detail.messages.push_back(messages.get<std::string>());
      else if (messages.is_array())
        for (const json& m : messages)
          if (m.is_string()) detail.messages.push_back(m.get<std::string>());
      e.errorDetails.push_back(std::move(detail));
    }
  }
  if (retryAfter) e.retryAfterSeconds = ParseRetryAfterSeconds(*retryAfter);
  // The header wins; the number in the body is used only when the header is absent or unreadable,
  // as with an HTTP date.
  if (!e.retryAfterSeconds) {
    if (const json* seconds = Member(answer, "retryAfterSeconds"); seconds && seconds->is_number()) {
      const double s = seconds->get<double>();
      // Fractions such as 0.5 are kept, while a negative wait or one longer than a day is ignored.
      if (s >= 0 && s <= 86400) e.retryAfterSeconds = s;
    }
  }
  // A refusal (4xx) was not acted on; a server failure may have been, except "unavailable".
  e.maybeApplied = e.httpCode >= 500 && e.httpCode != 503;
  return reply;
}

// An empty id or ticket counts as missing, so a returned result has both. The other two fields
// keep their defaults when absent or of the wrong type.
std::optional<LoginResult> ReadLoginResult(const json& data, std::string* error) {
  LoginResult r;
  r.playerId = StringOr(data, "PlayFabId");
  r.sessionTicket = StringOr(data, "SessionTicket");
  if (r.playerId.empty()) return Missing<LoginResult>(error, "the sign-in answer has no PlayFabId");
  if (r.sessionTicket.empty()) return Missing<LoginResult>(error, "the sign-in answer has no SessionTicket");
  if (const json* created = Member(data, "NewlyCreated"); created && created->is_boolean()) r.newlyCreated = created->get<bool>();
  r.lastLoginTime = StringOr(data, "LastLoginTime");
  return r;
}

std::optional<GetUserDataResult> ReadGetUserDataResult(const json& data, std::string* error) {
  GetUserDataResult r;
  if (const json* version = Member(data, "DataVersion")) {
    auto v = Integer(*version);
    if (!v) return Missing<GetUserDataResult>(error, "DataVersion is not an integer");
    r.dataVersion = *v;
  }
  const json* records = Member(data, "Data");
  // No records is a valid answer, and the version read above is still returned with it.
  if (records == nullptr || records->is_null()) return r;
  if (!records->is_object()) return Missing<GetUserDataResult>(error, "Data is not an object");
  for (const auto& [key, record] : records->items()) {
    // One bad record rejects the whole answer, including the records already read.
    if (!record.is_object()) return Missing<GetUserDataResult>(error, "the record of key '" + key + "' is not an object");
    const json* value = Member(record, "Value");
    if (value == nullptr || !value->is_string())
      return Missing<GetUserDataResult>(error, "the record of key '" + key + "' has no text Value");
    r.data[key] = UserDataRecord{value->get<std::string>(), StringOr(record, "LastUpdated"),
                                 StringOr(record, "Permission", "Private")};
  }
  return r;
}

// An absent DataVersion leaves 0, but one that is present and not an integer, null included, fails
// the read.
std::optional<UpdateUserDataResult> ReadUpdateUserDataResult(const json& data, std::string* error) {
  UpdateUserDataResult r;
  if (const json* version = Member(data, "DataVersion")) {
    auto v = Integer(*version);
    if (!v) return Missing<UpdateUserDataResult>(error, "DataVersion is not an integer");
    r.dataVersion = *v;
  }
  return r;
}

std::optional<UpdateUserTitleDisplayNameResult> ReadUpdateUserTitleDisplayNameResult(const json& data, std::string* error) {
  const json* name = Member(data, "DisplayName");
  // An empty DisplayName is accepted here, unlike an empty id at sign-in.
  if (name == nullptr || !name->is_string()) return Missing<UpdateUserTitleDisplayNameResult>(error, "the answer has no DisplayName");
  return UpdateUserTitleDisplayNameResult{name->get<std::string>()};
}

// No field is needed, so this read cannot fail; the unused parameters keep the same shape as the
// other Read functions.
std::optional<UpdatePlayerStatisticsResult> ReadUpdatePlayerStatisticsResult(const json&, std::string*) {
  return UpdatePlayerStatisticsResult{};
}

std::optional<LeaderboardResult> ReadLeaderboardResult(const json& data, std::string* error) {
  LeaderboardResult r;
  if (const json* version = Member(data, "Version")) {
    auto v = Int32(*version);
    if (!v) return Missing<LeaderboardResult>(error, "Version is not a 32-bit integer");
    r.version = *v;
  }
  const json* rows = Member(data, "Leaderboard");
  if (rows == nullptr || rows->is_null()) return r;
  if (!rows->is_array()) return Missing<LeaderboardResult>(error, "Leaderboard is not an array");
  r.leaderboard.reserve(rows->size());
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    // Names the row in the reason, as in "Leaderboard[2] has no PlayFabId".
    const std::string where = "Leaderboard[" + std::to_string(i) + "]";
    if (!row.is_object()) return Missing<LeaderboardResult>(error, where + " is not an object");
    PlayerLeaderboardEntry entry;
    entry.playerId = StringOr(row, "PlayFabId");
    if (entry.playerId.empty()) return Missing<LeaderboardResult>(error, where + " has no PlayFabId");
    entry.displayName = StringOr(row, "DisplayName");
    const json* value = Member(row, "StatValue");
    auto statValue = value ? Int32(*value) : std::nullopt;
    // A missing score fails the read rather than becoming 0, which would look like a real score.
    if (!statValue) return Missing<LeaderboardResult>(error, where + " has no 32-bit StatValue");
    entry.statValue = *statValue;
    const json* position = Member(row, "Position");
    auto pos = position ? Int32(*position) : std::nullopt;
    if (!pos || *pos < 0) return Missing<LeaderboardResult>(error, where + " has no Position");
    entry.position = *pos;
    r.leaderboard.push_back(std::move(entry));
  }
  return r;
}

}  // namespace corvanta
