/*
 * Signs the player in with the social network, trades the access token for a backend session, then
 * fetches and decodes the cloud record. Each stage starts the next from its callback, and a failed
 * sign-in or read ends in DataUnavailable. The player id and the sign-in event live in the
 * Runtime, while the record and its state belong to the holder. Saving needs only a live backend
 * session, not a record read earlier.
 */
#include "persistence/PlayFabApi.h"

#include <utility>

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "persistence/CloudRecordCodec.h"
#include "persistence/PersistenceServices.h"
#include "persistence/PlayerData.h"
#include "persistence/RecordKeptAside.h"
#include "platform/CloudBackendClient.h"
#include "platform/HttpClient.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

namespace {

// Kept in the Runtime because the accessors are static: the id and the event's listeners stay when
// a new load replaces the holder.
struct CloudSignInState {
  std::string playFabId;
  Event<bool, const std::string&> signInFinished;
};
CloudSignInState& SignInState() { return Runtime::Current().State<CloudSignInState>(); }

const std::vector<std::string>& ReadPermissions() {
  static const std::vector<std::string> permissions{"user_friends", "public_profile", "email"};
  return permissions;
}

void LogFacebook(std::string_view message) { CustomDebug::Log(message, LogColor::White, LogType_::Facebook); }

bool NetworkReachable() { return CurrentHttpClient().NetworkReachable(); }

}  // namespace

const std::string& PlayFabApi::PlayFabId() { return SignInState().playFabId; }
void PlayFabApi::SetPlayFabId(std::string id) { SignInState().playFabId = std::move(id); }
Event<bool, const std::string&>& PlayFabApi::OnSignInFinished() { return SignInState().signInFinished; }

template <typename F>
auto PlayFabApi::Guarded(F f) {
  // The callbacks passed in capture a raw `this`, so the weak pointer is tested before f runs; it
  // expires when the holder's alive_ is destroyed. The test is made once per call, so code inside
  // f that may drop the holder must not touch members afterwards.
  return [alive = std::weak_ptr<int>(alive_), f = std::move(f)](const auto&... args) {
    if (!alive.expired()) f(args...);
  };
}

PlayFabApi::PlayFabApi(CloudBackendClient* backend, SocialSignIn& signIn) : backend_(backend), signIn_(signIn) {
  // alive_ already exists here through its member initialiser, so callbacks guarded during
  // construction work. The null test comes first and spares the network and preference lookups.
  if (backend_ != nullptr && NetworkReachable() && PlayerData::IsFacebookLogInIsInUse()) FBLogin();
  else DataUnavailable();
}

PlayFabApi::~PlayFabApi() = default;

bool PlayFabApi::BackendSignedIn() const { return backend_ != nullptr && backend_->IsClientLoggedIn(); }

// Leaves isLoaded_ alone: a holder that signed in but could not read a record reports both
// IsLoaded and IsFailed.
void PlayFabApi::DataUnavailable() {
  storageState_ = IStorageState::DATA_DISABLE;
  data_ = {};
  isFailed_ = true;
}

void PlayFabApi::FBLogin() {
  // A social session that is still open already has a token, so the interactive login is skipped.
  if (signIn_.IsLoggedIn()) FBConnectWithPlayfab();
  else FacebookLogin();
}

void PlayFabApi::FacebookLogin() {
  LogFacebook("FacebookLogin");
  signIn_.LogInWithReadPermissions(ReadPermissions(),
                                   Guarded([this](const SocialLoginResult& result) { OnFacebookLoginCallback(result); }));
}

void PlayFabApi::FBConnectWithPlayfab() {
  LogFacebook("FBConnectWithPlayfab");
  const std::optional<SocialAccessToken> token = signIn_.CurrentAccessToken();
  SignInToBackend(token ? token->tokenString : std::string());
  LogFacebook("Facebook connected with playfab.");
}

void PlayFabApi::OnFacebookLoginCallback(const SocialLoginResult& result) {
  // An empty token counts as a failed sign-in even when the player did not cancel.
  if (result.cancelled || !result.accessToken || result.accessToken->tokenString.empty()) {
    // A refused or failed sign-in is not retried at the next start.
    if (!result.error.empty()) CustomDebug::Error("Sign-in failed: " + result.error, LogColor::Red, LogType_::Facebook);
    PlayerData::SetIsFacebookLogInIsInUse(false);
    // The state is set before the event, so listeners that look at the holder already find it
    // disabled.
    DataUnavailable();
    OnSignInFinished().Raise(false, result.error);
    return;
  }
  SignInToBackend(result.accessToken->tokenString);
}

