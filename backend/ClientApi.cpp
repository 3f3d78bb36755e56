/*
 * Turns one client call into a reply: the body is parsed, a pooled connection is leased, the
 * caller is identified, the call is counted against a per-minute limit, and the matching handler
 * queries the store. Sign-in takes its own path, because it creates the session that the other
 * operations look up by the hash of their ticket. Handlers take the acting player and title from
 * that session rather than from the body, so a player id in a body can select whose data is read
 * but not whose is written. The two rate limiters and the store are shared by all calls on the
 * object.
 */
#include "ClientApi.h"

#include <algorithm>
#include <ctime>

#include "Crypto.h"

namespace corvanta::backend {

namespace {

using nlohmann::json;

// The default clock. The constructor falls back to it when no clock is passed.
std::int64_t SystemMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

json Rows(const std::vector<BoardRow>& rows) {
  // Starts as an array so that a board without rows is written as [] and not as null.
  json list = json::array();
  for (const BoardRow& row : rows) {
    json entry{{"PlayFabId", row.playerId}, {"StatValue", row.value}, {"Position", row.position}};
    // A player without a name gets neither DisplayName field; the keys are left out rather than
    // sent as null or empty text.
    if (row.displayName) {
      entry["DisplayName"] = *row.displayName;
      entry["Profile"] = json{{"PlayerId", row.playerId}, {"DisplayName", *row.displayName}};
    } else {
      entry["Profile"] = json{{"PlayerId", row.playerId}};
    }
    list.push_back(std::move(entry));
  }
  return list;
}

json Board(const std::vector<BoardRow>& rows) { return json{{"Leaderboard", Rows(rows)}, {"Version", 0}}; }

}  // namespace

// Splits the time into whole seconds for the calendar part and a remainder for the fraction.
// 1706706309123 gives 1706706309 s and 123, hence "2024-01-31T13:05:09.123Z"; a remainder of 7 is
// padded to ".007Z".
std::string IsoTime(std::int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(unixMs % 1000));
  return std::string(text) + millis;
}

// The limiters read their rates from options_, not from the parameter, which has been moved from
// by then. This relies on options_ being declared before them in the class, since members are
// initialised in declaration order.
ClientApi::ClientApi(BackendStore& store, const IdentityTokens& tokens, ClientApiOptions options, WallClock clock)
    : store_(store),
      tokens_(tokens),
      options_(std::move(options)),
      clock_(clock ? std::move(clock) : WallClock(SystemMs)),
      requests_(options_.requestsPerMinute),
      dataUpdates_(options_.dataUpdatesPerMinute) {}

// An unknown operation without a ticket passes the first check on purpose and gets the "no such
// operation" answer from the parser.
ApiReply ClientApi::Handle(std::string_view operation, std::string_view contentType, std::string_view sessionTicket,
                           std::string_view body) {
  // Refuse a caller without a session before looking at what it sent.
  if (IsKnownOperation(operation) && NeedsSession(operation) && sessionTicket.empty())
    return ApiReply::Failure(ApiError::NotAuthenticated());
  // Parsing comes before Acquire, so a malformed request does not occupy a pooled connection.
  ParsedCall parsed = ParseClientCall(operation, contentType, body);
  if (!parsed.call) return ApiReply::Failure(parsed.error);
  try {
    // The lease lives until the return, which keeps the connection with this request through the
    // whole handler. Acquire is inside the try so that a database error there also becomes a
    // reply.
    BackendStore::Lease lease = store_.Acquire();
    Database& db = lease.Db();
    // Sign-in must branch off here, as it has no session to look up yet.
    if (const auto* login = std::get_if<LoginRequest>(&*parsed.call)) return Login(db, *login);
    // Tickets are stored as hashes, so the presented one is hashed the same way as in Login.
    // Issued tickets are a player id, a dash and 64 hex digits; anything over 256 bytes is refused
    // without hashing or a query.
    std::optional<Session> session =
        sessionTicket.size() <= 256 ? store_.FindSession(db, ToHex(Sha256(sessionTicket)), clock_()) : std::nullopt;
    if (!session) return ApiReply::Failure(ApiError::NotAuthenticated());
    // Take returns a wait when the limit is reached and nothing when the call may go on. The
    // prefix keeps players apart from the identities that Login counts in the same limiter.
    if (auto wait = requests_.Take("player:" + session->playerId)) return ApiReply::Failure(ApiError::RateLimited(*wait));
    return Run(db, *session, *parsed.call);
  } catch (const SqliteError& e) {
    if (e.Busy()) return ApiReply::Failure(ApiError::ServiceUnavailable());
    return ApiReply::Failure(ApiError::InternalServerError());
  } catch (const std::exception&) {
    return ApiReply::Failure(ApiError::InternalServerError());
  }
}

