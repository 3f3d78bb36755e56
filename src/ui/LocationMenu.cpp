/*
 * Opening stores the chosen pin and its record, places the card, fills one of three panels and
 * only then shows the menu root. The panels and buttons work from those stored pointers, which the
 * airport clears. Buying marks the record as owned and opens the same pin again, so the card turns
 * into the entry panel. Entering or flying sets isLoading, which blocks further openings while a
 * short delay runs before the scene load.
 */
#include "ui/LocationMenu.h"

#include <algorithm>

#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LocationBase.h"
#include "core/MyMath.h"
#include "core/SceneButton.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/StorageKeys.h"
#include "services/FacebookController.h"
#include "ui/LocationMapView.h"

namespace corvanta {

namespace {

struct LocationMenuStatics {
  LocationMenu* instance = nullptr;
};
// The instance is kept in the current Runtime's state instead of a plain global.
LocationMenuStatics& Statics() { return Runtime::Current().State<LocationMenuStatics>(); }

// Accepts null, so optional scene references need no check at the call, and skips SetActive when
// the object is already in the wanted state.
void Show(SceneObject* object, bool on) {
  if (object != nullptr && object->ActiveSelf() != on) object->SetActive(on);
}

// The card's half size, the margin it keeps from the view's edges and the room beside a pin it
// takes when there is no room above, in world units.
constexpr float CardHalfWidth = 2.9f;
constexpr float CardHalfHeight = 2.25f;
constexpr float ViewMargin = 0.25f;
constexpr float BesidePin = CardHalfWidth + 1.6f;

}  // namespace

LocationMenu* LocationMenu::Instance() { return Statics().instance; }

void LocationMenu::Awake() {
  if (purchaseButton != nullptr) purchaseButton->AddListener([this] { BuyCurrentLevel(); });
  if (enterButton != nullptr) enterButton->AddListener([this] { OpenCurrentLevel(); });
  if (airportButton != nullptr) airportButton->AddListener([this] { OpenAirport(); });
}

void LocationMenu::OnEnable() { Statics().instance = this; }

void LocationMenu::Start() {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEventNoParams("OpenMap");
  DisableMenu();
}

void LocationMenu::OnDestroy() {
  // Clears the instance only if it is still this menu, so a newer one that has taken over stays
  // registered.
  if (Statics().instance == this) Statics().instance = nullptr;
}

bool LocationMenu::IsShown() const { return menuRoot != nullptr && menuRoot->ActiveSelf(); }

// ---- Opening ----

void LocationMenu::PlaceAt(Vector3 position) {
  lastPosition_ = position;
  if (menuRoot != nullptr) {
    const float depth = menuRoot->GetTransform().Position().z;
    menuRoot->GetTransform().SetPosition({position.x, position.y, depth});
  }
  // The card stands above its pin, or beside it where the screen's bars would cover it, and moves
  // sideways as far as it takes to stay inside the view.
  if (card != nullptr && cam != nullptr) {
    // Read once, before the first move: later placements overwrite the local y, and reading it
    // again would take a lowered card for the built position.
    if (!cardAbove_) cardAbove_ = card->GetTransform().LocalPosition().y;
    const Vector3 view = cam->GetTransform().Position();
    const float halfView = cam->ViewSize().x * 0.5f;
    // Highest y the card's top edge may reach. With the view at 0, an orthographic size of 8 and 1
    // unit reserved, it is 6.75.
    const float top = view.y + cam->OrthographicSize() - (reservedTop ? reservedTop() : 0.0f) - ViewMargin;
    Vector3 local = card->GetTransform().LocalPosition();
    local.x = 0;
    local.y = *cardAbove_;
    // With that limit, a pin at y 2 and a card built 3 above it would reach 7.25. The card drops
    // to 2.5 above the pin and moves 4.5 sideways, towards the middle of the view, so it does not
    // cover the pin.
    if (position.y + local.y + CardHalfHeight > top) {
      local.y = std::min(*cardAbove_, top - CardHalfHeight - position.y);
      local.x = position.x > view.x ? -BesidePin : BesidePin;
    }
    // Limits for the card's offset from the pin, not for its world position. With the view centred
    // on 0, a half width of 5 and a pin at x 4, they are -5.85 and -2.15, so a card above the pin
    // shifts left by 2.15 and its right edge ends at 4.75.
    const float low = view.x - halfView + CardHalfWidth + ViewMargin - position.x;
    const float high = view.x + halfView - CardHalfWidth - ViewMargin - position.x;
    // In a view narrower than the card and its margins low exceeds high, which std::clamp does not
    // allow, so the card is centred on the pin.
    local.x = low <= high ? std::clamp(local.x, low, high) : 0.0f;
    card->GetTransform().SetLocalPosition(local);
  }
}

void LocationMenu::ShowOnly(SceneObject* panel) {
  // A null panel hides all three.
  for (SceneObject* each : {purchasePanel, enterPanel, airportPanel}) Show(each, each == panel);
}

void LocationMenu::OpenLocationPanel(LocationMapView& mapView, Vector3 position) {
  if (isLoading || mapView.location == nullptr || !LevelDataHolder::IsInited()) return;
  // Set before a panel is filled, because the panels read the location's costs and icons through
  // it.
  currentMapView = &mapView;
  PlaceAt(position);
  currentLevelData = &LevelDataHolder::GetLevelData(mapView.LocationIndex());
  for (SceneObject* effect : vfx) Show(effect, false);
  if (titleText != nullptr) titleText->SetText(mapView.location->locationName);
  // Index 0 gets the entry panel whatever its record says, matching LocationMapView::IsOpen.
  if (!currentLevelData->isPropertyInUse && mapView.LocationIndex() != 0) {
    ShowPurchasePanel(*currentLevelData);
  } else {
    ShowEnterPanel(*currentLevelData);
  }
  // Cancels a hide still waiting in HideSequence, which would otherwise close the card just
  // opened.
  hiding_ = false;
  if (animator != nullptr) animator->SetBool("Hide", false);
  Show(menuRoot, true);
}

void LocationMenu::OpenAirportPanel(Vector3 position) {
  if (isLoading) return;
  // With both pointers cleared, BuyCurrentLevel and OpenCurrentLevel return early and
  // CanBuyCurrentLevel is false while the airport card is up.
  currentMapView = nullptr;
  currentLevelData = nullptr;
  PlaceAt(position);
  for (SceneObject* effect : vfx) Show(effect, false);
  if (titleText != nullptr) titleText->SetText("Airport");
  ShowAirportPanel();
  hiding_ = false;
  if (animator != nullptr) animator->SetBool("Hide", false);
  Show(menuRoot, true);
}

void LocationMenu::ShowPurchasePanel(LevelData& record) {
  currentLevelData = &record;
  const LocationBase* location = currentMapView != nullptr ? currentMapView->location : nullptr;
  const std::size_t costs = location != nullptr ? location->costs.size() : 0;
  // Walks the built rows rather than the costs, so rows left from a location with more costs are
  // hidden: one cost shows row 0 and hides row 1.
  for (std::size_t i = 0; i < backgrounds.size(); ++i) {
    const bool shown = i < costs;
    Show(backgrounds[i], shown);
    if (i < coinRendPurchases.size() && coinRendPurchases[i] != nullptr) Show(&coinRendPurchases[i]->Object(), shown);
    if (i < priceTexts.size() && priceTexts[i] != nullptr) Show(&priceTexts[i]->Object(), shown);
  }
  for (std::size_t i = 0; i < costs; ++i) {
    const Cost& cost = location->costs[i];
    if (i < priceTexts.size() && priceTexts[i] != nullptr) priceTexts[i]->SetText(MyMath::ToMyString(cost.price));
    if (i < coinRendPurchases.size() && coinRendPurchases[i] != nullptr) coinRendPurchases[i]->SetSprite(cost.priceCashIcon);
  }
  if (purchaseButton != nullptr) purchaseButton->SetInteractable(CanBuyCurrentLevel());
  ShowOnly(purchasePanel);
}

bool LocationMenu::CanBuyCurrentLevel() const {
  const LocationBase* location = currentMapView != nullptr ? currentMapView->location : nullptr;
  if (location == nullptr || location->costs.empty() || !PData::IsInited()) return false;
  // The negated >= also refuses a balance that is NaN, which a plain < would let through.
  for (const Cost& cost : location->costs)
    if (!(PData::GetDouble(keys::SoftCash(cost.costSoftPostfix)) >= cost.price)) return false;
  return true;
}

void LocationMenu::ShowEnterPanel(LevelData& record) {
  currentLevelData = &record;
  if (cashperSecondText != nullptr) cashperSecondText->SetText(MyMath::ToMyString(record.resPerSecond) + "/s");
  if (coinRendEnter != nullptr && currentMapView != nullptr && currentMapView->location != nullptr)
    coinRendEnter->SetSprite(currentMapView->location->produceCashIcon);
  SetPrestigeCrowns(record.prestigeLevel);
  ShowOnly(enterPanel);
}

void LocationMenu::SetPrestigeCrowns(int count) {
  for (std::size_t i = 0; i < crownsRends.size(); ++i) {
    if (crownsRends[i] == nullptr || crownTypes.size() < 2) continue;
    // The first `count` crowns are earned: a count of 2 with three crowns gives earned, earned,
    // not earned. Without both sprites the crowns stay as they are.
    crownsRends[i]->SetSprite(static_cast<int>(i) < count ? crownTypes[1] : crownTypes[0]);
  }
}

void LocationMenu::ShowAirportPanel() {
  // The way to the airport is open once the game has its scene.
  if (airportButton != nullptr) {
    const bool open = GetEngine().GetSceneManager().Registry().Find("Airport") != nullptr;
    airportButton->SetInteractable(open);
    airportButton->SetButtonText(open ? "Fly" : "Soon");
  }
  ShowOnly(airportPanel);
}

// ---- Buying and entering ----

void LocationMenu::BuyCurrentLevel() {
  if (currentMapView == nullptr || currentLevelData == nullptr || currentMapView->location == nullptr) return;
  const LocationBase& location = *currentMapView->location;
  for (const Cost& cost : location.costs) {
    // Selects the currency that the two by-postfix calls on the next line work on, so it has to
    // come first for each cost.
    PlayerData::softByPostfix() = cost.costSoftPostfix;
    PlayerData::SetSoftCashByPostfix(PlayerData::SoftCashByPostfix() - cost.price);
  }
  currentLevelData->isPropertyInUse = true;
  currentMapView->RefreshView();
  FacebookController* facebook = FacebookController::Instance();
  if (location.locationIndex == 1) {
    if (facebook != nullptr) facebook->LogCustomEventNoParams("SecondBuildingStart");
  } else if (location.locationIndex >= 2) {
    // The event counts buildings from 1: index 2 is logged as BuildingStart_3.
    const std::string name = "BuildingStart_" + std::to_string(location.locationIndex + 1);
    if (facebook != nullptr) facebook->LogCustomEventNoParams(name);
    CustomDebug::Error("Facebook Event: " + name, LogColor::Green, LogType_::Facebook);
  }
  // A location bought is kept at once: the map is left through a scene change or the app's end.
  if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->SaveLocalData();
  // The record is now marked as owned, so this fills the entry panel at the same place.
  OpenLocationPanel(*currentMapView, lastPosition_);
  // Played after the reopening, which hides everything in vfx and would hide this effect too if it
  // is listed there.
  if (purchaseEffect != nullptr) {
    Show(&purchaseEffect->Object(), true);
    purchaseEffect->Play();
  }
}

void LocationMenu::OpenCurrentLevel() {
  if (isLoading || currentMapView == nullptr) return;
  // Set before the delay starts, so a second tap during it cannot start another load.
  isLoading = true;
  ShowLoader(loader);
  const int index = currentMapView->LocationIndex();
  // Stored before the scene changes; LoadingScript reads this index at the next launch to choose
  // the scene.
  if (PData::IsInited()) PlayerData::SetLastLocationIndex(index);
  StartCoroutine(LoadAfterDelay(LocationBase::SceneNameOf(index)));
}

void LocationMenu::OpenAirport() {
  if (isLoading) return;
  isLoading = true;
  ShowLoader(airportPreloader);
  StartCoroutine(LoadAfterDelay("Airport"));
}

void LocationMenu::ShowLoader(SceneObject* overlay) {
  for (SceneObject* effect : vfx) Show(effect, false);
  if (overlay == nullptr) return;
  // In front of the camera, at its horizontal and vertical position.
  const Vector3 at = cam != nullptr ? cam->GetTransform().Position() : Vector3{};
  // Only x and y follow the camera; the overlay keeps its own depth.
  overlay->GetTransform().SetPosition({at.x, at.y, overlay->GetTransform().Position().z});
  overlay->SetActive(true);
}

// Takes the name by value, so the coroutine holds its own copy while it is suspended and the
// caller's string may be gone.
Coroutine LocationMenu::LoadAfterDelay(std::string sceneName) {
  co_await WaitSeconds(LoadDelaySeconds);
  CustomDebug::Log("Loading " + sceneName, LogColor::Green, LogType_::Gameplay);
  GetEngine().GetSceneManager().LoadSceneAsync(sceneName);
}

// ---- Hiding ----

void LocationMenu::Hide() {
  // A second tap during the hide is ignored, so one hide does not start two sequences.
  if (!IsShown() || hiding_) return;
  hiding_ = true;
  if (animator != nullptr) animator->SetBool("Hide", true);
  StartCoroutine(HideSequence());
}

Coroutine LocationMenu::HideSequence() {
  co_await WaitSeconds(HideSeconds);
  // An opening during the wait has cleared hiding_, and the card then stays.
  if (hiding_) DisableMenu();
}

void LocationMenu::DisableMenu() {
  hiding_ = false;
  // Reset here as well, so the animator's flag does not stay set after the menu is switched off.
  if (animator != nullptr) animator->SetBool("Hide", false);
  Show(menuRoot, false);
}

void LocationMenu::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("shown", IsShown());
  sink.Set("location", currentMapView != nullptr ? currentMapView->LocationIndex() : -1);
  std::string panel = "none";
  if (purchasePanel != nullptr && purchasePanel->ActiveSelf()) panel = "purchase";
  if (enterPanel != nullptr && enterPanel->ActiveSelf()) panel = "enter";
  if (airportPanel != nullptr && airportPanel->ActiveSelf()) panel = "airport";
  // A panel can stay active under a hidden root, so the panel is reported as "none" unless the
  // menu itself is shown.
  sink.Set("panel", IsShown() ? panel : std::string("none"));
  sink.Set("canBuy", CanBuyCurrentLevel());
  sink.Set("isLoading", isLoading);
}

}  // namespace corvanta
