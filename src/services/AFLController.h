#pragma once
// The leaderboard panel's logic: the player's score (each stage's level times its line number, the
// levels of the seated managers, plus the score banked by prestige), submitted once per scene start
// and after every upgrade; the sign-in buttons shown only while signed out and the lists only while
// signed in; the two boards, re-raised from its LeaderboardsController.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "services/LeaderboardsController.h"

namespace corvanta {

class BaseController;
class PrestigeController;
class SceneObject;

class AFLController : public Component {
 public:
  using Rows = LeaderboardsController::Rows;

  static AFLController* Instance();

  // ---- Scene references ----
  std::vector<BaseController*> controllers;       // every stage; seated managers count through them
  std::vector<SceneObject*> facebookButton;       // shown exactly while signed out
  std::vector<SceneObject*> LeaderboardsLists;    // shown exactly while signed in
  PrestigeController* prestigeController = nullptr;

  Event<const Rows*> OnLeaderBoardChangeScoreEvent;
  Event<const Rows*> OnFriendLeaderBoardChangeScoreEvent;

  LeaderboardsController& leaderboards() { return *leaderboards_; }

  std::int32_t CalculatePoints() const;
  void RecalculatePoints();
  void CheckFacebookLogin();
  void UpdateBoards();
  void LoginFacebook();
  void LogoutFacebook();
  void LoginGoogleAccount();
  void LogoutGoogleAccount();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LeaderboardsController> leaderboards_;
  Connection globalConnection_;
  Connection friendsConnection_;
  std::size_t globalRows_ = 0;
  std::size_t friendRows_ = 0;
};

}  // namespace corvanta
