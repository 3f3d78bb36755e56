/*
 * Builds the airport scene in code and, separately, the airport button on the location scene's
 * HUD. BuildAirportScene puts the AirportController on an inactive object, lets the helper
 * functions create the airfield, tabs, panels, pilot grid and reveal while they write the
 * addresses into the controller's fields, and activates it last. Later canvas children draw over
 * earlier ones, so the order of the calls is also the layering, from the board up to the top bar.
 * FitTallScreen must follow them, since it moves the children it finds. The canvas coordinates are
 * designed for a height of 1920.
 */
#include "scenes/AirportScene.h"

#include <string>

#include "airport/AirplaneMotion.h"
#include "airport/AirportController.h"
#include "airport/AirportDesign.h"
#include "airport/AirportPanelBaseController.h"
#include "airport/AirportRewardBlock.h"
#include "airport/AirportShopController.h"
#include "airport/CloudCurtain.h"
#include "airport/ExpeditionProgressView.h"
#include "airport/ExpeditionStartView.h"
#include "airport/ExpeditionView.h"
#include "airport/MergePilot.h"
#include "airport/PilotMergeGrid.h"
#include "airport/RewardView.h"
#include "core/GameManager.h"
#include "core/LinesManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "scenes/FeedbackObjects.h"
#include "scenes/LocationScene.h"
#include "scenes/WorldParts.h"
#include "ui/LoadingOverlay.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace AirportLayout;
using namespace widgets;

// Sorting orders of the airfield, back to front.
enum Order : int { Far = -30, Hills = -25, Ground = -20, Strip = -15, Buildings = -10, Props = -5, Plane = 0, Sky = 5, Curtain = 50 };

constexpr Color kBoard{0.13f, 0.16f, 0.24f, 1};
constexpr Color kCard{0.2f, 0.24f, 0.35f, 1};
constexpr Color kRow{0.16f, 0.19f, 0.28f, 1};
constexpr Color kMuted{0.72f, 0.77f, 0.87f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr Color kGreen{0.25f, 0.6f, 0.3f, 1};
constexpr Color kBlue{0.22f, 0.5f, 0.85f, 1};
constexpr Color kOrange{0.9f, 0.55f, 0.15f, 1};
constexpr Color kRed{0.72f, 0.27f, 0.27f, 1};
// Fast, medium, long.
constexpr Color kRange[3] = {{0.25f, 0.7f, 0.45f, 1}, {0.25f, 0.55f, 0.9f, 1}, {0.6f, 0.38f, 0.85f, 1}};

// The anchor is a fraction of the parent, with y running down from its top edge, and the position
// is the offset of the element's centre from that anchor. For example, anchor {0.5, 0} with
// position {0, 945} is centred 945 units below the parent's top. The other canvas helpers used
// here take their anchors and positions the same way.
Text& Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size, std::string text, int fontSize,
            Color color = Color::White(), bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text& label = MakeText(name, parent, anchor, position, size, std::move(text), fontSize, color);
  label.SetBold(bold);
  label.SetAlignment(alignment);
  return label;
}

// A reward: its picture, its kind's badge on the corner (boosters only) and the count.
RewardView& RewardParts(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, float size, bool withName,
                        bool framed = false) {
  // Every part is scaled from `size`, so one number resizes the whole view. At 170 without a name
  // the node is 170 by 204 and the icon about 122 square.
  SceneObject& object = Node(name, parent, anchor, position, {size, size * (withName ? 1.35f : 1.2f)});
  RewardView& view = object.AddComponent<RewardView>();
  // The reveal's views bring their own frame, so a view not shown leaves no empty one behind.
  if (framed) MakeImage("Back", object, {0.5f, 0.5f}, {0, 0}, {size * 1.17f, size * 1.43f}, "airport/slot", kRow);
  view.icon = &MakeImage("Icon", object, {0.5f, 0.38f}, {0, 0}, {size * 0.72f, size * 0.72f}, "ui/hard_cash");
  view.typeIcon = &MakeImage("TypeIcon", object, {0.82f, 0.14f}, {0, 0}, {size * 0.32f, size * 0.32f}, "");
  view.countText = &Label("Count", object, {0.5f, withName ? 0.74f : 0.86f}, {0, 0}, {size * 1.4f, size * 0.3f}, "", static_cast<int>(size * 0.24f),
                          Color::White(), true);
  // Lists the parts that belong to the reward itself; the name joins only when it exists, and the
  // optional frame is not in the list.
  view.graphics = {view.icon, view.typeIcon, view.countText};
  if (withName) {
    view.nameText = &Label("Name", object, {0.5f, 0.93f}, {0, 0}, {size * 1.5f, size * 0.22f}, "", static_cast<int>(size * 0.14f), kMuted);
    view.graphics.push_back(view.nameText);
  }
  return view;
}

