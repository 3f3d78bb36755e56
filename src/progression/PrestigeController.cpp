/*
 * Reads and raises the prestige level kept in the current location's record, and keeps the HUD
 * entry, the button and the panel in step with it. The level indexes the prestiges table, so it is
 * clamped on writing and bounds are checked before a row is read. Awake subscribes to line
 * purchases, cash changes and the button, and offers the multiplier to Settings; OnDestroy undoes
 * this. BuyPrestige depends on its order: level, price, score, rewards, then the reset of the
 * location.
 */
#include "progression/PrestigeController.h"

#include <algorithm>
#include <string>

#include "base/NumberFormat.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/LinesManager.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/LeaderboardPoints.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {

// Objects already in the wanted state are left alone, so repeated checks cause no needless
// activation calls.
void Show(SceneObject* object, bool on) {
  if (object != nullptr && object->ActiveSelf() != on) object->SetActive(on);
}

void SetText(Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

std::string MultiplierText(double multiplier) { return "x" + fmt::General(multiplier); }

// Before the player data is initialised the balance counts as zero, which lets the button state be
// worked out early.
double SoftCashOrZero() { return PData::IsInited() ? PlayerData::SoftCash() : 0.0; }

}  // namespace

int PrestigeController::CurrentPrestigeLevel() const {
  const LevelData* record = GameManager::CurrentLevelData();
  return record != nullptr ? record->prestigeLevel : 0;
}

void PrestigeController::SetCurrentPrestigeLevel(int level) {
  LevelData* record = GameManager::CurrentLevelData();
  if (record == nullptr) return;
  // An empty table makes MaxPrestigeLevel -1, and std::clamp needs its upper bound to be no lower
  // than its lower one; the inner max turns that case into level 0.
  record->prestigeLevel = std::clamp(level, 0, std::max(0, MaxPrestigeLevel()));
}

double PrestigeController::CurrentPrestigeMultiplier() const {
  // With no rows there is nothing to index, so capacity stays unscaled. Past this point the last
  // row is at least 0 and the clamp is valid.
  if (prestiges.empty()) return 1;
  const int level = std::clamp(CurrentPrestigeLevel(), 0, MaxPrestigeLevel());
  return prestiges[static_cast<std::size_t>(level)].Multiplier();
}

bool PrestigeController::CanBuyNextLevel() const {
  const int next = CurrentPrestigeLevel() + 1;
  // With four rows the last level is 3, so at level 3 the next would be 4 and is refused before
  // the table is indexed. An empty table is refused the same way, since 1 is above -1.
  if (next < 1 || next > MaxPrestigeLevel()) return false;
  return SoftCashOrZero() >= prestiges[static_cast<std::size_t>(next)].Price();
}

// ---- Lifecycle ----

void PrestigeController::Awake() {
  // Writing the level back through the setter pulls a stored value outside the table into range
  // before anything below uses it.
  SetCurrentPrestigeLevel(CurrentPrestigeLevel());
  CheckLineLevel(LastBoughtLine());
  const int level = CurrentPrestigeLevel();
  // The size is cast before subtracting, as an unsigned size below 2 would wrap round to a huge
  // number. With five rows, level 2 passes and shows 4, while level 3 hides the text's parent and
  // the label.
  if (level < static_cast<int>(prestiges.size()) - 2) {
    SetText(newManagerLevel, MyMath::ToMyString(static_cast<double>(level + 2)));
  } else {
    if (newManagerLevel != nullptr) Show(newManagerLevel->Object().Parent(), false);
    if (labelText != nullptr) Show(&labelText->Object(), false);
  }
  if (linesManager != nullptr) {
    connections_.push_back(linesManager->OnLineBuyEvent.Subscribe([this](int line) { CheckLineLevel(line); }));
  }
  connections_.push_back(PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { OnSoftCashChange(cash); }));
  if (prestigeUIPanelButton != nullptr) {
    connections_.push_back(prestigeUIPanelButton->onClick.Subscribe([this] { BuyPrestige(); }));
  }
  // The capacity formulas take this location's multiplier while the controller is active.
  Settings::SetPrestigeFactorSource([this] { return IsActiveAndEnabled() ? CurrentPrestigeMultiplier() : 1.0; });
}

void PrestigeController::Start() {
  OnSoftCashChange(SoftCashOrZero());
  // The lines are laid out by now (the lines manager starts first), so the entry is right from the
  // first frame; the check 2 s later stays for lines that settle later.
  CheckLineLevel(LastBoughtLine());
  StartCoroutine(CheckLineLevelLater());
}

Coroutine PrestigeController::CheckLineLevelLater() {
  co_await WaitSeconds(2);
  CheckLineLevel(LastBoughtLine());
}

void PrestigeController::OnDestroy() {
  // The handlers capture this controller too; dropping the connections keeps later events from
  // reaching a destroyed object.
  connections_.clear();
  Settings::SetPrestigeFactorSource(nullptr);
}

int PrestigeController::LastBoughtLine() const { return linesManager != nullptr ? linesManager->GetLastLineBuyIndex() : 0; }

// ---- HUD entry and panel ----

void PrestigeController::CheckLineLevel(int lineIndex) {
  const int fromLine = Settings::Asset().minLineLevelForPrestigeOpen;
  // A prestiged location keeps its entry even when its lines are back below the threshold, as
  // after a restart.
  Show(uiPrestigeBlock, lineIndex >= fromLine || CurrentPrestigeLevel() > 0);
}

