#include "scenes/LocationScene.h"

#include <map>
#include <string>

#include "core/BaseStats.h"
#include "core/CustmerPoolManager.h"
#include "core/Customer.h"
#include "core/DesignData.h"
#include "core/GameManager.h"
#include "core/LiftBase.h"
#include "core/LiftController.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "core/LineUpgradeButton.h"
#include "core/LineView.h"
#include "core/LineWorker.h"
#include "core/LinesManager.h"
#include "core/ResourcesSilo.h"
#include "core/SceneButton.h"
#include "core/TowerController.h"
#include "core/WorkerView.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "managers/BaseManager.h"
#include "managers/TowerManager.h"
#include "presentation/CameraMoveController.h"
#include "presentation/AudioController.h"
#include "presentation/CameraSizeController.h"
#include "presentation/RisingNote.h"
#include "presentation/FloorCloud.h"
#include "presentation/ShopStreet.h"
#include "presentation/TapHints.h"
#include "presentation/WorkerCountLabels.h"
#include "progression/BoosterCatalog.h"
#include "progression/FlyingBonus.h"
#include "progression/FlyingBonusMove.h"
#include "progression/FastBoostController.h"
#include "progression/FlyingBonusesController.h"

#include "progression/PrestigeController.h"
#include "core/Settings.h"
#include "ui/UiManager.h"
#include "ui/UiManagerBuilder.h"
#include "scenes/AirportScene.h"
#include "scenes/FeedbackObjects.h"
#include "scenes/ScreenClassLayout.h"
#include "scenes/ServiceObjects.h"
#include "scenes/WorldParts.h"
#include "ui/TutorialBuilder.h"
#include "ui/UiManager.h"
#include "ui/UiManagerBuilder.h"

