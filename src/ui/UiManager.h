#pragma once
// The main scene's screen overlay: the soft- and hard-cash counters, the booster strip, the
// location name, the upgrade panel of the selected stage, the settings panel and the popups.
// IsAnyUiOrPanel() is what every tap on the factory asks first, so taps do not reach the factory
// behind an open panel.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"
#include "ui/BoosterViewIcon.h"

namespace corvanta {

class BoostCelebration;
class Animator;
class BaseController;
class Button;
class FastBoostController;
class GameManager;
class GridLayoutGroup;
class Image;
class SceneObject;
class Slider;
class Text;
class Toggle;
class UpgradePanelAbilityElement;

class UiManager : public Component {
 public:
  static constexpr float PanelCloseSeconds = 1.0f / 6.0f;
  static constexpr SoundCue ButtonSound = SoundCue::CommonButton;

  static UiManager* Instance();
  // A one-shot cue of the scene's sound player.
  void PlaySound(SoundCue cue);
  // True without a UI manager (the map), else whether any panel is open.
  static bool IsAnyUiOrPanel();

  // ---- Scene references ----
  GameManager* gm = nullptr;
  SceneObject* AllPanelParent = nullptr;
  std::vector<SceneObject*> panels;
  Text* shopNameText = nullptr;
  std::vector<Text*> cashTexts;
  std::vector<Text*> hardCashTexts;
  SceneObject* topBoostersViewMenu = nullptr;
  std::vector<BoosterViewIcon> icons;  // cash, movement speed, work speed, capacity

  SceneObject* buyLineUpgradePanel = nullptr;
  Animator* buyLineUpgradePanelAnimator = nullptr;
  Button* upgradePanelCloseButton = nullptr;
  std::string lineWorkerIcon = "ui/line_worker";
  Image* workerImage = nullptr;
  Text* headerText = nullptr;
  Text* levelText = nullptr;
  Slider* boostSlider = nullptr;
  Slider* futureBoostSlider = nullptr;
  Text* boostSliderText = nullptr;
  std::vector<UpgradePanelAbilityElement*> abilitiesElements;  // workers, movement speed, work speed, capacity
  Button* upgradeButton = nullptr;
  Text* onButtonText = nullptr;
  Text* priceText = nullptr;
  SceneObject* nextLevelBoosthardIcon = nullptr;
  std::vector<Toggle*> toggles;  // x1, x10, x50, Max
  Text* hardPrizeText = nullptr;
  BoostCelebration* boostCelebration = nullptr;  // over the boost bar when a boost level is reached
  SceneObject* priceCoinIcon = nullptr;         // the coin beside the price; hidden at the maximum level
  GridLayoutGroup* abilitiesLayout = nullptr;   // places the rows again when one is hidden

  // A short line over the factory saying why something did not happen ("Not enough gems").
  SceneObject* noticeBlock = nullptr;
  Text* noticeText = nullptr;
  static constexpr float NoticeSeconds = 2.5f;

  SceneObject* settingsPanel = nullptr;
  Button* loginButton = nullptr;
  Button* logoutButton = nullptr;
  Button* newGameButton = nullptr;
  Button* dataSettingsButton = nullptr;  // opens the consent's data settings
  Text* versionText = nullptr;           // in the settings panel

  // Outside services the scene may provide; without them the shop does not open and the
  // network counts as reachable.
  std::function<void(bool, bool)> openShop;
  std::function<void(float)> openShopWithOffset;
  std::function<bool()> isNetworkReachable;

  Button* mapButton = nullptr;         // leaves for the map
  Connection mapButtonConnection;
  // The fast boost's controller; while enabled the booster strip follows its runs.
  FastBoostController* fastBoostController = nullptr;
  // Buttons of the overlay's offers and panels, bound by whoever builds them.
  std::vector<Connection> boundButtons;

  // ---- State ----
  std::vector<SceneObject*> allPanels;
  BaseController* currentBaseController = nullptr;
  int currentControllerNextBoostLevel = 1;
  int nextHardPrize = 2;
  double currentUpgradePrice = 0;
  bool isClosingCustomPanel = false;

  BaseController* ActiveController() const { return currentBaseController; }

  void CloseAllPanels();
  // What closing a panel means (its close control's action), for a tap on its backdrop and for
  // the back key.
  void SetPanelCloseAction(SceneObject* panel, std::function<void()> close);
  // Closes the topmost open panel through its close action; false when none is open or it has none.
  bool CloseTopPanel();
  void ShowNotice(const std::string& text);
  void ClosePanel(Animator* panelAnimator);
  void CloseUpgradePanel();
  void SetLocationName(const std::string& name);

  void OpenUpgradePanel(BaseController& controller);
  void UpdateUpgradeView();
  void SetupTopBlockView();
  void UpgradeButtonUpdate();
  void SetupAbilitiesView();
  void UpdateX1Upgrade(bool on);
  void UpdateX10Upgrade(bool on);
  void UpdateX50Upgrade(bool on);
  void UpdateMaxUpgrade(bool on);
  bool CheckMaxLevel();
  void BuyCurrentLineUpgrade();
  std::string GetWorkerIcon(const BaseController& controller) const;
  bool IsUpgradePanelOpen() const;

  bool CheckBoosters();
  void CheckFastBoost(bool isBoosted);
  static bool CheckAllBoosters();
  void SetupIconsView();

  void OnSoftCashChangeHandler(double softCash);
  void OnHardCashChangeHandler(int hardCash);

  void OpenGameShop();
  void OpenGameShopWithOffset(float offset);
  void OpenSettingsPanel();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Coroutine ClosePanelSequence(Animator* panelAnimator);
  Coroutine HideNoticeLater(std::uint64_t shown);
  void OnToggleChanged(std::size_t index, bool on);
  void SelectToggle(std::size_t index, bool notify);
  void UpdateStep(int tab, bool on);

  std::vector<Connection> connections_;
  std::vector<Connection> toggleConnections_;
  std::vector<Connection> buttonConnections_;
  bool syncingToggles_ = false;
  std::vector<std::pair<SceneObject*, std::function<void()>>> closeActions_;
  std::uint64_t noticesShown_ = 0;
};

}  // namespace corvanta