void PlayFabApi::SignInToBackend(const std::string& accessToken) {
  // The constructor never gets here without a backend, but the sign-in methods are public and can
  // be called later on a holder built with a null one.
  if (backend_ == nullptr) {
    DataUnavailable();
    OnSignInFinished().Raise(false, "no cloud backend is configured");
    return;
  }
  LoginWithFacebookRequest request;
  request.accessToken = accessToken;
  request.createAccount = true;
  backend_->LoginWithFacebook(
      std::move(request), Guarded([this](const LoginResult& result) { OnPlayfabFacebookAuthComplete(result); }),
      Guarded([this](const CloudError& error) { OnPlayfabFacebookAuthFailed(error); }));
}

void PlayFabApi::GoogleAccountConnectWithPlayfab() {
  CustomDebug::Error("GoogleAccountConnectWithPlayfab", LogColor::Red, LogType_::Facebook);
  if (backend_ != nullptr) {
    LoginWithGoogleAccountRequest request;
    request.createAccount = true;
    backend_->LoginWithGoogleAccount(
        std::move(request), Guarded([this](const LoginResult& result) { OnPlayfabFacebookAuthComplete(result); }),
        Guarded([this](const CloudError& error) { OnPlayfabFacebookAuthFailed(error); }));
  }
  LogFacebook("Facebook connected with playfab.");
}

// The order matters: the player id must be stored before OnLoginSuccess, because GetUserData puts
// PlayFabId() into its request.
void PlayFabApi::OnPlayfabFacebookAuthComplete(const LoginResult& result) {
  SetFacebookUsernameToPlayfab();
  SetPlayFabId(result.playerId);
  OnLoginSuccess(result);
  // Remembers the player, so the constructor of the next holder signs in without being asked.
  if (!PlayerData::IsFacebookLogInIsInUse()) PlayerData::SetIsFacebookLogInIsInUse(true);
  // Means that the sign-in succeeded, not that the record was read: only LoadFromPlayFabString
  // moves the state to DATA_ENABLE.
  isLoaded_ = true;
  OnSignInFinished().Raise(true, std::string());
  if (firstTimeLoginCallBack) {
    // Once: the callback usually reloads the first scene, which replaces this holder.
    auto callback = std::move(firstTimeLoginCallBack);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. The local
    // copy keeps the callable alive even if the callback destroys this holder, and nothing may use
    // a member after the call.
    firstTimeLoginCallBack = nullptr;
    callback();
  }
}

// Unlike a refused social login, this keeps the remembered-player preference, so the next load
// tries again.
void PlayFabApi::OnPlayfabFacebookAuthFailed(const CloudError& error) {
  CustomDebug::Error("PlayFab Error: " + error.GenerateErrorReport(), LogColor::Red, LogType_::Facebook);
  DataUnavailable();
  OnSignInFinished().Raise(false, error.errorMessage.empty() ? error.error : error.errorMessage);
}

void PlayFabApi::OnLoginSuccess(const LoginResult& result) {
  SetPlayFabId(result.playerId);
  GetUserData();
}

void PlayFabApi::LoadData() {
  // Without a session nothing is requested and the storage state stays as it was.
  if (BackendSignedIn()) GetUserData();
}

void PlayFabApi::GetUserData() {
  if (backend_ == nullptr) {
    DataUnavailable();
    return;
  }
  GetUserDataRequest request;
  request.playerId = PlayFabId();
  backend_->GetUserData(
      std::move(request),
      Guarded([this](const GetUserDataResult& result) {
        auto entry = result.data.find(std::string(CloudRecordCodec::UserDataKey));
        // An account with no record yet lands here after a successful sign-in. The holder becomes
        // DATA_DISABLE, yet SaveData can still create the record because it does not look at that
        // state.
        if (entry == result.data.end()) {
          CustomDebug::Log("No SaveData");
          DataUnavailable();
          return;
        }
        LoadFromPlayFabString(entry->second.value);
      }),
      Guarded([this](const CloudError& error) {
        const std::string report = error.GenerateErrorReport();
        CustomDebug::Log(report);
        CustomDebug::Log("Got error getting titleData:");
        CustomDebug::Log(report);
        DataUnavailable();
      }));
}

