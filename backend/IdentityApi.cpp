/*
 * Answers the identity provider's requests as an HTTP code plus a JSON body. Requests that carry a
 * name have it checked before a store connection is leased; the token methods then resolve the
 * token to a stored identity through Caller. Helpers hand back nullopt and fill in a refusal,
 * which the public method returns as its reply. Store and token work runs inside Guarded, so
 * exceptions there become a 500 reply. The store and the token signer are held by reference and
 * must outlive this object.
 */
#include "IdentityApi.h"

#include <algorithm>

#include "ClientRequests.h"

namespace corvanta::backend {

namespace {

using nlohmann::json;

IdentityReply Error(int httpCode, int code, std::string type, std::string message) {
  return IdentityReply{httpCode, json{{"error", json{{"message", std::move(message)}, {"type", std::move(type)}, {"code", code}}}}};
}

IdentityReply BadParameter(std::string message) { return Error(400, 100, "InvalidParameterException", std::move(message)); }

std::int64_t SystemMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Returns the trimmed, checked name, or nullopt with *refusal filled in; refusal must not be null.
std::optional<std::string> NameFromBody(std::string_view contentType, std::string_view body, IdentityReply* refusal) {
  // Parameters after the semicolon are ignored, so "application/json; charset=utf-8" passes. The
  // match is exact, including case.
  if (contentType.substr(0, contentType.find(';')) != "application/json") {
    *refusal = BadParameter("the body must be application/json");
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which fails the is_object
  // test below and so gets a 400.
  json request = json::parse(body.begin(), body.end(), nullptr, false);
  // The object test must come first, because value() throws on any other JSON type. A missing name
  // falls back to null, which isn't a string.
  if (!request.is_object() || !request.value("name", json()).is_string()) {
    *refusal = BadParameter("the body must be a JSON object with a text \"name\"");
    return std::nullopt;
  }
  std::string why;
  std::optional<std::string> name = IdentityApi::CheckName(request["name"].get<std::string>(), &why);
  if (!name) *refusal = BadParameter(why);
  return name;
}

template <typename F>
IdentityReply Guarded(F&& work) {
  try {
    return work();
  } catch (const std::exception&) {
    // The exception's text is left out of the reply, so the caller sees only this fixed message.
    return Error(500, 2, "ServerException", "the provider could not complete the request");
  }
}

}  // namespace

IdentityApi::IdentityApi(BackendStore& store, const IdentityTokens& tokens, std::chrono::seconds tokenLifetime,
                         WallClock clock)
    : store_(store), tokens_(tokens), lifetime_(tokenLifetime), clock_(clock ? std::move(clock) : WallClock(SystemMs)) {}

// Trims first and counts afterwards, so "  Ann " becomes "Ann" and just meets the minimum of 3.
// Only spaces are trimmed; a tab anywhere is refused as a control character. The limit counts
// characters, not bytes, and why may be null.
std::optional<std::string> IdentityApi::CheckName(std::string_view raw, std::string* why) {
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
  const auto length = Utf8Length(raw);
  // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be negative
  // there and count as control characters.
  const bool control = std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  if (!length || control) {
    if (why) *why = "the name must be printable UTF-8 text";
    return std::nullopt;
  }
  if (*length < Limits::MinDisplayNameLength || *length > Limits::MaxDisplayNameLength) {
    if (why) *why = "the name must have 3 to 25 characters";
    return std::nullopt;
  }
  return std::string(raw);
}

IdentityReply IdentityApi::SignIn(std::string_view contentType, std::string_view body) {
  IdentityReply refusal;
  std::optional<std::string> name = NameFromBody(contentType, body, &refusal);
  if (!name) return refusal;
  return Guarded([&] {
    BackendStore::Lease lease = store_.Acquire();
    const std::int64_t now = clock_();
    Identity identity = store_.FindOrCreateIdentity(lease.Db(), *name, now);
    // The clock gives milliseconds but the claims hold seconds, so with a lifetime of 3600 a
    // reading of 5000 gives iat 5 and exp 3605.
    TokenClaims claims{identity.userId, identity.name, now / 1000, now / 1000 + lifetime_.count()};
    return IdentityReply{200, json{{"access_token", tokens_.Issue(claims)},
                                   {"token_type", "bearer"},
                                   {"expires_in", lifetime_.count()},
                                   {"user_id", identity.userId},
                                   {"name", identity.name}}};
  });
}

// Needs both a valid token and a user still in the store. Verify explains a bad token in why; if
// the token passes but the user isn't found, why stays empty and the reply says "unknown user".
// Either way it is a 401.
std::optional<Identity> IdentityApi::Caller(Database& db, std::string_view token, IdentityReply* refusal) {
  std::string why;
  std::optional<TokenClaims> claims = tokens_.Verify(token, clock_() / 1000, &why);
  std::optional<Identity> identity = claims ? store_.IdentityById(db, claims->userId) : std::nullopt;
  if (!identity) *refusal = Error(401, 190, "OAuthException", "Invalid OAuth access token: " + (why.empty() ? "unknown user" : why));
  return identity;
}

IdentityReply IdentityApi::Me(std::string_view token, std::string_view fields) {
  return Guarded([&] {
    BackendStore::Lease lease = store_.Acquire();
    IdentityReply refusal;
    std::optional<Identity> me = Caller(lease.Db(), token, &refusal);
    if (!me) return refusal;
    json answer{{"id", me->userId}};
    // "id" always; "name" unless the fields asked leave it out.
    if (fields.empty() || fields.find("name") != std::string_view::npos) answer["name"] = me->name;
    return IdentityReply{200, std::move(answer)};
  });
}

IdentityReply IdentityApi::MyFriends(std::string_view token) {
  return Guarded([&] {
    BackendStore::Lease lease = store_.Acquire();
    IdentityReply refusal;
    std::optional<Identity> me = Caller(lease.Db(), token, &refusal);
    if (!me) return refusal;
    json list = json::array();
    for (const Identity& f : store_.Friends(lease.Db(), me->userId)) list.push_back(json{{"id", f.userId}, {"name", f.name}});
    // Taken before the list is moved into the reply, since a moved-from json no longer has its
    // size.
    const std::size_t count = list.size();
    return IdentityReply{200, json{{"data", std::move(list)}, {"summary", json{{"total_count", count}}}}};
  });
}

IdentityReply IdentityApi::Befriend(std::string_view token, std::string_view contentType, std::string_view body) {
  IdentityReply refusal;
  // The body is judged before the token, so a bad name gets a 400 even when the token is invalid
  // too.
  std::optional<std::string> name = NameFromBody(contentType, body, &refusal);
  if (!name) return refusal;
  return Guarded([&] {
    BackendStore::Lease lease = store_.Acquire();
    IdentityReply denied;
    std::optional<Identity> me = Caller(lease.Db(), token, &denied);
    if (!me) return denied;
    std::optional<Identity> other = store_.IdentityByName(lease.Db(), *name);
    if (!other) return Error(404, 803, "NotFoundException", "no player is called " + *name);
    // Compares ids rather than names, after both players have been looked up.
    if (other->userId == me->userId) return BadParameter("a player cannot befriend themself");
    store_.Befriend(lease.Db(), me->userId, other->userId);
    return IdentityReply{200, json{{"success", true}, {"friend", json{{"id", other->userId}, {"name", other->name}}}}};
  });
}

}  // namespace corvanta::backend
