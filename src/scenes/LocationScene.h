#pragma once
// The scene of one location's factory: "MainScene" for location 0, "Level_{k}" for the others.
// A portrait factory seen by an orthographic camera over a 1080 x 1920 screen (1 world unit =
// 100 pixels): the column of 30 line holders (line 1 at the bottom) with the lift shaft on the
// left, and below them the lift base and the shop tower with its customers.

#include <functional>
#include <vector>

namespace corvanta {

class AchievementsController;
class BaseManager;
class CameraMoveController;
class CustmerPoolManager;
class FastBoostController;
class FlyingBonusesController;
class GameManager;
class LiftBase;
class LiftController;
class LiftWorker;
class LinesManager;
class Scene;
class SceneObject;
class TowerController;
class TowerManager;
class TutorialController;
class UiManager;

// World layout of a location scene, in world units.
namespace LocationLayout {
inline constexpr float PixelsPerUnit = 100;
inline constexpr float OrthographicSize = 9.6f;  // half of 1920 px
inline constexpr float ViewWidth = 10.8f;
inline constexpr float FloorHeight = 3.0f;     // one line's floor
inline constexpr float ShaftX = -4.2f;         // the lift shaft's centre line
inline constexpr float CameraStartY = 0.4f;    // the first view: shop tower and the first lines
inline constexpr int HolderCount = 30;
inline constexpr int WorkersPerLine = 5;
inline constexpr int CustomerCount = 8;        // half of them the early kind
// Centre of line `lineIndex` (1-based).
constexpr float LineCentreY(int lineIndex) { return (static_cast<float>(lineIndex) - 0.5f) * FloorHeight; }
}  // namespace LocationLayout

// The objects of a built location scene, for the parts of other subsystems that add themselves to
// it (UI, tutorial, managers) and for tests.
struct LocationSceneObjects {
  int locationIndex = 0;
  GameManager* gameManager = nullptr;
  LinesManager* linesManager = nullptr;
  LiftController* liftController = nullptr;
  LiftWorker* lift = nullptr;
  LiftBase* liftBase = nullptr;
  TowerController* towerController = nullptr;
  CustmerPoolManager* customersPool = nullptr;
  BaseManager* liftManager = nullptr;
  TowerManager* shopManager = nullptr;
  UiManager* uiManager = nullptr;
  AchievementsController* achievements = nullptr;
  FastBoostController* fastBoost = nullptr;
  FlyingBonusesController* flyingBonuses = nullptr;
  CameraMoveController* cameraMoveController = nullptr;
  TutorialController* tutorial = nullptr;
};

// Builds the scene of location `locationIndex` into the scene being loaded.
void BuildLocationScene(Scene& scene, int locationIndex);

// Parts added by other subsystems: each runs while the scene is being built, after the production
// chain and before any component wakes, so it can create its objects and wire references.
using LocationScenePart = std::function<void(LocationSceneObjects&)>;
void AddLocationScenePart(LocationScenePart part);

}  // namespace corvanta
