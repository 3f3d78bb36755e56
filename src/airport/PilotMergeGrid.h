#pragma once
// The airport's pilot grid: its cells, the stack of waiting pilots with its refill, hiring, the
// drop rule (merge equal pilots, move, swap) and the grid's saved keys, and the pilot picked for
// the next expedition.

#include <string>
#include <vector>

#include "airport/AirportState.h"
#include "airport/Pilot.h"
#include "airport/PilotStack.h"
#include "base/DateTime.h"
#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"

namespace corvanta {

class AirportController;
class Button;
class Camera;
class MergePilot;
class ParticleEffect;
class SceneObject;
class Slider;
class Text;

class PilotMergeGrid : public Component {
 public:
  static constexpr SoundCue MergeSound = SoundCue::ManagerMerge;
  static constexpr SoundCue PlaceSound = SoundCue::SetManager;
  static constexpr SoundCue ButtonSound = SoundCue::CommonButton;

  // ---- Scene references ----
  Camera* mainCamera = nullptr;
  AirportController* airport = nullptr;
  std::vector<MergePilot*> mergePilotsBlocks;  // the cells, in order
  SceneObject* parentForDrag = nullptr;
  Text* pilotsInStackCountText = nullptr;
  Button* addPilotsByAdsButton = nullptr;
  Button* hirePilotsButton = nullptr;
  Slider* nextPilotProgressSlider = nullptr;
  ParticleEffect* mergeEffect = nullptr;

  // The cell picked for the next expedition (null when none is).
  static MergePilot* CurrentMergePilotForExpedition();

  // Raised after each merge with the new level.
  Event<int> OnPilotMergeLevelEvent;

  int PilotsInStackCount() const { return stack_.Count(); }
  // Clamped to 0..10; stores it and updates the count text and the two buttons.
  void SetPilotsInStackCount(int value);
  int NextTickCounter() const { return stack_.NextTickCounter(); }

  void HirePilot();
  // The advert refill (the stack rises by 10, up to 10) once an advert has been watched to the end.
  void AddManagersByAds();
  void ChoiceThePilot(MergePilot* cell);
  // The picked cell's pilot level (-1 without one); the cell is emptied.
  int StartExpedition();
  AirportState CurrentExpeditionState() const;

  const std::vector<std::string>& PilotTypes() const;
  bool IsInited() const { return inited_; }
  int PilotCount() const;
  // The highest pilot level in the grid (as stored, until the grid is set up); 0 without pilots.
  int BestPilotLevel() const;
  int FirstEmptyCell() const;

  // The drop rule for a cell released where it stands now.
  void CheckNearest(MergePilot& dropped);
  void DimOthers(const MergePilot& dragged);
  void UndimAll();
  // Both arrays written again.
  void SaveGrid();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  Coroutine InitGrid();
  void RefillTick();
  void UpdateButtons();
  void Merge(MergePilot& target, MergePilot& dropped);
  void PlaySound(SoundCue cue);
  void StoreCloseTime();
  std::size_t IndexOf(const MergePilot& cell) const;

  PilotStack stack_;
  bool inited_ = false;
  bool initRunning_ = false;
  bool paused_ = false;
  DateTime pausedAt_;
  std::vector<Connection> buttonConnections_;
};

}  // namespace corvanta
