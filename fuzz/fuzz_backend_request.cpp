// Arbitrary requests through the backend's request reader: the first byte picks the operation, the
// second the Content-Type, the rest is the body. Every request ends in a typed call or an error of
// the backend's form, and a typed call always keeps the backend's limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ClientRequests.h"

namespace {
using namespace corvanta::backend;

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr std::string_view OperationNames[] = {
      "LoginWithFacebook", "LoginWithGoogleAccount", "GetUserData", "UpdateUserData", "UpdateUserTitleDisplayName",
      "UpdatePlayerStatistics", "GetLeaderboard", "GetLeaderboardAroundPlayer", "GetFriendLeaderboard", "Unknown"};
  static constexpr std::string_view ContentTypes[] = {"application/json", "application/json; charset=utf-8", "text/plain",
                                                      "APPLICATION/JSON", ""};
  const std::string_view operation = OperationNames[data[0] % std::size(OperationNames)];
  const std::string_view contentType = ContentTypes[data[1] % std::size(ContentTypes)];
  const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);

  ParsedCall parsed = ParseClientCall(operation, contentType, body);
  if (!parsed.call) {
    Check(parsed.error.httpCode >= 400 && !parsed.error.error.empty() && parsed.error.errorCode >= 1000);
    ApiReply reply = ApiReply::Failure(parsed.error);
    Check(reply.body.contains("errorCode"));
    return 0;
  }
  if (const auto* update = std::get_if<UpdateUserDataCall>(&*parsed.call)) {
    Check(update->set.size() + update->remove.size() <= Limits::MaxUserDataKeysPerUpdate);
    for (const auto& [key, value] : update->set) Check(!key.empty() && key[0] != '!' && value.size() <= Limits::MaxUserDataValueBytes);
  } else if (const auto* name = std::get_if<UpdateDisplayNameCall>(&*parsed.call)) {
    const auto length = Utf8Length(name->displayName);
    Check(length && *length >= Limits::MinDisplayNameLength && *length <= Limits::MaxDisplayNameLength);
  } else if (const auto* board = std::get_if<LeaderboardCall>(&*parsed.call)) {
    Check(board->maxResults >= 0 && board->maxResults <= Limits::MaxLeaderboardRows && board->startPosition >= 0);
  }
  return 0;
}