// A tab: its look stands apart from its button, so the chosen tab (not interactable while chosen)
// reads as chosen rather than as switched off.
Button& Tab(SceneObject& parent, const std::string& name, float x, const std::string& caption, Image*& look) {
  SceneObject& object = Node(name, parent, {0.5f, 0}, {x, 850}, {460, 104});
  look = &object.AddComponent<Image>();
  look->SetSprite("airport/tab");
  look->SetColor(kCard);
  look->SetRaycastTarget(false);
  // The look refuses raycasts, so this child catches the taps: its image fills the tab with zero
  // alpha, which makes it a touch area without drawing anything. The caller gets the picture
  // through `look` and the button as the result.
  SceneObject& hit = Filling("Hit", object);
  Image& area = hit.AddComponent<Image>();
  area.SetColor(Color(0, 0, 0, 0));
  Button& button = hit.AddComponent<Button>();
  Label("Text", object, {0.5f, 0.5f}, {0, 0}, {440, 90}, caption, 44, Color::White(), true);
  return button;
}

// ---------------------------------------------------------------- the airfield

void BuildAirfield(AirportController& airport, Camera& camera) {
  using namespace world_parts;
  // World positions run upwards, unlike those on the canvas. What hangs below this root is layered
  // by the Order values, so a new prop needs both a place and an order.
  SceneObject& field = Place("Airfield", nullptr, {0, 0, 0});
  Sprite(Place("Hills", &field, {0, 4.3f, 3}), "airport/hills", {14, 2.6f}, Hills);
  Sprite(Place("Grass", &field, {0, 2.2f, 2.5f}), "airport/grass", {14, 3.4f}, Ground);
  Sprite(Place("Runway", &field, {0, RunwayY, 2}), "airport/runway", {13, 1.0f}, Strip);
  Sprite(Place("Hangar", &field, {-3.2f, 4.15f, 1.5f}), "airport/hangar", {3.4f, 2.3f}, Buildings);
  Sprite(Place("ControlTower", &field, {3.9f, 4.55f, 1.5f}), "airport/control_tower", {1.3f, 3.2f}, Buildings);
  Sprite(Place("Windsock", &field, {1.6f, 3.6f, 1.4f}), "airport/windsock", {0.9f, 0.9f}, Props);
  const float trees[3][2] = {{-5.05f, 3.8f}, {2.55f, 3.95f}, {5.05f, 3.85f}};
  for (int i = 0; i < 3; ++i) {
    Sprite(Place("Tree" + std::to_string(i + 1), &field, {trees[i][0], trees[i][1], 1.6f}), "tree", {0.9f, 1.2f}, Props);
  }
  const struct {
    float x, y, w;
  } puffs[] = {{-3.6f, 7.3f, 2.4f}, {1.2f, 7.8f, 1.8f}, {4.2f, 6.6f, 2.0f}};
  // Only the width is listed for a cloud; its height is half of that, so the first one is 2.4 by
  // 1.2.
  for (int i = 0; i < 3; ++i) {
    Sprite(Place("Cloud" + std::to_string(i + 1), &field, {puffs[i].x, puffs[i].y, 3}), "cloud", {puffs[i].w, puffs[i].w * 0.5f}, Far,
           Color(1, 1, 1, 0.85f));
  }

  // The plane at its stand, and its animator: "fly" rolls it off, "land" brings it back.
  SceneObject& ground = Place("AirplaneOnAirport", &field, {-2.2f, RunwayY + 0.62f, 0});
  Sprite(ground, "airport/plane", {3.6f, 1.55f}, Plane);
  // The runway motion and the AirportController both get this animator, so the state names added
  // below are shared between them and must be changed together.
  Animator& animator = ground.AddComponent<Animator>();
  animator.SetController("airport/airplane");
  for (const char* state : {"Idle", "fly", "land"}) animator.AddState(state);
  AirplaneMotion& roll = ground.AddComponent<AirplaneMotion>();
  roll.mode = AirplaneMotion::Mode::Runway;
  roll.animator = &animator;
  roll.runwayLength = 9.0f;
  roll.climb = 5.5f;

  // Away: a small plane crossing the sky, over and over.
  SceneObject& away = Place("AirplaneFly", &field, {0, 6.9f, -0.5f});
  Sprite(away, "airport/plane_small", {1.5f, 0.65f}, Sky);
  AirplaneMotion& cruise = away.AddComponent<AirplaneMotion>();
  cruise.mode = AirplaneMotion::Mode::Sky;
  cruise.skyWidth = 14.0f;
  // The scene starts with the plane at its stand and the flying one hidden; the controller
  // receives both objects.
  away.SetActive(false);

  // The clouds the plane leaves through: placed over the camera when it takes off.
  SceneObject& curtain = Place("ExpeditionLoader", nullptr, {0, 40, -5});
  CloudCurtain& clouds = curtain.AddComponent<CloudCurtain>();
  const struct {
    float x, y, w;
  } banks[] = {{-3.2f, 6.4f, 7.0f}, {2.8f, 5.6f, 7.5f}, {-1.0f, 4.4f, 8.0f}, {3.4f, 3.3f, 6.5f}, {-3.6f, 2.8f, 6.5f}};
  for (int i = 0; i < 5; ++i) {
    // Each bank gets the next sorting order, 50 to 54, so overlapping clouds have a fixed order
    // among themselves and all lie over the planes and the sky.
    SpriteRenderer& cloud = Sprite(Place("Clouds" + std::to_string(i + 1), &curtain, {banks[i].x, banks[i].y, 0}), "cloud",
                                   {banks[i].w, banks[i].w * 0.55f}, Curtain + i);
    clouds.clouds.push_back(&cloud);
  }
  curtain.SetActive(false);

  airport.airplaneFlyAirportAnimator = &animator;
  airport.airplaneOnAirport = &ground;
  airport.airplaneFly = &away;
  airport.loader = &curtain;
  airport.cam = &camera;
}

