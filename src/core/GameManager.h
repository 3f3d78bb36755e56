#pragma once
// The session of a location scene: binds the scene to its location record, switches the simulation
// objects on in a fixed order, drives workers and customers each frame, folds the active boosters
// into the four global modifiers, and saves on pause, quit and scene change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "core/BoosterType.h"
#include "core/PrestigeResetStep.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;
class BaseController;
class ManagerSeat;
class BaseWorker;
class BoosterDisplay;
class Customer;
class Button;
class Camera;
class CustmerPoolManager;
class GameBooster;
class Image;
class LevelData;
class LiftBase;
class LiftController;
class LinesManager;
class SceneObject;
class Text;
class TowerController;
class LocationBase;
class WebRequestsManager;

class GameManager : public Component {
 public:
  static constexpr float offlineCashMultiplierHard = 3;
  static constexpr float offlineCashMultiplierAds = 5;
  static constexpr std::int32_t offlineHardGetBultiplierPrice = 50;
  static constexpr float offlineTotalCashDelimeter = 15;
  static constexpr const char* ApplicationVersion = "1.0.0";

  // ---- Scene references, set by the scene builder (null where the scene has no such object) ----
  Camera* cam = nullptr;
  Text* versionText = nullptr;
  std::vector<BaseController*> baseControllers;
  CustmerPoolManager* customersPool = nullptr;
  std::vector<GameBooster*> boosters;
  SceneObject* boostersViewRoot = nullptr;
  SceneObject* activeBoostersIconsRoot = nullptr;
  Component* uiManager = nullptr;            // the UI manager; switched on in order
  LinesManager* linesManager = nullptr;
  Component* managersController = nullptr;    // the manager panel
  TowerController* towerController = nullptr;
  LiftController* liftController = nullptr;
  LiftBase* liftBase = nullptr;
  SceneObject* tutorialController = nullptr;  // the tutorial's object; switched on in order
  Component* prestigeController = nullptr;    // enabled last in the creation order
  SceneObject* airportIcon = nullptr;
  SceneObject* rateUsPopup = nullptr;
  Animator* rateUsPopupAnimator = nullptr;
  std::vector<SceneObject*> rateStars;
  Button* rateButton = nullptr;
  Text* rateButtonText = nullptr;
  SceneObject* rateLowBlock = nullptr;
  SceneObject* rateBlock = nullptr;
  SceneObject* facebookAuthPanel = nullptr;
  WebRequestsManager* webRequestsManager = nullptr;
  const LocationBase* currentLocationBase = nullptr;
  SceneObject* loaderPanel = nullptr;
  Text* loadingText = nullptr;
  // Make an instance of the overlay shown while the map or the airport loads (optional). The
  // overlay keeps itself across the scene change and ends the switch when it has finished.
  std::function<SceneObject*()> loadingPrefab;
  std::function<SceneObject*()> loadingAirportPrefab;
  ManagerSeat* liftManager = nullptr;
  ManagerSeat* shopManager = nullptr;
  std::vector<ManagerSeat*> linesManagers;

  // ---- Instance state ----
  std::vector<BaseWorker*> workers;
  int currentStars = 0;
  bool isMultiplierHigherThanOne = false;

  // ---- Static state, kept across scene changes (in the current runtime) ----
  static GameManager* Instance();
  static LevelData* CurrentLevelData();
  static const std::string& CurrentProduceSoftCashPostfix();
  static const std::string& CurrentSoftCashCinIcon();
  static float MoveSpeedModifier();
  static float CapacityModifier();
  static float WorkSpeedModifier();
  static float CashModifier();
  // Any booster multiplies a value now: the four modifiers add up to more than four ones.
  static bool IsAnyBoostRunning();
  // The location's prestige level (from its record); 0 without a current record.
  static int CurrentPrestigeLevel();
  static bool IsMapLoading();
  static void SetIsMapLoading(bool loading);
  static DateTime LastSessionTime();
  static void SetLastSessionTime(DateTime value);
  static DateTime LastGameTimeOfflineCash();
  static void SetLastGameTimeOfflineCash(DateTime value);

  static Event<>& OnBoostersValuesChangeEvent();
  static Event<GameBooster&>& OnBoosterChangeArchEvent();
  static Event<float>& OnCashMultiplierChangeArchEvent();
  // Raised by ResetGameForPrestige at the steps that belong to other subsystems.
  static Event<PrestigeResetStep>& OnPrestigeResetEvent();

  // The application version, then " - " and the cloud player id while one is signed in.
  static std::string VersionLabel();
  static void SaveLevelsData();
  static void SaveFocusChangeTime();
  static void SaveGame();
  static std::string SpanToString(TimeSpan span, std::uint8_t maxSigns);

  int CurrentLocationIndex() const;
  LinesManager* GetLinesManager() const { return linesManager; }
  int GetManagersOnLevel() const;

  void RefreshBoosters();
  void RecalculateModifiers();
  void CheckBoosters();
  float CalculateBoosters(BoosterType type);

  void LoadMapAsync();
  void LoadAirportAsync();
  void NewGame();
  // The settings panel's data settings button: the consent's data settings dialog.
  void OnDataSettingsClick();
  void ChangeStars(int stars);
  void RateGame();

  // Resets the location for its next prestige level and reloads the game through the loading
  // scene (the purchase has raised the level before).
  void ResetGameForPrestige();
  void SetManagerAfterPrestige(int count);

  // Offline income over a span: the seats' income per second × seconds ÷ delimeter.
  double CalculateOfflineIncome(TimeSpan span, float delimeter);
  void OfflineIncomeCheck();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnBoosterStatusChange(GameBooster& booster, bool active);
  void OnLineBought(int lineIndex);
  Coroutine StartSequence();
  Coroutine LoadSceneAfterDelay(std::string sceneName);
  Coroutine NewGameSequence();
  void StoreIncomePerSecond();
  void BindLocation();
  void BindSeats();
  void SwitchOnSimulation();
  void CollectWorkers();
  void SaveOnSceneChange();
  void CloseManagerSkills();
  void PlayBoosterMusic();
  void ShowLoadingOverlay(const std::function<SceneObject*()>& prefab);
  void SwitchScene(const std::string& sceneName, bool airport);
  void OpenRatePopup();
  void CloseRatePopup();
  void OpenStoreReview();
  void LogAnalyticsEvent(const std::string& name);

  std::vector<Connection> boosterConnections_;
  std::vector<Connection> lineBuyConnections_;
  std::vector<BoosterDisplay*> boostersViews_;
  std::vector<BoosterDisplay*> activeBoostersIcons_;
};

}  // namespace corvanta
