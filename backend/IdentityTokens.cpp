/*
 * Issues and checks signed tokens without storing them: what Verify needs is in the token and the
 * key. Issue signs the encoded text itself, so Verify recomputes the HMAC over the received
 * characters and never has to rebuild the JSON. Claims are decoded only once the signature
 * matches.
 */
#include "IdentityTokens.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Crypto.h"

namespace corvanta::backend {

namespace {
constexpr std::string_view Prefix = "v1.";
constexpr std::size_t MaxTokenBytes = 4096;

std::optional<TokenClaims> Reject(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}
}  // namespace

IdentityTokens::IdentityTokens(std::string key) : key_(std::move(key)) {
  if (key_.size() < MinimumKeyBytes) throw std::invalid_argument("the identity key is shorter than 32 bytes");
}

std::string IdentityTokens::Issue(const TokenClaims& claims) const {
  const nlohmann::json body{{"sub", claims.userId}, {"name", claims.name}, {"iat", claims.issuedAt}, {"exp", claims.expiresAt}};
  // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
  // would throw instead.
  const std::string signedPart = std::string(Prefix) + Base64UrlEncode(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return signedPart + "." + Base64UrlEncode(HmacSha256(key_, signedPart));
}

std::optional<TokenClaims> IdentityTokens::Verify(std::string_view token, std::int64_t now, std::string* why) const {
  // The size limit comes before any decoding or hashing, which bounds the work a huge token can
  // cause.
  if (token.size() > MaxTokenBytes || token.substr(0, Prefix.size()) != Prefix)
    return Reject(why, "the token is not one of this provider's");
  const auto dot = token.rfind('.');
  // The prefix ends in a dot itself, so "v1.abc" finds its last dot at index 2, below 3, and is
  // refused for having no signature part.
  if (dot == std::string_view::npos || dot < Prefix.size()) return Reject(why, "the token is malformed");
  const std::string_view signedPart = token.substr(0, dot);
  const std::optional<std::string> mac = Base64UrlDecode(token.substr(dot + 1));
  if (!mac || !ConstantTimeEqual(*mac, HmacSha256(key_, signedPart)))
    return Reject(why, "the token's signature is not valid");
  const std::optional<std::string> claimsText = Base64UrlDecode(signedPart.substr(Prefix.size()));
  if (!claimsText) return Reject(why, "the token is malformed");
  const nlohmann::json claims = nlohmann::json::parse(*claimsText, nullptr, false);
  // Missing members read as null and fail their type test, so the get calls below cannot throw for
  // a wrong type.
  if (!claims.is_object() || !claims.value("sub", nlohmann::json()).is_string() ||
      !claims.value("name", nlohmann::json()).is_string() || !claims.value("exp", nlohmann::json()).is_number_integer() ||
      !claims.value("iat", nlohmann::json()).is_number_integer())
    return Reject(why, "the token's claims are malformed");
  TokenClaims result;
  result.userId = claims["sub"].get<std::string>();
  result.name = claims["name"].get<std::string>();
  result.issuedAt = claims["iat"].get<std::int64_t>();
  result.expiresAt = claims["exp"].get<std::int64_t>();
  // The expiry second itself is already too late: exp 100 fails at now 100 and passes at 99.
  if (result.expiresAt <= now) return Reject(why, "the token has expired");
  return result;
}

}  // namespace corvanta::backend