// ---------------------------------------------------------------- the expeditions tab

// A panel of the expeditions tab, shown in its stage of the expedition.
SceneObject& StagePanel(SceneObject& block, const std::string& name, AirportState state, AirportPanelBaseController*& slot) {
  // `slot` refers to the controller's own field, so the caller must pass the field that belongs to
  // `state`. The returned object fills the block, which lets the caller place contents in the same
  // coordinates as on the canvas.
  SceneObject& object = Filling(name, block);
  AirportPanelBaseController& panel = object.AddComponent<AirportPanelBaseController>();
  panel.panelShowState = state;
  slot = &panel;
  return object;
}

void BuildChoicePanel(AirportController& airport, SceneObject& block) {
  SceneObject& object = StagePanel(block, "ChoicePanel", AirportState::EXP_CHOICE, airport.expChoicePanel);
  Label("Title", object, {0.5f, 0}, {0, 945}, {980, 60}, "Choose an expedition", 40, kMuted);
  // The cards are centred at 1125, 1415 and 1705. Being 262 high at a step of 290, they leave gaps
  // of 28, and the last one ends at 1836, inside the board that ends at 1920.
  for (int i = 0; i < 3; ++i) {
    SceneObject& card = Node("Expedition" + std::to_string(i), object, {0.5f, 0}, {0, 1125 + 290.0f * static_cast<float>(i)}, {980, 262});
    Image& back = card.AddComponent<Image>();
    back.SetSprite("airport/card");
    back.SetColor(kCard);
    Button& button = card.AddComponent<Button>();
    ExpeditionView& view = card.AddComponent<ExpeditionView>();
    MakeImage("Stripe", card, {0.012f, 0.5f}, {0, 0}, {14, 230}, "airport/stripe", kRange[i]);
    SceneObject& range = MakeImage("Range", card, {0.14f, 0.24f}, {0, 0}, {190, 58}, "airport/pill", kRange[i]).Object();
    view.rangeText = &Label("Text", range, {0.5f, 0.5f}, {0, 0}, {190, 58}, "", 34, Color::White(), true);
    MakeImage("PlaneIcon", card, {0.14f, 0.64f}, {0, 0}, {150, 110}, "airport/plane_icon");
    view.nameText = &Label("Name", card, {0.5f, 0.24f}, {0, 0}, {400, 70}, "", 46, Color::White(), true, TextAnchor::MiddleLeft);
    // Positions refer to the centre, so a left-aligned text is shifted by half its width to put
    // its left edge on the anchor: 200 for a width of 400. The duration and the extras below
    // follow the same rule with 150 of 300 and 220 of 440.
    view.nameText->GetComponent<RectTransform>()->Place({0.27f, 0.24f}, {200, 0}, {400, 70});
    MakeImage("Clock", card, {0.29f, 0.53f}, {0, 0}, {46, 46}, "ui/timer");
    view.durationText = &Label("Duration", card, {0.32f, 0.53f}, {150, 0}, {300, 56}, "", 38, Color::White(), false, TextAnchor::MiddleLeft);
    view.extrasText = &Label("Extras", card, {0.27f, 0.8f}, {220, 0}, {440, 48}, "", 28, kMuted, false, TextAnchor::MiddleLeft);
    MakeImage("RewardBack", card, {0.82f, 0.5f}, {0, 0}, {200, 220}, "airport/slot", kRow);
    view.reward = &RewardParts(card, "Reward", {0.82f, 0.5f}, {0, 0}, 170, false);
    MakeImage("Go", card, {0.96f, 0.5f}, {0, 0}, {44, 64}, "ui/chevron", kMuted);
    // Both lists grow together, so entry i of each belongs to card i. The same index picks the
    // colour: fast, medium, long.
    airport.expeditionsView.push_back(&view);
    airport.expeditionButtons.push_back(&button);
  }
}

