#pragma once
// A cloud backend for tests, in memory: it answers the game's Client API calls through a scripted
// HTTP client (so every answer still comes in the frame loop), keeps players, user data, display
// names, one statistic per player and friends, and fails a chosen operation on request. Install()
// puts it, the backend client and a scripted social sign-in on the current runtime.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CloudBackendClient.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/ScriptedSocialSignIn.h"

namespace corvanta::testing_support {

class ScriptedCloud {
 public:
  struct Player {
    std::string id;
    std::string displayName;
    std::map<std::string, std::string> data;
    std::optional<std::int32_t> statistic;
    std::set<std::string> friends;
  };

  ScriptedCloud() = default;
  // The runtime (and its HTTP client) may outlive this: later requests then wait unanswered.
  ~ScriptedCloud() {
    if (http_ != nullptr) http_->SetResponder(nullptr);
  }
  ScriptedCloud(const ScriptedCloud&) = delete;
  ScriptedCloud& operator=(const ScriptedCloud&) = delete;

  // Installs the HTTP client, the backend client and the sign-in on the current runtime; the
  // runtime owns them, this object keeps pointers to them.
  void Install() {
    auto http = std::make_unique<ScriptedHttpClient>();
    http_ = http.get();
    http_->SetResponder([this](const HttpRequest& request) { return Answer(request); });
    SetCurrentHttpClient(std::move(http));
    CloudBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:9";
    settings.titleId = "T1";
    settings.retry.maxAttempts = 1;
    auto backend = std::make_unique<CloudBackendClient>(*http_, settings);
    backend_ = backend.get();
    SetCurrentCloudBackend(std::move(backend));
    auto signIn = std::make_unique<ScriptedSocialSignIn>();
    signIn_ = signIn.get();
    SetCurrentSocialSignIn(std::move(signIn));
  }

  ScriptedHttpClient& Http() { return *http_; }
  CloudBackendClient& Backend() { return *backend_; }
  ScriptedSocialSignIn& SignIn() { return *signIn_; }

