/*
 * Sends requests over one httplib client and hands back the status, parsed body and retry header
 * as a plain value. Raw does each POST: Call adds the operation's path and the ticket,
 * ProviderToken and Befriend use the identity paths, and Get covers reads with a bearer token.
 * Login chains two steps, since the provider's token must exist before the backend can exchange it
 * for a player id and ticket.
 */
#pragma once
// A plain HTTP caller of the backend program for tests: raw requests and the few steps every test
// needs (a provider sign-in, a backend sign-in).

#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

namespace corvanta::backend_test {

struct Answer {
  // Stays 0 when no HTTP answer came back, so a failed connection cannot pass for a real status;
  // the body is then null and Data() throws.
  int status = 0;
  nlohmann::json body;
  std::string retryAfter;

  const nlohmann::json& Data() const { return body.at("data"); }
  std::string Error() const { return body.value("error", std::string()); }
  int ErrorCode() const { return body.value("errorCode", 0); }
};

struct SignedIn {
  std::string playerId;
  std::string ticket;
  std::string token;  // the provider's access token
};

class BackendCaller {
 public:
  explicit BackendCaller(int port) : client_("127.0.0.1", port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(10);
  }

  Answer Raw(const std::string& path, const std::string& contentType, const std::string& body,
             const std::string& ticket = {}, const std::string& bearer = {}) {
    httplib::Headers headers;
    // An empty ticket or bearer leaves its header out altogether, which is how a call without a
    // sign-in is sent.
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    auto result = client_.Post(path, headers, body, contentType);
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    // With exceptions off, text that is not JSON gives a discarded value instead of a throw, so
    // the status can still be checked.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    answer.retryAfter = result->get_header_value("Retry-After");
    return answer;
  }

  Answer Call(const std::string& operation, const nlohmann::json& body, const std::string& ticket = {}) {
    return Raw("/Client/" + operation, "application/json", body.dump(), ticket);
  }

  Answer Get(const std::string& path, const std::string& bearer) {
    httplib::Headers headers{{"Authorization", "Bearer " + bearer}};
    auto result = client_.Get(path, headers);
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
  }

  std::string ProviderToken(const std::string& name) {
    Answer a = Raw("/identity/signin", "application/json", nlohmann::json{{"name", name}}.dump());
    return a.status == 200 ? a.body.value("access_token", std::string()) : std::string();
  }

  Answer Befriend(const std::string& token, const std::string& otherName) {
    return Raw("/identity/friends", "application/json", nlohmann::json{{"name", otherName}}.dump(), {}, token);
  }

  SignedIn Login(const std::string& name, const std::string& title = "T1") {
    SignedIn player;
    player.token = ProviderToken(name);
    Answer a = Call("LoginWithFacebook", {{"TitleId", title}, {"AccessToken", player.token}, {"CreateAccount", true}});
    // On a refusal the player id and ticket stay empty while the token is kept; an empty ticket is
    // the sign of failure.
    if (a.status != 200) return player;
    player.playerId = a.Data().value("PlayFabId", std::string());
    player.ticket = a.Data().value("SessionTicket", std::string());
    return player;
  }

 private:
  httplib::Client client_;
};

}  // namespace corvanta::backend_test
