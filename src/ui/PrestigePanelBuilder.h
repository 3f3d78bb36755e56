#pragma once
// The prestige HUD entry and panel of a location's overlay, with the PrestigeController that runs
// them (on an object of its own, so it works while the panel is closed). The session enables the
// controller last in its creation order.

namespace corvanta {

class GameManager;
class PrestigeController;
class SceneObject;
class UiManager;

// `hud`: the overlay's root (the entry sits under the top bar); `panelsRoot`: where the panels go.
PrestigeController& BuildPrestige(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot);

}  // namespace corvanta
