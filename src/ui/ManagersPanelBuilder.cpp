/*
 * Assembles the manager panel as a tree of scene objects and hands the pieces to the components
 * that run it. ManagersController sits on its own object under the canvas, ActiveManagerView on
 * the seat and MergeGrid on the grid. They are linked by plain pointers: seat and grid point to
 * the controller, the grid points to the seat, and the controller gets its links back to both near
 * the end. Creation order matters, because overlays are added after what they cover and because
 * tap handlers refer to components that must already exist. The panel and its confirmation are
 * both left inactive.
 */
#include "ui/ManagersPanelBuilder.h"

#include <string>

#include "engine/Animator.h"
#include "engine/ParticleEffect.h"
#include "managers/ActiveManagerView.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kWindow;

constexpr Color kSlot{0.24f, 0.28f, 0.4f, 1};

// The seat and the grid slots use this one setup, so the same controller and the same five state
// names exist on both. A state added for one is there for the other too.
Animator& SlotAnimator(SceneObject& object) {
  Animator& animator = object.AddComponent<Animator>();
  animator.SetController("managers/slot");
  for (const char* state : {"Idle", "Merge", "Hidden", "Show", "MergeHide"}) animator.AddState(state);
  return animator;
}

// The face and level badge of a slot, as children of `slot` (they move with it).
void SlotView(MergeEntity& entity, SceneObject& slot, float size) {
  SceneObject& view = Filling("ViewBlock", slot);
  Image& face = view.AddComponent<Image>();
  face.SetSprite("");
  // The face and the badge cover parts of the slot, so they ignore raycasts and let the pointer
  // reach what lies under them.
  face.SetRaycastTarget(false);
  entity.managerViewBlock = &view;
  entity.managerRenderer = &face;
  // The badge scales with the slot: 260 gives a side of 83.2 and 190 gives 60.8. The level's font
  // size below is fixed at 34, so a much smaller slot would need it changed as well.
  SceneObject& badge = Node("LevelBlock", slot, {0.85f, 0.15f}, {0, 0}, {size * 0.32f, size * 0.32f});
  Image& badgeImage = badge.AddComponent<Image>();
  badgeImage.SetSprite("managers/level_badge");
  badgeImage.SetColor(Color(0.95f, 0.75f, 0.2f));
  badgeImage.SetRaycastTarget(false);
  Text& level = Filling("Level", badge).AddComponent<Text>();
  level.SetFontSize(34);
  level.SetBold(true);
  level.SetRaycastTarget(false);
  entity.levelBlock = &badge;
  entity.levelText = &level;
}

}  // namespace