namespace corvanta {

namespace {

using namespace LocationLayout;
using namespace world_parts;

// Sorting orders, back to front.
enum Order : int { Backdrop = -20, FloorArt = -10, Props = 0, Figures = 10, Buttons = 20, Panels = 30, PanelButtons = 40 };

struct LocationSceneState {
  std::map<int, LineView> views;        // per location, kept for the whole game
  std::vector<LocationScenePart> parts;
};
LocationSceneState& State() { return Runtime::Current().State<LocationSceneState>(); }

std::string LocationSprite(int location, const std::string& name) { return "loc" + std::to_string(location) + "/" + name; }

const LineView& ViewOf(int location, const LocationDesign& design) {
  auto& views = State().views;
  auto it = views.find(location);
  if (it != views.end()) return it->second;
  LineView view;
  // Floor art per prestige level: the factory is repainted at each prestige.
  for (int p = 0; p < 10; ++p) {
    const std::string suffix = "_p" + std::to_string(p);
    view.floorLines.push_back(LocationSprite(location, "floor" + suffix));
    view.floorNum.push_back(LocationSprite(location, "floor_number" + suffix));
    view.liftFrame.push_back(LocationSprite(location, "shaft_frame" + suffix));
    view.liftBack.push_back(LocationSprite(location, "shaft_back" + suffix));
  }
  for (std::size_t k = 0; k < design.lines.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    const std::string& product = design.lines[k].flowerSprite;
    view.lineSprites.cupboardSprites.push_back(LocationSprite(location, "machine_" + n));
    view.lineSprites.growCupboardSprites.push_back(product.empty() ? LocationSprite(location, "product_" + n) : product);
    view.lineSprites.cupboardUiIcons.push_back(product.empty() ? LocationSprite(location, "product_" + n) : product);
    view.lineSprites.controllers.push_back("line_flow_" + n);
  }
  return views.emplace(location, std::move(view)).first->second;
}

// A bar over a figure: the base object and its fill, scaled horizontally from 0 to 1.
void ProgressBar(SceneObject& owner, Vector3 localPosition, float width, SceneObject*& base, SceneObject*& fill) {
  SceneObject& bar = Place("Progress", &owner, localPosition);
  Sprite(bar, "progress_back", {width, 0.16f}, Buttons, Color(0.1f, 0.1f, 0.1f, 0.8f));
  SceneObject& line = Place("Fill", &bar, {0, 0, -0.01f});
  Sprite(line, "progress_fill", {width, 0.12f}, Buttons + 1, Color(0.35f, 0.85f, 0.4f));
  line.GetTransform().SetLocalScale({0, 1, 1});
  bar.SetActive(false);
  base = &bar;
  fill = &line;
}

SceneButton& BlockButton(const std::string& name, SceneObject& panel, Vector3 localPosition, Vector2 size,
                             const std::string& sprite, const std::string& text) {
  SceneObject& object = Place(name, &panel, localPosition);
  auto& button = object.AddComponent<SceneButton>();
  button.viewRenderer = &Sprite(object, sprite, size, PanelButtons);
  TouchArea(object, size);
  button.buttonText = &WorldText("Text", object, {0, 0, -0.01f}, text, 40);
  object.SetActive(false);
  return button;
}

LineSeller& Seller(const std::string& name, SceneObject& holder, LineController& line, Vector3 localPosition, Vector2 size,
                   bool hard) {
  SceneObject& object = Place(name, &holder, localPosition);
  auto& seller = object.AddComponent<LineSeller>();
  seller.ctrl = &line;
  seller.isHardPricedSeller = hard;
  seller.button = &Sprite(object, hard ? "hardseller" : "button_buy", size, Buttons);
  // Greyed while its cash does not cover it.
  seller.activeButton = hard ? "hardseller" : "button_buy";
  seller.disabledButton = hard ? "hardseller_disabled" : "button_buy_disabled";
  TouchArea(object, size);
  WorldText("Caption", object, {0, 0.3f, -0.01f}, hard ? "Buy" : "Buy line", 36);
  seller.priceText = &WorldText("Price", object, {0, -0.25f, -0.01f}, "", 44);
  object.SetActive(false);
  return seller;
}

// Marks at the right end of a stage's upgrade button that light up while the cash covers one level,
// and ten levels, at once (the button's own arrow icon is at its left end).
void UpgradeArrows(SceneObject& button, BaseController& controller, float width) {
  constexpr struct {
    int index;
    float y;
  } Marks[] = {{1, 0.19f}, {10, -0.19f}};
  for (const auto& m : Marks) {
    SceneObject& mark = Place("Arrow" + std::to_string(m.index), &button, {width / 2 - 0.24f, m.y, -0.02f});
    Sprite(mark, "upgrade_arrow", {0.34f, 0.34f}, Buttons + 2);
    mark.SetActive(false);
    controller.arrows.push_back({&mark, m.index, 0});
  }
}

// A stage's manager seat: the manager's picture (or the empty chair), the skill button, the timer,
// the work effect and the level badge. A tap on it opens the manager panel for the stage.
template <typename Seat>
Seat& BuildSeat(SceneObject& parent, Vector3 localPosition, BaseController& controller) {
  SceneObject& object = Place("Manager", &parent, localPosition);
  auto& seat = object.template AddComponent<Seat>();
  seat.controller = &controller;
  controller.manager = &seat;
  // The chair takes the taps; the manager's picture sits on it (and is hidden while it is empty).
  Sprite(object, "manager_chair", {0.9f, 0.9f}, Figures - 2);
  TouchArea(object, {0.9f, 0.9f});
  SceneObject& face = Place("Face", &object, {0, 0, -0.01f});
  seat.managerSpriteRenderer = &Sprite(face, "manager", {0.9f, 0.9f}, Figures);
  seat.animator = &object.template AddComponent<Animator>();
  SceneObject& empty = Place("Empty", &object, {0, 0, -0.01f});
  Sprite(empty, "manager_empty", {0.9f, 0.9f}, Figures + 1);
  seat.emptyManager = &empty;
  SceneObject& backLight = Place("BackLight", &object, {0, 0, 0.01f});
  seat.workBackLight = &Sprite(backLight, "manager_back", {1.1f, 1.1f}, Figures - 1);
  SceneObject& downLight = Place("DownLight", &object, {0, -0.45f, 0.01f});
  seat.workDownLight = &Sprite(downLight, "manager_down", {1.0f, 0.2f}, Figures - 1);
  SceneObject& effect = Place("WorkEffect", &object, {0, 0, -0.02f});
  Sprite(effect, "manager_work_effect", {1.2f, 1.2f}, Figures + 2);
  effect.SetActive(false);
  seat.workEffect = &effect;
  SceneObject& holder = Place("SkillButton", &object, {0.75f, 0.1f, -0.02f});
  auto& skill = holder.template AddComponent<SceneButton>();
  skill.viewRenderer = &Sprite(holder, "skill_button", {0.6f, 0.6f}, Buttons);
  TouchArea(holder, {0.6f, 0.6f});
  holder.SetActive(false);
  seat.skillActivateButton = &skill;
  seat.skillButtonHolder = &holder;
  seat.timer = &WorldText("Timer", object, {0, -0.65f, -0.02f}, "", 28);
  SceneObject& badge = Place("LevelBlock", &object, {-0.4f, 0.4f, -0.02f});
  Sprite(badge, "manager_level", {0.35f, 0.35f}, Figures + 3);
  seat.sceneLevelText = &WorldText("Level", badge, {0, 0, -0.01f}, "", 24);
  badge.SetActive(false);
  seat.sceneLevelBlock = &badge;
  return seat;
}

// Line `index` (1-based): its holder, its sellers and block panel, and the bought line's parts.
LineHolder& BuildLine(SceneObject& linesRoot, int index, int location) {
  const float floorBottom = -FloorHeight / 2;
  SceneObject& holderObject = Place("Line" + std::to_string(index), &linesRoot, {0, LineCentreY(index), 0});
  holderObject.SetActive(false);  // the lines manager switches each holder on before the first frame
  auto& holder = holderObject.AddComponent<LineHolder>();

  SceneObject& floor = Place("Floor", &holderObject, {0, floorBottom + 0.05f, 0.5f});
  holder.linesRenderers.push_back(&Sprite(floor, LocationSprite(location, "floor_p0"), {ViewWidth, 0.1f}, FloorArt));
  SceneObject& plate = Place("FloorNumber", &holderObject, {-2.5f, 1.1f, 0.4f});
  holder.floorNumBack.push_back(&Sprite(plate, LocationSprite(location, "floor_number_p0"), {0.8f, 0.5f}, FloorArt + 1));

  // The bought line: shown only once the line has a level.
  SceneObject& lineObject = Place("Line", &holderObject, {0, 0, 0.3f});
  lineObject.SetActive(false);
  lineObject.SetLayer(Layers::IgnoreRaycast);  // its area only notices the lift passing; taps go through
  auto& line = lineObject.AddComponent<LineController>();
  line.type = ControllerType::LINE;
  line.lineHolder = &holder;
  line.holder = &holder;
  holder.line = &line;
  line.background = &Sprite(lineObject, LocationSprite(location, "wall_back"), {ViewWidth - 2.2f, FloorHeight - 0.1f}, Backdrop);
  lineObject.GetTransform().SetLocalPosition({1.1f, 0, 0.3f});
  // The lift passing: the area spans the shaft next to this floor (the car reports itself to it).
  auto& area = lineObject.AddComponent<Collider2D>();
  area.SetBox({1.8f, FloorHeight - 0.4f});
  area.SetOffset({ShaftX - 1.1f, 0});
  SceneObject& cupboard = Place("Cupboard", &lineObject, {0.1f, 0.2f, 0});
  line.cupboardRenderer = &Sprite(cupboard, LocationSprite(location, "machine_" + std::to_string(index)), {1.8f, 2.0f}, Props);
  SceneObject& grow = Place("Product", &lineObject, {0.1f, 0.35f, -0.01f});
  line.growWeedCupboard = &Sprite(grow, LocationSprite(location, "product_" + std::to_string(index)), {1.0f, 1.0f}, Props + 1);
  // The product's name between the manager's seat and the upgrade button; the longest names fit.
  line.weedAliasText = &WorldText("ProductName", lineObject, {0.33f, 1.15f, -0.02f}, "", 28);
  line.lineNumberText = &WorldText("Number", lineObject, {-3.6f, 1.1f, -0.02f}, std::to_string(index), 34);
  SceneObject& flow = Place("BeerFlow", &lineObject, {ShaftX - 1.1f + 1.0f, -0.6f, -0.01f});
  Sprite(flow, "goods_flow", {0.4f, 1.2f}, Props + 2);
  line.beerFlowAnimator = &flow.AddComponent<Animator>();
  line.beerFlow = &flow;
  flow.SetActive(false);
  BuildSeat<BaseManager>(lineObject, {-2.1f, 0.75f, -0.05f}, line);

  // The silo beside the shaft, with the spot where the lift stops.
  SceneObject& siloObject = Place("Silo", &holderObject, {-2.4f, floorBottom + 0.8f, 0.2f});
  auto& silo = siloObject.AddComponent<ResourcesSilo>();
  silo.controller = &line;
  Sprite(siloObject, "silo", {1.3f, 1.4f}, Props);
  SceneObject& pile = Place("Pile", &siloObject, {0, -0.1f, -0.01f});
  silo.boxSpriteRenderer = &Sprite(pile, "goods_pile_1", {1.0f, 0.9f}, Props + 1);
  silo.boxSpriteRenderer->SetEnabled(false);
  for (int p = 1; p <= 5; ++p) silo.boxLevelSpriteArr.push_back("goods_pile_" + std::to_string(p));
  silo.counterText = &WorldText("Counter", siloObject, {0, 0.95f, -0.02f}, "0", 40);
  SceneObject& stop = Place("LiftStop", &holderObject, {ShaftX, floorBottom + 0.9f, 0});
  silo.positionForLift = &stop.GetTransform();
  siloObject.SetActive(false);
  line.resourceSilo = &silo;
  line.lineParts.push_back(&siloObject);

  // The upgrade button, top right of the floor (the corner beside it is the way-down arrow's).
  SceneObject& upgradeObject = Place("UpgradeButton", &holderObject, {3.75f, 0.95f, 0.1f});
  auto& upgrade = upgradeObject.AddComponent<LineUpgradeButton>();
  upgrade.controller = &line;
  Sprite(upgradeObject, "button_upgrade", {1.8f, 0.9f}, Buttons);
  TouchArea(upgradeObject, {1.8f, 0.9f});
  upgrade.levelText = &WorldText("Level", upgradeObject, {-0.05f, 0, -0.01f}, "Level\n0", 32);
  UpgradeArrows(upgradeObject, line, 1.8f);
  upgradeObject.SetActive(false);
  line.lineParts.push_back(&upgradeObject);

  // Workers: each has its rest spot (right), work spot (at the cupboard) and drop spot (at the silo).
  for (int w = 0; w < WorkersPerLine; ++w) {
    const float y = floorBottom + 0.8f;
    const float fw = static_cast<float>(w);
    // The spots stand beside the worker in the slot (same parent), so its walks stay local.
    const std::string name = "Worker" + std::to_string(w + 1);
    const float z = -0.1f - 0.01f * fw;
    SceneObject& start = Place(name + "Rest", &holderObject, {4.8f - 0.45f * fw, y, z});
    SceneObject& get = Place(name + "Work", &holderObject, {2.2f - 0.5f * fw, y, z});
    SceneObject& put = Place(name + "Drop", &holderObject, {-1.4f + 0.12f * fw, y, z});

    SceneObject& workerObject = Place(name, &holderObject, {4.8f - 0.45f * fw, y, z});
    auto& worker = workerObject.AddComponent<LineWorker>();
    worker.controller = &line;
    worker.getPos = &get.GetTransform();
    worker.putPos = &put.GetTransform();
    worker.startPos = &start.GetTransform();
    worker.resourcesSilo = &silo;
    Sprite(workerObject, LocationSprite(location, "worker"), {0.9f, 1.5f}, Figures);
    TouchArea(workerObject, {0.9f, 1.5f});
    auto& view = workerObject.AddComponent<WorkerView>();
    view.animator = &workerObject.AddComponent<Animator>();
    worker.view = &view;
    // The count just over the bar over the head: below the upgrade button of the floor.
    worker.resourcesCountText = &WorldText("Load", workerObject, {0, 1.04f, -0.02f}, "0", 30);
    worker.resourcesCountText->Object().SetActive(false);
    ProgressBar(workerObject, {0, 0.82f, -0.02f}, 0.9f, worker.progressBarBase, worker.progressBarLineScale);
    workerObject.SetActive(false);
    line.workerElements.push_back(&worker);
  }

  holder.seller = &Seller("Seller", holderObject, line, {0.8f, 0, -0.2f}, {3.4f, 1.5f}, false);
  holder.hardSeller = &Seller("HardSeller", holderObject, line, {3.9f, -0.2f, -0.2f}, {1.9f, 1.2f}, true);

  // The block panel of a blocked line.
  SceneObject& panel = Place("BlockPanel", &holderObject, {0.9f, 0, -0.3f});
  Sprite(panel, "block_panel", {ViewWidth - 2.0f, FloorHeight - 0.2f}, Panels, Color(0.2f, 0.2f, 0.25f, 0.92f));
  holder.timerTotalText = &WorldText("TotalTime", panel, {0, 0.65f, -0.01f}, "", 40);
  holder.timerText = &WorldText("Timer", panel, {0, 0.65f, -0.01f}, "", 44);
  holder.timerText->Object().SetActive(false);
  holder.unlockByCashButton = &BlockButton("UnlockByCash", panel, {0, -0.5f, -0.02f}, {3.0f, 1.1f}, "button_buy", "");
  holder.unlockByCashButton->activeButton = "button_buy";
  holder.unlockByCashButton->disabledButton = "button_buy_disabled";
  holder.unlockByHardButton = &BlockButton("UnlockByHard", panel, {2.9f, -0.5f, -0.02f}, {2.0f, 1.1f}, "hardseller", "");
  holder.unlockByHardButton->activeButton = "hardseller";
  holder.unlockByHardButton->disabledButton = "hardseller_disabled";
  holder.watchAdButton = &BlockButton("WatchAd", panel, {-2.9f, -0.5f, -0.02f}, {2.0f, 1.1f}, "button_ad", "-30m");
  // The video icon has the button's left end; the words stand beside it.
  holder.watchAdButton->buttonText->GetTransform().SetLocalPosition({0.22f, 0, -0.01f});
  panel.SetActive(false);
  holder.blockLine = &panel;

  // Shown on the topmost relevant line: takes the camera back down.
  SceneButton& arrow = BlockButton("ArrowButton", holderObject, {5.02f, 1.1f, -0.2f}, {0.62f, 0.62f}, "arrow_down", "");
  holder.arrowButton = &arrow;
  return holder;
}

// The bees cross the screen whatever the camera shows: they fly in the camera's own frame, from
// just below the view to just above it.
void BuildBees(SceneObject& camera, FlyingBonusesController& controller) {
  SceneObject& flight = Place("Bees", &camera, {0, 0, -camera.GetTransform().LocalPosition().z});
  SceneObject& exit = Place("BeeExit", &flight, {0, OrthographicSize + 0.8f, 0});
  const float starts[] = {-1.4f, 0.2f, 1.6f};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Bee" + std::to_string(i + 1);
    SceneObject& object = Place(name, &flight, {starts[i], -OrthographicSize - 0.8f, -0.6f});
    auto& bee = object.AddComponent<FlyingBonus>();
    auto& move = object.AddComponent<FlyingBonusMove>();
    bee.flyingBonusesController = &controller;
    bee.moveScript = &move;
    move.targetPosTransform = &exit.GetTransform();
    // Above the factory's figures and buttons, so a tap on it reaches it first.
    move.spriteR = &Sprite(object, "flying/bee", {1.7f, 1.4f}, Panels + 20);
    SceneObject& wings = Place("Wings", &object, {0.05f, 0.42f, -0.01f});
    move.spriteR1 = &Sprite(wings, "flying/bee_wings", {1.8f, 0.9f}, Panels + 21);
    SceneObject& bag = Place("Bag", &object, {0.1f, -0.72f, -0.01f});
    move.spriteR2 = &Sprite(bag, "flying/bee_bag", {0.75f, 0.75f}, Panels + 19);
    TouchArea(object, {2.0f, 2.2f});
    // A soft golden halo behind it while it flies, so the eye finds it (a world sprite: it goes
    // behind the panels with the bee).
    SceneObject& halo = Place("Halo", &object, {0, -0.1f, 0.02f});
    Sprite(halo, "flying/shine", {2.6f, 2.6f}, Panels + 18, Color(1, 0.85f, 0.3f, 0.8f));
    halo.SetActive(false);
    move.moveEffect = &halo;
    object.SetActive(false);
    controller.flyingBonuses.push_back(&bee);
  }
}

// Room the camera keeps above the highest floor the player needs, beyond the overlay's top bands.
constexpr float TopMargin = 0.5f;
// The most the overlay covers at the top of the screen: the bar with the boosts' band under it,
// then the map and prestige entries with the row of entries between them, and the running
// boosters under that row (canvas units).
constexpr float MostCoveredTop = 470;
static_assert(MostCoveredTop >= TopBarHeight + BoosterStripHeight);
// The camera's height with the top floor in view below all of it: the top of the scroll.
constexpr float CameraTopY = HolderCount * FloorHeight + MostCoveredTop / PixelsPerUnit + TopMargin - OrthographicSize;

// The camera's size and movement, and the scroll view that drives it: under everything else on the
// screen, invisible, passing taps through to the factory. Its content is as tall as the screen plus
// the camera's whole way up, so a drag moves the factory exactly with the finger.
CameraMoveController& BuildCameraScroll(SceneObject& cameraObject, LinesManager& lines, SpriteRenderer& background) {
  Camera& camera = *cameraObject.GetComponent<Camera>();
  auto& size = cameraObject.AddComponent<CameraSizeController>();
  size.mainCameras = {&camera};
  size.sRenderer = &background;
  size.isGameScene = true;
  size.tabletOrthographicSize = OrthographicSize;  // a tablet sees the phone's height, and more of the sides
  auto& mover = cameraObject.AddComponent<CameraMoveController>();
  mover.mouseSensitivity = CameraTopY;
  mover.floorHeight = FloorHeight;
  mover.allFloorsDistanceTopOffset = TopMargin;
  mover.linesManager = &lines;

  SceneObject& canvasObject = SceneObject::Create("CameraScroll");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(0);
  SceneObject& view = SceneObject::Create("ScrollView", &canvasObject);
  view.AddComponent<RectTransform>().Stretch();
  auto& surface = view.AddComponent<Image>();
  surface.SetColor(Color(0, 0, 0, 0));  // takes the pointer, shows nothing
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetVertical(true);
  scroll.SetHorizontal(false);
  scroll.SetPassTapsToWorld(true);
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.Place({0, 0}, {0, 0}, {ViewWidth * PixelsPerUnit, 2 * OrthographicSize * PixelsPerUnit + CameraTopY * PixelsPerUnit},
                    {0, 0});
  scroll.SetContent(&contentRect);
  scroll.SetVerticalNormalizedPosition(CameraStartY / CameraTopY);
  mover.scroll = &scroll;
  return mover;
}

}  // namespace

