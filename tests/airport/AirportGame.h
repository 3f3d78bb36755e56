#pragma once
// A game with a player record, standing in the airport: the scene's parts, the pilots' cells and
// a finger to drag and tap them.

#include "PastTutorial.h"
#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "airport/AirportController.h"
#include "airport/AirportStorage.h"
#include "airport/MergePilot.h"
#include "airport/PilotMergeGrid.h"
#include "core/LevelDataHolder.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "managers/SlotPlacement.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/StorageKeys.h"
#include "platform/Preferences.h"
#include "shop/AdsManager.h"

namespace corvanta::airport_test {

class AirportGame : public testing_support::TestGame {
 protected:
  explicit AirportGame(bool withRecord = true) {
    // Adverts go through the advert manager's entry, as in the game.
    AdsManager::InstallWatchAdEntry();
    if (withRecord) {
      PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
      LevelDataHolder::Init();
      testing_support::MarkPastTheTutorial();
    }
  }

  // Loads the airport and runs until its grid has been set up.
  void LoadAirport() { LoadScene("Airport"); }
  // The airport on its pilots tab.
  void LoadPilots() {
    LoadAirport();
    TapPath("Canvas/PilotsTab/Hit");
  }
  void LoadScene(const std::string& name) {
    GetEngine().GetSceneManager().LoadScene(name);
    GetEngine().GetSceneManager().CarryOutPending();
    Frames(3);
  }
  bool ArriveAt(const std::string& scene, double seconds = 3) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      const Scene* active = GetEngine().GetSceneManager().GetActiveScene();
      if (active != nullptr && active->Name() == scene) return true;
      Frames(1);
    }
    return false;
  }

  AirportController& Airport() { return *GetEngine().FindObjectsOfType<AirportController>().at(0); }
  PilotMergeGrid& Grid() { return *Airport().grid; }
  MergePilot& Cell(int index) { return *Grid().mergePilotsBlocks.at(static_cast<std::size_t>(index)); }
  Vector2 CellPoint(int index) { return Cell(index).RestPosition(); }
  Expedition& Record() { return AirportController::Expedition(); }
  AirportState State() { return Record().State(); }

  // The grid as stored before the airport opens: a level and a type per cell (0 0 for empty).
  static void StoreGrid(const std::vector<int>& levels, const std::vector<int>& types) {
    auto json = [](const std::vector<int>& values) {
      std::string text = "[";
      for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
      return text + "]";
    };
    AirportStorage::SetString(keys::PilotsInGrid, json(levels));
    AirportStorage::SetString(keys::PilotsInGridTypes, json(types));
  }
  std::vector<int> Levels() {
    std::vector<int> out;
    for (MergePilot* cell : Grid().mergePilotsBlocks) out.push_back(cell->pilot.level);
    return out;
  }
  std::vector<int> Types() {
    std::vector<int> out;
    for (MergePilot* cell : Grid().mergePilotsBlocks) out.push_back(cell->pilot.type);
    return out;
  }

  // A finger pressing at `from`, moving to `to` in a few steps and lifting there.
  void Drag(Vector2 from, Vector2 to) {
    InputDispatcher& input = GetEngine().GetInput();
    input.Dispatch({PointerEventType::Down, from, 0});
    for (int i = 1; i <= 6; ++i) input.Dispatch({PointerEventType::Move, from + (to - from) * (static_cast<float>(i) / 6.0f), 0});
    input.Dispatch({PointerEventType::Up, to, 0});
    Frames(1);
  }
  void DragCell(int from, int to) { Drag(CellPoint(from), CellPoint(to)); }
  void Tap(Vector2 at) {
    GetEngine().GetInput().Tap(at);
    Frames(1);
  }
  void TapObject(const SceneObject& object) { Tap(SlotPlacement::ScreenPoint(object)); }
  void TapPath(const std::string& path) {
    SceneObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not shown";
    TapObject(*object);
  }
  // "Root/Child/..." in the active scene.
  SceneObject* Find(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* root : GetEngine().GetSceneManager().GetActiveScene()->RootObjects()) {
      if (root->Name() != first) continue;
      if (slash == std::string::npos) return root;
      if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  // From the offers to a flight: the expedition, the pilot in `cell`, the start.
  void Fly(int expedition, int cell) {
    TapPath("Canvas/ExpeditionsBlock/ChoicePanel/Expedition" + std::to_string(expedition));
    TapObject(Cell(cell).Object());
    TapPath("Canvas/ExpeditionsBlock/StartPanel/StartButton");
  }

  std::vector<std::string> ErrorsContaining(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& line : Errors())
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
};

}  // namespace corvanta::airport_test