// Decodes first and changes the holder only afterwards: unreadable text returns before the save
// date or the container is replaced.
bool PlayFabApi::LoadFromPlayFabString(std::string_view rawData) {
  CloudRecordCodec::DecodeResult decoded = CloudRecordCodec::Decode(rawData);
  if (!decoded.contents) {
    // The next cloud save replaces the record; its text is kept here first.
    const std::optional<std::filesystem::path> kept = RecordKeptAside::KeepText(DamagedRecordName, rawData);
    CustomDebug::Error("The cloud record cannot be read (" + decoded.error + ")" +
                           (kept ? "; it was kept as " + kept->string() : std::string()),
                       LogColor::Red, LogType_::Facebook);
    DataUnavailable();
    return false;
  }
  saveDate_ = decoded.contents->saveDate;
  data_ = std::move(decoded.contents->data);
  // data_ is copied into the container, so later changes made through the container do not show in
  // data_.
  dataContainer_ = std::make_shared<PlayerDataContainer>(data_, saveDate_);
  storageState_ = IStorageState::DATA_ENABLE;
  return true;
}

void PlayFabApi::SaveData(const PlayerDictionary& data) {
  if (!BackendSignedIn()) return;
  // The record is stamped with the local time of this save, not with the date it was loaded with.
  CloudRecordCodec::EncodeResult encoded = CloudRecordCodec::Encode(detail::LocalNow(), data);
  if (!encoded.text) {
    // Written as it is, the record would read back as other pairs; the local save still has it.
    CustomDebug::Error("Cloud save skipped: " + encoded.error, LogColor::Red, LogType_::Facebook);
    return;
  }
  if (!BackendSignedIn()) {
    DataUnavailable();
    return;
  }
  // Offline saves are dropped without a log line and are not queued; a later SaveData call has to
  // send the record.
  if (!NetworkReachable()) return;
  // The handlers below capture nothing from the holder, so they need no Guarded, and a refusal is
  // logged even after the holder is gone.
  UpdateUserDataRequest request;
  request.data[std::string(CloudRecordCodec::UserDataKey)] = std::move(*encoded.text);
  // The answer changes nothing here; a refusal is logged so a lost cloud save is visible.
  backend_->UpdateUserData(std::move(request), [](const UpdateUserDataResult&) {},
                           [](const CloudError& error) {
                             CustomDebug::Error("Cloud save failed: " + error.GenerateErrorReport(), LogColor::Red,
                                                LogType_::Facebook);
                           });
}

void PlayFabApi::SetFacebookUsernameToPlayfab() {
  signIn_.GraphGet("me?fields=name", Guarded([this](const SocialGraphResult& result) { UserNameCallBack(result); }));
}

void PlayFabApi::UserNameCallBack(const SocialGraphResult& result) {
  if (!result.error.empty()) {
    CustomDebug::Log(result.error, LogColor::White, LogType_::Facebook);
    return;
  }
  // The end test must come before is_string, and is_string before get, which throws for a value of
  // another type. A missing or non-text name becomes an empty string.
  auto name = result.result.find("name");
  UpdateUserName(name != result.result.end() && name->is_string() ? name->get<std::string>() : std::string());
}

void PlayFabApi::UpdateUserName(const std::string& userName) {
  if (backend_ == nullptr) return;
  UpdateUserTitleDisplayNameRequest request;
  request.displayName = userName;
  backend_->UpdateUserTitleDisplayName(std::move(request), [](const UpdateUserTitleDisplayNameResult&) {},
                                       [](const CloudError& error) { CustomDebug::Log(error.GenerateErrorReport()); });
}

void PlayFabApi::FacebookLogout() {
  signIn_.LogOut();
  PlayerData::SetIsFacebookLogInIsInUse(false);
  // The backend session ends with the social one: a signed-out device must not go on posting scores
  // or saves to the account, nor show its id.
  if (backend_ != nullptr) backend_->ForgetSession();
  SetPlayFabId({});
  // Runs last, so the callback finds the preference, the session and the id already cleared. It is
  // not reset afterwards, unlike firstTimeLoginCallBack, and runs again at the next logout.
  if (logoutCallBack) logoutCallBack();
}

}  // namespace corvanta
