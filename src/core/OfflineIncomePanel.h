#pragma once
// The offline income panel: on return from time away it offers the pending amount unchanged,
// five times over for a rewarded advert, or three times over for 50 hard cash. The amount itself
// lives in the location record (PlayerData::OfflineIncome); the panel only shows and pays it.

#include <string>
#include <vector>

#include "base/Event.h"
#include "base/TimeSpan.h"
#include "core/SoundCue.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class GameManager;
class Image;
class SceneObject;
class Text;

class OfflineIncomePanel : public Component {
 public:
  // Its sounds, played by the scene's sound player.
  static constexpr SoundCue PopupSound = SoundCue::OfflineIncomePopup;
  static constexpr SoundCue SoftCashSound = SoundCue::SoftCashIncome;
  static constexpr SoundCue NotEnoughHardCashSound = SoundCue::NotEnoughHardCash;

  static OfflineIncomePanel* Instance();

  // ---- Scene references ----
  GameManager* gameManager = nullptr;  // the seats that compute the amount; the session's when unset
  SceneObject* offlineIncomePanel = nullptr;
  Text* incomePrice = nullptr;
  Text* totalTime = nullptr;
  Text* adsGetLabel = nullptr;
  Text* adsGetPrice = nullptr;
  Text* hardGetLabel = nullptr;
  Text* hardGetPrice = nullptr;
  Text* hardPriceOnGetButton = nullptr;
  Button* collectButton = nullptr;
  Button* adsButton = nullptr;
  Button* hardButton = nullptr;
  Image* hardButtonImage = nullptr;
  Color hardButtonColor{0.3f, 0.45f, 0.85f, 1};
  Color hardButtonOffColor{0.42f, 0.45f, 0.52f, 1};

  // ---- State ----
  bool isMultiplierHigherThanOne = false;
  std::string lastCollectLabel;  // "Click Ads", "No Click Ads" or "No Ads"

  // Raised with the analytics label each time the amount is collected.
  Event<const std::string&> OnOfflineIncomeCollectedEvent;

  // The check at start and on return: recomputes the pending amount over the time away and shows
  // the panel when there is enough to show.
  void CheckOfflineIncome();
  // Shows the time away and the offers for the pending amount.
  void Show(TimeSpan span);
  void ShowOfflineIncome(bool show);
  void ShowTotalOfflineTime(TimeSpan span);
  bool IsShown() const;

  void GetOfflineIncome();
  void IncreaseOfflineIncome(double multiplier);
  void IncreaseOfflineIncomehard();
  // The x5 offer: a rewarded advert, and the amount five times over once it is watched to the end.
  void WatchOfflineIncomeAd();
  static bool IsAdsReady();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool SeatsReady() const;
  Coroutine CheckWhenSeatsReady();
  void TriggerGetOfflineIncomeEvent();
  void RefreshAdsButton();
  void RefreshHardButton(int hardCash);
  void PlaySound(SoundCue cue);
  double Calculate(TimeSpan span, double delimeter) const;

  std::vector<Connection> buttonConnections_;
  std::vector<Connection> advertConnections_;
  Connection hardCashConnection_;
  bool waitingForSeats_ = false;
};

}  // namespace corvanta
