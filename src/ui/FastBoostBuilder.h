#pragma once
// The fast boost of a location's overlay: the shining icon at the right of the screen (its radial
// timer, the booster's picture, the time under it, the two ticking sounds) and the offer panel
// with the advert that starts the boost and the control that turns it down, with the
// FastBoostController that runs them on an object of its own.

#include <vector>

namespace corvanta {

class FastBoostController;
class GameBooster;
class SceneObject;
class UiManager;

FastBoostController& BuildFastBoost(UiManager& ui, SceneObject& hud, SceneObject& panelsRoot,
                                    const std::vector<GameBooster*>& fastBoosters);

}  // namespace corvanta
