/*
 * Lays out the tutorial's hand, hint card, merge hint and intro comic as scene objects, then wires
 * a TutorialController to the objects its steps point at. BuildTutorial drives it: the small
 * builders each create one part, leave it switched off and store its pointer in the controller,
 * while BuildComix makes a separate canvas with its own controller. After that the scene's
 * pointers are copied over, the parts of the first line are looked up, and the list of objects to
 * hide is filled. The lines, the lift shaft and the customers must already exist, because they are
 * searched here once.
 */
#include "ui/TutorialBuilder.h"

#include <string>

#include "core/Customer.h"
#include "core/CustmerPoolManager.h"
#include "core/GameManager.h"
#include "core/LiftBase.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "core/LineUpgradeButton.h"
#include "core/LinesManager.h"
#include "core/TowerController.h"
#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Toggle.h"
#include "managers/BaseManager.h"
#include "managers/ManagersController.h"
#include "ui/ComixController.h"
#include "ui/CursorController.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/TutorialController.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kWindow;

constexpr Color kHintBack{0.1f, 0.12f, 0.2f, 0.94f};
constexpr Color kGold{1.0f, 0.85f, 0.35f, 1};
constexpr Color kMuted{0.82f, 0.86f, 0.95f, 1};

// Canvases over the location's overlay (10): the hand and its hint, then the comic over all.
constexpr int TutorialCanvasOrder = 30;
constexpr int ComixCanvasOrder = 40;

// Turns a missing component into a null object. TutorialController::ShowCursor accepts a null
// target: it logs an error and runs the step's action, so a scene without that part does not leave
// the player stuck.
SceneObject* ObjectOf(Component* component) { return component != nullptr ? &component->Object() : nullptr; }

// ---------------------------------------------------------------- the hand and the hints

void BuildCursor(TutorialController& tutorial, SceneObject& root) {
  SceneObject& cursorObject = Filling("Cursor", root);
  CursorController& cursor = cursorObject.AddComponent<CursorController>();
  cursor.ring = MakeImage("Ring", cursorObject, {0, 0}, {0, 0}, {170, 170}, "tutorial/focus_ring", kGold).GetComponent<RectTransform>();
  cursor.hand = MakeImage("Hand", cursorObject, {0, 0}, {0, 0}, {150, 150}, "tutorial/hand").GetComponent<RectTransform>();
  // Ring and hand begin switched off at the top left corner, so neither is seen there before a
  // target is set. TutorialController switches the Cursor object as a whole and leaves these two
  // alone.
  cursor.ring->Object().SetActive(false);
  cursor.hand->Object().SetActive(false);
  tutorial.cursor = &cursor;
}

void BuildHint(TutorialController& tutorial, SceneObject& root) {
  // A card with the guide's face and the step's words; it never takes a tap.
  Image& card = MakeImage("Hint", root, {0.5f, 0}, {0, 300}, {1000, 180}, "tutorial/hint_card", kHintBack);
  MakeImage("Guide", card.Object(), {0, 0.5f}, {100, 0}, {140, 160}, "tutorial/guide_manager");
  // Offsets are measured from the card's left edge to the centre of the box. The guide spans 100 -
  // 70 = 30 to 170; the text is centred at 200 + 385 = 585 and 770 wide, so it spans 200 to 970,
  // leaving 30 on either side of it inside the 1000 wide card.
  Text& text = MakeText("Text", card.Object(), {0, 0.5f}, {200 + 385, 0}, {770, 160}, "", 42);
  text.SetAlignment(TextAnchor::MiddleLeft);
  text.SetBold(true);
  // ShowHint switches the card on when a step has words and off when they are empty. PlaceHint
  // then moves it and keeps this size: with a height of 180, its place near the bottom is 1920 -
  // 90 - 40 = 1790.
  card.Object().SetActive(false);
  tutorial.hintPanel = &card.Object();
  tutorial.hintText = &text;
}

