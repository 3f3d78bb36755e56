#pragma once
// The leaderboard of a location scene: its logic (AFLController) over the scene's stages, the
// panel with the global and friends tabs and their rows, the player's prestige and stars, the
// sign-in offered while signed out, the round cup button on the main screen that opens it, the
// sign-in invitation shown after early purchases, and the settings panel's sign-in, sign-out and data
// settings.

namespace corvanta {

class AFLController;
class AFLViewController;
class GameManager;
class SceneObject;
class UiManager;

struct LeaderboardParts {
  AFLController* controller = nullptr;
  AFLViewController* view = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* openButton = nullptr;
  SceneObject* invitation = nullptr;
};

// Slots of the two lists: the global board's top 100, a gap marker and the player's own row; the
// friends board's request brings at most 100.
inline constexpr int GlobalRowSlots = 102;
inline constexpr int FriendRowSlots = 100;

LeaderboardParts BuildLeaderboard(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot);

}  // namespace corvanta