// Verifies the provider token, maps its user to a player of the requested title, and issues a new
// session ticket.
ApiReply ClientApi::Login(Database& db, const LoginRequest& request) {
  const bool facebook = request.provider == LoginRequest::Provider::Facebook;
  if (options_.titleId && request.titleId != *options_.titleId) return ApiReply::Failure(ApiError::InvalidTitleId());
  std::string why;
  // One reading of the clock serves the token check (in seconds), the sign-in record and the
  // session expiry, so they agree on the time.
  const std::int64_t now = clock_();
  std::optional<TokenClaims> claims = tokens_.Verify(request.token, now / 1000, &why);
  // A token signed by this provider for someone the provider no longer knows is no sign-in either.
  std::optional<Identity> identity = claims ? store_.IdentityById(db, claims->userId) : std::nullopt;
  if (claims && !identity) why = "the token's user is unknown";
  if (!identity) {
    return ApiReply::Failure(facebook ? ApiError::InvalidFacebookToken("Invalid access token: " + why)
                                      : ApiError::InvalidGoogleToken("Invalid server auth code: " + why));
  }
  // Counted by identity, because the player is not known until SignIn has run.
  if (auto wait = requests_.Take("identity:" + identity->userId)) return ApiReply::Failure(ApiError::RateLimited(*wait));
  std::optional<LoginOutcome> outcome =
      store_.SignIn(db, request.titleId, facebook ? "facebook" : "google", identity->userId, request.createAccount, now);
  // SignIn yields nothing when no player is linked and the request did not ask for an account to
  // be created.
  if (!outcome) return ApiReply::Failure(ApiError::AccountNotFound("No account is linked to this sign-in"));
  // The plain ticket goes to the client in this reply; the store receives just its hash, so the
  // ticket cannot be read back later.
  const std::string ticket = outcome->playerId + "-" + ToHex(RandomBytes(32), true);
  store_.CreateSession(db, ToHex(Sha256(ticket)), outcome->playerId,
                       now + std::chrono::duration_cast<std::chrono::milliseconds>(options_.sessionLifetime).count(), now);
  json data{{"PlayFabId", outcome->playerId},
            {"SessionTicket", ticket},
            {"NewlyCreated", outcome->newlyCreated},
            {"SettingsForUser", json{{"NeedsAttribution", false}, {"GatherDeviceInfo", false}, {"GatherFocusInfo", false}}}};
  // Left out when the store reports no earlier login.
  if (outcome->previousLoginMs) data["LastLoginTime"] = IsoTime(*outcome->previousLoginMs);
  return ApiReply::Success(std::move(data));
}

// Picks the handler at compile time from the type held by the variant. The last branch catches
// LoginRequest, which Handle has already diverted.
ApiReply ClientApi::Run(Database& db, const Session& session, const ClientCall& call) {
  return std::visit(
      [&](const auto& c) -> ApiReply {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, GetUserDataCall>) return GetUserData(db, session, c);
        else if constexpr (std::is_same_v<T, UpdateUserDataCall>) return UpdateUserData(db, session, c);
        else if constexpr (std::is_same_v<T, UpdateDisplayNameCall>) return UpdateDisplayName(db, session, c);
        else if constexpr (std::is_same_v<T, UpdateStatisticsCall>) return UpdateStatistics(db, session, c);
        else if constexpr (std::is_same_v<T, LeaderboardCall>) return Leaderboard(db, session, c);
        else return ApiReply::Failure(ApiError::InvalidRequest("not an operation of a signed-in player"));
      },
      call);
}

// Reads the caller's own data or another player's. An unknown id and a player of another title
// give the same answer, since an empty title also differs from the session's.
ApiReply ClientApi::GetUserData(Database& db, const Session& session, const GetUserDataCall& call) {
  std::string target = session.playerId;
  if (call.playerId && *call.playerId != session.playerId) {
    // Another player's data: only its public keys, and only within the same title.
    if (store_.PlayerTitle(db, *call.playerId) != session.titleId) return ApiReply::Failure(ApiError::AccountNotFound());
    target = *call.playerId;
  }
  // The version is read before the rows. If a write lands in between, the client gets newer rows
  // under an older version and fetches again next time; the other order could make it miss the
  // change.
  const std::int64_t version = store_.DataVersion(db, target);
  json records = json::object();
  // A client that already holds version 5 while the store is at 5 gets an empty Data object and
  // DataVersion 5.
  if (!call.ifChangedFromDataVersion || version > *call.ifChangedFromDataVersion) {
    for (UserDataRow& row : store_.UserData(db, target, target != session.playerId)) {
      // A missing key list means no filter, while an empty list matches nothing.
      if (call.keys && std::find(call.keys->begin(), call.keys->end(), row.key) == call.keys->end()) continue;
      records[row.key] = json{{"Value", std::move(row.value)}, {"LastUpdated", IsoTime(row.updatedMs)}, {"Permission", row.permission}};
    }
  }
  return ApiReply::Success(json{{"Data", std::move(records)}, {"DataVersion", version}});
}

