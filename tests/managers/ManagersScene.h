/*
 * Puts the manager code into a running scene with figures the test chooses. The fixture's
 * constructor installs a fresh player data container, the location record, the manager kinds and
 * the stage stats. A test edits these and then calls Load, which builds the scene through
 * BuildScene and runs its first frames. After that it acts through the panel, the seats or a
 * simulated finger and reads the outcome from the same record. Scene objects point back into the
 * fixture's members, so those must keep their addresses while the scene lives.
 */
#pragma once
// A location scene with just what the managers need: three stages (a line, the lift, the shop)
// with their seats in the world, the UI manager and the manager panel on a canvas, and the session
// that binds the location record. The manager kinds are the small round ones of ManagerTestTypes.

#include "PastTutorial.h"
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/BaseController.h"
#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/OfflineIncomePanel.h"
#include "core/UpgradeEconomy.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "managers/ActiveManagerView.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntityType.h"
#include "managers/ManagerTestTypes.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "managers/SlotPlacement.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "scenes/FeedbackObjects.h"
#include "shop/AdsManager.h"
#include "ui/ManagersPanelBuilder.h"
#include "ui/OfflineIncomePanelBuilder.h"
#include "ui/UiManager.h"
#include "ui/UiManagerBuilder.h"

namespace corvanta::managers_test {

// A stage whose level lives in a member and whose formulas are its type's.
class TestStage : public BaseController {
 public:
  int level = 1;
  int Level() const override { return level; }
  // The level is stored before Init, which reads it. While isStartExecuted is false just the
  // number changes, and capacity and speed keep their old values.
  void SetLevel(int value) override {
    level = value;
    if (isStartExecuted) Init();
  }
  // Dereferences baseStats without a check, so Stage must have set that pointer before the first
  // call.
  void Init() override {
    resourcesCapacity = CalculateResourcesCapacity(*baseStats, level);
    moveSpeed = CalculateMovementSpeed(*baseStats, level);
    workerCount = 1;
    CalculatePrices();
  }
  void RefreshView() override {}
  // The stage's type picks the formula, so one class stands in for line, lift and shop; a type
  // outside the three yields 0.
  double CalculateResourcesCapacity(const BaseStats& stats, int l) const override {
    switch (type) {
      case ControllerType::LINE: return UpgradeEconomy::LineCapacity(stats, l);
      case ControllerType::LIFT: return UpgradeEconomy::LiftCapacity(stats, l);
      case ControllerType::TOWER: return UpgradeEconomy::TowerCapacity(stats, l);
    }
    return 0;
  }
  // Speed and worker count ignore the level, so a level change shows up in the capacity formula
  // and the upgrade price: 100 at level 1, 300 at level 3.
  float CalculateMovementSpeed(const BaseStats& stats, int) const override { return stats.baseMoveSpeed; }
  int CalculateWorkersCount(int) const override { return 1; }
  double CalculateUpgradePrice(int l) const override { return 100.0 * l; }
};

class ManagersScene : public testing_support::TestGame {
 protected:
  ManagersScene() {
    // Adverts go through the advert manager's entry, as in the game.
    AdsManager::InstallWatchAdEntry();
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    testing_support::MarkPastTheTutorial();
    LevelDataHolder::Init();
    kinds.push_back(CostType());
    kinds.push_back(SpeedType());
    kinds.push_back(WorkType());
    kinds.push_back(CapacityType());
    // All 500 rows hold the same income, so the figure is 300 whichever row a level picks.
    for (int k = 0; k < 500; ++k) lineStats.lineStats.push_back({100, lineIncome});  // see SetLineIncome
    lineStats.controllerName = "Line 1";
    liftStats.baseMoveSpeed = 2;
    liftStats.controllerName = "Lift";
    liftStats.baseCapacityAmount = liftCapacity;
    shopStats.controllerName = "Shop";
    shopStats.baseCapacityAmount = shopCapacity;
  }

  LevelData& Record() { return LevelDataHolder::GetLevelData(0); }
  // Returns a reference into kinds, valid as long as the fixture. A skill that was not added
  // throws, which fails the test at the point of the mistake.
  const ManagerEntityType& Kind(ManagerSkill skill) const {
    for (const auto& kind : kinds)
      if (kind.type == skill) return kind;
    throw std::logic_error("no such kind");
  }
  // Two calls with the same skill and level give two separate managers, which a merge needs, as a
  // manager does not merge with itself.
  ManagerEntityPtr Make(ManagerSkill skill, int level) {
    auto manager = std::make_shared<ManagerEntity>(Kind(skill), Now());
    manager->SetLevel(level);
    return manager;
  }

  // Builds and loads the scene; runs two frames, so every Start has run and the session's start
  // sequence has seen the seats ready.
  void Load() {
    // The builder reads the record, the stats and the boosters when it runs, so a test sets them
    // before Load.
    GetEngine().GetSceneManager().Registry().Register("ManagersTest", 60, [this](Scene&) { BuildScene(); });
    GetEngine().GetSceneManager().LoadScene("ManagersTest");
    Frames(2);
  }

  // The seat picture and grid slot positions on the screen.
  Vector2 SlotPoint(int index) { return SlotPlacement::ScreenPoint(panel.grid->mergeEntities[static_cast<std::size_t>(index)]->Object()); }
  Vector2 SeatPoint() { return SlotPlacement::ScreenPoint(panel.seatView->Object()); }
  Vector2 SalePoint() { return SlotPlacement::ScreenPoint(*panel.grid->saleButton); }
  MergeEntity& Slot(int index) { return *panel.grid->mergeEntities[static_cast<std::size_t>(index)]; }