void AddLocationScenePart(LocationScenePart part) { State().parts.push_back(std::move(part)); }

void BuildLocationScene(Scene& /*scene*/, int locationIndex) {
  const LocationDesign& design = DesignData::Current().Location(locationIndex);
  const LineView& lineView = ViewOf(locationIndex, design);
  LocationSceneObjects built;
  built.locationIndex = locationIndex;

  SceneObject& cameraObject = Place("Main Camera", nullptr, {0, CameraStartY, -10});
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(OrthographicSize);
  camera.SetBackgroundColor(Color(0.53f, 0.78f, 0.92f));

  // The sound player before the session: the session's first boosters check already picks the music.
  AudioController& audio = BuildAudioController();

  // The session is created first: every simulation object is switched on by it, after the record is bound.
  SceneObject& session = SceneObject::Create("GameManager");
  GameManager& gameManager = session.AddComponent<GameManager>();
  gameManager.cam = &camera;
  gameManager.currentLocationBase = &design.location;
  gameManager.boosters = BoosterCatalog::Current().SessionBoosters();
  built.gameManager = &gameManager;

  // ---- The column of lines ----
  SceneObject& linesRoot = Place("Lines", nullptr, {0, 0, 0});
  linesRoot.SetActive(false);
  auto& lines = linesRoot.AddComponent<LinesManager>();
  lines.gm = &gameManager;
  lines.lineView = &lineView;
  for (int i = 1; i <= HolderCount; ++i) {
    LineHolder& holder = BuildLine(linesRoot, i, locationIndex);
    holder.linesManager = &lines;
    lines.lines.push_back(&holder);
    lines.lineControllers.push_back(holder.line);
    lines.linesStats.push_back(static_cast<std::size_t>(i - 1) < design.lines.size() ? &design.lines[static_cast<std::size_t>(i - 1)] : nullptr);
  }
  SceneObject& goToLast = Place("GoToLastLine", nullptr, {4.6f, -8.4f, -1});
  auto& goUp = goToLast.AddComponent<SceneButton>();
  goUp.viewRenderer = &Sprite(goToLast, "arrow_up", {1.0f, 1.0f}, Buttons);
  TouchArea(goToLast, {1.0f, 1.0f});
  goUp.AddListener([&lines] { lines.GoToLastActiveLine(); });
  goToLast.SetActive(false);
  lines.goToLastActiveLineButton = &goToLast;
  built.linesManager = &lines;

  // ---- The lift ----
  SceneObject& shaft = Place("LiftShaft", nullptr, {ShaftX, 0, 0.6f});
  shaft.SetActive(false);
  auto& lift = shaft.AddComponent<LiftController>();
  lift.type = ControllerType::LIFT;
  lift.baseStats = &design.lift;
  lift.lineViewStats = &lineView;
  lift.lineView = &lineView;
  lift.linesManager = &lines;
  SceneObject& back = Place("Back", &shaft, {0, FloorHeight * HolderCount / 2 - 1.6f, 0.1f});
  lift.liftBack = &Sprite(back, LocationSprite(locationIndex, "shaft_back_p0"), {2.0f, FloorHeight * HolderCount + 3.2f}, Backdrop - 1);
  SceneObject& frame = Place("Frame", &shaft, {0, FloorHeight * HolderCount / 2 - 1.6f, -0.05f});
  lift.liftFrame = &Sprite(frame, LocationSprite(locationIndex, "shaft_frame_p0"), {2.2f, FloorHeight * HolderCount + 3.2f}, FloorArt);
  for (int i = 1; i <= HolderCount; ++i) {
    SceneObject& floor = Place("Floor" + std::to_string(i), &shaft, {0, LineCentreY(i) - FloorHeight / 2 + 0.05f, 0.05f});
    lift.linesRenderers.push_back(&Sprite(floor, LocationSprite(locationIndex, "floor_p0"), {2.0f, 0.1f}, FloorArt));
  }
  SceneObject& restSpot = Place("LiftStop", &shaft, {0, -1.5f, 0});

  SceneObject& carObject = Place("Lift", &shaft, {0, -1.5f, -0.8f});
  auto& car = carObject.AddComponent<LiftWorker>();
  car.controller = &lift;
  car.liftController = &lift;
  car.putPos = &restSpot.GetTransform();
  Sprite(carObject, LocationSprite(locationIndex, "lift_car"), {1.6f, 1.6f}, Figures);
  // The car's touch area; it also tells each floor when it passes (LiftWorker).
  TouchArea(carObject, {1.6f, 1.6f});
  car.turnAnimator = &carObject.AddComponent<Animator>();
  for (int b = 0; b < 5; ++b) {
    SceneObject& box = Place("Box" + std::to_string(b + 1), &carObject, {-0.5f + 0.25f * static_cast<float>(b), -0.35f, -0.01f});
    Sprite(box, "box", {0.3f, 0.3f}, Figures + 1);
    box.SetActive(false);
    car.flowersPlaces.push_back(&box);
  }
  car.resourcesCountText = &WorldText("Load", carObject, {0, 1.18f, -0.02f}, "0", 36);
  ProgressBar(carObject, {0, 0.9f, -0.02f}, 1.4f, car.progressBarBase, car.progressBarLineScale);
  lift.workerElements.push_back(&car);
  built.liftController = &lift;
  built.lift = &car;

  built.liftManager = &BuildSeat<BaseManager>(shaft, {1.5f, -3.6f, -0.3f}, lift);

  SceneObject& liftUpgrade = Place("UpgradeButton", &shaft, {0, -3.6f, -0.2f});
  auto& liftUpgradeButton = liftUpgrade.AddComponent<LineUpgradeButton>();
  liftUpgradeButton.controller = &lift;
  Sprite(liftUpgrade, "button_upgrade", {1.8f, 0.8f}, Buttons);
  TouchArea(liftUpgrade, {1.8f, 0.8f});
  liftUpgradeButton.levelText = &WorldText("Level", liftUpgrade, {-0.05f, 0, -0.01f}, "Level\n1", 30);
  UpgradeArrows(liftUpgrade, lift, 1.8f);

  SceneObject& baseObject = Place("LiftBase", nullptr, {ShaftX, -2.7f, 0.1f});
  auto& liftBase = baseObject.AddComponent<LiftBase>();
  Sprite(baseObject, "liftbase", {2.0f, 1.0f}, Props);
  liftBase.resourcesAmountText = &WorldText("Amount", baseObject, {0, 0, -0.02f}, "0", 40);
  car.liftBase = &liftBase;
  built.liftBase = &liftBase;

  // ---- The shop tower and its customers ----
  SceneObject& shopObject = Place("Shop", nullptr, {1.2f, -5.0f, 0.4f});
  shopObject.SetActive(false);
  auto& tower = shopObject.AddComponent<TowerController>();
  tower.type = ControllerType::TOWER;
  tower.baseStats = &design.shop;
  tower.lineViewStats = &lineView;
  tower.lineView = &lineView;
  tower.linesManager = &lines;
  tower.liftBase = &liftBase;
  Sprite(shopObject, LocationSprite(locationIndex, "shop_tower"), {5.4f, 3.4f}, Props);
  SceneObject& shopFloor = Place("Floor", &shopObject, {-1.2f, -3.1f, 0.05f});
  tower.linesRenderers.push_back(&Sprite(shopFloor, LocationSprite(locationIndex, "floor_p0"), {ViewWidth, 0.1f}, FloorArt));
  SceneObject& shopUpgrade = Place("UpgradeButton", &shopObject, {0, 2.2f, -0.2f});
  auto& shopUpgradeButton = shopUpgrade.AddComponent<LineUpgradeButton>();
  shopUpgradeButton.controller = &tower;
  Sprite(shopUpgrade, "button_upgrade", {1.8f, 0.8f}, Buttons);
  TouchArea(shopUpgrade, {1.8f, 0.8f});
  shopUpgradeButton.levelText = &WorldText("Level", shopUpgrade, {-0.05f, 0, -0.01f}, "Level\n1", 30);
  UpgradeArrows(shopUpgrade, tower, 1.8f);
  SceneObject& cashTexts = Place("CashTexts", &shopObject, {0, 0, -0.5f});
  // The sale amounts rise over the right of the roof, clear of the shop's manager seat on the left.
  for (int c = 0; c < 4; ++c) {
    SceneObject& spot = Place("CashSpot" + std::to_string(c + 1), &cashTexts, {0.2f + 0.9f * static_cast<float>(c), 0.9f + 0.25f * static_cast<float>(c % 2), 0});
    tower.putCashAnimationsPositions.push_back(&spot.GetTransform());
  }
  for (int c = 0; c < 4; ++c) {
    // "+" and the amount beside the coin it is paid in.
    SceneObject& item = Place("CashText" + std::to_string(c + 1), &cashTexts, {0, 1.0f, 0});
    SceneObject& coin = Place("Coin", &item, {-0.2f, 0, 0});
    SpriteRenderer& coinSprite = Sprite(coin, "ui/soft_cash", {0.36f, 0.36f}, Buttons + 2);
    Text& amount = WorldText("Text", item, {0.02f, 0, 0}, "", 44, Color(1, 0.9f, 0.3f));
    amount.SetAlignment(TextAnchor::MiddleLeft);
    RisingNote& note = item.AddComponent<RisingNote>();
    note.seconds = static_cast<float>(TowerController::CashTextShowTime);
    note.text = &amount;
    note.icon = &coinSprite;
    item.SetActive(false);
    tower.putCashAnimations.push_back(&item);
  }
  built.towerController = &tower;

  // Customers walk from the right edge to the counter and back.
  const float street = -7.2f - (-5.0f);  // the street's height inside the shop object
  SceneObject& customersRoot = Place("Customers", &shopObject, {0, 0, -0.3f});
  auto& pool = customersRoot.AddComponent<CustmerPoolManager>();
  pool.gameManager = &gameManager;
  pool.customersRoot = &customersRoot;
  SceneObject& spawn = Place("Spawn", &shopObject, {6.4f - 1.2f, street, 0});
  SceneObject& counter = Place("Counter", &shopObject, {2.2f - 1.2f, street, 0});
  SceneObject& exit = Place("Exit", &shopObject, {6.4f - 1.2f, street, 0});
  pool.instatiateCustomerPos = &spawn.GetTransform();
  for (int c = 0; c < CustomerCount; ++c) {
    SceneObject& object = Place("Customer" + std::to_string(c + 1), &customersRoot, {6.4f - 1.2f, street, -0.01f * static_cast<float>(c)});
    auto& customer = object.AddComponent<Customer>();
    customer.controller = &tower;
    customer.customerPoolManager = &pool;
    customer.getPos = &counter.GetTransform();
    customer.finishPos = &exit.GetTransform();
    customer.liftBase = &liftBase;
    customer.isGreenSuite = c < CustomerCount / 2;
    customer.elementView = &Sprite(object, customer.isGreenSuite ? "customer_green" : "customer", {1.0f, 1.6f}, Figures);
    TouchArea(object, {1.0f, 1.6f});
    customer.animator = &object.AddComponent<Animator>();
    customer.resourcesCountText = &WorldText("Paid", object, {0, 1.2f, -0.02f}, "", 36, Color(1, 0.9f, 0.3f));
    customer.resourcesCountText->Object().SetActive(false);
    ProgressBar(object, {0, 0.95f, -0.02f}, 1.0f, customer.progressBarBase, customer.progressBarLineScale);
    object.SetActive(false);
  }
  built.customersPool = &pool;
  TowerManager& shopSeat = BuildSeat<TowerManager>(shopObject, {-2.0f, 1.0f, -0.3f}, tower);
  shopSeat.customerPoolManager = &pool;
  built.shopManager = &shopSeat;

  // ---- The camera over the column: a scroll view over the whole screen drives it ----
  built.cameraMoveController = &BuildCameraScroll(cameraObject, lines, *tower.linesRenderers.front());

  // ---- The screen overlay's manager: the gate every tap on the factory asks first ----
  SceneObject& uiObject = SceneObject::Create("UiManager");
  uiObject.SetActive(false);  // switched on by the session, after the stages
  auto& ui = uiObject.AddComponent<UiManager>();
  ui.gm = &gameManager;
  built.uiManager = &ui;

  // ---- The session's references ----
  gameManager.uiManager = &ui;
  gameManager.linesManager = &lines;
  gameManager.liftController = &lift;
  gameManager.liftBase = &liftBase;
  gameManager.towerController = &tower;
  gameManager.customersPool = &pool;
  gameManager.baseControllers.clear();
  for (LineHolder* holder : lines.lines) gameManager.baseControllers.push_back(holder->line);
  gameManager.baseControllers.push_back(&lift);
  gameManager.baseControllers.push_back(&tower);
  gameManager.liftManager = built.liftManager;
  gameManager.shopManager = built.shopManager;
  gameManager.linesManagers.clear();
  for (LineHolder* holder : lines.lines) gameManager.linesManagers.push_back(holder->line->manager);

  // ---- The outside services: analytics, links, notifications, line names, music ----
  const LocationServiceObjects services = BuildLocationServices(locationIndex, lines);
  gameManager.webRequestsManager = services.webRequests;

  OverlayServices overlayServices;
  overlayServices.webRequests = services.webRequests;
  overlayServices.serviceManager = services.serviceManager;
  overlayServices.notifications = services.notifications;
  // Counters, panels (upgrade, settings, manager, offline income, rating) and the notification banner.
  const LocationOverlay overlay = BuildLocationOverlay(gameManager, ui, overlayServices);
  built.achievements = overlay.achievements;
  built.fastBoost = overlay.fastBoost;
  built.flyingBonuses = overlay.flyingBonuses;
  if (overlay.flyingBonuses != nullptr) BuildBees(cameraObject, *overlay.flyingBonuses);
  // ---- The feedback effects, and the switches over the sound player ----
  if (overlay.fastBoost != nullptr) audio.fastBoostPlayer = overlay.fastBoost->workTimer;
  if (overlay.ui.settings != nullptr) overlay.ui.settings->audioController = &audio;
  SceneObject* topBar = overlay.ui.topBar;
  BuildVfxEffector(camera, topBar != nullptr ? topBar->FindChild("SoftCashIcon") : nullptr,
                   topBar != nullptr ? topBar->FindChild("HardCashIcon") : nullptr,
                   overlay.ui.upgradePanel != nullptr ? overlay.ui.upgradePanel->Find("Window/HardPrize") : nullptr);
  // What the overlay covers at the top of the screen, the camera keeps room for.
  // (The prestige entry stands under the bar on the right, over the top floor's corner, once shown.)
  built.cameraMoveController->topBands = {overlay.ui.topBar, overlay.ui.boosterStrip};
  if (overlay.prestige != nullptr) built.cameraMoveController->topBands.push_back(overlay.prestige->uiPrestigeBlock);
  for (SceneObject* band : {overlay.shop.hudRow, overlay.shop.activeBoostersBand})
    if (band != nullptr) built.cameraMoveController->topBands.push_back(band);
  // Made last, so it sees the workers where this frame's steps left them.
  auto& counts = linesRoot.AddComponent<WorkerCountLabels>();
  for (LineHolder* holder : lines.lines) counts.stages.push_back(holder->line);
  counts.camera = cameraObject.GetComponent<Camera>();
  // How floors not bought yet, the street and the tap hints show: made after the factory, so the
  // pieces the frame works on keep their places in memory together.
  for (LineHolder* holder : lines.lines) holder->Object().AddComponent<FloorCloud>().holder = holder;
  shopObject.AddComponent<ShopStreet>().tower = &tower;
  linesRoot.AddComponent<TapHints>();
  BuildAirportNotice(built);

  // ---- The tutorial and the intro comic, over everything ----
  TutorialSceneObjects tutorialScene;
  tutorialScene.gameManager = &gameManager;
  tutorialScene.linesManager = &lines;
  tutorialScene.lift = &car;
  tutorialScene.liftBase = &liftBase;
  tutorialScene.towerController = &tower;
  tutorialScene.customersPool = &pool;
  tutorialScene.liftManager = built.liftManager;
  tutorialScene.shopManager = built.shopManager;
  tutorialScene.managers = overlay.managers;
  tutorialScene.uiManager = &ui;
  SceneObject& hud = *overlay.ui.panelsRoot->Parent();
  // The entries that wait for the end of the tutorial: the awards, the shop's row, the settings and
  // the leaderboards beside them.
  if (SceneObject* awards = hud.FindChild("AchievementsButton")) tutorialScene.hudEntries.push_back(awards);
  if (SceneObject* ranks = hud.FindChild("LeaderboardButton")) tutorialScene.hudEntries.push_back(ranks);
  if (overlay.shop.hudRow != nullptr) {
    tutorialScene.hudEntries.push_back(overlay.shop.hudRow);
    tutorialScene.adsX2Button = overlay.shop.hudRow->FindChild("AdsBoostButton");
  }
  if (overlay.ui.settingsButton != nullptr) tutorialScene.hudEntries.push_back(overlay.ui.settingsButton);
  built.tutorial = BuildTutorial(tutorialScene).tutorial;
  for (const LocationScenePart& part : State().parts) part(built);
  AddPanelMotion();
  AdaptToScreenClasses();
}

}  // namespace corvanta