void PrestigeController::OnSoftCashChange(double /*softCash*/) {
  // The event's amount is ignored because CanBuyNextLevel reads the balance itself, so the button
  // and the purchase follow one rule.
  if (prestigeUIPanelButton != nullptr) prestigeUIPanelButton->SetInteractable(CanBuyNextLevel());
}

void PrestigeController::OpenPrestigePanel() {
  const int level = CurrentPrestigeLevel();
  SetText(currentPrestigeLevelText, std::to_string(level));
  SetText(oldPrestigeBoostMultiplier, MultiplierText(CurrentPrestigeMultiplier()));
  if (!IsAtPanelMaximum()) {
    // Being below the panel maximum guarantees this row exists: with five rows the level is at
    // most 2 here, so the index is at most 3.
    const Prestige& next = prestiges[static_cast<std::size_t>(level + 1)];
    SetText(nextPrestigeLevelText, std::to_string(level + 1));
    Show(priceBlock, true);
    SetText(priceText, MyMath::ToMyString(next.Price()));
    if (newPrestigeBoostMultiplier != nullptr) Show(&newPrestigeBoostMultiplier->Object(), true);
    SetText(newPrestigeBoostMultiplier, MultiplierText(next.Multiplier()));
    SetText(prestigeUIPanelButtonText, "Prestige");
    OnSoftCashChange(SoftCashOrZero());
  } else {
    SetText(nextPrestigeLevelText, "-");
    if (prestigeUIPanelButton != nullptr) prestigeUIPanelButton->SetInteractable(false);
    Show(priceBlock, false);
    if (newPrestigeBoostMultiplier != nullptr) Show(&newPrestigeBoostMultiplier->Object(), false);
    SetText(prestigeUIPanelButtonText, "Max Level");
  }
  // At level 2 the stars at indexes 0 and 1 are shown and the rest hidden, including any lit
  // earlier.
  for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < level);
  Show(prestigePanel, true);
}

// ---- Purchase ----

bool PrestigeController::BuyPrestige() {
  if (!CanBuyNextLevel()) {
    CustomDebug::Log("Prestige refused: " + std::string(CurrentPrestigeLevel() >= MaxPrestigeLevel() ? "the last level is reached"
                                                                                                    : "the soft cash does not cover the price"),
                     LogColor::Yellow, LogType_::Gameplay);
    FeedbackServices::Sound(SoundCue::NotEnoughHardCash);
    return false;
  }
  // The check above has already placed the new level inside the table, so the clamp leaves it as
  // it is. Listeners to the event see the new level while the old balance still stands.
  SetCurrentPrestigeLevel(CurrentPrestigeLevel() + 1);
  const int level = CurrentPrestigeLevel();
  OnPrestigeLevelChange.Raise(static_cast<double>(level));
  // The level has already been raised, so this is the price of the row just reached, the same one
  // CanBuyNextLevel compared with the balance.
  PlayerData::SetSoftCash(PlayerData::SoftCash() - prestiges[static_cast<std::size_t>(level)].Price());
  const std::vector<BaseController*> none;
  // The points come from the controllers' present levels, so they must be counted before the reset
  // below. The sum is 64-bit and capped on storing: 2147483000 plus 1000 would overflow 32 bits
  // and is stored as 2147483647.
  const long long score = static_cast<long long>(PlayerData::PrestigeScore()) +
                          CalculateLeaderboardPoints(gameManager != nullptr ? gameManager->baseControllers : none);
  PlayerData::SetPrestigeScore(static_cast<std::int32_t>(std::min<long long>(score, INT32_MAX)));
  PlayerData::SetPlayerScore(0);
  PlayerData::SetHardCash(PlayerData::HardCash() + HardCashPrize);
  FeedbackServices::Sound(SoundCue::BuyOrUpgradeButton);
  if (gameManager != nullptr) gameManager->ResetGameForPrestige();
  // Without a game manager the purchase is logged as location 0. Locations past 1 log no event
  // here.
  const int location = gameManager != nullptr ? gameManager->CurrentLocationIndex() : 0;
  if (location == 0) {
    GameServices::Current().logCustomEventNumber("Buy Prestige " + std::to_string(level), level);
  } else if (location == 1) {
    GameServices::Current().logCustomEventNoParams("B2_BuyPrestige");
    GameServices::Current().logCustomEventNoParams("B2_BuyPrestige_" + std::to_string(level));
  }
  return true;
}

void PrestigeController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const int level = CurrentPrestigeLevel();
  sink.Set("level", level);
  sink.Set("maxLevel", MaxPrestigeLevel());
  sink.Set("multiplier", CurrentPrestigeMultiplier());
  sink.Set("rows", prestiges.size());
  // The bound is tested before the row is read; at the last row the reported price is 0.
  sink.Set("nextPrice", level + 1 <= MaxPrestigeLevel() ? prestiges[static_cast<std::size_t>(level + 1)].Price() : 0.0);
  sink.Set("canBuy", CanBuyNextLevel());
  sink.Set("entryShown", uiPrestigeBlock != nullptr && uiPrestigeBlock->ActiveSelf());
  sink.Set("panelOpen", prestigePanel != nullptr && prestigePanel->ActiveInHierarchy());
}

}  // namespace corvanta