// The returned pointers, like those wired between the components, own nothing: they are good as
// long as the scene objects live. The managers in `types` and `seats` are passed on as pointers
// too, so they must outlive the panel's use of them.
ManagersPanel BuildManagersPanel(SceneObject& canvas, const std::vector<const ManagerEntityType*>& types,
                                 const std::vector<BaseManager*>& seats) {
  ManagersPanel out;

  // A sibling of the panel rather than its parent or child, so hiding the panel does not
  // deactivate the controller.
  SceneObject& controllerObject = SceneObject::Create("ManagersController", &canvas);
  controllerObject.AddComponent<RectTransform>().Stretch();
  ManagersController& controller = controllerObject.AddComponent<ManagersController>();
  controller.managerTypes = types;

  SceneObject& panel = Filling("ManagerPanel", canvas);
  Animator& panelAnimator = panel.AddComponent<Animator>();
  panelAnimator.SetController("ui/panel");
  controller.managerControlPanel = &panel;
  controller.managerControlPanelAnimator = &panelAnimator;
  // `controller` is itself a reference, so the lambda refers to the component and not to a local
  // of this function. The handler stays usable after the return, for as long as the component
  // exists.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&controller] { controller.CloseSkillsPanel(); };
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {1000, 1560}, "ui/window", kWindow, true).Object();

  // Corner badge: which stage the panel is for.
  SceneObject& lineIcon = MakeImage("LineIcon", window, {0.1f, 0.05f}, {0, 0}, {120, 120}, "managers/corner_line").Object();
  // The line, lift and shop icons share one spot and size, and this function leaves the three of
  // them active; the controller gets a pointer to each so it can tell them apart. The number is a
  // child of the line icon and is hidden along with it.
  controller.lineIndexCornerIcon = &lineIcon;
  controller.lineIndexText = &MakeText("LineIndex", lineIcon, {0.5f, 0.5f}, {0, 0}, {120, 120}, "1", 48);
  controller.liftCornerIcon = &MakeImage("LiftIcon", window, {0.1f, 0.05f}, {0, 0}, {120, 120}, "managers/corner_lift").Object();
  controller.shopCornerIcon = &MakeImage("ShopIcon", window, {0.1f, 0.05f}, {0, 0}, {120, 120}, "managers/corner_shop").Object();
  MakeText("Title", window, {0.5f, 0.05f}, {0, 0}, {600, 90}, "Managers", 56);
  controller.closeButton = &MakeButton("Close", window, {0.92f, 0.05f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));

  // The seat: its rest place, its draggable picture and, beside it, the skill of the manager.
  SceneObject& seatPlace = Node("SeatPlace", window, {0.25f, 0.2f}, {0, 0}, {260, 260});
  // The seat view starts exactly on SeatPlace but is a separate object. The view can be dragged
  // off while the place stays put and still marks where to return.
  SceneObject& seatObject = Node("ActiveManagerView", window, {0.25f, 0.2f}, {0, 0}, {260, 260});
  MakeImage("Frame", seatObject, {0.5f, 0.5f}, {0, 0}, {260, 260}, "managers/seat_frame", kSlot, true);
  ActiveManagerView& seatView = seatObject.AddComponent<ActiveManagerView>();
  seatView.placeTransform = &seatPlace;
  seatView.rootPosTransform = &seatPlace;
  seatView.managersController = &controller;
  seatView.animator = &SlotAnimator(seatObject);
  // ActiveManagerView is accepted here as a MergeEntity, so the seat gets its face and level badge
  // from the same code as a grid slot.
  SlotView(seatView, seatObject, 260);

  SceneObject& info = Node("ManagerInfo", window, {0.68f, 0.2f}, {0, 0}, {560, 300});
  seatView.managerBlock = &info;
  // The type label hangs on the window, unlike the other skill widgets, which are children of
  // `info`. Hiding managerBlock therefore leaves the label as it is.
  seatView.managerTypeText = &MakeText("Type", window, {0.68f, 0.105f}, {0, 0}, {560, 70}, "", 46);
  seatView.managerSkillEffectText = &MakeText("Effect", info, {0.5f, 0.2f}, {0, 0}, {560, 60}, "", 38);
  seatView.managerSkillEffectTimeText = &MakeText("EffectTime", info, {0.5f, 0.42f}, {0, 0}, {560, 60}, "", 36);
  seatView.skillImage = &MakeImage("SkillIcon", info, {0.1f, 0.7f}, {0, 0}, {90, 90}, "");
  seatView.progressSlider = &MakeBar("Progress", info, {0.5f, 0.62f}, {0, 0}, {400, 30});
  // Relies on MakeBar giving the bar a child named "Fill" that carries an Image. Renaming that
  // child in the widget code means changing this lookup too.
  seatView.progressSliderImage = seatView.progressSlider->Object().FindChild("Fill")->GetComponent<Image>();
  seatView.userSkillMiniButton = &MakeButton("SkillButton", info, {0.62f, 0.88f}, {0, 0}, {320, 90}, "Start skill");

  // The grid: an anchor per slot, and the slots resting on them.
  SceneObject& gridObject = Node("Grid", window, {0.5f, 0.58f}, {0, 0}, {900, 680});
  MergeGrid& grid = gridObject.AddComponent<MergeGrid>();
  grid.managersController = &controller;
  grid.activeManagerView = &seatView;
  grid.sceneManagers = seats;
  // Places and Slots are two separate layers with matching positions. The placeholders can be
  // animated as a group through their own animator without touching the slots, and Slots comes
  // second so that it lies over them.
  SceneObject& places = Filling("Places", gridObject);
  Animator& placeholders = places.AddComponent<Animator>();
  placeholders.SetController("managers/placeholders");
  for (const char* state : {"UnHide", "Hide"}) placeholders.AddState(state);
  grid.placeholdersAnimator = &placeholders;
  grid.mergePlacesParent = &places;
  SceneObject& slots = Filling("Slots", gridObject);
  grid.mergeEntitiesParent = &slots;
  constexpr float cell = 220;
  for (int i = 0; i < ManagersPanel::SlotCount; ++i) {
    const int column = i % ManagersPanel::Columns;
    const int row = i / ManagersPanel::Columns;
    // Centres the grid on its parent by measuring from the middle column and row. With 4 columns
    // and 3 rows, x runs over -330, -110, 110 and 330, and y over -220, 0 and 220; slot 5 is
    // column 1, row 1, so it sits at (-110, 0). Dividing by 2.0f matters: integer division would
    // turn 1.5 into 1 and shift the grid by half a cell.
    const Vector2 at{(column - (ManagersPanel::Columns - 1) / 2.0f) * cell, (row - (ManagersPanel::Rows - 1) / 2.0f) * cell};
    SceneObject& place = Node("Place" + std::to_string(i), places, {0.5f, 0.5f}, at, {200, 200});
    MakeImage("Placeholder", place, {0.5f, 0.5f}, {0, 0}, {200, 200}, "managers/placeholder", Color(1, 1, 1, 0.15f));
    SceneObject& slot = Node("Slot" + std::to_string(i), slots, {0.5f, 0.5f}, at, {190, 190});
    Image& back = slot.AddComponent<Image>();
    back.SetSprite("managers/slot");
    back.SetColor(kSlot);
    MergeEntity& entity = slot.AddComponent<MergeEntity>();
    entity.animator = &SlotAnimator(slot);
    SlotView(entity, slot, 190);
  }

  // Above the grid while dragged, so a manager in hand is never hidden behind a slot.
  SceneObject& dragLayer = Filling("DragLayer", window);
  // The layer must be created after the grid and the seat to lie over them. It fills the window,
  // so a dragged item has the whole window to move in.
  grid.placeForDragItems = &dragLayer;

  for (int i = 0; i < 2; ++i) {
    SceneObject& effectObject = Node("MergeEffect" + std::to_string(i), window, {0.5f, 0.5f}, {0, 0}, {260, 260});
    ParticleEffect& effect = effectObject.AddComponent<ParticleEffect>();
    effect.SetEffect("managers/merge");
    effect.SetDuration(0.8f);
    grid.mergeEffects.push_back(&effect);
  }

  // Where a manager is dropped to be let go: it says so, and that nothing is paid for it.
  Image& sale = MakeImage("SaleButton", window, {0.14f, 0.915f}, {0, 0}, {150, 150}, grid.saleButtonNotActiveSprite,
                          Color(0.8f, 0.3f, 0.3f));
  // The sale spot is a plain image without a Button. The grid gets the object and its image
  // separately, and the picture set above is the grid's own not-active sprite as it stands at
  // build time.
  grid.saleButton = &sale.Object();
  grid.saleButtonImage = &sale;
  MakeText("SaleLabel", window, {0.14f, 0.845f}, {0, 0}, {260, 70}, "Drop to dismiss", 28, Color(1, 0.75f, 0.7f));

  controller.managersCountText = &MakeText("StackCount", window, {0.55f, 0.85f}, {0, 0}, {300, 60}, "0/5", 44);
  controller.nextManagerProgressSlider = &MakeBar("NextManager", window, {0.55f, 0.875f}, {0, 0}, {360, 24});
  controller.hireManager = &MakeButton("Hire", window, {0.55f, 0.93f}, {0, 0}, {380, 130}, "Hire");
  // Shares its anchor with the Hire button and is a little wider, so the two overlap while both
  // are active. This function does not choose between them.
  controller.addManagersByAds = &MakeVideoButton("HireByAds", window, {0.55f, 0.93f}, {0, 0}, {420, 130}, "+10 managers");

  // The sale confirmation, over everything else of the panel.
  SceneObject& confirm = Filling("RemoveManagerPanel", panel);
  // A tap outside the box counts as a refusal: it calls the same method as the Keep button, so the
  // manager is kept.
  Backdrop(confirm, Color(0, 0, 0, 0.7f)).Object().AddComponent<PanelBackdrop>().onTap = [&grid] { grid.CloseAndNotRemoveManager(); };
  SceneObject& box = MakeImage("Box", confirm, {0.5f, 0.5f}, {0, 0}, {760, 700}, "ui/window", kWindow, true).Object();
  MakeText("Question", box, {0.5f, 0.1f}, {0, 0}, {700, 70}, "Dismiss this manager?", 44);
  MakeText("Detail", box, {0.5f, 0.2f}, {0, 0}, {700, 60}, "It leaves for good; nothing is paid for it.", 30,
           Color(0.85f, 0.88f, 0.95f));
  grid.removeManagerFaceImage = &MakeImage("Face", box, {0.5f, 0.47f}, {0, 0}, {220, 220}, "");
  grid.removeManagerLevelText = &MakeText("Level", box, {0.66f, 0.59f}, {0, 0}, {100, 70}, "", 44);
  Button& remove = MakeButton("Remove", box, {0.28f, 0.86f}, {0, 0}, {300, 120}, "Dismiss", "ui/button", Color(0.75f, 0.25f, 0.25f));
  Button& keep = MakeButton("Keep", box, {0.72f, 0.86f}, {0, 0}, {300, 120}, "Keep");
  grid.removeManagerPanel = &confirm;
  // Hidden separately from the panel, so that activating the panel later does not bring up the
  // question with it.
  confirm.SetActive(false);
  // The grid object is built inside the panel: its buttons are bound through the grid itself.
  grid.removeButtonConnection = remove.onClick.Subscribe([&grid] { grid.RemoveCurrentMangerEntity(); });
  // Both connections are stored in the grid, whose methods they call, so they can be managed
  // together with it.
  grid.keepButtonConnection = keep.onClick.Subscribe([&grid] { grid.CloseAndNotRemoveManager(); });

  controller.grid = &grid;
  controller.activeManagerView = &seatView;
  panel.SetActive(false);

  out.controller = &controller;
  out.grid = &grid;
  out.seatView = &seatView;
  out.panel = &panel;
  return out;
}

}  // namespace corvanta
