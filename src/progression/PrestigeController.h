#pragma once
// A location's prestige: its table, the HUD entry (shown from line 15, and always once the
// location has been prestiged), the panel with the current and the next level, and the purchase,
// which banks the score, pays 100 hard cash and restarts the location through the loading scene
// with a larger capacity multiplier.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "progression/Prestige.h"

namespace corvanta {

class Button;
class GameManager;
class LinesManager;
class SceneObject;
class Text;

class PrestigeController : public Component {
 public:
  static constexpr int HardCashPrize = 100;

  // ---- Scene references (null where the scene has no such object) ----
  std::vector<Prestige> prestiges;  // the location's table, level 0 first
  SceneObject* prestigePanel = nullptr;
  SceneObject* uiPrestigeBlock = nullptr;  // the HUD entry that opens the panel
  Button* prestigeUIPanelButton = nullptr;
  Text* prestigeUIPanelButtonText = nullptr;
  SceneObject* priceBlock = nullptr;
  Text* priceText = nullptr;
  GameManager* gameManager = nullptr;
  LinesManager* linesManager = nullptr;
  std::vector<SceneObject*> stars;  // one per level, in order
  Text* currentPrestigeLevelText = nullptr;
  Text* nextPrestigeLevelText = nullptr;
  Text* newPrestigeBoostMultiplier = nullptr;
  Text* oldPrestigeBoostMultiplier = nullptr;
  Text* newManagerLevel = nullptr;  // the level hired managers will have after the next prestige
  Text* labelText = nullptr;

  // Raised by a purchase with the new level.
  Event<double> OnPrestigeLevelChange;

  // The HUD entry's and the panel's buttons, bound by whoever builds them.
  std::vector<Connection> boundButtons;

  // The location record's level; the setter clamps to the table.
  int CurrentPrestigeLevel() const;
  void SetCurrentPrestigeLevel(int level);
  double CurrentPrestigeMultiplier() const;
  // The highest level a purchase can reach: the table's last row.
  int MaxPrestigeLevel() const { return static_cast<int>(prestiges.size()) - 1; }
  // The last level the panel offers (its last row closes the table).
  bool IsAtPanelMaximum() const { return CurrentPrestigeLevel() >= static_cast<int>(prestiges.size()) - 2; }
  // Whether the next row exists and the soft cash covers its price: the button's state, and the
  // purchase's own check.
  bool CanBuyNextLevel() const;

  void OpenPrestigePanel();
  // Refused, changing nothing, when the next row is missing or the soft cash does not cover it.
  bool BuyPrestige();
  void CheckLineLevel(int lineIndex);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSoftCashChange(double softCash);
  Coroutine CheckLineLevelLater();
  int LastBoughtLine() const;

  std::vector<Connection> connections_;
};

}  // namespace corvanta
