// Arbitrary answers through the cloud client's reply reader: the first byte picks the HTTP status,
// the second the operation whose result is read, the rest is the body. Whatever comes, the reader
// ends in a result or a CloudError, and an error's report can always be made.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/CloudReply.h"

namespace {
using namespace corvanta;

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr int Statuses[] = {200, 400, 401, 404, 413, 429, 500, 502, 503, 0};
  const int status = Statuses[data[0] % std::size(Statuses)];
  const int operation = data[1] % 6;
  const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  // The Retry-After field comes from the body's first line, so odd values reach its reader too.
  const std::optional<std::string> retryAfter = std::string(body.substr(0, body.find('\n')).substr(0, 16));

  CloudReply reply = ParseCloudReply(status, body, retryAfter);
  if (!reply.Ok()) {
    Check(!reply.error.GenerateErrorReport().empty());
    if (reply.error.retryAfterSeconds) Check(*reply.error.retryAfterSeconds >= 0);
    return 0;
  }
  Check(reply.data->is_object());
  std::string why;
  switch (operation) {
    case 0:
      if (auto r = ReadLoginResult(*reply.data, &why)) Check(!r->playerId.empty() && !r->sessionTicket.empty());
      break;
    case 1: ReadGetUserDataResult(*reply.data, &why); break;
    case 2: ReadUpdateUserDataResult(*reply.data, &why); break;
    case 3: ReadUpdateUserTitleDisplayNameResult(*reply.data, &why); break;
    case 4: ReadUpdatePlayerStatisticsResult(*reply.data, &why); break;
    default:
      if (auto r = ReadLeaderboardResult(*reply.data, &why))
        for (const PlayerLeaderboardEntry& e : r->leaderboard) Check(e.position >= 0 && !e.playerId.empty());
      break;
  }
  return 0;
}