  // A player whose provider token is "token-<name>", with the name the graph answers.
  Player& AddPlayer(const std::string& name) {
    Player& p = players_[name];
    p.id = "ID-" + name;
    return p;
  }
  Player& PlayerNamed(const std::string& name) { return players_.at(name); }
  // The sign-in holds the player's token, as after an earlier start.
  void HoldToken(const std::string& name) { signIn_->SetToken(Token(name)); }
  // The next interactive sign-in answers as this player (or is cancelled with nullopt).
  void NextSignIn(const std::optional<std::string>& name) {
    SocialLoginResult result;
    if (name) result.accessToken = Token(*name);
    else result.cancelled = true;
    signIn_->SetLoginResult(result);
    if (name) signIn_->SetGraphResult("me?fields=name", SocialGraphResult{"", nlohmann::json{{"name", *name}}});
  }
  // The next call of the operation fails with the backend's error form.
  void FailNext(const std::string& operation, int errorCode = 1000, std::string error = "InvalidParams") {
    failures_[operation] = {errorCode, std::move(error)};
  }
  // Operations called, in order.
  const std::vector<std::string>& Calls() const { return calls_; }
  int CountOf(const std::string& operation) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), operation));
  }

 private:
  static SocialAccessToken Token(const std::string& name) {
    SocialAccessToken token;
    token.tokenString = "token-" + name;
    token.userId = "U-" + name;
    token.expiresAtUnixSeconds = 4'000'000'000LL;
    return token;
  }

  static HttpResponse Ok(const nlohmann::json& data) {
    return ScriptedHttpClient::Reply(200, nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump());
  }
  static HttpResponse Refuse(int status, const std::string& error, int errorCode) {
    return ScriptedHttpClient::Reply(status, nlohmann::json{{"code", status},
                                                            {"status", "BadRequest"},
                                                            {"error", error},
                                                            {"errorCode", errorCode},
                                                            {"errorMessage", error + " (scripted)"}}
                                                 .dump());
  }

  Player* BySession(const HttpRequest& request) {
    const std::string ticket = request.headers.Find("X-Authorization").value_or("");
    for (auto& [name, p] : players_)
      if ("ticket-" + p.id == ticket) return &p;
    return nullptr;
  }

  nlohmann::json Rows(std::vector<const Player*> ranked, std::size_t from, std::size_t count) const {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = from; i < ranked.size() && i < from + count; ++i) {
      rows.push_back({{"PlayFabId", ranked[i]->id},
                      {"DisplayName", ranked[i]->displayName},
                      {"StatValue", *ranked[i]->statistic},
                      {"Position", static_cast<int>(i)}});
    }
    return nlohmann::json{{"Leaderboard", rows}, {"Version", 0}};
  }

  std::vector<const Player*> Ranked(const std::function<bool(const Player&)>& include) const {
    std::vector<const Player*> ranked;
    for (const auto& [name, p] : players_)
      if (p.statistic && include(p)) ranked.push_back(&p);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Player* a, const Player* b) { return *a->statistic > *b->statistic; });
    return ranked;
  }

  std::optional<HttpResponse> Answer(const HttpRequest& request) {
    const std::string op = request.url.substr(request.url.rfind('/') + 1);
    calls_.push_back(op);
    if (auto f = failures_.find(op); f != failures_.end()) {
      auto [code, name] = f->second;
      failures_.erase(f);
      return Refuse(400, name, code);
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (op == "LoginWithFacebook") {
      const std::string token = body.value("AccessToken", "");
      for (auto& [name, p] : players_)
        if (token == "token-" + name) return Ok({{"PlayFabId", p.id}, {"SessionTicket", "ticket-" + p.id}, {"NewlyCreated", false}});
      return Refuse(400, "InvalidFacebookToken", 1013);
    }
    Player* me = BySession(request);
    if (me == nullptr) return Refuse(401, "NotAuthenticated", 1074);
    if (op == "GetUserData") {
      nlohmann::json data = nlohmann::json::object();
      for (const auto& [k, v] : me->data) data[k] = {{"Value", v}, {"LastUpdated", ""}, {"Permission", "Private"}};
      return Ok({{"Data", data}, {"DataVersion", 1}});
    }
    if (op == "UpdateUserData") {
      const nlohmann::json data = body.value("Data", nlohmann::json::object());
      for (const auto& [k, v] : data.items()) me->data[k] = v.get<std::string>();
      return Ok({{"DataVersion", 2}});
    }
    if (op == "UpdateUserTitleDisplayName") {
      const std::string name = body.value("DisplayName", "");
      if (name.size() < 3 || name.size() > 25) return Refuse(400, "InvalidParams", 1000);
      me->displayName = name;
      return Ok({{"DisplayName", name}});
    }
    if (op == "UpdatePlayerStatistics") {
      const nlohmann::json statistics = body.value("Statistics", nlohmann::json::array());
      for (const auto& s : statistics) me->statistic = s.value("Value", 0);
      return Ok(nlohmann::json::object());
    }
    if (op == "GetLeaderboard") {
      return Ok(Rows(Ranked([](const Player&) { return true; }), body.value("StartPosition", 0),
                     body.value("MaxResultsCount", 10)));
    }
    if (op == "GetLeaderboardAroundPlayer") {
      auto ranked = Ranked([](const Player&) { return true; });
      auto at = std::find(ranked.begin(), ranked.end(), me);
      if (at == ranked.end()) return Ok(Rows({}, 0, 0));
      return Ok(Rows(ranked, static_cast<std::size_t>(at - ranked.begin()), body.value("MaxResultsCount", 1)));
    }
    if (op == "GetFriendLeaderboard") {
      // Friends and the player, ranked among themselves.
      auto ranked = Ranked([me](const Player& p) { return &p == me || me->friends.count(p.id) > 0; });
      return Ok(Rows(ranked, body.value("StartPosition", 0), body.value("MaxResultsCount", 100)));
    }
    return Refuse(404, "APINotFound", 1002);
  }

  ScriptedHttpClient* http_ = nullptr;
  CloudBackendClient* backend_ = nullptr;
  ScriptedSocialSignIn* signIn_ = nullptr;
  std::map<std::string, Player> players_;
  std::map<std::string, std::pair<int, std::string>> failures_;
  std::vector<std::string> calls_;
};

}  // namespace corvanta::testing_support