  // A finger pressing at `from`, moving to `to` in a few steps and lifting there.
  void Drag(Vector2 from, Vector2 to) {
    InputDispatcher& input = GetEngine().GetInput();
    // Six moves split the way evenly: from x 0 to x 60 they land on 10, 20 and so on to 60. The
    // last move is already at the target, so the finger lifts where it last moved.
    input.Dispatch({PointerEventType::Down, from, 0});
    for (int i = 1; i <= 6; ++i) input.Dispatch({PointerEventType::Move, from + (to - from) * (static_cast<float>(i) / 6.0f), 0});
    input.Dispatch({PointerEventType::Up, to, 0});
  }
  // A tap on a world object through the camera, as a finger does.
  void TapWorld(const SceneObject& object) {
    // Needs the camera that BuildScene creates, so Load must come first. The depth of the
    // projected point is dropped for the tap.
    const Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
    GetEngine().GetInput().Tap(screen.XY());
  }

  void OpenPanel(BaseManager& seat) { panel.controller->OpenManagerPanel(seat); }

  // Matches a plain, case-sensitive piece of text and returns copies in the order logged, so a
  // test can count them.
  std::vector<std::string> ErrorsContaining(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& line : Errors())
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }

  // Capacities at level 1: the seats' income per second.
  void SetLineIncome(double income) {
    // Changes the stats alone. A stage that has already started keeps its computed capacity until
    // Init runs again.
    for (auto& row : lineStats.lineStats) row.income = income;
  }
  // The three incomes differ so that a test can tell which stage limits the chain; here it is the
  // lift with 200.
  static constexpr double lineIncome = 300;
  static constexpr double liftCapacity = 200;
  static constexpr double shopCapacity = 500;

  // A deque keeps its elements in place when more are pushed at the end, so the pointers
  // BuildScene hands to the panel and the session stay good. A vector could move them.
  std::deque<ManagerEntityType> kinds;
  std::deque<GameBooster> boosters;  // the session's, added before Load
  BaseStats lineStats;
  BaseStats liftStats;
  BaseStats shopStats;

  // The pointers from here on stay null until BuildScene fills them. Tests that loop over cases
  // use that to load the scene on the first pass alone.
  GameManager* session = nullptr;
  Camera* camera = nullptr;
  UiOverlay overlay;
  OfflineIncomePanel* offline = nullptr;
  ManagersPanel panel;
  TestStage* line = nullptr;
  TestStage* lift = nullptr;
  TestStage* shop = nullptr;
  BaseManager* lineSeat = nullptr;
  BaseManager* liftSeat = nullptr;
  BaseManager* shopSeat = nullptr;

 private:
  // Creates a stage with its seat as a child two units to the right and links the two both ways.
  // The stage keeps a pointer to the stats, not a copy, so the argument must outlive it. The seat
  // comes back through seatOut because the return value is the stage.
  TestStage& Stage(const std::string& name, ControllerType type, const BaseStats& stats, float y, BaseManager*& seatOut) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().SetLocalPosition({0, y, 0});
    TestStage& stage = object.AddComponent<TestStage>();
    stage.type = type;
    stage.baseStats = &stats;
    SceneObject& seatObject = SceneObject::Create(name + "Manager", &object);
    seatObject.GetTransform().SetLocalPosition({2, 0, 0});
    seatObject.AddComponent<Collider2D>().SetBox({1, 1});
    BaseManager& seat = seatObject.AddComponent<BaseManager>();
    seat.controller = &stage;
    stage.manager = &seat;
    seatOut = &seat;
    return stage;
  }

  void BuildScene() {
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();

    SceneObject& sessionObject = SceneObject::Create("GameManager");
    session = &sessionObject.AddComponent<GameManager>();

    line = &Stage("Line1", ControllerType::LINE, lineStats, 2, lineSeat);
    lift = &Stage("Lift", ControllerType::LIFT, liftStats, 0, liftSeat);
    shop = &Stage("Shop", ControllerType::TOWER, shopStats, -2, shopSeat);
    // The action looks the record up at the time of saving instead of holding a reference to it.
    // The second argument is the saved text to restore from, empty when the record has none.
    lineSeat->SetManagerSaverAction([](const std::string& text) { LevelDataHolder::GetLevelData(0).levels[0].SetManagerStringJson(text); },
                                    Record().levels[0].managerJson.value_or(""));
    session->linesManagers = {lineSeat};
    session->liftManager = liftSeat;
    session->shopManager = shopSeat;
    session->baseControllers = {line, lift, shop};
    // The list is copied once here, so a booster added to the fixture after Load does not reach
    // the session.
    for (auto& booster : boosters) session->boosters.push_back(&booster);

    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    overlay = BuildUiOverlay(canvasObject);
    BuildAudioController();
    std::vector<const ManagerEntityType*> types;
    for (const auto& kind : kinds) types.push_back(&kind);
    panel = BuildManagersPanel(canvasObject, types, {lineSeat, liftSeat, shopSeat});
    overlay.ui->panels.push_back(panel.panel);
    // Needs overlay.panelsRoot, so the overlay has to be built first.
    offline = &BuildOfflineIncomePanel(*overlay.panelsRoot, session);
    overlay.ui->gm = session;
    session->uiManager = overlay.ui;
    session->managersController = panel.controller;
  }
};

}  // namespace corvanta::managers_test
