/*
 * Prices the time away, shows the offers and pays the chosen one. CheckOfflineIncome waits for the
 * seats, stores the amount in the player record and opens or closes the panel. The advert and hard
 * cash offers multiply that stored amount and then pay through GetOfflineIncome, the one place
 * here that adds it to the soft cash. Paying also moves the start of the offline period to now, so
 * the next check counts only newer time.
 */
#include "core/OfflineIncomePanel.h"

#include "base/NumberFormat.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/ManagerSeat.h"
#include "core/MyMath.h"
#include "core/OfflineIncome.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "platform/Adverts.h"

namespace corvanta {

namespace {

struct OfflineIncomePanelStatics {
  OfflineIncomePanel* instance = nullptr;
};

// The instance pointer belongs to the current runtime; without one this is null, which Instance
// and OnDestroy check before use.
OfflineIncomePanelStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<OfflineIncomePanelStatics>() : nullptr;
}

void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

}  // namespace

OfflineIncomePanel* OfflineIncomePanel::Instance() {
  OfflineIncomePanelStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void OfflineIncomePanel::Awake() {
  Statics()->instance = this;
  // These connections are held until OnDestroy, while the advert and hard cash ones are dropped at
  // each OnDisable. An unset button is skipped.
  auto bind = [this](Button* button, auto action) {
    if (button != nullptr) buttonConnections_.push_back(button->onClick.Subscribe(action));
  };
  bind(collectButton, [this] { GetOfflineIncome(); });
  bind(adsButton, [this] { WatchOfflineIncomeAd(); });
  bind(hardButton, [this] { IncreaseOfflineIncomehard(); });
}

void OfflineIncomePanel::OnEnable() {
  // Dropping old connections first keeps a repeated enable from handling each advert event twice.
  advertConnections_.clear();
  Adverts& adverts = CurrentAdverts();
  advertConnections_.push_back(adverts.onReady.Subscribe([this](const std::string&) { RefreshAdsButton(); }));
  advertConnections_.push_back(adverts.onStart.Subscribe([this](const std::string&) {
    if (adsButton != nullptr) adsButton->SetInteractable(false);
  }));
  // The events report later changes only, so the current advert state is read once here, and the
  // hard cash below likewise.
  RefreshAdsButton();
  hardCashConnection_ = PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t cash) { RefreshHardButton(cash); });
  if (PData::IsInited()) RefreshHardButton(PlayerData::HardCash());
}

void OfflineIncomePanel::OnDisable() {
  advertConnections_.clear();
  hardCashConnection_.Disconnect();
}

void OfflineIncomePanel::RefreshHardButton(int hardCash) {
  // Tappable either way (a tap says what is missing); it looks off while the hard cash falls short.
  if (hardButtonImage != nullptr) hardButtonImage->SetColor(hardCash >= OfflineIncome::HardPrice ? hardButtonColor : hardButtonOffColor);
}

