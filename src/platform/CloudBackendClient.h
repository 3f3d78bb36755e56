#pragma once
// The game's client of the cloud backend's HTTP Client API: POST <base URL>/Client/<Operation> with
// a JSON body, the session ticket in X-Authorization after sign-in, answers read from the backend's
// envelope. Every call ends in exactly one of its two callbacks, on the main thread in the frame
// loop (never inside the call itself).
//
// Retries: an answer the backend marks as safe to repeat (rate limits, "try again" codes, 429, a
// server that is unavailable) and a server that could not be reached are tried again after a
// back-off (Retry-After when the backend gives one, else doubling with jitter), up to the
// settings' attempts. A time-out is repeated only for reads: a write that timed out may have landed.
// Writes go out one at a time, in call order, so a retried save never lands after a newer one.
//
// Use (the game's cloud holder and leaderboards sit on top of this):
//   CloudBackendClient* cloud = CurrentCloudBackend();   // null: no backend configured
//   LoginWithFacebookRequest login;
//   login.accessToken = CurrentSocialSignIn().CurrentAccessToken()->tokenString;
//   cloud->LoginWithFacebook(login, [](const LoginResult& r) { /* r.playerId */ },
//                            [](const CloudError& e) { /* log e.GenerateErrorReport() */ });
//   UpdateUserDataRequest save;
//   save.data["SaveData"] = text;
//   cloud->UpdateUserData(save, ok, failed);

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/MainThreadQueue.h"
#include "platform/CloudError.h"
#include "platform/CloudReply.h"
#include "platform/CloudRequests.h"
#include "platform/HttpClient.h"
#include "platform/OnlineServiceSettings.h"

namespace corvanta {

template <typename Result>
using CloudSuccess = std::function<void(const Result&)>;
using CloudFailure = std::function<void(const CloudError&)>;

class CloudBackendClient {
 public:
  // `http` must outlive the client. Failures that need no request (not configured, not signed in)
  // are delivered through `queue` (default: the current engine's).
  CloudBackendClient(HttpClient& http, CloudBackendSettings settings, std::shared_ptr<MainThreadQueue> queue = nullptr);
  ~CloudBackendClient();
  CloudBackendClient(const CloudBackendClient&) = delete;
  CloudBackendClient& operator=(const CloudBackendClient&) = delete;

  const CloudBackendSettings& Settings() const;
  bool IsConfigured() const;
  // Holds a session ticket from a successful sign-in.
  bool IsClientLoggedIn() const;
  // The signed-in player's id; empty before.
  const std::string& PlayerId() const;
  // Forgets the session (sign-out of the backend client). Calls made before still go out with the
  // session they were made in (a write queued behind another included) and end in a callback; later
  // calls that need a session fail at once.
  void ForgetSession();
  // Runs when the backend refuses the session ticket (expired): the session is forgotten first.
  void SetSessionLostHandler(std::function<void()> handler);
  // Jitter of the back-off, a number in [0, 1) per retry (tests fix it).
  void SetJitterSource(std::function<double()> source);
  // Calls whose callback has not run yet.
  std::size_t Pending() const;

  void LoginWithFacebook(LoginWithFacebookRequest request, CloudSuccess<LoginResult> done, CloudFailure failed);
  void LoginWithGoogleAccount(LoginWithGoogleAccountRequest request, CloudSuccess<LoginResult> done, CloudFailure failed);
  void GetUserData(GetUserDataRequest request, CloudSuccess<GetUserDataResult> done, CloudFailure failed);
  void UpdateUserData(UpdateUserDataRequest request, CloudSuccess<UpdateUserDataResult> done, CloudFailure failed);
  void UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest request,
                                  CloudSuccess<UpdateUserTitleDisplayNameResult> done, CloudFailure failed);
  void UpdatePlayerStatistics(UpdatePlayerStatisticsRequest request, CloudSuccess<UpdatePlayerStatisticsResult> done,
                              CloudFailure failed);
  void GetLeaderboard(GetLeaderboardRequest request, CloudSuccess<LeaderboardResult> done, CloudFailure failed);
  void GetLeaderboardAroundPlayer(GetLeaderboardAroundPlayerRequest request, CloudSuccess<LeaderboardResult> done,
                                  CloudFailure failed);
  void GetFriendLeaderboard(GetFriendLeaderboardRequest request, CloudSuccess<LeaderboardResult> done,
                            CloudFailure failed);

  // The wait before attempt `attempt + 1` after `error`, or nullopt when the call should end with it.
  static std::optional<std::chrono::milliseconds> RetryDelay(const CloudError& error, bool idempotent, int attempt,
                                                             const CloudRetryPolicy& policy, double jitter);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// The current runtime's client, or null when none is installed (the game then plays offline).
CloudBackendClient* CurrentCloudBackend();
void SetCurrentCloudBackend(std::unique_ptr<CloudBackendClient> client);

}  // namespace corvanta