// The closing page of the tutorial. Step 17 shows it, and a tap on its button calls
// Tutorial_Finish; without a button the controller would finish at once, without waiting for the
// player.
void BuildMergeHint(TutorialController& tutorial, SceneObject& root) {
  SceneObject& panel = Filling("MergeHintPanel", root);
  Backdrop(panel, Color(0, 0, 0, 0.55f));
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {940, 1040}, "ui/window", kWindow, true).Object();
  Text& title = MakeText("Title", window, {0.5f, 0.1f}, {0, 0}, {800, 90}, "Merge managers", 60, kGold);
  title.SetBold(true);
  // Two managers of one kind and level become one a level higher.
  SceneObject& picture = Node("Picture", window, {0.5f, 0.38f}, {0, 0}, {860, 360});
  // The picture reads left to right as 1 plus 1 gives 2, placed by fractions of its 860 by 360
  // area. Left is centred at 0.14 * 860 = 120 and spans 30 to 210. A level badge is centred at
  // 0.12 * 360 = 43 and reaches down to 83, so it overlaps the top of the portrait, which begins
  // at 180 - 130 = 50.
  MakeImage("Left", picture, {0.14f, 0.5f}, {0, 0}, {180, 260}, "tutorial/manager_left");
  MakeImage("LeftLevel", picture, {0.14f, 0.12f}, {0, 0}, {80, 80}, "tutorial/level_badge");
  MakeText("LeftLevelText", picture, {0.14f, 0.12f}, {0, 0}, {80, 80}, "1", 40);
  MakeImage("Plus", picture, {0.33f, 0.5f}, {0, 0}, {90, 90}, "tutorial/plus");
  MakeImage("Right", picture, {0.52f, 0.5f}, {0, 0}, {180, 260}, "tutorial/manager_right");
  MakeImage("RightLevel", picture, {0.52f, 0.12f}, {0, 0}, {80, 80}, "tutorial/level_badge");
  MakeText("RightLevelText", picture, {0.52f, 0.12f}, {0, 0}, {80, 80}, "1", 40);
  MakeImage("Arrow", picture, {0.7f, 0.5f}, {0, 0}, {100, 90}, "tutorial/chevron");
  // Shares its centre with Merged but is larger, 260 by 300 against 190 by 270, so a rim of 35 at
  // the sides and 15 above and below stays visible around the portrait.
  MakeImage("Glow", picture, {0.88f, 0.5f}, {0, 0}, {260, 300}, "tutorial/glow", Color(1, 0.9f, 0.5f, 0.8f));
  MakeImage("Merged", picture, {0.88f, 0.5f}, {0, 0}, {190, 270}, "tutorial/manager_merged");
  MakeImage("MergedLevel", picture, {0.88f, 0.12f}, {0, 0}, {80, 80}, "tutorial/level_badge");
  MakeText("MergedLevelText", picture, {0.88f, 0.12f}, {0, 0}, {80, 80}, "2", 40);
  MakeText("Text", window, {0.5f, 0.66f}, {0, 0}, {820, 210},
           "Drag a manager onto another of the same kind and level: they merge into one stronger manager.", 40, kMuted);
  Button& close = MakeButton("CloseHintButton", window, {0.5f, 0.87f}, {0, 0}, {480, 150}, "Got it!");
  // Relies on MakeButton naming the label's object "Text"; a change of that name there must be
  // made here and for the comic's start button too.
  close.Object().FindChild("Text")->GetComponent<Text>()->SetBold(true);
  close.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(50);
  panel.SetActive(false);
  tutorial.mergeManagersHintPanel = &panel;
  tutorial.closeHintButton = &close;
}

// ---------------------------------------------------------------- the comic

// A piece of a slide's picture: an image centred at (fx, fy) of the frame.
Image& Piece(SceneObject& frame, const std::string& name, const std::string& sprite, float fx, float fy, Vector2 size,
             Color color = Color::White()) {
  // Positions are fractions of the frame, but sizes are fixed canvas units. A slide is 980 by
  // 1140, so (0.5, 0.47) puts the centre at (490, 536); changing the slide's size moves the pieces
  // without scaling them.
  return MakeImage(name, frame, {fx, fy}, {0, 0}, size, sprite, color);
}

Text& Label(SceneObject& frame, const std::string& name, const std::string& text, float fx, float fy, Vector2 size, int fontSize,
            Color color = Color::White()) {
  Text& label = MakeText(name, frame, {fx, fy}, {0, 0}, size, text, fontSize, color);
  label.SetBold(true);
  return label;
}