void BuildPilotChoicePanel(AirportController& airport, SceneObject& block) {
  SceneObject& object = StagePanel(block, "PilotChoicePanel", AirportState::PILOTS_CHOICE, airport.expPilotsPanel);
  Label("Title", object, {0.5f, 0}, {0, 930}, {980, 64}, "Tap the pilot who flies", 46, Color::White(), true);
  Label("Hint", object, {0.5f, 0}, {0, 985}, {980, 44}, "A higher level brings more extra rewards", 30, kMuted);
  // Shifted right to share the row with the "Back" button built in BuildAirportScene. That one
  // covers x from -490 to -190 and this one from -110 to 450, which leaves 80 between them.
  airport.hireTabButton = &MakeButton("PilotsButton", object, {0.5f, 0}, {170, 1800}, {560, 130}, "Hire more pilots", "ui/button", kBlue);
}

// The details of the chosen expedition: used before the start and while it flies.
void DetailParts(ExpeditionStartView& view, SceneObject& card, float top) {
  // Everything hangs from `top`. Both callers pass 950, which puts the pilot and reward slots at
  // 1200 and the two chance rows at 1415 and 1499.
  view.nameText = &Label("Name", card, {0.5f, 0}, {0, top}, {900, 70}, "", 52, Color::White(), true);
  MakeImage("Clock", card, {0.5f, 0}, {-110, top + 62}, {44, 44}, "ui/timer");
  view.durationText = &Label("Duration", card, {0.5f, 0}, {40, top + 62}, {260, 50}, "", 38, kMuted, false, TextAnchor::MiddleLeft);
  const float row = top + 250;
  SceneObject& pilot = MakeImage("PilotBack", card, {0.27f, 0}, {0, row}, {260, 280}, "airport/slot", kRow).Object();
  Label("Caption", pilot, {0.5f, 0}, {0, -26}, {260, 40}, "Pilot", 30, kMuted);
  view.pilotImage = &MakeImage("Pilot", pilot, {0.5f, 0.5f}, {0, 6}, {210, 240}, "airport/pilot_0");
  SceneObject& badge = MakeImage("LevelBadge", pilot, {0.86f, 0.12f}, {0, 0}, {84, 84}, "airport/level_badge", kGold).Object();
  view.pilotLevelText = &Label("Level", badge, {0.5f, 0.5f}, {0, 0}, {84, 84}, "", 40, Color(0.2f, 0.15f, 0.05f, 1), true);
  SceneObject& reward = MakeImage("RewardBack", card, {0.73f, 0}, {0, row}, {260, 280}, "airport/slot", kRow).Object();
  Label("Caption", reward, {0.5f, 0}, {0, -26}, {260, 40}, "Reward", 30, kMuted);
  view.reward = &RewardParts(reward, "Reward", {0.5f, 0.5f}, {0, 8}, 200, true);
  const char* names[2] = {"SecondReward", "ThirdReward"};
  const char* captions[2] = {"2nd reward chance", "3rd reward chance"};
  for (int i = 0; i < 2; ++i) {
    SceneObject& line = MakeImage(names[i], card, {0.5f, 0}, {0, row + 215 + 84.0f * static_cast<float>(i)}, {780, 70}, "airport/row", kRow).Object();
    MakeImage("Star", line, {0.06f, 0.5f}, {0, 0}, {48, 48}, "ui/star", kGold);
    Label("Caption", line, {0.12f, 0.5f}, {230, 0}, {460, 60}, captions[i], 34, kMuted, false, TextAnchor::MiddleLeft);
    Text& chance = Label("Chance", line, {0.96f, 0.5f}, {-100, 0}, {200, 60}, "", 40, kGold, true, TextAnchor::MiddleRight);
    // The view has separate fields for the second and third chance. It gets the row as well as the
    // text, so a whole line can be hidden and not just its number.
    if (i == 0) {
      view.secondChanceRow = &line;
      view.secondChanceText = &chance;
    } else {
      view.thirdChanceRow = &line;
      view.thirdChanceText = &chance;
    }
  }
}

