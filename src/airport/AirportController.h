#pragma once
// The airport (one per airport scene): the expedition's stages from choosing one of three offers,
// through picking a pilot and the start, the flight and its once-a-second arrival check, to the
// rolled rewards and their claim, after which three new expeditions are offered. It drives the
// expeditions tab and the pilots tab, keeps the airport's saved keys, and leaves the airport for
// the map or the last location.
//
// The current expedition is kept for the whole game (Expedition(), from any scene), so the
// factory's airport notice and the notifications can tell when the plane is back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "airport/AirportRewards.h"
#include "airport/AirportState.h"
#include "airport/Expedition.h"
#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"

namespace corvanta {

class AirportDesign;
class AirportPanelBaseController;
class AirportRewardBlock;
class Animator;
class Button;
class Camera;
class ExpeditionProgressView;
class ExpeditionStartView;
class ExpeditionView;
class Image;
class PilotMergeGrid;
class Reward;
class SceneObject;
class Text;

class AirportController : public Component {
 public:
  static constexpr double FlyStepSeconds = 1.5;
  static constexpr double LeaveDelaySeconds = 0.3;
  static constexpr SoundCue ButtonSound = SoundCue::CommonButton;
  static constexpr SoundCue ClaimSound = SoundCue::RewardClaim;

  // ---- Design values (AirportDesign::Current() when unset) ----
  const AirportDesign* design = nullptr;

  // ---- Scene references ----
  AirportPanelBaseController* expChoicePanel = nullptr;
  AirportPanelBaseController* expPilotsPanel = nullptr;
  AirportPanelBaseController* expStartPanel = nullptr;
  AirportPanelBaseController* expProgressPanel = nullptr;
  SceneObject* mainExpBlock = nullptr;
  SceneObject* mainPilotsBlock = nullptr;
  Button* expButton = nullptr;
  Button* pilotsButton = nullptr;
  Image* expTabLook = nullptr;     // optional: the tabs' pictures, lit while chosen
  Image* pilotsTabLook = nullptr;
  std::vector<SceneObject*> buttonsBlocks;  // 0: shown mostly; 1: while a pilot is chosen and before the start
  std::vector<ExpeditionView*> expeditionsView;
  std::vector<Button*> expeditionButtons;   // the three offers' cards
  ExpeditionStartView* expeditionStartView = nullptr;
  ExpeditionProgressView* expeditionProgressView = nullptr;
  AirportRewardBlock* rewardController = nullptr;
  Button* claimButton = nullptr;
  PilotMergeGrid* grid = nullptr;
  SceneObject* gridView = nullptr;          // the cells: on the pilots tab, and while a pilot is picked
  Button* startButton = nullptr;
  std::vector<Button*> cancelButtons;
  Button* backButton = nullptr;
  Button* hireTabButton = nullptr;          // optional: "to the pilots" from the pilot choice
  Animator* airplaneFlyAirportAnimator = nullptr;  // triggers "fly" and "land"
  SceneObject* airplaneFly = nullptr;       // the plane in the sky while away
  SceneObject* airplaneOnAirport = nullptr; // the plane on the runway
  Camera* cam = nullptr;
  SceneObject* loader = nullptr;            // the clouds the plane leaves through
  // Makes the overlay that covers the way out (optional; it outlives the scene and ends itself).
  std::function<SceneObject*()> leaveLoaderPrefab;
  Text* hardCashText = nullptr;

  // ---- Run-time values ----
  AirportRewards currentExpeditionsRewards;     // the three offers' main rewards
  std::vector<const Reward*> currentRewardsItems;
  std::vector<const Reward*> currentRewards;   // rolled for the finished expedition
  bool isMapLoading = false;

  // ---- Shared by the whole game ----
  static corvanta::Expedition& Expedition();
  // Reads the stored record again (a new record when there is none or it cannot be read).
  static corvanta::Expedition& ReloadExpedition();
  static const std::vector<std::string>& PilotTypes();
  // When the plane now in the air comes back (none while no expedition flies).
  static std::optional<DateTime> ExpeditionReturnTime();
  // An expedition has started (its record, with the eta); its rewards have been claimed.
  static Event<const corvanta::Expedition&>& OnExpeditionStartEvent();
  static Event<const corvanta::Expedition&, const std::vector<const Reward*>&>& OnExpeditionRewardEvent();

  static std::string GetExpeditionRange(int expeditionIndex);
  static float GetChance(int pilotLevel, int rewardIndex);

  void ExpeditionChoose(int expeditionIndex);
  void PilotChoice(int pilotLevel, int pilotType);
  void StartExpedition();
  void CancelExpedition();
  void ClaimRewardsAndGenerateNewExpeditions();
  void OpenExpeditionPanel();
  void OpenPersonnelPanel();
  void LoadLastSceneAsync();
  // The offers' cards again (the best pilot's chances change with the grid).
  void RefreshOffers() { ShowOffers(); }

  // "Map", the last location's scene, or "" for the loading scene (no player record yet).
  static std::string LastSceneName();
  const AirportDesign& Design() const;
  TimeSpan Duration(int expeditionIndex) const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void ReadState();
  void ReadOffers();
  void GenerateNewRewards();
  void ShowOffers();
  void CheckArrival();
  void StartArrivalChecks();
  void StopArrivalChecks();
  void ShowRewards();
  void SaveExpedition();
  void UpdateRows();
  void ShowPlane();
  void LightTab(bool pilots);
  void PlaySound(SoundCue cue);
  Coroutine FlySequence();
  Coroutine LeaveAfterDelay(std::string sceneName);
  const Reward* RewardAt(int index) const;

  TimerHandle arrivalTimer_;
  std::vector<Connection> connections_;
  bool tabIsPilots_ = false;
};

}  // namespace corvanta