// Slide 1: dawn over the valley; an empty plot by the road with its sign.
void SlideValley(SceneObject& f) {
  Piece(f, "Cloud1", "comic/cloud", 0.22f, 0.16f, {220, 110});
  Piece(f, "Cloud2", "comic/cloud", 0.74f, 0.1f, {180, 90});
  Piece(f, "Tree1", "comic/tree", 0.1f, 0.6f, {170, 230});
  Piece(f, "Tree2", "comic/tree", 0.9f, 0.62f, {150, 200});
  Piece(f, "Plot", "comic/vacant_plot", 0.42f, 0.7f, {470, 150});
  Piece(f, "Sign", "comic/sign_post", 0.42f, 0.55f, {250, 130}, Color(0.95f, 0.85f, 0.6f));
  // Same centre as the sign and smaller than its 250 by 130 board, so the words stay on it. Move
  // both together.
  Label(f, "SignText", "FOR SALE", 0.42f, 0.55f, {230, 80}, 40, Color(1, 0.93f, 0.75f));
  Piece(f, "You", "comic/manager", 0.76f, 0.71f, {170, 280});
}

// Slide 2: twenty coins in hand, a carrot press on its way.
void SlideSavings(SceneObject& f) {
  Piece(f, "Cloud1", "comic/cloud", 0.7f, 0.14f, {220, 110});
  Piece(f, "You", "comic/manager", 0.24f, 0.69f, {190, 310});
  Piece(f, "Coin1", "comic/coin", 0.38f, 0.44f, {90, 90});
  Piece(f, "Coin2", "comic/coin", 0.46f, 0.36f, {80, 80});
  Piece(f, "Coin3", "comic/coin", 0.42f, 0.27f, {70, 70});
  // Fixed text that has to agree with the second caption in ComixStory, which speaks of twenty
  // coins; it does not follow the starting cash in Settings.
  Label(f, "Savings", "20", 0.5f, 0.45f, {120, 80}, 56, kGold);
  Piece(f, "Truck", "comic/truck", 0.7f, 0.8f, {380, 220});
  // Overlaps the truck as its load: the press reaches down to 0.655 * 1140 + 105 = 852, while the
  // truck's top is at 912 - 110 = 802.
  Piece(f, "Press", "comic/machine_1", 0.66f, 0.655f, {190, 210});
}

// Slide 3: inside the shed: the worker at the press, the crate, the lift.
void SlideFirstLine(SceneObject& f) {
  // Pieces are listed from back to front. The wall comes first because it covers most of the slide
  // and would hide the machines and the worker if it came later.
  Piece(f, "Wall", "comic/factory_room", 0.5f, 0.47f, {900, 620}, Color(0.95f, 0.9f, 0.85f));
  Piece(f, "Floor", "comic/floor_slab", 0.5f, 0.77f, {900, 40});
  Piece(f, "Silo", "comic/silo", 0.14f, 0.66f, {150, 180});
  Piece(f, "Press", "comic/machine_1", 0.52f, 0.6f, {220, 250});
  Piece(f, "Worker", "comic/worker", 0.33f, 0.66f, {140, 230});
  Piece(f, "Crate1", "comic/goods_crate", 0.14f, 0.52f, {90, 80});
  Piece(f, "Crate2", "comic/goods_crate", 0.24f, 0.49f, {70, 62});
  // Same centre height and same 620 as the wall, so the shaft runs the room's full height. The
  // lift is 170 wide and fits within its 190.
  Piece(f, "Shaft", "comic/shaft_back", 0.86f, 0.47f, {190, 620});
  Piece(f, "Lift", "comic/lift", 0.86f, 0.62f, {170, 200});
}

// Slide 4: the shop sells the crates to the town.
void SlideShop(SceneObject& f) {
  Piece(f, "Cloud1", "comic/cloud", 0.2f, 0.12f, {200, 100});
  Piece(f, "Shop", "comic/shop", 0.42f, 0.55f, {560, 420});
  Piece(f, "Customer1", "comic/customer", 0.76f, 0.74f, {140, 230});
  Piece(f, "Customer2", "comic/customer_green", 0.89f, 0.76f, {120, 200});
  Piece(f, "Coin1", "comic/coin", 0.7f, 0.34f, {80, 80});
  Piece(f, "Coin2", "comic/coin", 0.8f, 0.26f, {70, 70});
  Piece(f, "Coin3", "comic/coin", 0.88f, 0.36f, {60, 60});
}

