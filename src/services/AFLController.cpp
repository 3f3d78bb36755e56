/*
 * Works out the player's score, submits it, and switches the leaderboard panel between its
 * signed-in and signed-out looks. Awake creates the LeaderboardsController that OnEnable
 * subscribes to and Start submits through, so it has to run before both. Board rows come back from
 * that controller through the two subscriptions, which note the row count and raise this
 * component's own events with the same pointer. Two separate sign-ins matter here: the Facebook
 * flag in PlayerData and the cloud backend's session.
 */
#include "services/AFLController.h"

#include <algorithm>
#include <climits>

#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoadManager.h"
#include "platform/CloudBackendClient.h"
#include "progression/LeaderboardPoints.h"

namespace corvanta {

namespace {

struct AFLStatics {
  AFLController* instance = nullptr;
};
AFLStatics& Statics() { return Runtime::Current().State<AFLStatics>(); }

bool BackendSignedIn() {
  const CloudBackendClient* backend = CurrentCloudBackend();
  return backend != nullptr && backend->IsClientLoggedIn();
}

}  // namespace

AFLController* AFLController::Instance() { return Statics().instance; }

void AFLController::Awake() {
  Statics().instance = this;
  leaderboards_ = std::make_unique<LeaderboardsController>();
}

void AFLController::OnEnable() {
  // Awake has already set this on the first enable; the line matters when the component is enabled
  // again after OnDisable cleared the pointer.
  if (Statics().instance == nullptr) Statics().instance = this;
  globalConnection_ = leaderboards_->OnLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) {
    // Null rows mean there is no board to show; they count as 0 and are still passed on.
    globalRows_ = rows != nullptr ? rows->size() : 0;
    OnLeaderBoardChangeScoreEvent(rows);
  });
  friendsConnection_ = leaderboards_->OnFriendLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) {
    friendRows_ = rows != nullptr ? rows->size() : 0;
    OnFriendLeaderBoardChangeScoreEvent(rows);
  });
}

void AFLController::OnDisable() {
  globalConnection_.Disconnect();
  friendsConnection_.Disconnect();
  // Clears the pointer only if it is still this one, so a controller that took over in the
  // meantime keeps its place.
  if (Statics().instance == this) Statics().instance = nullptr;
}

void AFLController::OnDestroy() {
  if (Statics().instance == this) Statics().instance = nullptr;
}

void AFLController::Start() {
  // Runs even without a backend session, because SubmitScore stores the score in PlayerData before
  // it looks for one.
  RecalculatePoints();
  CheckFacebookLogin();
  // Without a session UpdateBoards could raise null rows; this check keeps it from doing so at the
  // start of a scene.
  if (BackendSignedIn()) UpdateBoards();
}

std::int32_t AFLController::CalculatePoints() const { return CalculateLeaderboardPoints(controllers); }

void AFLController::RecalculatePoints() {
  // The sum is made in 64 bits and then clamped, so 2,147,483,000 points plus 1,000 from prestige
  // submits 2,147,483,647 instead of wrapping to a negative score.
  const long long score = static_cast<long long>(CalculatePoints()) + PlayerData::PrestigeScore();
  leaderboards_->SubmitScore(static_cast<std::int32_t>(std::clamp<long long>(score, 0, INT_MAX)));
}

void AFLController::CheckFacebookLogin() {
  const bool signedIn = PlayerData::IsFacebookLogInIsInUse();
  for (SceneObject* button : facebookButton)
    if (button != nullptr) button->SetActive(!signedIn);
  for (SceneObject* list : LeaderboardsLists)
    if (list != nullptr) list->SetActive(signedIn);
}

void AFLController::UpdateBoards() {
  if (!PlayerData::IsFacebookLogInIsInUse()) return;
  if (BackendSignedIn()) {
    leaderboards_->UpdateFriends();
    leaderboards_->UpdateLeaderboards();
  } else {
    // Signed in to Facebook but without a backend session, listeners get null so that they don't
    // go on showing old rows as current.
    OnLeaderBoardChangeScoreEvent(nullptr);
    OnFriendLeaderBoardChangeScoreEvent(nullptr);
  }
}

void AFLController::LoginFacebook() {
  if (SaveLoadManager* manager = SaveLoadManager::Instance()) manager->LoginWithFacebook();
}
void AFLController::LogoutFacebook() {
  if (SaveLoadManager* manager = SaveLoadManager::Instance()) manager->FacebookLogout();
}
void AFLController::LoginGoogleAccount() {
  if (SaveLoadManager* manager = SaveLoadManager::Instance()) manager->LoginWithGoogleAccount();
}
void AFLController::LogoutGoogleAccount() {
  if (SaveLoadManager* manager = SaveLoadManager::Instance()) manager->LogoutGoogleAccount();
}

void AFLController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  // Computed afresh on each call and without the prestige score, so it can be lower than the score
  // submitted.
  sink.Set("points", CalculatePoints());
  sink.Set("signedIn", PlayerData::IsFacebookLogInIsInUse());
  sink.Set("backendSignedIn", BackendSignedIn());
  sink.Set("globalRows", globalRows_);
  sink.Set("friendRows", friendRows_);
}

}  // namespace corvanta
