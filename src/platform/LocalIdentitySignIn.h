#pragma once
// The desktop's social sign-in: the local identity provider served by the backend program. The
// player picks a name in the game's sign-in dialog (installed as the name prompt); the provider
// answers with a signed access token, which is kept in an owner-only file of the data directory so
// that the next start signs in silently. Graph requests go to the provider with the token.
//
// Provider endpoints (see the backend program):
//   POST <base>/identity/signin {"name": "..."}  ->  {"access_token", "user_id", "name", "expires_in"}
//   GET  <base>/graph/me?fields=name, <base>/graph/me/friends   (Authorization: Bearer <token>)

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"
#include "platform/OnlineServiceSettings.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

class LocalIdentitySignIn : public SocialSignIn {
 public:
  // Asks the player for a name; `answer` gets it, or nullopt when the player cancels.
  using NamePrompt = std::function<void(std::function<void(std::optional<std::string> name)> answer)>;
  // Seconds since the epoch, for the token's expiry (tests give their own).
  using UnixClock = std::function<std::int64_t()>;

  static constexpr std::string_view TokenFileName = "identity-token.json";
  // The SDK's own app event when it starts (not sent while its automatic events are off).
  static constexpr std::string_view ActivateAppEvent = "fb_mobile_activate_app";

  // `tokenFile` empty: the token lives only in memory. `http` must outlive this.
  LocalIdentitySignIn(HttpClient& http, IdentityProviderSettings settings, std::filesystem::path tokenFile,
                      std::shared_ptr<MainThreadQueue> queue = nullptr, UnixClock clock = nullptr);
  ~LocalIdentitySignIn() override;

  void SetNamePrompt(NamePrompt prompt) { prompt_ = std::move(prompt); }

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override;
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) override;
  void GraphGet(std::string query, GraphDone done) override;
  void LogOut() override;

  // Signs in with a name without asking (what the dialog does once the player confirmed).
  void SignInAs(const std::string& name, std::vector<std::string> permissions, LoginDone done);

 private:
  void Post(std::function<void()> task);
  void LogActivation();
  void LoadToken();
  void StoreToken();

  HttpClient& http_;
  IdentityProviderSettings settings_;
  std::filesystem::path tokenFile_;
  std::shared_ptr<MainThreadQueue> queue_;
  UnixClock clock_;
  NamePrompt prompt_;
  bool initialized_ = false;
  std::optional<SocialAccessToken> token_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvanta
