/*
 * Assembles the world map scene in code and wires its parts together, leaving the behaviour to the
 * components it attaches. BuildMapScene makes the camera first, then land, roads, pins, the pop-up
 * menu card, the loading overlays and the canvas, since later parts take pointers to earlier ones.
 * Helpers create scene objects and store their addresses in public fields of the manager, menu,
 * views and camera mover. World depth matters throughout: the camera sits at z -10, so a smaller z
 * is nearer to the viewer. SiteX and SiteY are the shared source of position for land strips,
 * roads and pins, so these move together when the layout changes.
 */
#include "scenes/MapScene.h"

#include <array>
#include <cmath>
#include <string>

#include "core/DesignData.h"
#include "core/LocationBase.h"
#include "core/SceneButton.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GridLayoutGroup.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "progression/PrestigeTables.h"
#include "remote/GameConstants.h"
#include "scenes/WorldParts.h"
#include "ui/AirportMapView.h"
#include "ui/LoadingOverlay.h"
#include "ui/LocationMapView.h"
#include "ui/LocationMenu.h"
#include "ui/LocationMenuTouchArea.h"
#include "ui/MapCameraMove.h"
#include "ui/MapCurrency.h"
#include "ui/MapCurrencyController.h"
#include "ui/MapUiManager.h"
#include "ui/ScenesHandler.h"
#include "ui/UiManagerWidgets.h"
#include "scenes/FeedbackObjects.h"
#include "scenes/WorldParts.h"

namespace corvanta {

namespace MapLayout {

// Sites are evenly spaced from left to right. The land strips and the coast edges are measured
// from the same formula, so a change of spacing carries over to them.
float SiteX(int locationIndex) { return FirstSiteX + SiteSpacing * static_cast<float>(locationIndex); }

float SiteY(int locationIndex) {
  // The road winds up and down the strip; every site leaves room above it for the menu's card.
  static constexpr std::array<float, 12> Heights{-3.6f, -0.2f, -5.0f, -1.4f, -0.4f, -4.4f, -0.8f, -5.4f, -2.2f, 0.0f, -3.8f, -1.2f};
  // The modulo makes the heights repeat past the end of the table instead of reading outside it:
  // index 13 gets entry 1, which is -0.2.
  return Heights[static_cast<std::size_t>(locationIndex) % Heights.size()];
}

}  // namespace MapLayout

namespace {

using namespace MapLayout;
using namespace world_parts;

// Sorting orders, back to front.
enum Order : int { Land = -30, RoadDots = -20, Sites = 0, Plates = 6, Pins = 10, Locks = 12, Card = 30, CardParts = 32, CardButtons = 40 };

constexpr Color kCard{0.16f, 0.19f, 0.28f, 0.97f};
constexpr Color kRow{0.22f, 0.26f, 0.36f, 1};
constexpr Color kMuted{0.75f, 0.79f, 0.88f, 1};

// Makes a tappable button for the menu card. The collider takes the same size as the sprite, so
// the tap area matches the picture, and the caption sits 0.01 nearer to the camera than the
// sprite. Both sprite names are handed to SceneButton, while the renderer starts with the active
// one.
SceneButton& CardButton(const std::string& name, SceneObject& parent, Vector3 localPosition, Vector2 size, const std::string& active,
                        const std::string& disabled, const std::string& caption) {
  SceneObject& object = Place(name, &parent, localPosition);
  auto& button = object.AddComponent<SceneButton>();
  button.mapButton = true;
  button.viewRenderer = &Sprite(object, active, size, CardButtons);
  button.activeButton = active;
  button.disabledButton = disabled;
  object.AddComponent<Collider2D>().SetBox(size);
  button.buttonText = &WorldText("Text", object, {0, 0, -0.01f}, caption, 46);
  return button;
}

// A dotted road from one site to the next, bending a little between them.
void Road(SceneObject& root, const std::string& name, Vector2 from, Vector2 to) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Aims for one dot per 0.55 units. The minimum of 2 keeps the division below valid for sites
  // that coincide and still gives one dot in the middle. A length of 6 gives 10 steps and so 9
  // dots, because the loop leaves out both end points, where the sites stand.
  const int dots = std::max(2, static_cast<int>(length / 0.55f));
  for (int i = 1; i < dots; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(dots);
    // Half a sine wave: zero at both ends, so the road still meets its sites, and 0.6 at the
    // middle. It is subtracted from y, so the road sags downwards.
    const float bend = std::sin(t * 3.14159f) * 0.6f;
    const Vector3 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t - bend, 0.5f};
    Sprite(Place(name + "_" + std::to_string(i), &root, at), "map/path_dot", {0.2f, 0.2f}, RoadDots, Color(1, 0.97f, 0.88f, 0.9f));
  }
}

// A site on the map: its picture, the pin above it, the name plate below, and the lock.
SceneObject& Site(SceneObject& parent, const std::string& name, Vector3 at, const std::string& site, const std::string& pin,
                  const std::string& title, SpriteRenderer** siteOut, Text** nameOut, SceneObject** lockOut) {
  // The object's own position is the site's centre, and the parts below are placed relative to it.
  // The out pointers are optional: a caller that passes null gets the same picture, plate and lock
  // but no handle to them.
  SceneObject& object = Place(name, &parent, at);
  auto& area = object.AddComponent<Collider2D>();
  area.SetBox({3.0f, 3.8f});
  // Shifted up so that one box takes in the picture and most of the pin: 3.8 high around 0.4
  // covers y from -1.5 to 2.3, while the picture spans -1.2 to 1.2 and the pin ends at 2.425.
  area.SetOffset({0, 0.4f});
  SpriteRenderer& picture = Sprite(Place("Site", &object, {0, 0, 0}), site, {2.9f, 2.4f}, Sites);
  Sprite(Place("Pin", &object, {0, 1.85f, -0.1f}), pin, {0.95f, 1.15f}, Pins);
  SceneObject& plate = Place("NamePlate", &object, {0, -1.55f, -0.1f});
  Sprite(plate, "map/name_pill", {3.1f, 0.58f}, Plates, Color(0.08f, 0.1f, 0.16f, 0.7f));
  Text& label = WorldText("Name", plate, {0, 0, -0.01f}, title, 34);
  SceneObject& lock = Place("Lock", &object, {0, 0.15f, -0.2f});
  Sprite(lock, "map/padlock", {1.0f, 1.15f}, Locks);
  // Starts hidden; a caller that wants to show the lock needs the pointer from lockOut.
  lock.SetActive(false);
  if (siteOut != nullptr) *siteOut = &picture;
  if (nameOut != nullptr) *nameOut = &label;
  if (lockOut != nullptr) *lockOut = &lock;
  return object;
}

void BuildLand(SceneObject& root) {
  // One stretch of land per location, in that location's colours, overlapping its neighbours a
  // little; the coast and the sea beyond both ends, wide enough for a landscape window.
  const float top = 5.0f;  // 15 units of land: the art's scale
  // With the top at 5 this gives -10, so the strips are centred on y -2.5.
  const float bottom = top - 15.0f;
  const float height = top - bottom;
  const float centerY = (top + bottom) * 0.5f;
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    // Strips stand SiteSpacing apart but are 1.2 wider than that, so neighbours overlap by 1.2 and
    // no gap shows at the seams.
    Sprite(Place("Land" + std::to_string(k), &root, {SiteX(k), centerY, 2}), "map/land_" + std::to_string(k),
           {SiteSpacing + 1.2f, height}, Land);
  }
  const float westEdge = SiteX(0) - SiteSpacing * 0.5f;
  // Index 11 is written out here while the strips loop over LocationCount, so a change in the
  // number of locations has to be matched by hand.
  const float eastEdge = SiteX(11) + SiteSpacing * 0.5f;
  // The shore is pushed 0.6 inland and the end strip reaches 0.6 past the edge, which again makes
  // an overlap of 1.2. The lower sorting order and the greater z keep the shore beneath the strip
  // there.
  constexpr float Shore = 24;
  Sprite(Place("West", &root, {westEdge - Shore * 0.5f + 0.6f, centerY, 2.1f}), "map/land_west", {Shore, height}, Land - 1);
  Sprite(Place("East", &root, {eastEdge + Shore * 0.5f - 0.6f, centerY, 2.1f}), "map/land_east", {Shore, height}, Land - 1);
}

// Fills the menu's fields with one card holding three panels: purchase, enter and airport. The
// panels share the same spot, with their buttons at the same position, so they are meant to be
// shown one at a time; nothing here switches between them.
void BuildMenu(LocationMenu& menu, SceneObject& owner) {
  SceneObject& root = Place("Menu", &owner, {0, 0, 0});
  menu.menuRoot = &root;
  menu.animator = &root.AddComponent<Animator>();
  menu.animator->SetController("map/menu");
  // Behind the pins (further away), in front of nothing else: a tap on the land hides the card.
  SceneObject& touch = Place("TouchArea", &root, {0, 0, 8});
  // Local z 8 below a menu object built at z -2 gives world z 6, beyond the pins at z 0. Moving
  // the menu in depth moves this area too, and it has to stay behind the pins.
  touch.AddComponent<Collider2D>().SetBox({240, 60});
  touch.AddComponent<LocationMenuTouchArea>().menu = &menu;

  // The card is 4.5 high around 4.75, so it starts 2.5 above the menu's origin. When that origin
  // lies on a site, the card just clears the top of the pin at 2.425.
  SceneObject& card = Place("Card", &root, {0, 4.75f, -0.5f});
  Sprite(card, "map/menu_card", {5.8f, 4.5f}, Card, kCard);
  card.AddComponent<Collider2D>().SetBox({5.8f, 4.5f});  // taps on the card stay on it
  menu.card = &card;
  menu.titleText = &WorldText("Title", card, {0, 1.62f, -0.01f}, "", 48);

  SceneObject& purchase = Place("Purchase", &card, {0, 0, -0.02f});
  // The three lists grow in step, so index i means the same cost row in backgrounds,
  // coinRendPurchases and priceTexts. The rows lie at y 0.72 and -0.2.
  for (int i = 0; i < 2; ++i) {
    const float y = 0.72f - 0.92f * static_cast<float>(i);
    SceneObject& row = Place("Cost" + std::to_string(i + 1), &purchase, {0, y, 0});
    Sprite(row, "map/cost_pill", {4.9f, 0.78f}, CardParts, kRow);
    menu.backgrounds.push_back(&row);
    SceneObject& coin = Place("Coin" + std::to_string(i + 1), &purchase, {-1.95f, y, -0.01f});
    menu.coinRendPurchases.push_back(&Sprite(coin, "cash_0", {0.6f, 0.6f}, CardParts + 1));
    menu.priceTexts.push_back(&WorldText("Price" + std::to_string(i + 1), purchase, {0.35f, y, -0.01f}, "", 44));
  }
  menu.purchaseButton = &CardButton("BuyButton", purchase, {0, -1.5f, -0.03f}, {3.6f, 1.05f}, "button_buy", "button_buy_disabled", "Buy");
  menu.purchasePanel = &purchase;

  SceneObject& enter = Place("Enter", &card, {0, 0, -0.02f});
  SceneObject& income = Place("Income", &enter, {0, 0.72f, 0});
  Sprite(income, "map/income_pill", {4.9f, 0.78f}, CardParts, kRow);
  menu.coinRendEnter = &Sprite(Place("Coin", &enter, {-1.95f, 0.72f, -0.01f}), "cash_0", {0.6f, 0.6f}, CardParts + 1);
  menu.cashperSecondText = &WorldText("PerSecond", enter, {0.35f, 0.72f, -0.01f}, "", 44);
  // One crown per prestige level a location can reach.
  const int crowns = std::max<int>(1, static_cast<int>(PrestigeTables::Current().Of(0).size()) - 2);
  // The count above is cast to int before 2 is taken off, so a short table gives a negative number
  // that max lifts to 1, not a huge unsigned one. In crownTypes index 0 is the unlit picture and
  // index 1 the lit one; the crowns start unlit.
  menu.crownTypes = {"map/prestige_crown_off", "map/prestige_crown_on"};
  SceneObject& crownRow = Place("Crowns", &enter, {0, -0.18f, 0});
  for (int i = 0; i < crowns; ++i) {
    // Centres the row for odd and even counts: 3 crowns stand at -0.6, 0 and 0.6, and 4 at -0.9,
    // -0.3, 0.3 and 0.9.
    const float x = (static_cast<float>(i) - (static_cast<float>(crowns) - 1) * 0.5f) * 0.6f;
    menu.crownsRends.push_back(&Sprite(Place("Crown" + std::to_string(i + 1), &crownRow, {x, 0, -0.01f}), menu.crownTypes[0],
                                       {0.52f, 0.46f}, CardParts + 1));
  }
  menu.enterButton = &CardButton("EnterButton", enter, {0, -1.5f, -0.03f}, {3.6f, 1.05f}, "map/button_enter_green",
                                 "map/button_enter_disabled", "Enter");
  menu.enterPanel = &enter;

  // The text here is fixed, so the menu receives just the panel and its button.
  SceneObject& airport = Place("Airport", &card, {0, 0, -0.02f});
  WorldText("Info", airport, {0, 0.5f, -0.01f}, "Pilots fly off on expeditions\nfor gems and boosters.", 34, kMuted);
  menu.airportButton = &CardButton("FlyButton", airport, {0, -1.5f, -0.03f}, {3.6f, 1.05f}, "map/button_fly_blue",
                                   "map/button_fly_disabled", "Fly");
  menu.airportPanel = &airport;

  SceneObject& shine = Place("PurchaseEffect", &card, {0, 0.2f, -0.05f});
  ParticleEffect& effect = shine.AddComponent<ParticleEffect>();
  effect.SetEffect("map/purchase_sparkle");
  effect.SetDuration(1.2f);
  effect.SetPlayOnAwake(false);
  // The sparkle is both inactive and barred from playing on awake, so building the scene does not
  // set it off. The menu gets the object through vfx and the component through purchaseEffect.
  shine.SetActive(false);
  menu.vfx.push_back(&shine);
  menu.purchaseEffect = &effect;
}

// Builds the screen-space layer and connects it both ways: it reads the camera mover's scale to
// size the scroll content, then gives the mover the finished ScrollRect. The currency chips are
// collected in the controller.
void BuildOverlay(MapCameraMove& cameraMove, MapCurrencyController& currencies) {
  using namespace widgets;
  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(10);

  // The whole screen scrolls the land sideways; a tap that is not a drag reaches the pins.
  SceneObject& scrollObject = Filling("MapScroll", canvasObject);
  Image& catcher = scrollObject.AddComponent<Image>();
  // Alpha 0 keeps this full-screen image from covering the map behind the canvas.
  catcher.SetColor(Color(0, 0, 0, 0));
  ScrollRect& scroll = scrollObject.AddComponent<ScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  scroll.SetPassTapsToWorld(true);
  SceneObject& content = SceneObject::Create("Content", &scrollObject);
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetAnchors({0, 0}, {0, 1});
  contentRect.SetPivot({0, 0});
  // The content is one screen wider than the camera's travel, so the scrollable distance equals
  // that travel in canvas units. With borders 10 units apart and a scale of 100, the width is 2080
  // and the scroll runs over 1000. The anchors pin it to the left edge and stretch its height.
  contentRect.SetSizeDelta({1080 + (RightBorderX - LeftBorderX) * cameraMove.contentUnitsPerWorldUnit, 0});
  scroll.SetContent(&contentRect);
  cameraMove.scroll = &scroll;

  SceneObject& top = MakeImage("TopBar", canvasObject, {0.5f, 0}, {0, 60}, {1080, 120}, "ui/top_bar", Color(0.1f, 0.12f, 0.18f, 0.85f)).Object();
  Text& title = MakeText("Title", top, {0.5f, 0.5f}, {0, 0}, {700, 90}, "World Map", 54);
  title.SetBold(true);

  // Sized for three rows of four chips: 4 x 250 + 3 x 13 = 1039 across and 3 x 64 + 2 x 16 = 224
  // down. Centred at 248, it begins at 136, just below the 120 high top bar. The reservedTop
  // function in BuildMapScene repeats these numbers and has to change with them.
  SceneObject& grid = Node("Currencies", canvasObject, {0.5f, 0}, {0, 136 + 112}, {1040, 224});
  GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
  layout.SetColumnCount(4);
  layout.SetCellSize({250, 64});
  layout.SetSpacing({13, 16});
  currencies.layout = &layout;
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    const LocationBase& location = DesignData::Current().Location(k).location;
    SceneObject& chip = MakeImage("Currency" + std::to_string(k), grid, {0, 0}, {0, 0}, {250, 64}, "ui/name_pill",
                                  Color(0.08f, 0.1f, 0.16f, 0.72f)).Object();
    MapCurrency& currency = chip.AddComponent<MapCurrency>();
    currency.currencyPostfix = location.produceSoftPostfix;
    MakeImage("Icon", chip, {0.14f, 0.5f}, {0, 0}, {52, 52}, location.produceCashIcon);
    currency.text = &MakeText("Value", chip, {0.6f, 0.5f}, {0, 0}, {180, 60}, "0", 36);
    currency.text->SetBold(true);
    // Pushed in location order, so the list index is the location index. Hidden chips stay in the
    // list, and readers have to check whether a chip is active.
    currencies.currencies.push_back(&currency);
  }
}

}  // namespace