ApiReply ClientApi::UpdateUserData(Database& db, const Session& session, const UpdateUserDataCall& call) {
  // A second, separate limit on top of the per-player one already taken in Handle.
  if (auto wait = dataUpdates_.Take(session.playerId)) return ApiReply::Failure(ApiError::DataUpdateRateExceeded(*wait));
  const std::int64_t version = store_.UpdateUserData(db, session.playerId, call.set, call.remove, call.permission, clock_());
  return ApiReply::Success(json{{"DataVersion", version}});
}

ApiReply ClientApi::UpdateDisplayName(Database& db, const Session& session, const UpdateDisplayNameCall& call) {
  if (store_.SetDisplayName(db, session.playerId, call.displayName) == DisplayNameOutcome::Taken)
    return ApiReply::Failure(ApiError::NameNotAvailable());
  return ApiReply::Success(json{{"DisplayName", call.displayName}});
}

ApiReply ClientApi::UpdateStatistics(Database& db, const Session& session, const UpdateStatisticsCall& call) {
  std::vector<std::pair<std::string, std::int32_t>> values;
  for (const StatisticValue& s : call.statistics) values.emplace_back(s.name, s.value);
  // The store takes this time in microseconds, hence the factor of 1000.
  store_.SetStatistics(db, session.titleId, session.playerId, values, clock_() * 1000);
  return ApiReply::Success(json::object());
}

// Global and friend boards map straight to one store query. The board around a player needs the
// board size and the player's position first, to work out where its window starts.
ApiReply ClientApi::Leaderboard(Database& db, const Session& session, const LeaderboardCall& call) {
  switch (call.kind) {
    case LeaderboardCall::Kind::Global:
      return ApiReply::Success(Board(store_.Board(db, session.titleId, call.statisticName, call.startPosition, call.maxResults)));
    case LeaderboardCall::Kind::Friends:
      return ApiReply::Success(Board(store_.FriendBoard(db, session.titleId, call.statisticName, session.playerId,
                                                        call.includeFacebookFriends, call.startPosition, call.maxResults)));
    case LeaderboardCall::Kind::AroundPlayer:
      break;
  }
  const std::string target = call.playerId.value_or(session.playerId);
  if (target != session.playerId && store_.PlayerTitle(db, target) != session.titleId)
    return ApiReply::Failure(ApiError::AccountNotFound());
  // Must come before the window arithmetic: with 0 results, the row count below would become -1.
  if (call.maxResults == 0) return ApiReply::Success(Board({}));
  const std::int32_t size = store_.BoardSize(db, session.titleId, call.statisticName);
  std::optional<std::int32_t> position = store_.Position(db, session.titleId, call.statisticName, target);
  if (!position) {
    // A player without a value stands after everyone else, at 0.
    std::vector<BoardRow> rows;
    // One row is kept free for the player. With 10 ranked players and 5 results, 4 rows are read
    // from position 6 and the player is appended at position 10.
    const std::int32_t before = std::min(size, call.maxResults - 1);
    rows = store_.Board(db, session.titleId, call.statisticName, size - before, before);
    rows.push_back(BoardRow{target, store_.DisplayName(db, target), 0, size});
    return ApiReply::Success(Board(rows));
  }
  // The window centred on the player, moved inside the board at its ends.
  std::int32_t start = *position - (call.maxResults - 1) / 2;
  // With 10 players and 5 results, position 9 gives start 7, pulled back to 5 so that the window
  // stays full; position 1 gives -1, raised to 0. On a board smaller than the window the inner
  // limit is negative, and the outer max makes it 0.
  start = std::max(0, std::min(start, size - call.maxResults));
  return ApiReply::Success(Board(store_.Board(db, session.titleId, call.statisticName, start, call.maxResults)));
}

}  // namespace corvanta::backend