void OfflineIncomePanel::OnDestroy() {
  buttonConnections_.clear();
  OfflineIncomePanelStatics* statics = Statics();
  // Only the registered panel clears the slot; destroying an older one leaves its successor
  // registered.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

double OfflineIncomePanel::Calculate(TimeSpan span, double delimeter) const {
  const GameManager* session = gameManager != nullptr ? gameManager : GameManager::Instance();
  return session != nullptr ? OfflineIncome::Calculate(*session, span, delimeter) : 0.0;
}

// ---------------------------------------------------------------- the check and the offers

bool OfflineIncomePanel::SeatsReady() const {
  const GameManager* session = gameManager != nullptr ? gameManager : GameManager::Instance();
  // Without a session there is no seat to wait for, and Calculate then returns 0.
  if (session == nullptr) return true;
  // Disabled or inactive seats are passed over, since waiting for one that may not start could
  // hold the check back indefinitely.
  for (const ManagerSeat* seat : session->linesManagers)
    if (seat != nullptr && !seat->Ready && seat->IsActiveAndEnabled()) return false;
  for (const ManagerSeat* seat : {session->liftManager, session->shopManager})
    if (seat != nullptr && !seat->Ready && seat->IsActiveAndEnabled()) return false;
  return true;
}

Coroutine OfflineIncomePanel::CheckWhenSeatsReady() {
  co_await WaitUntil([this] { return SeatsReady(); });
  // Cleared before the check runs again, so that check can begin a new wait if a seat is unready
  // once more.
  waitingForSeats_ = false;
  CheckOfflineIncome();
}

void OfflineIncomePanel::CheckOfflineIncome() {
  if (!PData::IsInited() || !PlayerData::IsTutorialDone() || GameManager::CurrentLevelData() == nullptr) return;
  // The seats read their managers back when they start; before that they would earn nothing.
  if (!SeatsReady()) {
    // One wait at a time: further checks made meanwhile return without starting a second
    // coroutine.
    if (!waitingForSeats_ && Object().ActiveInHierarchy()) {
      waitingForSeats_ = true;
      StartCoroutine(CheckWhenSeatsReady());
    }
    return;
  }
  const TimeSpan span = OfflineIncome::OfflineSpan(Time::Now() - GameManager::LastGameTimeOfflineCash());
  // Replaces the pending amount instead of adding to it. The span always runs from the last
  // restart of the period, so adding would count the same time again at every check.
  PlayerData::SetOfflineIncome(Calculate(span, OfflineIncome::TotalCashDelimeter));
  // The threshold applies after the division: a weakest group of 30000 gives 2000 and opens the
  // panel, while 15000 gives exactly 1000 and does not.
  if (span != TimeSpan::Zero() && PlayerData::OfflineIncome() > OfflineIncome::DisplayThreshold) {
    Show(span);
  } else if (IsShown()) {
    // The offers on screen belong to an amount that no longer stands.
    ShowOfflineIncome(false);
  }
}

void OfflineIncomePanel::Show(TimeSpan span) {
  ShowTotalOfflineTime(span);
  ShowOfflineIncome(true);
}

void OfflineIncomePanel::ShowTotalOfflineTime(TimeSpan span) { SetText(totalTime, GameManager::SpanToString(span, 2)); }

bool OfflineIncomePanel::IsShown() const { return offlineIncomePanel != nullptr && offlineIncomePanel->ActiveSelf(); }

void OfflineIncomePanel::ShowOfflineIncome(bool show) {
  // Shows 0 until both the storage and the level data are there to read from. A pending 2000
  // appears as 2K, 10K for the advert and 6K for hard cash.
  const double pending = PData::IsInited() && GameManager::CurrentLevelData() != nullptr ? PlayerData::OfflineIncome() : 0.0;
  SetText(incomePrice, MyMath::ToMyString(pending));
  SetText(adsGetLabel, "Get x" + fmt::Integer(static_cast<int>(OfflineIncome::AdsMultiplier)) + " per video");
  SetText(adsGetPrice, MyMath::ToMyString(pending * OfflineIncome::AdsMultiplier));
  SetText(hardGetLabel, "Get x" + fmt::Integer(static_cast<int>(OfflineIncome::HardMultiplier)) + " per");
  SetText(hardPriceOnGetButton, fmt::Integer(OfflineIncome::HardPrice));
  SetText(hardGetPrice, MyMath::ToMyString(pending * OfflineIncome::HardMultiplier));
  // Tested before the panel is activated below, so refreshing a panel already on screen stays
  // silent.
  if (show && !IsShown()) PlaySound(PopupSound);
  // Closing comes before activating; in the reverse order this panel could be closed along with
  // the others.
  GameServices::Current().closeAllPanels();
  SetActive(offlineIncomePanel, show);
  RefreshAdsButton();
}

void OfflineIncomePanel::GetOfflineIncome() {
  if (!PData::IsInited() || GameManager::CurrentLevelData() == nullptr) return;
  // The amount has to be added before it is zeroed below, or nothing would be paid.
  PlayerData::SetSoftCash(PlayerData::SoftCash() + PlayerData::OfflineIncome());
  GameManager::SetLastGameTimeOfflineCash(Time::Now());
  PlayerData::SetOfflineIncome(0);
  FeedbackServices::CoinEffect();
  PlaySound(SoftCashSound);
  ShowOfflineIncome(false);
  // Must run before IncreaseOfflineIncome resets the multiplier flag, because the label depends on
  // it.
  TriggerGetOfflineIncomeEvent();
  // Paid and the period restarted: written at once so a crash cannot pay the same time twice.
  GameServices::SaveLocalData();
}

// The multiplied amount goes back into the record, where GetOfflineIncome picks it up: 2000 with
// multiplier 5 is stored as 10000, paid, then cleared.
void OfflineIncomePanel::IncreaseOfflineIncome(double multiplier) {
  if (!PData::IsInited() || GameManager::CurrentLevelData() == nullptr) return;
  isMultiplierHigherThanOne = multiplier > 1;
  PlayerData::SetOfflineIncome(PlayerData::OfflineIncome() * multiplier);
  GetOfflineIncome();
  // Reset so that the next plain collection gets its own label.
  isMultiplierHigherThanOne = false;
}

void OfflineIncomePanel::IncreaseOfflineIncomehard() {
  if (!PData::IsInited() || GameManager::CurrentLevelData() == nullptr) return;
  // Nothing pending, nothing to buy: the hard cash is not spent on an empty offer.
  if (PlayerData::OfflineIncome() <= 0) return;
  // A balance of exactly 50 is enough; with 49 nothing is spent and the pending amount stays.
  if (PlayerData::HardCash() < OfflineIncome::HardPrice) {
    PlaySound(NotEnoughHardCashSound);
    GameServices::Current().showNotice(GameServices::NotEnoughHardCashText(OfflineIncome::HardPrice));
    // Where hard cash comes from; the offer stays on screen behind the shop.
    GameServices::Current().openShop();
    return;
  }
  // Charged before paying, so the save at the end of GetOfflineIncome comes after both the price
  // and the income are set.
  PlayerData::SetHardCash(PlayerData::HardCash() - OfflineIncome::HardPrice);
  FeedbackServices::SpendHardCashUiEffect();
  IncreaseOfflineIncome(OfflineIncome::HardMultiplier);
}

void OfflineIncomePanel::WatchOfflineIncomeAd() {
  // The callback captures no panel and looks it up when it runs, so a panel destroyed during the
  // advert is not touched.
  GameServices::Current().watchAd([] {
    if (OfflineIncomePanel* panel = OfflineIncomePanel::Instance()) panel->IncreaseOfflineIncome(OfflineIncome::AdsMultiplier);
  });
}

bool OfflineIncomePanel::IsAdsReady() {
  const Adverts& adverts = CurrentAdverts();
  return adverts.IsInitialized() && adverts.IsReady(Adverts::RewardedPlacement);
}

void OfflineIncomePanel::RefreshAdsButton() {
  if (adsButton != nullptr) adsButton->SetInteractable(IsAdsReady());
}

void OfflineIncomePanel::TriggerGetOfflineIncomeEvent() {
  if (isMultiplierHigherThanOne) {
    lastCollectLabel = "Click Ads";
  } else {
    // For an unmultiplied collection, the label records whether an advert could have been watched
    // at that moment.
    lastCollectLabel = IsAdsReady() ? "No Click Ads" : "No Ads";
  }
  CustomDebug::Log("Offline income collected: " + lastCollectLabel, LogColor::Green, LogType_::Gameplay);
  GameServices::Current().logOfflineIncomeEvent(lastCollectLabel);
  OnOfflineIncomeCollectedEvent.Raise(lastCollectLabel);
}

void OfflineIncomePanel::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void OfflineIncomePanel::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  // Guards the record read, so the panel can be described before the data is loaded.
  const bool bound = PData::IsInited() && GameManager::CurrentLevelData() != nullptr;
  sink.Set("shown", IsShown());
  sink.Set("pending", bound ? PlayerData::OfflineIncome() : 0.0);
  sink.Set("lastCollectLabel", lastCollectLabel);
  sink.Set("adsReady", IsAdsReady());
}

}  // namespace corvanta