// Creates the objects in dependency order. The camera and its mover come first because the
// manager, the menu and the overlay all refer to them.
void BuildMapScene(Scene& /*scene*/) {
  const DesignData& design = DesignData::Current();

  SceneObject& cameraObject = Place("Main Camera", nullptr, {LeftBorderX, 0, -10});
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(OrthographicSize);
  camera.SetBackgroundColor(Color(0.56f, 0.8f, 0.96f));
  BuildAudioController();
  MapCameraMove& cameraMove = cameraObject.AddComponent<MapCameraMove>();
  cameraMove.mainCamera = &camera;
  cameraMove.cameraTranform = &cameraObject.GetTransform();
  cameraMove.mouseSensitivity = RightBorderX;
  // The borders are bare objects whose transforms mark the ends of the camera's travel. The scroll
  // width in BuildOverlay uses the same two constants, so both have to agree.
  cameraMove.leftBorder = &Place("LeftBorder", nullptr, {LeftBorderX, 0, 0}).GetTransform();
  cameraMove.rightBorder = &Place("RightBorder", nullptr, {RightBorderX, 0, 0}).GetTransform();

  SceneObject& ui = SceneObject::Create("MapUiManager");
  MapUiManager& manager = ui.AddComponent<MapUiManager>();
  manager.mapCamera = &cameraMove;
  SceneObject::Create("ScenesHandler").AddComponent<ScenesHandler>();

  SceneObject& land = Place("Land", nullptr, {0, 0, 0});
  BuildLand(land);
  SceneObject& roads = Place("Road", nullptr, {0, 0, 0});
  Road(roads, "Airport", {AirportX, AirportY}, {SiteX(0), SiteY(0)});
  // Starts at 1 because each stretch joins a site to the one before it; the stretch that leads to
  // site 0 comes from the airport, above.
  for (int k = 1; k < GameConstants::LocationCount; ++k) Road(roads, "Road" + std::to_string(k), {SiteX(k - 1), SiteY(k - 1)}, {SiteX(k), SiteY(k)});

  SceneObject& pins = Place("Locations", nullptr, {0, 0, 0});
  for (int k = 0; k < GameConstants::LocationCount; ++k) {
    const LocationBase& location = design.Location(k).location;
    SpriteRenderer* site = nullptr;
    Text* name = nullptr;
    SceneObject* lock = nullptr;
    SceneObject& object = Site(pins, "Location" + std::to_string(k), {SiteX(k), SiteY(k), 0}, "map/site_" + std::to_string(k),
                               "map/pin_" + std::to_string(k), location.locationName, &site, &name, &lock);
    LocationMapView& view = object.AddComponent<LocationMapView>();
    // Keeps the address of the design data's own record, not a copy, so that record has to stay in
    // place while the view uses it.
    view.location = &location;
    view.locationNameTextd = name;
    view.lockObject = lock;
    view.siteRenderer = site;
    manager.locations.push_back(&view);
  }
  // The airport reuses the look of a site but has no entry in manager.locations, so code that
  // walks that list meets locations alone. Its lock stays hidden, as no pointer to it is asked
  // for.
  SceneObject& airport = Site(pins, "Airport", {AirportX, AirportY, 0}, "map/site_airport", "map/pin_airport", "Airport", nullptr,
                              nullptr, nullptr);
  airport.AddComponent<AirportMapView>();

  // At z -2 the menu lies nearer to the camera than the pins at z 0, and its card at -2.5 nearer
  // still.
  SceneObject& menuObject = Place("LocationMenu", nullptr, {0, 0, -2});
  LocationMenu& menu = menuObject.AddComponent<LocationMenu>();
  menu.cam = &camera;
  BuildMenu(menu, menuObject);
  manager.locationMenu = &menu;

  // Both overlays are made in advance and switched off at once, so the menu can show one by
  // activating it.
  SceneObject& loader = LoadingOverlay::Create("Loading", false);
  loader.SetName("LocationLoader");
  loader.SetActive(false);
  menu.loader = &loader;
  SceneObject& airportLoader = LoadingOverlay::Create("To the airport", true);
  airportLoader.SetName("AirportLoader");
  airportLoader.SetActive(false);
  menu.airportPreloader = &airportLoader;

  SceneObject& currencyObject = SceneObject::Create("MapCurrencyController");
  MapCurrencyController& currencies = currencyObject.AddComponent<MapCurrencyController>();
  // Has to follow the creation of both components, as it takes them by reference and fills in
  // their fields.
  BuildOverlay(cameraMove, currencies);
  // The top bar and the rows of currency counters shown (1080 x 1920 canvas units, 100 a world unit).
  menu.reservedTop = [&currencies] {
    // Counted afresh at each call, so the result follows chips being shown or hidden. The function
    // holds a reference to the currency controller, which therefore has to live as long as the
    // menu may call it.
    int shown = 0;
    for (const MapCurrency* currency : currencies.currencies) shown += currency != nullptr && currency->Object().ActiveSelf() ? 1 : 0;
    // Rounds up to whole rows of four: 5 chips give 2 rows and 136 + 160 = 296 canvas units, or
    // 2.96 world units. A row counts 80, the 64 of a chip plus the 16 of spacing. With no chips
    // shown, 1.36 remains for the top bar and its margin.
    const int rows = (shown + 3) / 4;
    return (136.0f + 80.0f * static_cast<float>(rows)) / 100.0f;
  };
}

}  // namespace corvanta
