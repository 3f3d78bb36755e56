#pragma once
// The social network sign-in: initialise, an interactive sign-in asking for read permissions, the
// access token it leaves (kept across starts, so a remembered player signs in silently), graph
// requests ("me?fields=name", "me/friends") and sign-out. Every answer arrives on the main thread
// in the frame loop, never inside the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvanta {

struct SocialAccessToken {
  std::string tokenString;  // a secret: goes only to the cloud backend's sign-in, never to a log
  std::string userId;
  std::int64_t expiresAtUnixSeconds = 0;
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;  // empty unless the sign-in failed
  std::optional<SocialAccessToken> accessToken;
  std::vector<std::string> grantedPermissions;
};

struct SocialGraphResult {
  std::string error;  // empty unless the request failed
  nlohmann::json result = nlohmann::json::object();
};

class SocialSignIn {
 public:
  using LoginDone = std::function<void(const SocialLoginResult&)>;
  using GraphDone = std::function<void(const SocialGraphResult&)>;

  virtual ~SocialSignIn() = default;

  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // Holds an access token that has not expired.
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) = 0;
  // `query` is a path with an optional query, relative to the graph ("me?fields=name").
  virtual void GraphGet(std::string query, GraphDone done) = 0;
  // Forgets the token (here and on the device).
  virtual void LogOut() = 0;

  // The SDK's own automatic app events (the app's activations) and its collection of the
  // advertising identifier; the player can switch both off in the data settings. The game's own
  // analytics events do not depend on them. On until switched off.
  virtual void SetAutoLogAppEventsEnabled(bool enabled) { autoLogAppEvents_ = enabled; }
  virtual void SetAdvertiserIDCollectionEnabled(bool enabled) { advertiserIdCollection_ = enabled; }
  bool AutoLogAppEventsEnabled() const { return autoLogAppEvents_; }
  bool AdvertiserIDCollectionEnabled() const { return advertiserIdCollection_; }

 private:
  bool autoLogAppEvents_ = true;
  bool advertiserIdCollection_ = true;
};

// The current runtime's sign-in. Without one configured it is a scripted one whose sign-in is
// cancelled, so the game treats the player as not signed in.
SocialSignIn& CurrentSocialSignIn();
void SetCurrentSocialSignIn(std::unique_ptr<SocialSignIn> signIn);

}  // namespace corvanta
