#pragma once
// The hard-cash side of a location's overlay: the shop panel (boosters for sale, soft-cash
// packages, the daily reward entry), the booster list the player activates boosters from, the
// column of active boosters with their time left, the advert booster panel ("BOOST X2"), the
// reward calendar with its reveal, and the HUD buttons that open them. Wired into the session and
// the UI manager (the shop opens from a refused hard-cash purchase through it).

namespace corvanta {

class AdsManager;
class BoosterListPanel;
class DailyRewardsBlock;
class DailyRewardsController;
class GameManager;
class SceneObject;
class ShopManager;
class UiManager;

struct ShopOverlay {
  SceneObject* hudRow = nullptr;          // the entries' row at the top of the screen
  SceneObject* activeBoosters = nullptr;  // the running boosters under it
  SceneObject* activeBoostersBand = nullptr;  // what they cover, shown while any runs
  ShopManager* shop = nullptr;
  AdsManager* ads = nullptr;
  DailyRewardsController* calendar = nullptr;
  DailyRewardsBlock* reveal = nullptr;
  BoosterListPanel* boosterList = nullptr;
};

// `hud` holds the screen's buttons; the panels go under `panelsRoot` (whose children are panels).
ShopOverlay BuildShopOverlay(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot);

}  // namespace corvanta
