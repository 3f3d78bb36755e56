#pragma once
// The card the map shows next to a pin: for a location not yet owned, its price in the soft cash
// of other locations and the purchase; for an owned one (and the first location, always open),
// its income per second and prestige crowns, and the way in; for the airport pin, the way to
// the airport. One per map, reached as Instance while the map exists.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class Animator;
class Camera;
class LevelData;
class LocationMapView;
class ParticleEffect;
class SceneButton;
class SpriteRenderer;
class Text;

class LocationMenu : public Component {
 public:
  static constexpr double HideSeconds = 1.0 / 6.0;
  static constexpr double LoadDelaySeconds = 0.3;

  static LocationMenu* Instance();

  // ---- Scene references ----
  Animator* animator = nullptr;  // bool "Hide"
  SceneObject* loader = nullptr;          // overlay shown while a location loads
  SceneObject* airportPreloader = nullptr;
  Camera* cam = nullptr;
  SceneObject* menuRoot = nullptr;  // what is shown and hidden: the touch area and the card
  SceneObject* card = nullptr;      // the card itself, kept inside the view beside the pin
  Text* titleText = nullptr;
  // World units at the top of the view that the screen's bars cover (the card stays below them).
  std::function<float()> reservedTop;

  SceneObject* purchasePanel = nullptr;
  std::vector<SceneObject*> backgrounds;         // one per cost row (two rows)
  std::vector<SpriteRenderer*> coinRendPurchases;
  std::vector<Text*> priceTexts;
  SceneButton* purchaseButton = nullptr;

  SceneObject* enterPanel = nullptr;
  std::vector<SpriteRenderer*> crownsRends;
  std::vector<std::string> crownTypes;  // 0: not earned, 1: earned
  SpriteRenderer* coinRendEnter = nullptr;
  Text* cashperSecondText = nullptr;
  SceneButton* enterButton = nullptr;

  SceneObject* airportPanel = nullptr;
  SceneButton* airportButton = nullptr;
  std::vector<SceneObject*> vfx;  // hidden whenever the menu opens
  ParticleEffect* purchaseEffect = nullptr;

  // ---- State ----
  LocationMapView* currentMapView = nullptr;
  LevelData* currentLevelData = nullptr;
  bool isLoading = false;

  void OpenLocationPanel(LocationMapView& mapView, Vector3 position);
  void OpenAirportPanel(Vector3 position);
  void ShowPurchasePanel(LevelData& record);
  void ShowEnterPanel(LevelData& record);
  void ShowAirportPanel();
  void SetPrestigeCrowns(int count);
  // Whether every cost of the chosen location is covered by the soft cash of its currency.
  bool CanBuyCurrentLevel() const;
  void BuyCurrentLevel();
  void OpenCurrentLevel();
  void OpenAirport();
  // A tap on the menu's touch area: the card hides.
  void Hide();
  void DisableMenu();
  bool IsShown() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceAt(Vector3 position);
  void ShowOnly(SceneObject* panel);
  Coroutine HideSequence();
  Coroutine LoadAfterDelay(std::string sceneName);
  void ShowLoader(SceneObject* overlay);

  bool hiding_ = false;
  std::optional<float> cardAbove_;  // the card's place above the pin, as built
  Vector3 lastPosition_{};
};

}  // namespace corvanta
