#pragma once
// The cloud storage holder and the game's sign-in. The player signs in with the social network; the
// game then signs in to the cloud backend with the social network's access token (creating the
// backend account on first use), reads the saved record from the player's user data ("SaveData",
// see CloudRecordCodec) and later writes the current record back there.
//
// Only a player remembered on this device (the preference "IsPlayerLoggedIntoFacebook") is signed
// in automatically at a load; the leaderboard panel and the settings panel start an interactive
// sign-in. Every answer arrives on the main thread in the frame loop; a holder dropped by a new load
// ignores the answers still on their way to it.
//
// What it does not use (no network, not remembered, a failed sign-in or read, no saved record, an
// unreadable one) leaves it in DATA_DISABLE with IsFailed. An unreadable cloud record is kept in
// the data directory ("cloud-record.damaged-<stamp>") before a later save replaces it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Event.h"
#include "persistence/IStorage.h"
#include "persistence/IStorageState.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class CloudBackendClient;
class SocialSignIn;
struct CloudError;
struct LoginResult;
struct SocialGraphResult;
struct SocialLoginResult;

class PlayFabApi final : public IStorage {
 public:
  static constexpr std::string_view delimeter = "~DELIMETER~";
  static constexpr std::string_view DamagedRecordName = "cloud-record.damaged";

  // The backend's player id after a successful sign-in; empty before and after a sign-out. Kept
  // across loads (it belongs to the game, not to one holder).
  static const std::string& PlayFabId();
  static void SetPlayFabId(std::string id);
  // Raised when a sign-in ends: true once signed in to the backend, false with why not (empty when
  // the player cancelled).
  static Event<bool, const std::string&>& OnSignInFinished();

  // Signs in when the device reaches the network and the player is remembered; otherwise the
  // holder is unavailable at once. `backend` and `signIn` must outlive the holder; a null backend
  // (none configured) makes it unavailable.
  PlayFabApi(CloudBackendClient* backend, SocialSignIn& signIn);
  ~PlayFabApi() override;
  PlayFabApi(const PlayFabApi&) = delete;
  PlayFabApi& operator=(const PlayFabApi&) = delete;

  bool IsLoaded() const { return isLoaded_; }
  bool IsFailed() const { return isFailed_; }

  IStorageState StorageState() const override { return storageState_; }
  DateTime SaveDate() const override { return saveDate_; }
  std::shared_ptr<PlayerDataContainer> GetContainer() override { return dataContainer_; }
  // Sends the record to the backend when signed in; a record the cloud form cannot carry is not
  // sent (logged). Never throws: the answer comes later and is only logged.
  void SaveData(const PlayerDictionary& data) override;
  void LoadData() override;

  void DataUnavailable();
  void FBLogin();
  void FacebookLogin();
  void FBConnectWithPlayfab();
  void FacebookLogout();
  void GoogleAccountConnectWithPlayfab();
  void GetUserData();
  void SetFacebookUsernameToPlayfab();
  void UpdateUserName(const std::string& userName);
  // Reads a cloud record; false (logged, the holder unavailable) when it is unreadable.
  bool LoadFromPlayFabString(std::string_view rawData);

  // Run once after a successful backend sign-in / after a sign-out.
  std::function<void()> firstTimeLoginCallBack;
  std::function<void()> logoutCallBack;
  std::function<void()> googleAccountLoginCallBack;
  std::function<void()> googleAccountLogoutCallBack;

 private:
  void OnFacebookLoginCallback(const SocialLoginResult& result);
  void SignInToBackend(const std::string& accessToken);
  void OnPlayfabFacebookAuthComplete(const LoginResult& result);
  void OnPlayfabFacebookAuthFailed(const CloudError& error);
  void OnLoginSuccess(const LoginResult& result);
  void UserNameCallBack(const SocialGraphResult& result);
  bool BackendSignedIn() const;
  // Wraps a callback so that it does nothing once this holder is gone.
  template <typename F>
  auto Guarded(F f);

  CloudBackendClient* backend_;
  SocialSignIn& signIn_;
  bool isLoaded_ = false;
  bool isFailed_ = false;
  IStorageState storageState_ = IStorageState::LOADING;
  DateTime saveDate_;
  PlayerDictionary data_;
  std::shared_ptr<PlayerDataContainer> dataContainer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvanta
