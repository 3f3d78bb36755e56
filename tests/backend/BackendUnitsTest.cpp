// The backend's parts without HTTP: tokens, the rate limiter, session expiry.

#include <gtest/gtest.h>

#include "ClientApi.h"
#include "Crypto.h"
#include "IdentityApi.h"
#include "IdentityTokens.h"
#include "RateLimiter.h"
#include "platform/TemporaryFolder.h"

namespace corvanta::backend {
namespace {

// Shared by the token test and the session test. The IdentityTokens constructor takes these 32
// bytes and throws on 31.
const std::string kKey(32, 'k');

TEST(IdentityTokensTest, OnlyTheKeysHolderMakesAValidToken) {
  IdentityTokens tokens(kKey);
  const TokenClaims claims{"u1", "Alice", 1000, 2000};
  const std::string token = tokens.Issue(claims);
  std::string why;
  auto good = tokens.Verify(token, 1500, &why);
  ASSERT_TRUE(good) << why;
  EXPECT_EQ(good->userId, "u1");
  EXPECT_EQ(good->name, "Alice");

  const IdentityTokens other(std::string(32, 'x'));
  const std::string resigned = other.Issue(claims);  // the same claims, signed with another key
  // Cut at the last dot, which parts the signature from the version and claims before it.
  const std::string payloadOf = token.substr(0, token.rfind('.'));
  // Well-formed claims for another user that no key has signed; the second case joins the genuine
  // signature of Alice's token to them.
  const std::string forgedClaims = "v1." + Base64UrlEncode(R"({"sub":"u2","name":"Bob","iat":1000,"exp":9999})");
  struct Case {
    const char* what;
    std::string token;
    std::int64_t now;
  };
  // Except in the expired row the clock stands at 1500, inside 1000 to 2000, so age cannot be the
  // reason for a refusal. That row asks at exactly 2000: the token is already invalid at its
  // expiry value, not just after it.
  const std::vector<Case> cases = {
      {"another key", resigned, 1500},
      {"claims swapped, old signature", forgedClaims + token.substr(token.rfind('.')), 1500},
      {"no signature", payloadOf, 1500},
      {"signature with padding", token + "=", 1500},
      {"expired", token, 2000},
      {"another version", "v2" + token.substr(2), 1500},
      {"empty", "", 1500},
  };
  for (const Case& c : cases) EXPECT_FALSE(tokens.Verify(c.token, c.now, &why)) << c.what;
  EXPECT_THROW(IdentityTokens(std::string(31, 'k')), std::invalid_argument) << "no short key";
}

TEST(IdentityTokensTest, Base64UrlRoundTripsAndRejectsOtherSpellings) {
  // Lengths 0 to 3 cover each remainder a three-byte group can leave. The last string needs its
  // length spelled out, since its zero byte would otherwise end it.
  for (std::string bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\xff\x00\x10", 3)})
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes);
  // Two characters carry 12 bits for one byte, so four are spare. "f" is written "Zg"; "Zh" sets a
  // spare bit and would be a second spelling of the same byte.
  EXPECT_FALSE(Base64UrlDecode("Zh"));  // leftover bits set
  EXPECT_FALSE(Base64UrlDecode("Z+=="));
  EXPECT_FALSE(Base64UrlDecode("A"));
}

TEST(RateLimiterTest, ABurstThenTheSteadyRate) {
  RateLimiter limiter(60);  // a burst of 6, then one a second
  const auto t0 = RateLimiter::Clock::now();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(limiter.Take("a", t0)) << i;
  // An empty result lets the request through; a value refuses it.
  EXPECT_EQ(limiter.Take("a", t0), 1);
  EXPECT_FALSE(limiter.Take("b", t0)) << "each key has its own budget";
  // The refused take cost nothing: one second's refill is enough to pass again, and a millisecond
  // later the budget is spent.
  EXPECT_FALSE(limiter.Take("a", t0 + std::chrono::milliseconds(1001)));
  EXPECT_TRUE(limiter.Take("a", t0 + std::chrono::milliseconds(1002)));
}

TEST(ClientApiTest, ASessionTicketExpires) {
  testing_support::TemporaryFolder folder;
  BackendStore store((folder.Path() / "b.db").string(), 2);
  IdentityTokens tokens(kKey);
  std::int64_t nowMs = 1'700'000'000'000;
  // Captures nowMs by reference, so moving that variable moves the time for both APIs at once.
  auto clock = [&] { return nowMs; };
  ClientApiOptions options;
  options.sessionLifetime = std::chrono::hours(24);
  ClientApi api(store, tokens, options, clock);
  // The access token outlives the session by far (60 days against 24 hours), so what expires below
  // is the session ticket.
  IdentityApi identity(store, tokens, std::chrono::hours(24 * 60), clock);
  const std::string token = identity.SignIn("application/json", R"({"name": "Alice"})").body["access_token"];
  ApiReply login = api.Handle("LoginWithFacebook", "application/json", "",
                              nlohmann::json{{"TitleId", "T"}, {"AccessToken", token}, {"CreateAccount", true}}.dump());
  ASSERT_EQ(login.httpCode, 200) << login.body.dump();
  const std::string ticket = login.body["data"]["SessionTicket"];
  EXPECT_EQ(api.Handle("GetUserData", "application/json", ticket, "{}").httpCode, 200);
  nowMs += 24 * 3600 * 1000 - 1;
  EXPECT_EQ(api.Handle("GetUserData", "application/json", ticket, "{}").httpCode, 200);
  // Exactly 24 hours after the login the ticket is dead, and the successful request a millisecond
  // earlier did not prolong it.
  nowMs += 1;
  ApiReply expired = api.Handle("GetUserData", "application/json", ticket, "{}");
  EXPECT_EQ(expired.httpCode, 401);
  EXPECT_EQ(expired.body["errorCode"], 1074);

  // Title ids: a backend for one title refuses the others.
  options.titleId = "ONLY";
  ClientApi single(store, tokens, options, clock);
  ApiReply wrong = single.Handle("LoginWithFacebook", "application/json", "",
                                 nlohmann::json{{"TitleId", "T"}, {"AccessToken", token}, {"CreateAccount", true}}.dump());
  EXPECT_EQ(wrong.body["error"], "InvalidTitleId");
}

}  // namespace
}  // namespace corvanta::backend
