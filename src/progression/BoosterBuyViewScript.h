#pragma once
// One booster for sale in the shop: its picture, type, duration ("30 mins") and hard-cash price.
// Buying it spends the price and adds one to the player's stock of the booster; without enough
// hard cash it buys nothing and says so (sound and a shake). The price looks dim while the hard
// cash does not cover it, and the tile shows how many the player holds.

#include <string>

#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class GameBooster;
class Image;
class RefusalFeedback;
class Text;

class BoosterBuyViewScript : public Component {
 public:
  // ---- Scene references ----
  Image* icon = nullptr;
  Image* typeIcon = nullptr;
  Text* nameText = nullptr;     // optional
  Text* timeText = nullptr;     // "30 mins"
  Text* priceText = nullptr;
  Text* ownedText = nullptr;    // optional: "Owned: 2"
  Button* buyButton = nullptr;
  Image* buyButtonImage = nullptr;  // tinted by affordability
  Color affordableColor{0.3f, 0.45f, 0.85f, 1};
  Color shortColor{0.32f, 0.34f, 0.42f, 1};
  RefusalFeedback* refusal = nullptr;

  // Raised after every purchase (the shop refreshes the session's boosters on it).
  Event<> onBuySuccesEvent;

  // `shop` is the shop that owns the tile (kept for the scene's wiring; nothing is asked of it).
  void SetupBoosterView(GameBooster& booster, Component* shop = nullptr);
  GameBooster* Booster() const { return booster_; }
  // True when bought.
  bool BuyBooster();
  bool Affordable() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  GameBooster* booster_ = nullptr;
  Component* shop_ = nullptr;
  Connection click_;
  Connection hardCash_;
};

}  // namespace corvanta
