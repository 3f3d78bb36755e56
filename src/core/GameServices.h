#pragma once
// What the production chain, the session and the seats ask of the game's higher folders (the UI
// manager, the tutorial, the manager panel, the camera, sounds and effects, analytics, the
// leaderboard, notifications): one hook each, installed on the current runtime by the folder
// that owns the feature. A call to a hook nobody installed answers its neutral value and logs,
// once per game, that the feature is not built, so a missing piece shows in the log instead of
// doing nothing quietly.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/SoundCue.h"

namespace corvanta {

class Animator;
class BaseController;

namespace detail {
void LogFeatureNotBuilt(std::string_view feature, std::string_view hook);
}

template <typename Signature>
class ServiceHook;

template <typename R, typename... Args>
class ServiceHook<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  // `fallback` is the answer while nothing is installed (ignored for a hook returning nothing).
  template <typename... Fallback>
  ServiceHook(const char* feature, const char* name, Fallback... fallback)
      : feature_(feature), name_(name), fallback_{fallback...} {}

  void Install(Function function) { function_ = std::move(function); }
  void Uninstall() { function_ = nullptr; }
  bool Installed() const { return static_cast<bool>(function_); }

  R operator()(Args... args) {
    if (function_) return function_(std::forward<Args>(args)...);
    if (!logged_) {
      logged_ = true;
      detail::LogFeatureNotBuilt(feature_, name_);
    }
    if constexpr (!std::is_void_v<R>) return fallback_.value;
  }

 private:
  struct Empty {};
  struct Value {
    R value;
  };
  using Fallback = std::conditional_t<std::is_void_v<R>, Empty, Value>;

  const char* feature_;
  const char* name_;
  Fallback fallback_;
  Function function_;
  bool logged_ = false;
};

class GameServices {
 public:
  // The current runtime's hooks.
  static GameServices& Current();

  // ---- The UI manager ----
  // A panel is open, so taps must not reach the factory behind it.
  ServiceHook<bool()> isAnyUiOrPanel{"the UI manager", "IsAnyUiOrPanel", false};
  ServiceHook<void(BaseController&)> openUpgradePanel{"the UI manager", "OpenUpgradePanel"};
  // ---- The advert manager ----
  // A rewarded advert; `onRewarded` runs once it has been watched to the end.
  ServiceHook<void(std::function<void()>)> watchAd{"the advert manager", "WatchAd"};

  // The hard-cash offers of the game shop, with the UI's button sound.
  ServiceHook<void()> openGameShop{"the UI manager", "OpenGameShop"};
  // The shop itself, without the UI's button sound.
  ServiceHook<void()> openShop{"the UI manager", "OpenShop"};
  // Closes a popup through its closing animation; false when there is no UI manager to do it.
  ServiceHook<bool(Animator*)> closePanel{"the UI manager", "ClosePanel", false};
  ServiceHook<void()> closeAllPanels{"the UI manager", "CloseAllPanels"};
  ServiceHook<void(const std::string&)> setLocationName{"the UI manager", "SetLocationName"};
  // A short line over the factory.
  ServiceHook<void(const std::string&)> showNotice{"the UI manager", "ShowNotice"};

  // ---- The tutorial ----
  // The main tutorial runs now.
  ServiceHook<bool()> isTutorial{"the tutorial", "IsTutorial", false};

  // ---- The manager panel ----
  // The panel does not hold taps back (a drag on its grid does).
  ServiceHook<bool()> isManagerCanClick{"the manager panel", "IsManagerCanClick", true};
  ServiceHook<void()> closeSkillsPanel{"the manager panel", "CloseSkillsPanel"};
  // Managers that count for prestige.
  ServiceHook<int()> totalManagers{"the manager panel", "GetTotalManagers", 0};

  // ---- The camera ----
  // The tap did not start a drag of the camera.
  ServiceHook<bool()> checkCurrentTapRaycast{"the camera controller", "CheckCurrentTapRaycast", true};
  ServiceHook<void()> cameraMoveDown{"the camera controller", "MoveDown"};
  ServiceHook<void(float)> cameraMoveUpTo{"the camera controller", "MoveUpTo"};

  // ---- Sounds, music and effects ----
  // Installed by the sound player and the effects player while they are in the scene; the game
  // calls them through FeedbackServices.
  ServiceHook<void(SoundCue)> sound{"the sound player", "Sound"};
  // The music of normal play (false) or the livelier one while a boost runs (true).
  ServiceHook<void(bool)> music{"the music player", "Music"};
  ServiceHook<void()> coinEffect{"the effects player", "CoinEffect"};
  ServiceHook<void(int)> coinEffectCounted{"the effects player", "CoinEffectCounted"};
  // Takes over crediting the gems to the player's hard cash (on their arrival).
  ServiceHook<void(int)> hardEffect{"the effects player", "HardEffect"};
  ServiceHook<void()> spendCashUiEffect{"the effects player", "SpendCashUiEffect"};
  ServiceHook<void()> spendHardCashUiEffect{"the effects player", "SpendHardCashUiEffect"};
  ServiceHook<void()> managerActivateSkillEffect{"the effects player", "ManagerActivateSkillEffect"};

  // ---- Analytics and attribution, leaderboard, notifications ----
  ServiceHook<void(const std::string&)> logCustomEventNoParams{"analytics", "LogCustomEventNoParams"};
  ServiceHook<void(const std::string&, const std::string&)> logCustomEvent{"analytics", "LogCustomEvent"};
  ServiceHook<void(const std::string&, int)> logCustomEventNumber{"analytics", "LogCustomEvent"};
  ServiceHook<void(const std::string&)> logOfflineIncomeEvent{"analytics", "LogOfflineIncomeEvent"};
  ServiceHook<void(int, bool)> logLineBuyPurchase{"analytics", "LogLineBuyPurchase"};
  ServiceHook<void(int, bool)> logLineUnlockPurchase{"analytics", "LogLineUnlockPurchase"};
  ServiceHook<void(int)> sendPlayerLevelEvent{"attribution", "SendPlayerLevelEvent"};
  ServiceHook<void(int)> sendPrestigeLevelEvent{"attribution", "SendPrestigeLevelEvent"};
  ServiceHook<void()> recalculatePoints{"the leaderboard", "RecalculatePoints"};
  // Replans the notifications, then plans "line open" in `minutes` for the line.
  ServiceHook<void(int, int)> planLineOpenNotification{"notifications", "MakeLineOpenNotification"};

  // A purchase the hard cash does not cover: the refusal's cue, and a line saying why.
  static void RefuseHardCashPurchase(int price);
  static std::string NotEnoughHardCashText(int price);

  // ---- The local save ----
  // Replaces the save manager's local save (a test counts saves with it); empty: the save manager.
  std::function<void()> saveLocalData;
  // The save manager's local save (errors are logged, never thrown into the chain).
  static void SaveLocalData();
};

}  // namespace corvanta
