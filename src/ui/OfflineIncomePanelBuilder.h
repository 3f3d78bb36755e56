#pragma once
// Builds the offline income panel under `panelsRoot` (the UI manager's panel container, so the
// panel blocks taps on the factory while it is open), hidden until there is income to offer.

namespace corvanta {

class GameManager;
class OfflineIncomePanel;
class SceneObject;

OfflineIncomePanel& BuildOfflineIncomePanel(SceneObject& panelsRoot, GameManager* session);

}  // namespace corvanta