void BuildStartPanel(AirportController& airport, SceneObject& block) {
  SceneObject& object = StagePanel(block, "StartPanel", AirportState::EXP_START, airport.expStartPanel);
  ExpeditionStartView& view = object.AddComponent<ExpeditionStartView>();
  DetailParts(view, object, 950);
  airport.expeditionStartView = &view;
  airport.startButton = &MakeButton("StartButton", object, {0.5f, 0}, {170, 1800}, {560, 140}, "Start", "ui/button", kGreen);
  // The caption is reached by name, so this relies on MakeButton calling its text child "Text".
  airport.startButton->Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(52);
}

void BuildProgressPanel(AirportController& airport, SceneObject& block) {
  SceneObject& object = StagePanel(block, "ProgressPanel", AirportState::EXP_PROGRESS, airport.expProgressPanel);
  ExpeditionProgressView& view = object.AddComponent<ExpeditionProgressView>();
  // The progress view is passed as an ExpeditionStartView, from which it derives, so both stages
  // show the same details at the same places. The countdown goes below them, starting at 1665.
  DetailParts(view, object, 950);
  Label("ReturnsIn", object, {0.5f, 0}, {0, 1665}, {700, 44}, "Back in", 32, kMuted);
  view.remainingText = &Label("Remaining", object, {0.5f, 0}, {0, 1722}, {800, 84}, "", 68, Color::White(), true);
  view.slider = &MakeBar("Progress", object, {0.5f, 0}, {0, 1800}, {780, 36}, Color(0.36f, 0.7f, 0.95f));
  airport.expeditionProgressView = &view;
}

// ---------------------------------------------------------------- the pilots

void BuildGrid(AirportController& airport, SceneObject& root, PilotMergeGrid& grid) {
  SceneObject& gridObject = Node("Grid", root, {0.5f, 0}, {0, 1332}, {CellSpacing * Columns, CellSpacing * Rows});
  airport.gridView = &gridObject;
  SceneObject& places = Filling("Places", gridObject);
  // Cells are numbered row by row from the top left. Subtracting half of the last index centres
  // the grid on its node: four columns, for example, would stand at -1.5, -0.5, 0.5 and 1.5 times
  // the spacing.
  for (int i = 0; i < CellCount; ++i) {
    const int column = i % Columns;
    const int row = i / Columns;
    const Vector2 at{(static_cast<float>(column) - (Columns - 1) / 2.0f) * CellSpacing, (static_cast<float>(row) - (Rows - 1) / 2.0f) * CellSpacing};
    SceneObject& place = Node("Place" + std::to_string(i), places, {0.5f, 0.5f}, at, {190, 190});
    MakeImage("Socket", place, {0.5f, 0.5f}, {0, 0}, {186, 186}, "airport/socket", Color(1, 1, 1, 0.12f));
    // The cell is a child of its place, beside the socket, so the empty socket stays visible while
    // the cell is hidden or carried elsewhere.
    SceneObject& cell = Node("Cell" + std::to_string(i), place, {0.5f, 0.5f}, {0, 0}, {186, 186});
    // The cell's first child is its picture.
    Image& picture = MakeImage("Pilot", cell, {0.5f, 0.53f}, {0, 0}, {160, 176}, "airport/pilot_0");
    Image& back = cell.AddComponent<Image>();
    back.SetSprite("airport/cell");
    back.SetColor(kCard);
    MergePilot& pilot = cell.AddComponent<MergePilot>();
    pilot.picture = &picture;
    SceneObject& badge = MakeImage("LevelBadge", cell, {0.84f, 0.15f}, {0, 0}, {66, 66}, "airport/level_badge", kGold).Object();
    pilot.levelText = &Label("Level", badge, {0.5f, 0.5f}, {0, 0}, {70, 70}, "1", 36, Color(0.2f, 0.15f, 0.05f, 1), true);
    // The badge's image is listed beside its text; a part added to the cell later has to join this
    // list to be dimmed with the rest.
    pilot.dimmed = {&back, &picture, badge.GetComponent<Image>(), pilot.levelText};
    pilot.background = &back;
    Animator& animator = cell.AddComponent<Animator>();
    animator.SetController("airport/cell");
    for (const char* state : {"Idle", "MergeHide"}) animator.AddState(state);
    pilot.animator = &animator;
    pilot.grid = &grid;
    // Cells start hidden, as no pilot is assigned yet. They are stored in index order, so entry i
    // of the list is the cell in "Place" i.
    cell.SetActive(false);
    grid.mergePilotsBlocks.push_back(&pilot);
  }
  // Over the cells, so a pilot in hand is never hidden behind another one.
  grid.parentForDrag = &Filling("DragLayer", gridObject);
  // Created after the drag layer, so the burst also draws over a pilot in hand.
  SceneObject& effect = Node("MergeEffect", gridObject, {0.5f, 0.5f}, {0, 0}, {240, 240});
  ParticleEffect& burst = effect.AddComponent<ParticleEffect>();
  burst.SetEffect("managers/merge");
  burst.SetDuration(0.8f);
  grid.mergeEffect = &burst;
}

