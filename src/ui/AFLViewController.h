#pragma once
// The leaderboard panel's view: the global and friends tabs with their row slots, the player's
// name, prestige level and star counts, and the notes shown while no list has arrived. Rows are
// stacked top to bottom in their list; the global list scrolls to the player's own row.

#include <array>
#include <functional>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "services/LeaderboardsController.h"
#include "ui/PageView.h"

namespace corvanta {

class AFLController;
class PrestigeController;
class RankedPlayerView;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;

class AFLViewController : public Component {
 public:
  using Rows = LeaderboardsController::Rows;
  // Canvas units between rows, and above the first and below the last (the rows' own inset).
  static constexpr float RowGap = 8;
  static constexpr float ListMargin = 12;

  // ---- Scene references ----
  std::vector<PageView> pageViews;  // global, friends
  std::vector<RankedPlayerView*> leaderboardsPlayers;
  std::vector<RankedPlayerView*> friends;
  SceneObject* aflMainPanel = nullptr;
  Text* playerNameText = nullptr;
  Text* prestigeCountValue = nullptr;
  Text* goldStarsCountValue = nullptr;
  Text* silverStarsCountValue = nullptr;
  Text* bronzeStarsCountValue = nullptr;
  std::vector<SceneObject*> connectionErrorsBlocks;
  // The lists' contents and scroll views: rows are stacked in them after each fill.
  RectTransform* leaderboardsFitter = nullptr;
  RectTransform* FriendsFitter = nullptr;
  ScrollRect* leaderboardsScroll = nullptr;
  ScrollRect* friendsScroll = nullptr;
  PrestigeController* prestigeController = nullptr;
  AFLController* aflController = nullptr;
  // The achievements' star counts (three grades, two, one); none in a scene without achievements.
  std::function<std::array<int, 3>()> starsCount;
  std::function<void()> buttonSound;
  std::vector<Connection> bindings;

  void OpenAFLPanel();
  void UpdateStars();
  void ShowView(SceneObject* panel);
  void DisableErrorBlocks();
  void UpdateLeaderboardsView(const Rows* players);
  void UpdateFriendsListView(const Rows* friendsListData);
  void UpdateCurrentPlayerStats(const PlayerLeaderboardsView& player);
  void UpdatePlayerName(const std::string& playerName);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill(const std::vector<RankedPlayerView*>& slots, const Rows& rows, RectTransform* fitter, ScrollRect* scroll);

  Connection globalConnection_;
  Connection friendsConnection_;
  int shownGlobal_ = 0;
  int shownFriends_ = 0;
};

}  // namespace corvanta
