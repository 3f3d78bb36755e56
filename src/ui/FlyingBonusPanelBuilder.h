#pragma once
// The flying bonus of a location's overlay: the panel a tapped bee opens (the plain amount and the
// advert's five-fold one, each with its button), with the FlyingBonusesController that runs the
// bees on an object of its own. The bees themselves are world objects the scene adds.

namespace corvanta {

class FlyingBonusesController;
class GameManager;
class SceneObject;
class UiManager;

FlyingBonusesController& BuildFlyingBonusPanel(GameManager& session, UiManager& ui, SceneObject& panelsRoot);

}  // namespace corvanta