void BuildPilotsBlock(AirportController& airport, SceneObject& block, PilotMergeGrid& grid) {
  Label("Title", block, {0.5f, 0}, {0, 930}, {980, 64}, "Your pilots", 46, Color::White(), true);
  Label("Hint", block, {0.5f, 0}, {0, 985}, {980, 44}, "Drag two equal pilots together to train a better one", 30, kMuted);
  Label("NextPilot", block, {0.5f, 0}, {-350, 1684}, {260, 44}, "Next pilot", 30, kMuted, false, TextAnchor::MiddleLeft);
  grid.nextPilotProgressSlider = &MakeBar("NextPilotProgress", block, {0.5f, 0}, {40, 1684}, {460, 30});
  grid.pilotsInStackCountText = &Label("StackCount", block, {0.5f, 0}, {380, 1684}, {180, 56}, "0/10", 42, Color::White(), true);
  grid.hirePilotsButton = &MakeButton("HireButton", block, {0.5f, 0}, {0, 1800}, {560, 140}, "Hire pilot", "ui/button", kGreen);
  // This button takes exactly the rectangle of the hire button and lies on top of it, so only one
  // of the two may be shown at a time.
  grid.addPilotsByAdsButton = &MakeButton("HireByAdsButton", block, {0.5f, 0}, {0, 1800}, {560, 140}, "Watch video: +10 pilots",
                                          "ui/button_video", kOrange);
  (void)airport;
}

// ---------------------------------------------------------------- the reveal

void BuildRewardBlock(AirportController& airport, SceneObject& root) {
  // The component sits on this outer object and only the panel inside is switched off below. The
  // block therefore stays active while its window is hidden.
  SceneObject& object = Filling("RewardBlock", root);
  AirportRewardBlock& block = object.AddComponent<AirportRewardBlock>();
  // Over the board only: the airfield stays in view, where the plane lands.
  SceneObject& panel = Node("Panel", object, {0.5f, 0}, {0, 790 + 565}, {1080, 1130});
  Image& dim = panel.AddComponent<Image>();
  dim.SetSprite("ui/backdrop");
  dim.SetColor(Color(0.03f, 0.05f, 0.1f, 0.6f));
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {990, 1070}, "ui/window", kBoard, true).Object();
  MakeImage("Sun", window, {0.5f, 0.14f}, {0, 0}, {320, 320}, "airport/shine", Color(1, 0.85f, 0.4f, 0.55f));
  Label("Title", window, {0.5f, 0.09f}, {0, 0}, {900, 90}, "The plane is back!", 58, Color::White(), true);
  Label("Subtitle", window, {0.5f, 0.18f}, {0, 0}, {900, 60}, "Your pilot brought home:", 36, kMuted);
  block.animator = &window.AddComponent<Animator>();
  block.animator->SetController("airport/reward_block");
  for (const char* state : {"Idle", "show"}) block.animator->AddState(state);
  for (int i = 0; i < 3; ++i) {
    // All three views are created at the same point, so they overlap until they are spread out. A
    // frame is about 269 wide, so centres 300 apart leave about 31 between frames, and three of
    // them take about 869 of the window's 990.
    block.rewardViews.push_back(&RewardParts(window, "Reward" + std::to_string(i + 1), {0.5f, 0.48f}, {0, 0}, 230, true, true));
  }
  block.viewSpacing = 300;
  SceneObject& effect = Node("ShowEffect", window, {0.5f, 0.48f}, {0, 0}, {300, 300});
  ParticleEffect& burst = effect.AddComponent<ParticleEffect>();
  burst.SetEffect("airport/reward_burst");
  burst.SetDuration(0.7f);
  block.showEffect = &burst;
  Button& claim = MakeButton("ClaimButton", window, {0.5f, 0.83f}, {0, 0}, {560, 150}, "Claim", "ui/button", kGreen);
  claim.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(56);
  block.claimButton = &claim;
  block.panel = &panel;
  airport.rewardController = &block;
  // The reveal and the controller hold the same button, so both can react to a claim.
  airport.claimButton = &claim;
  panel.SetActive(false);
}

