#pragma once
// The achievements of a location's overlay: the HUD entry, the list panel (one entry per
// achievement with its stars and progress, the star counts on top) and the notice banner, with
// the AchievementsController that runs them on an object of its own.

namespace corvanta {

class AchievementsController;
class GameManager;
class PrestigeController;
class SceneObject;
class UiManager;

// `hud`: the overlay's root; `panelsRoot`: where the panels go.
AchievementsController& BuildAchievements(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot,
                                          PrestigeController* prestige);

}  // namespace corvanta