// Slide 5: floors stacked up, a manager on the first, upgrades on the way.
void SlideGrowth(SceneObject& f) {
  for (int i = 0; i < 3; ++i) {
    // Counts floors from the ground up: y is 0.72, 0.52 and 0.32. One step is 0.2 * 1140 = 228, a
    // little more than a room's 210, and the slab of the floor above covers the top edge of the
    // room below.
    const float y = 0.72f - 0.2f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    Piece(f, "Room" + n, "comic/factory_room", 0.5f, y - 0.09f, {640, 210}, Color(0.95f, 0.9f, 0.85f));
    Piece(f, "Floor" + n, "comic/floor_slab", 0.5f, y + 0.02f, {660, 30});
    Piece(f, "Press" + n, "comic/machine_" + n, 0.55f, y - 0.08f, {130, 150});
    Piece(f, "Worker" + n, "comic/worker", 0.37f, y - 0.06f, {90, 150});
  }
  Piece(f, "Manager", "comic/manager", 0.84f, 0.66f, {160, 260});
  Piece(f, "Upgrade1", "comic/upgrade_arrow", 0.16f, 0.5f, {110, 110});
  Piece(f, "Upgrade2", "comic/upgrade_arrow", 0.12f, 0.3f, {90, 90});
}

// Slide 6: evening; the first factory stands four floors high, with more pins on the map.
void SlideEmpire(SceneObject& f) {
  Piece(f, "Star1", "comic/star", 0.14f, 0.12f, {80, 80});
  Piece(f, "Star2", "comic/star", 0.56f, 0.07f, {56, 56});
  Piece(f, "Star3", "comic/star", 0.34f, 0.18f, {44, 44});
  for (int i = 0; i < 4; ++i) {
    // A tighter stack than on slide 5: y runs 0.73, 0.595, 0.46, 0.325. A step is 0.135 * 1140 =
    // 154, just over the room's height of 150, so a larger room would overlap its neighbour.
    const float y = 0.73f - 0.135f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    Piece(f, "Room" + n, "comic/factory_room", 0.4f, y - 0.06f, {470, 150}, Color(0.85f, 0.8f, 0.78f));
    Piece(f, "Floor" + n, "comic/floor_slab", 0.4f, y + 0.015f, {490, 24});
    // Starts at the third machine, so the four floors use machine_3 to machine_6, while slide 5
    // shows machine_1 to machine_3.
    Piece(f, "Press" + n, "comic/machine_" + std::to_string(i + 3), 0.45f, y - 0.055f, {100, 115});
    Piece(f, "Worker" + n, "comic/worker", 0.3f, y - 0.045f, {64, 108});
  }
  Piece(f, "Pin1", "comic/map_pin", 0.84f, 0.42f, {100, 130});
  Piece(f, "Pin2", "comic/map_pin", 0.72f, 0.55f, {70, 90});
  Piece(f, "You", "comic/manager", 0.8f, 0.76f, {150, 250});
  Piece(f, "Gem", "comic/gem", 0.66f, 0.8f, {80, 80});
}

using SlideArt = void (*)(SceneObject&);
// The order must match the captions in ComixStory, since both are taken by the same index.
constexpr SlideArt SlideArts[] = {SlideValley, SlideSavings, SlideFirstLine, SlideShop, SlideGrowth, SlideEmpire};