// A screen taller than designed: the board and its blocks keep to the bottom, and the camera shows
// more sky over the airfield at the designed scale (the airfield stays just above the board).
void FitTallScreen(SceneObject& canvasObject, const SceneObject& topBar, Camera& camera) {
  const float height = canvasObject.GetComponent<Canvas>()->CanvasSize().y;
  const float extra = height - 1920;
  // Screens of the designed height or less are left as they are; the half unit absorbs rounding in
  // the canvas size.
  if (extra < 0.5f) return;
  for (SceneObject* child : canvasObject.Children()) {
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (child == &topBar || rect == nullptr) continue;
    const Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
    // Children hung from the canvas's top edge, such as the board, the tabs and the pilot grid,
    // move down by the extra height. On a canvas 2400 high the extra is 480, so the board moves
    // from 790-1920 to 1270-2400 and ends at the bottom again.
    if (min.y == 0 && max.y == 0) {
      rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(0, extra));
    } else if (min == Vector2(0, 0) && max == Vector2(1, 1) && rect->SizeDelta() == Vector2() && rect->AnchoredPosition() == Vector2()) {
      // A block that fills the canvas is inset at its top instead. Its contents hang from the
      // block's own top edge, so they come down by the same amount without being moved one by one.
      rect->Stretch(0, extra, 0, 0);
    }
  }
  // Size and height grow by the same factor, so a world unit keeps its size on the canvas: at 2400
  // the view is 1.25 times as tall. Raising the camera by the growth of the half-height keeps the
  // lower edge of the view where it was, so all the added height is sky.
  const float size = OrthographicSize * height / 1920;
  camera.SetOrthographicSize(size);
  Vector3 at = camera.GetTransform().Position();
  at.y += size - OrthographicSize;
  camera.GetTransform().SetPosition(at);
}

}  // namespace

void BuildAirportScene(Scene& /*scene*/) {
  using namespace world_parts;
  // The controller keeps the address of this design, so the design has to outlive the scene.
  const AirportDesign& design = AirportDesign::Current();

  SceneObject& cameraObject = Place("Main Camera", nullptr, {0, 0, -10});
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(OrthographicSize);
  camera.SetBackgroundColor(Color(0.55f, 0.78f, 0.95f));
  BuildAudioController();

  SceneObject& controllerObject = SceneObject::Create("AirportController");
  controllerObject.SetActive(false);  // on once the scene is wired, so it finds every reference
  AirportController& airport = controllerObject.AddComponent<AirportController>();
  airport.design = &design;
  BuildAirfield(airport, camera);

  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(10);

  // The board under the airfield, and its two tabs.
  SceneObject& board = MakeImage("Board", canvasObject, {0.5f, 0}, {0, 790 + 565}, {1080, 1130}, "airport/board", kBoard, true).Object();
  (void)board;
  // Tab fills these two with the pictures of the tabs; the controller needs them apart from the
  // buttons.
  Image* expLook = nullptr;
  Image* pilotsLook = nullptr;
  airport.expButton = &Tab(canvasObject, "ExpeditionsTab", -238, "Expeditions", expLook);
  airport.pilotsButton = &Tab(canvasObject, "PilotsTab", 238, "Pilots", pilotsLook);
  airport.expTabLook = expLook;
  airport.pilotsTabLook = pilotsLook;

  SceneObject& expeditions = Filling("ExpeditionsBlock", canvasObject);
  airport.mainExpBlock = &expeditions;
  BuildChoicePanel(airport, expeditions);
  BuildPilotChoicePanel(airport, expeditions);
  BuildStartPanel(airport, expeditions);
  BuildProgressPanel(airport, expeditions);

  SceneObject& pilots = Filling("PilotsBlock", canvasObject);
  airport.mainPilotsBlock = &pilots;
  // The merge logic gets an object of its own, apart from the pilots' block and the grid's view,
  // so hiding either of those does not switch it off.
  SceneObject& gridOwner = SceneObject::Create("PilotMergeGrid", &canvasObject);
  gridOwner.AddComponent<RectTransform>().Stretch();
  PilotMergeGrid& grid = gridOwner.AddComponent<PilotMergeGrid>();
  grid.mainCamera = &camera;
  grid.airport = &airport;
  airport.grid = &grid;
  BuildPilotsBlock(airport, pilots, grid);
  // The grid hangs on the canvas and not in the pilots' block, so it can also be shown with the
  // pilot choice of the expeditions tab. That panel leaves the space between its hint and its
  // button free for it.
  BuildGrid(airport, canvasObject, grid);

  // The two button rows: the way back (most of the time), and the pilot choice's own row.
  SceneObject& rowChoosing = Node("ChoiceButtons", canvasObject, {0.5f, 0}, {0, 1800}, {1080, 150});
  // Entry 0 is the usual way back and entry 1 the row of the pilot choice. The back button is
  // built with the top bar further down, so its entry stays null until then and must be filled
  // before the controller is activated.
  airport.buttonsBlocks = {nullptr, &rowChoosing};
  airport.cancelButtons.push_back(&MakeButton("CancelButton", rowChoosing, {0.5f, 0.5f}, {-340, 0}, {300, 130}, "Back", "ui/button", kRed));
  rowChoosing.SetActive(false);

  BuildRewardBlock(airport, canvasObject);

  // The top bar over everything: the way back and the gems.
  SceneObject& top = MakeImage("TopBar", canvasObject, {0.5f, 0}, {0, 70}, {1080, 140}, "ui/top_bar", Color(0.1f, 0.12f, 0.18f, 0.9f)).Object();
  AcrossTheWidth(top);
  airport.backButton = &MakeButton("BackButton", top, {0, 0.5f}, {110, 0}, {180, 100}, "Back", "ui/button", kBlue);
  airport.buttonsBlocks[0] = &airport.backButton->Object();
  Label("Title", top, {0.5f, 0.5f}, {0, 0}, {500, 90}, "Airport", 54, Color::White(), true);
  MakeImage("HardCashIcon", top, {0.72f, 0.5f}, {0, 0}, {80, 80}, "ui/hard_cash");
  airport.hardCashText = &Label("HardCash", top, {0.87f, 0.5f}, {0, 0}, {240, 80}, "0", 48, Color::White(), true);
  // A function and not a finished object: the overlay is created only when this is called, and
  // each call creates another one.
  airport.leaveLoaderPrefab = [] { return &LoadingOverlay::Create("Loading", false); };
  FitTallScreen(canvasObject, top, camera);

  controllerObject.SetActive(true);
}

