#pragma once
// One row slot of a leaderboard: the rank, the name and the points of a player, drawn by the row's
// kind (another player, the signed-in player, a gap marker between ranks).

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "services/PlayerLeaderboardsView.h"

namespace corvanta {

class Image;
class RectTransform;
class SceneObject;
class Text;

class RankedPlayerView : public Component {
 public:
  static constexpr const char* NoNamePlayer = "NoNamePlayer";

  Text* playerName = nullptr;
  Text* playerIndex = nullptr;
  Text* playerPoints = nullptr;
  Image* playerBackImage = nullptr;
  Image* playerIndexBackImage = nullptr;
  Image* playerPointsBackImage = nullptr;
  // By the row's kind: Player, CurrentPlayer, Empty.
  std::array<std::string, 3> backSprites;
  std::array<std::string, 3> backIndexSpites;
  std::array<std::string, 3> backPointsSpites;
  std::vector<SceneObject*> blocks;  // hidden for a gap marker
  Vector2 verticalSize{110, 56};     // x: a row's height, y: a gap marker's
  RectTransform* rectTransform = nullptr;

  void SetPlayer(const PlayerLeaderboardsView& player);
  const PlayerLeaderboardsView& Player() const { return player_; }
  // The height SetPlayer gave the row.
  float Height() const;

  void DescribeProperties(PropertySink& sink) const override;

 private:
  PlayerLeaderboardsView player_;
};

}  // namespace corvanta