// Nests canvas, controller object and container. Only the container is switched off, so the
// controller's own object stays active while the pages are hidden; TutorialController::Start calls
// StartComix when the comic is still owed.
ComixController& BuildComix() {
  SceneObject& canvasObject = SceneObject::Create("ComixCanvas");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(ComixCanvasOrder);
  SceneObject& owner = Filling("ComixController", canvasObject);
  ComixController& comix = owner.AddComponent<ComixController>();
  SceneObject& container = Filling("Comix", owner);
  comix.comixContainer = &container;
  // The page takes every tap: nothing of the factory reacts behind the comic.
  // The whole screen, whatever its shape.
  MakeImage("Page", container, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "ui/backdrop", Color(0.05f, 0.07f, 0.12f, 1), true)
      .GetComponent<RectTransform>()
      ->Stretch();
  const auto& story = ComixStory();
  const int count = static_cast<int>(story.size());
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 1);
    // The centre is 150 + 570 = 720, so the slide spans 150 to 1290. The captions below span 1345
    // to 1595, which leaves a gap of 55.
    SceneObject& slide = MakeImage("Slide" + n, container, {0.5f, 0}, {0, 150 + 570}, {980, 1140}, "comic/scene_" + n).Object();
    // The remainder keeps the index inside the table if the story grows: a seventh caption, i = 6,
    // would reuse SlideValley. Its background would still be asked for as comic/scene_7.
    SlideArts[static_cast<std::size_t>(i) % std::size(SlideArts)](slide);
    comix.ComixSlides.push_back(&slide);
  }
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 1);
    SceneObject& caption = MakeImage("Caption" + n, container, {0.5f, 0}, {0, 1470}, {980, 250}, "comic/caption_card", Color(0.97f, 0.95f, 0.88f)).Object();
    Text& text = MakeText("Text", caption, {0.5f, 0.5f}, {0, 0}, {900, 210}, story[static_cast<std::size_t>(i)].caption, 44,
                          Color(0.16f, 0.13f, 0.1f));
    text.SetBold(true);
    MakeText("Page", caption, {0.94f, 0.12f}, {0, 0}, {90, 40}, n + "/" + std::to_string(count), 26,
             Color(0.45f, 0.4f, 0.35f));
    // Slide and caption of one page share an index in ComixSlides and ComixTexts, because both
    // loops run over the same story in order.
    comix.ComixTexts.push_back(&caption);
  }
  // A tap anywhere moves the comic on, once the slide has been up for a moment.
  SceneObject& next = Filling("NextButton", container);
  Image& surface = next.AddComponent<Image>();
  // Alpha 0 keeps the slide visible through the image, which is there to give the button a surface
  // the size of the screen.
  surface.SetColor(Color(0, 0, 0, 0));
  comix.nextButtonPanel = &next.AddComponent<Button>();
  Text& tap = MakeText("TapToContinue", container, {0.5f, 0}, {0, 1690}, {700, 70}, "Tap to continue", 40, kMuted);
  tap.Object().SetActive(false);
  comix.tapToContinue = &tap.Object();
  // Spans 1640 to 1800 and so covers the band of the "Tap to continue" line, 1655 to 1725. Both
  // start switched off; shown together they would overlap.
  Button& start = MakeButton("StartButton", container, {0.5f, 0}, {0, 1720}, {600, 160}, "Let's go!");
  start.Object().FindChild("Text")->GetComponent<Text>()->SetBold(true);
  start.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(56);
  start.Object().SetActive(false);
  comix.lastSlideButton = &start;
  container.SetActive(false);
  return comix;
}

}  // namespace

const std::vector<ComixSlide>& ComixStory() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. Its length sets the number of slides, captions and page marks such as "1/6"; a new
  // caption also needs a scene picture and an entry in SlideArts.
  static const std::vector<ComixSlide> story{
      {"Green Valley, first light. By the road lies an empty plot, and a sign: FOR SALE."},
      {"Your savings come to twenty coins: enough for the plot and one old carrot press."},
      {"Your first worker fills the crates, and the lift carries every one down."},
      {"At the shop the town buys them up. Every sale brings cash for the next idea."},
      {"Upgrade the lines, hire managers, and the factory keeps going even while you are away."},
      {"One plot today, the whole valley tomorrow. Let's build your first factory!"},
  };
  return story;
}