void BuildAirportNotice(LocationSceneObjects& built) {
  GameManager* session = built.gameManager;
  UiManager* ui = built.uiManager;
  // Without a session, a UI manager or a panel container there is nothing to attach to, so the
  // scene simply gets no airport button.
  if (session == nullptr || ui == nullptr || ui->AllPanelParent == nullptr) return;
  SceneObject& hud = *ui->AllPanelParent->Parent();

  // The controller sits beside the button and not on it, so it stays active while the button is
  // hidden.
  SceneObject& object = SceneObject::Create("AirportShopController", &hud);
  object.AddComponent<RectTransform>().Stretch();
  AirportShopController& notice = object.AddComponent<AirportShopController>();
  notice.gameManager = session;
  notice.linesManager = built.linesManager;
  // The map button is optional; the controller gets null when the HUD has none.
  notice.mapButton = ui->mapButton != nullptr ? &ui->mapButton->Object() : nullptr;

  // Under the map button, left: the way to the airport, with its badge.
  Button& airport = MakeButton("AirportButton", hud, {0, 0}, {95, 615}, {130, 130}, "", "ui/hud_disc", Color(0.2f, 0.62f, 0.75f));
  Text& caption = *airport.Object().FindChild("Text")->GetComponent<Text>();
  caption.SetText("Airport");
  caption.SetFontSize(26);
  caption.SetBold(true);
  // Anchor y 1 is the lower edge of the button, so the caption sits across the rim below the icon.
  caption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {180, 40});
  MakeImage("Icon", airport.Object(), {0.5f, 0.45f}, {0, 0}, {86, 86}, "airport/plane_icon");
  SceneObject& empty = MakeImage("EmptyBadge", airport.Object(), {0.88f, 0.12f}, {0, 0}, {56, 56}, "ui/notification", kOrange).Object();
  Label("Text", empty, {0.5f, 0.5f}, {0, 0}, {56, 56}, "!", 38, Color::White(), true);
  // This badge takes the same corner as the empty one and is drawn over it, so only one of them
  // should be visible at a time.
  SceneObject& complete = MakeImage("CompleteBadge", airport.Object(), {0.88f, 0.12f}, {0, 0}, {56, 56}, "ui/check", kGreen).Object();
  // Takes the place of the panel container among the HUD's children and pushes the container one
  // further. The button then draws below the panels, so an open panel covers it.
  airport.Object().SetSiblingIndex(ui->AllPanelParent->SiblingIndex());
  session->airportIcon = &airport.Object();
  notice.airportIcon = &airport.Object();
  notice.airportEmptyExpeditionIcon = &empty;
  notice.airporCompleteExpeditionIcon = &complete;
  notice.airportButton = &airport;
  // Hidden at first; the GameManager and the notice controller both hold this object and can show
  // it.
  airport.Object().SetActive(false);
}

}  // namespace corvanta