TutorialParts BuildTutorial(const TutorialSceneObjects& scene) {
  TutorialParts parts;
  SceneObject& canvasObject = SceneObject::Create("TutorialCanvas");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(TutorialCanvasOrder);
  // Switched on by the session after the stages and the UI manager.
  SceneObject& owner = Filling("TutorialController", canvasObject);
  // Switched off before the controller is added. Its Start hides the listed objects and points at
  // buyLine, so the fields filled below have to be in place before it runs.
  owner.SetActive(false);
  TutorialController& tutorial = owner.AddComponent<TutorialController>();
  parts.tutorial = &tutorial;
  BuildMergeHint(tutorial, owner);
  BuildCursor(tutorial, owner);
  BuildHint(tutorial, owner);
  parts.comix = &BuildComix();
  tutorial.comixController = parts.comix;

  tutorial.linesManager = scene.linesManager;
  tutorial.managersController = scene.managers;
  tutorial.uiManager = scene.uiManager;
  // Left out of the hidden list below: the controller's Start decides about this entry from the
  // last line bought, showing it past the third line, starting its tour at exactly the third, and
  // hiding it before that unless the tour is done.
  tutorial.adsX2Button = scene.adsX2Button;
  // Receives the owner object rather than the component, since it is the object that is switched
  // off here.
  if (scene.gameManager != nullptr) scene.gameManager->tutorialController = &owner;

  // The emptiness check comes before front(), which is undefined on an empty vector. A scene
  // without lines gives null, and the first line's fields then stay unset.
  LineHolder* first = scene.linesManager != nullptr && !scene.linesManager->lines.empty() ? scene.linesManager->lines.front() : nullptr;
  LineController* line = first != nullptr ? first->line : nullptr;
  if (first != nullptr) {
    tutorial.buyLine = ObjectOf(first->seller);
    tutorial.buyLineWithHardCashButton = ObjectOf(first->hardSeller);
  }
  if (line != nullptr) {
    tutorial.firstLineController = line;
    tutorial.firstLineSilo = line->resourceSilo;
    // This is the worker tapped in step 2, whose state tells the controller that the tap was
    // taken.
    if (!line->workerElements.empty()) tutorial.pushWorker = ObjectOf(line->workerElements.front());
    tutorial.lineManager = ObjectOf(line->manager);
    // Looked up on the holder, not on the line. If the child is missing the field keeps its
    // default and is not added to the hidden list.
    if (SceneObject* button = first->Object().FindChild("UpgradeButton")) tutorial.lineUpgradeButton = button->GetComponent<LineUpgradeButton>();
  }
  tutorial.pushLift = ObjectOf(scene.lift);
  // The car's parent is the shaft. pushLift is what the player taps, while this is what gets
  // hidden and shown as a whole; a car without a parent leaves it null, and the lift is then not
  // hidden at all.
  tutorial.lift = scene.lift != nullptr && scene.lift->Object().Parent() != nullptr ? scene.lift->Object().Parent() : nullptr;
  tutorial.liftBase = scene.liftBase;
  tutorial.shop = ObjectOf(scene.towerController);
  tutorial.liftManager = ObjectOf(scene.liftManager);
  tutorial.shopManager = ObjectOf(scene.shopManager);
  if (scene.customersPool != nullptr && scene.customersPool->customersRoot != nullptr) {
    for (SceneObject* child : scene.customersPool->customersRoot->Children()) {
      if (auto* customer = child->GetComponent<Customer>()) {
        // The first child with a Customer component serves as the tutorial's buyer and the search
        // stops there. With none found, step 6 is passed over by ShowCursor.
        tutorial.towerWorker = customer;
        break;
      }
    }
  }
  if (scene.managers != nullptr) {
    tutorial.managerInstantiateButton = scene.managers->hireManager;
    // The controller disables this button during the hire steps 11, 14 and 16, so that the panel
    // is not closed with it before a manager is hired.
    if (scene.managers->closeButton != nullptr) tutorial.managerMergePanelCloseButtons.push_back(scene.managers->closeButton);
  }
  if (UiManager* ui = scene.uiManager) {
    tutorial.lineUpgradeMenuButton = ui->upgradeButton;
    // These tabs and the close button are disabled during step 9, which leaves the level up button
    // as the way on. They are enabled again at step 10, or when the panel closes early and the
    // controller falls back to step 8.
    for (Toggle* toggle : ui->toggles) tutorial.upgradeMenuButtons.push_back(toggle);
    if (ui->upgradePanelCloseButton != nullptr) tutorial.upgradeMenuButtons.push_back(ui->upgradePanelCloseButton);
  }

  // Hidden until the end; the steps show the lift, the shop, the line's upgrade button and the
  // seats as they come to them.
  auto hide = [&tutorial](SceneObject* object) {
    // Only records the object; nothing is switched off here. The controller's Start hides the list
    // when the tutorial is still owed, and Tutorial_Finish shows it again. Null entries are
    // dropped, so callers need no check of their own.
    if (object != nullptr) tutorial.allObjectsForDisable.push_back(object);
  };
  if (tutorial.lineUpgradeButton != nullptr) hide(&tutorial.lineUpgradeButton->Object());
  hide(tutorial.lineManager);
  if (scene.lift != nullptr && tutorial.lift != nullptr) {
    // Listed apart from the shaft because step 4 shows the shaft again, and the button would come
    // back with it. This way the button waits for the end of the tutorial and the seat for step
    // 13.
    hide(tutorial.lift->FindChild("UpgradeButton"));
    hide(tutorial.liftManager);
    hide(tutorial.lift);
  }
  hide(ObjectOf(scene.liftBase));
  if (tutorial.shop != nullptr) {
    // Same arrangement as for the lift: the shop returns at step 6, its seat at step 15 and its
    // upgrade button at the end.
    hide(tutorial.shop->FindChild("UpgradeButton"));
    hide(tutorial.shopManager);
    hide(tutorial.shop);
  }
  for (SceneObject* entry : scene.hudEntries) hide(entry);
  return parts;
}

}  // namespace corvanta
