/*
 * Plays the game for the lab by touch: it reads the state straight from the game's objects and
 * saved data, but acts by taps, drags and the back key. A move checks what it can beforehand,
 * touches, then reads the game again to see whether the touch worked, and the result goes to the
 * run log as a purchase, milestone or refusal. The greedy buyer sits on top: SpendGreedily asks
 * NextGoal what to save for and BestOption which upgrade speeds that up, and Apply carries it out
 * through Upgrade. Pointers into a scene last until the next load, so the cached model and button
 * map are tied to the scene load count.
 */
#include "balance/LabPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include "core/BaseController.h"
#include "core/Customer.h"
#include "core/CustmerPoolManager.h"
#include "core/DesignData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftBase.h"
#include "core/LiftController.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "core/LineUpgradeButton.h"
#include "core/LineWorker.h"
#include "core/LinesManager.h"
#include "core/OfflineIncomePanel.h"
#include "core/ResourcesSilo.h"
#include "core/TowerController.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Toggle.h"
#include "balance/LabGame.h"
#include "balance/MilestoneTable.h"
#include "managers/ActiveManagerView.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/FlyingBonus.h"
#include "progression/FlyingBonusesController.h"
#include "progression/Prestige.h"
#include "progression/PrestigeController.h"
#include "ui/LocationMapView.h"
#include "ui/LocationMenu.h"
#include "ui/MapUiManager.h"
#include "core/SceneButton.h"
#include "ui/UiManager.h"

namespace corvanta {

namespace {

// A stretch of play this long with nothing bought is a wait.
constexpr double MinWait = 10;

std::string StageName(const BaseController& stage) {
  switch (stage.Type()) {
    case ControllerType::LIFT: return "lift";
    case ControllerType::TOWER: return "shop";
    case ControllerType::LINE: break;
  }
  return "line " + std::to_string(stage.LineIndex());
}

}  // namespace

// The trackers are filled before the closing StartWaitCount and Sample, which read the clock and
// the factory. That first sample covers no time, so its income is 0.
LabPlayer::LabPlayer(LabGame& game, RunLog& log) : game_(game), log_(log), finger_(game.GetEngine()) {
  cashConnection_ = PlayerData::OnPlayerSoftCashChange().Subscribe([this](double) { OnSoftCash(); });
  // Objects of a scene that has gone may share an address with the next scene's: what was read
  // from a scene is read again after every load.
  sceneConnection_ = game.GetEngine().GetSceneManager().sceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { ++sceneLoads_; });
  cashPostfix_ = PlayerData::CurrentSoftCashPostfix();
  lastCash_ = PlayerData::SoftCash();
  // About 5000 samples for the whole span, but no closer than 60 seconds apart: 14 days is 1209600
  // s and gives 241.92 s, while one day would give 17.28 s and is raised to 60.
  sampleEvery_ = std::max(60.0, log_.span / 5000);
  lastSampleTime_ = Now();
  nextSample_ = Now();
  StartWaitCount();
  Sample();
}

LabPlayer::~LabPlayer() = default;

// ---------------------------------------------------------------- seeing

double LabPlayer::Now() const { return game_.Elapsed(); }

GameManager* LabPlayer::Session() { return game_.Session(); }

// Works without a session too, for instance on the map, where the last saved location stands in; a
// negative saved index becomes 0.
int LabPlayer::Location() {
  if (GameManager* session = Session()) return session->CurrentLocationIndex();
  return std::max(0, PlayerData::LastLocationIndex());
}

// Null without a session, and also when the session's controller is missing or of another type,
// since dynamic_cast yields null for both. Callers need just one check.
PrestigeController* LabPlayer::Prestige() {
  GameManager* session = Session();
  return session != nullptr ? dynamic_cast<PrestigeController*>(session->prestigeController) : nullptr;
}

int LabPlayer::PrestigeLevel() {
  const int location = Location();
  return LevelDataHolder::GetLevelData(location).prestigeLevel;
}

double LabPlayer::Cash() { return PlayerData::SoftCash(); }

int LabPlayer::HardCash() { return PlayerData::HardCash(); }

// Reads the saved balance under the location's own currency postfix, so it works for a location
// the player is not in. An index out of range, an absent key or a negative balance gives 0.
double LabPlayer::CashOf(int location) {
  const auto& design = DesignData::Current();
  if (location < 0 || location >= static_cast<int>(design.locations.size())) return 0;
  const std::string key = "softCash" + design.locations[static_cast<std::size_t>(location)].location.produceSoftPostfix;
  return PData::HasKey(key) ? std::max(0.0, PData::GetDouble(key)) : 0.0;
}

// The first location counts as owned whatever the save says; an index out of range counts as not
// owned.
bool LabPlayer::Owns(int location) {
  if (location == 0) return true;
  if (location < 0 || location >= LevelDataHolder::LocationCount) return false;
  return LevelDataHolder::GetLevelData(location).isPropertyInUse;
}

LineHolder* LabPlayer::Holder(int line) {
  GameManager* session = Session();
  if (session == nullptr || session->linesManager == nullptr) return nullptr;
  const auto& holders = session->linesManager->lines;
  return line >= 1 && line <= static_cast<int>(holders.size()) ? holders[static_cast<std::size_t>(line - 1)] : nullptr;
}

int LabPlayer::LinesBought() {
  GameManager* session = Session();
  return session != nullptr && session->linesManager != nullptr ? session->linesManager->GetLastLineBuyIndex() : 0;
}

// The model is built on one session's objects and is replaced on the first call after a scene
// load. The player owns it: do not keep the pointer across a move that can change the scene.
FactoryModel* LabPlayer::Model() {
  GameManager* session = Session();
  if (session == nullptr) return nullptr;
  if (!model_ || modelScene_ != sceneLoads_) {
    model_ = std::make_unique<FactoryModel>(*session);
    modelScene_ = sceneLoads_;
  }
  return model_.get();
}

// The order matters to callers: lift, shop, then the bought lines whose seats are showing.
// HireManagers relies on lift before shop in its stable sort, and MergeManagers opens the panel of
// the first seat.
std::vector<BaseManager*> LabPlayer::Seats() {
  std::vector<BaseManager*> seats;
  GameManager* session = Session();
  if (session == nullptr) return seats;
  // The session knows its seats by their interface; the lab works their panels, so it wants the
  // managers' own.
  if (auto* lift = dynamic_cast<BaseManager*>(session->liftManager)) seats.push_back(lift);
  if (auto* shop = dynamic_cast<BaseManager*>(session->shopManager)) seats.push_back(shop);
  for (ManagerSeat* line : session->linesManagers)
    if (auto* seat = dynamic_cast<BaseManager*>(line); seat != nullptr && seat->Controller() != nullptr && seat->Controller()->Level() > 0 && seat->Object().ActiveInHierarchy())
      seats.push_back(seat);
  return seats;
}

// ---------------------------------------------------------------- time and the log

void LabPlayer::OnSoftCash() {
  const std::string& postfix = PlayerData::CurrentSoftCashPostfix();
  const double cash = PlayerData::SoftCash();
  // The balance now belongs to another currency, so the difference from the old one is no income.
  // The tracking restarts from the new balance.
  if (postfix != cashPostfix_) {
    cashPostfix_ = postfix;
    lastCash_ = cash;
    return;
  }
  // Spending must not cancel income, so rises are added and falls just move the base: 100, 150,
  // 30, 45 counts 50 + 15 = 65.
  if (cash > lastCash_) earnedSinceSample_ += cash - lastCash_;
  lastCash_ = cash;
}

// The income is the average since the previous sample, and the sum and the start time are reset
// together here. Two samples at the same moment give the second an income of 0 instead of a
// division by zero.
void LabPlayer::Sample() {
  const double now = Now();
  corvanta::Sample sample;
  sample.time = now;
  sample.location = Location();
  sample.cash = Cash();
  const double span = now - lastSampleTime_;
  sample.incomePerSecond = span > 0 ? earnedSinceSample_ / span : 0;
  sample.hardCash = HardCash();
  sample.lines = LinesBought();
  log_.samples.push_back(sample);
  earnedSinceSample_ = 0;
  lastSampleTime_ = now;
}

void LabPlayer::Play(double seconds) {
  // Played whole and sampled after: a sample never splits the frames, so how often the curves
  // are sampled (it follows the span) cannot change how the game plays.
  if (seconds <= 0) return;
  const double before = Now();
  game_.Play(seconds);
  log_.played += Now() - before;
  // One sample however long the stretch was, then the next due time moves on in whole steps: with
  // a step of 60 and a sample due at 60, a play up to 190 samples once and leaves 240 due. The
  // 1e-9 absorbs rounding in the summed frame times.
  if (Now() >= nextSample_ - 1e-9) {
    Sample();
    while (nextSample_ <= Now() + 1e-9) nextSample_ += sampleEvery_;
  }
}

void LabPlayer::Away(double seconds) {
  Tidy();
  // The factory as the player leaves it; the next sample tells what the time away brought.
  Sample();
  // While this is false, Purchase logs no wait, so time away cannot show up as the player waiting.
  present_ = false;
  game_.Away(seconds);
  // Time away is no wait: the count starts again with the visit.
  StartWaitCount();
  present_ = true;
  while (nextSample_ <= Now()) nextSample_ += sampleEvery_;
}

void LabPlayer::StartWaitCount() {
  // The factory as it stands while the player waits for the next purchase.
  lastPurchase_ = Now();
  // Noted at the start of the wait because Purchase logs it after the buy has taken effect; read
  // then, the line count would already include the line just bought.
  waitLocation_ = Location();
  waitLines_ = LinesBought();
}

// Call it once the game has shown that the buy worked. The wait runs from the previous purchase:
// last one at 100 s and this one at 112 s logs a wait of 12, while at 109 s nothing is logged. The
// wait is pushed before StartWaitCount overwrites its start, place and line count.
void LabPlayer::Purchase(const std::string& what) {
  ++log_.purchases;
  const double now = Now();
  if (present_ && now - lastPurchase_ >= MinWait) {
    log_.waits.push_back({lastPurchase_, now - lastPurchase_, waitLocation_, waitLines_, what});
  }
  StartWaitCount();
  if (trace_) std::fprintf(stderr, "%s  bought %s (cash %s)\n", FormatGameTime(now).c_str(), what.c_str(), FormatCash(Cash()).c_str());
}

// For a touch that did not have the effect looked for. Moves that give up on a precondition,
// before touching anything, return without calling this, so the count tells touches that failed
// from moves that were not open.
void LabPlayer::Refused(const char* move) {
  ++log_.refusals;
  if (trace_) std::fprintf(stderr, "%s  refused: %s (last miss %s)\n", FormatGameTime(Now()).c_str(), move, finger_.LastMiss().c_str());
}

// The first time counts: a key already in the log is left as it is. The cash is passed in by the
// caller, read before the buy, because by now the price has been paid.
void LabPlayer::Milestone(const std::string& key, double cashBefore) {
  if (log_.Has(key)) return;
  log_.milestones.push_back({key, Now(), cashBefore, HardCash(), Location()});
}

// Looks at the managers seated and those in the grid, since the best one may be in either place.
void LabPlayer::NoteManagerLevels() {
  int highest = 0;
  for (BaseManager* seat : Seats())
    if (seat->Active()) highest = std::max(highest, seat->ManagerLevel());
  if (ManagersController* managers = ManagersController::Instance(); managers != nullptr && managers->grid != nullptr)
    for (const MergeEntity* slot : managers->grid->MergeEntities())
      if (slot != nullptr && !slot->IsEmpty()) highest = std::max(highest, slot->Level());
  // A jump fills in the levels between: from a highest of 2 to a manager of level 4, both 3 and 4
  // are logged. The highest level is kept and not lowered, so a manager that leaves does not start
  // the count again.
  for (int level = highestManagerLevel_ + 1; level <= highest; ++level) Milestone(ManagerLevelKey(level), Cash());
  highestManagerLevel_ = std::max(highestManagerLevel_, highest);
}

// ---------------------------------------------------------------- panels

bool LabPlayer::WaitPanelsClosed() {
  // Frames are cut to 0.1 s at most, so the loop waits up to 40 frames, or 4 seconds of game time,
  // for closing panels. The wait goes through Play, so the factory keeps earning during it and
  // samples may be taken.
  const double frame = std::min(0.1, game_.FrameSeconds());
  for (int i = 0; i < 40 && UiManager::IsAnyUiOrPanel(); ++i) Play(frame);
  // One frame more: the factory takes scrolls again only once its next frame has seen the panel go.
  Play(frame);
  return !UiManager::IsAnyUiOrPanel();
}

// The order counts: offline income is collected by its own button before the back key could close
// that panel, and CatchBees does nothing while a panel is open. One panel is closed per call, so
// callers still check that their next tap worked.
void LabPlayer::Tidy() {
  if (Session() == nullptr) return;
  if (OfflineIncomePanel* offline = OfflineIncomePanel::Instance(); offline != nullptr && offline->IsShown()) {
    CollectOfflineIncome();
  }
  // A bee over the factory is caught before it gets in the way of a tap.
  CatchBees();
  if (UiManager::Instance() != nullptr && UiManager::IsAnyUiOrPanel()) {
    // The phone's back key closes the panel on top.
    game_.GetEngine().GetInput().DispatchKey(KeyCode::Escape);
    WaitPanelsClosed();
  }
}

// Catches at most one bee per call. The first active bee decides: if it cannot be tapped yet the
// call ends, and that is not logged as a refusal.
bool LabPlayer::CatchBees() {
  FlyingBonusesController* bees = FlyingBonusesController::Instance();
  if (bees == nullptr || !bees->IsAnyBeeFlying() || bees->bonusPanel == nullptr || UiManager::IsAnyUiOrPanel()) return false;
  for (FlyingBonus* bee : bees->flyingBonuses) {
    if (bee == nullptr || !bee->Object().ActiveInHierarchy()) continue;
    // Seen only once it is over the factory; until then it is not in reach.
    if (!finger_.Tap(bee->Object())) return false;
    SceneObject* collect = bees->bonusPanel->Find("Window/CollectButton");
    if (!bees->bonusPanel->ActiveInHierarchy() || collect == nullptr || !finger_.Tap(*collect)) {
      Refused("CatchBees");
      return false;
    }
    WaitPanelsClosed();
    return true;
  }
  return false;
}

bool LabPlayer::CollectOfflineIncome() {
  OfflineIncomePanel* offline = OfflineIncomePanel::Instance();
  if (offline == nullptr || !offline->IsShown() || offline->collectButton == nullptr) return false;
  const double before = Cash();
  if (!finger_.Tap(offline->collectButton->Object())) {
    Refused("CollectOfflineIncome");
    return false;
  }
  ++log_.offlineCollections;
  // Measured before WaitPanelsClosed plays more frames, whose income would otherwise be counted as
  // offline income. The floor of 0 keeps a fall in cash from reducing the total.
  log_.offlineCollected += std::max(0.0, Cash() - before);
  WaitPanelsClosed();
  return !offline->IsShown();
}

// A panel already open for this very seat is used without a tap, which lets several moves in a row
// share it. A panel open for another seat is closed first. Hire, MergeOnce and SeatBetter leave
// the panel open; their callers end with CloseManagerPanel.
bool LabPlayer::OpenManagerPanel(BaseManager& seat) {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr) return false;
  if (managers->IsPanelOpen() && managers->ActiveManager() == &seat) return true;
  if (UiManager::IsAnyUiOrPanel()) Tidy();
  if (!finger_.Tap(seat.Object()) || !managers->IsPanelOpen() || managers->ActiveManager() != &seat) {
    Refused("OpenManagerPanel");
    return false;
  }
  return true;
}

bool LabPlayer::CloseManagerPanel() {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || !managers->IsPanelOpen()) return true;
  // A failed tap is logged but the wait still follows, and the result tells whether the panels are
  // gone, not whether the tap landed.
  if (managers->closeButton == nullptr || !finger_.Tap(managers->closeButton->Object())) Refused("CloseManagerPanel");
  return WaitPanelsClosed();
}

// ---------------------------------------------------------------- moves

bool LabPlayer::BuyLine(int line) {
  LineHolder* holder = Holder(line);
  // A level of 0 means not bought yet. The same reading after the tap is the proof of purchase.
  if (holder == nullptr || holder->LineLevel() > 0 || holder->seller == nullptr) return false;
  const double before = Cash();
  if (!finger_.Tap(holder->seller->Object()) || holder->LineLevel() == 0) {
    Refused("BuyLine");
    return false;
  }
  // The key holds the prestige level as well, so buying the same line again after a prestige is a
  // milestone of its own.
  Milestone(LineKey(Location(), PrestigeLevel(), line), before);
  Purchase("line " + std::to_string(line));
  return true;
}

// Paying for the unlock starts its timer, and the line being in its waiting state is the proof. It
// counts as a purchase and ends the current wait, though the line itself has still to be bought.
bool LabPlayer::StartUnlock(int line) {
  LineHolder* holder = Holder(line);
  if (holder == nullptr || holder->unlockByCashButton == nullptr) return false;
  if (!finger_.Tap(holder->unlockByCashButton->Object()) || !holder->IsLineWaiting()) {
    Refused("StartUnlock");
    return false;
  }
  Purchase("unlock line " + std::to_string(line));
  return true;
}

bool LabPlayer::SkipUnlockTimer(int line) {
  LineHolder* holder = Holder(line);
  if (holder == nullptr || holder->unlockByHardButton == nullptr || !holder->IsLineWaiting()) return false;
  // The button shows its price and looks off while the hard cash falls short; a tap then only
  // opens the shop, so a player who sees that does not tap.
  const int price = holder->unlockHardPrice;
  if (HardCash() < price) return false;
  if (!finger_.Tap(holder->unlockByHardButton->Object()) || !holder->IsUnlocked()) {
    Refused("SkipUnlockTimer");
    return false;
  }
  ++log_.timersSkipped;
  // The price noted before the tap is logged, since the button has done its work by now. The floor
  // of 0 matters because a negative int cast to an unsigned type would become a huge number.
  log_.hardCashSpent += static_cast<std::uint64_t>(std::max(0, price));
  Purchase("skip line " + std::to_string(line) + "'s timer");
  return true;
}

// The map is keyed by the stage's address, so it is emptied after a scene load, when a new stage
// may have the address of an old one. Null when no button is tied to the stage.
LineUpgradeButton* LabPlayer::UpgradeButtonOf(const BaseController& stage) {
  if (buttonsScene_ != sceneLoads_) {
    upgradeButtons_.clear();
    buttonsScene_ = sceneLoads_;
  }
  // Every stage's button is in the scene from the start; a line's shows once the line is bought.
  if (upgradeButtons_.empty())
    for (LineUpgradeButton* button : game_.GetEngine().FindObjectsOfType<LineUpgradeButton>(true))
      if (button->controller != nullptr) upgradeButtons_[button->controller] = button;
  auto it = upgradeButtons_.find(&stage);
  return it != upgradeButtons_.end() ? it->second : nullptr;
}

// Returns the levels really gained, which may be fewer than asked when the cash runs out or a tap
// fails. Each press of the button logs one purchase, whatever its number of levels.
int LabPlayer::Upgrade(BaseController& stage, int levels) {
  UiManager* ui = UiManager::Instance();
  LineUpgradeButton* button = UpgradeButtonOf(stage);
  if (ui == nullptr || button == nullptr || levels <= 0) return 0;
  if (UiManager::IsAnyUiOrPanel()) Tidy();
  if (!finger_.Tap(button->Object()) || !ui->IsUpgradePanelOpen() || ui->ActiveController() != &stage) {
    Refused("Upgrade: upgrade panel did not open");
    return 0;
  }
  int bought = 0;
  while (bought < levels) {
    const int want = levels - bought;
    // The widest tab that neither overshoots nor asks more than the cash: x50, x10, else x1.
    const double cash = Cash();
    // Chosen again each round from what is left: 63 levels with enough cash go as one x50, one x10
    // and three x1. If the cash does not cover 50 levels, the x10 tab is tried instead.
    const std::size_t tab = want >= 50 && stage.PriceForUpgradeLevel(50) <= cash   ? 2
                            : want >= 10 && stage.PriceForUpgradeLevel(10) <= cash ? 1
                                                                                   : 0;
    if (tab < ui->toggles.size() && ui->toggles[tab] != nullptr && !ui->toggles[tab]->IsOn()) {
      if (!finger_.Tap(ui->toggles[tab]->Object())) Refused("Upgrade: x tab");
    }
    // Read back from the stage rather than taken from the tab, because the tab's tap may have
    // failed. A step larger than what is still wanted ends the loop, so the request is not
    // overshot.
    const int step = stage.CurrentUpgradeModX;
    if (step <= 0 || step > want || ui->upgradeButton == nullptr) break;
    // The panel shows the price; a player does not tap a price the cash does not cover.
    if (stage.PriceForUpgradeLevel(step) > Cash()) break;
    const int before = stage.Level();
    if (!finger_.Tap(ui->upgradeButton->Object()) || stage.Level() <= before) {
      Refused("Upgrade: upgrade button");
      break;
    }
    bought += stage.Level() - before;
    Purchase(StageName(stage) + " level " + std::to_string(stage.Level()));
  }
  // Reached from every way out of the loop, so a refused or unaffordable step still closes the
  // panel. The early returns above come before the panel has been seen open.
  if (ui->upgradePanelCloseButton == nullptr || !finger_.Tap(ui->upgradePanelCloseButton->Object())) Refused("Upgrade: upgrade panel close");
  WaitPanelsClosed();
  return bought;
}

bool LabPlayer::Hire(BaseManager& seat) {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || managers->ManagersStackCount() <= 0 || managers->hireManager == nullptr) return false;
  if (!OpenManagerPanel(seat)) return false;
  // A smaller stack after the tap is the proof of a hire, wherever the manager ends up.
  const int before = managers->ManagersStackCount();
  const bool hired = finger_.Tap(managers->hireManager->Object()) && managers->ManagersStackCount() < before;
  if (!hired) Refused("Hire");
  NoteManagerLevels();
  return hired;
}

// Drags the earlier slot onto the later one and expects the later one's level to rise. It stops
// after one merge because the grid has changed. False means no pair, no panel or a refused drag,
// and each of these ends the loop in MergeManagers.
bool LabPlayer::MergeOnce(BaseManager& seat) {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || managers->grid == nullptr || !OpenManagerPanel(seat)) return false;
  const auto& slots = managers->grid->MergeEntities();
  for (std::size_t a = 0; a < slots.size(); ++a) {
    for (std::size_t b = a + 1; b < slots.size(); ++b) {
      if (slots[a] == nullptr || slots[b] == nullptr || !slots[b]->Mergable(*slots[a])) continue;
      const int level = slots[b]->Level();
      if (!finger_.Drag(slots[a]->Object(), slots[b]->Object()) || slots[b]->Level() <= level) {
        Refused("MergeOnce");
        return false;
      }
      NoteManagerLevels();
      return true;
    }
  }
  return false;
}

bool LabPlayer::SeatBetter(BaseManager& seat) {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || managers->grid == nullptr || managers->activeManagerView == nullptr) return false;
  // An empty seat counts as level 0, so it takes any manager above that. The grid must hold a
  // strictly higher level: an equal one would cost a move and gain nothing. Of several equally
  // good ones the first slot wins.
  const int sitting = seat.Active() ? seat.ManagerLevel() : 0;
  MergeEntity* best = nullptr;
  for (MergeEntity* slot : managers->grid->MergeEntities())
    if (slot != nullptr && !slot->IsEmpty() && slot->Level() > sitting && (best == nullptr || slot->Level() > best->Level()))
      best = slot;
  if (best == nullptr || !OpenManagerPanel(seat)) return false;
  if (!finger_.Drag(best->Object(), managers->activeManagerView->Object()) || !seat.Active() || seat.ManagerLevel() <= sitting) {
    Refused("SeatBetter");
    return false;
  }
  return true;
}

bool LabPlayer::UseSkill(BaseManager& seat) {
  if (!seat.Active() || !seat.SkillUseAvailable() || seat.skillActivateButton == nullptr ||
      !seat.skillActivateButton->Object().ActiveInHierarchy())
    return false;
  if (UiManager::IsAnyUiOrPanel()) Tidy();
  if (!finger_.Tap(seat.skillActivateButton->Object()) || !seat.SkillActivated()) {
    Refused("UseSkill");
    return false;
  }
  return true;
}

bool LabPlayer::BuyPrestige() {
  PrestigeController* prestige = Prestige();
  if (prestige == nullptr || !prestige->CanBuyNextLevel() || prestige->uiPrestigeBlock == nullptr ||
      prestige->prestigeUIPanelButton == nullptr)
    return false;
  if (UiManager::IsAnyUiOrPanel()) Tidy();
  // Place, level and cash are read before the taps, because the purchase reloads the scene and the
  // controller must not be used after that.
  const int location = Location();
  const int level = prestige->CurrentPrestigeLevel();
  const double before = Cash();
  if (!finger_.Tap(*prestige->uiPrestigeBlock) || !finger_.Tap(prestige->prestigeUIPanelButton->Object())) {
    Refused("BuyPrestige: its panel");
    Tidy();
    return false;
  }
  // The purchase reloads the location through the loading scene.
  game_.PlayUntilScene("", 30);
  // The saved level decides, since the controller read above belonged to the scene that has been
  // reloaded.
  if (LevelDataHolder::GetLevelData(location).prestigeLevel <= level) {
    Refused("BuyPrestige: the result");
    return false;
  }
  Milestone(PrestigeKey(location, level + 1), before);
  Purchase("prestige " + std::to_string(level + 1));
  return true;
}

bool LabPlayer::GoToMap() {
  if (game_.OnMap()) return true;
  UiManager* ui = UiManager::Instance();
  if (ui == nullptr || ui->mapButton == nullptr) return false;
  if (UiManager::IsAnyUiOrPanel()) Tidy();
  if (!finger_.Tap(ui->mapButton->Object()) || !game_.PlayUntilScene("Map", 30)) {
    Refused("GoToMap");
    return false;
  }
  return true;
}

// The first location is not for sale and gives false. Each cost is checked against the saved
// balance of its own currency, and one that falls short is enough to fail; an empty cost list
// counts as covered.
bool LabPlayer::CostsCovered(int location) {
  const auto& design = DesignData::Current();
  if (location <= 0 || location >= static_cast<int>(design.locations.size())) return false;
  for (const Cost& cost : design.locations[static_cast<std::size_t>(location)].location.costs) {
    const std::string key = "softCash" + cost.costSoftPostfix;
    if ((PData::HasKey(key) ? PData::GetDouble(key) : 0) < cost.price) return false;
  }
  return true;
}

bool LabPlayer::Travel(int location) {
  const int from = Location();
  // Read before leaving for the map, so a purchase milestone shows the cash of the location the
  // player came from.
  const double before = CashOf(from);
  if (!GoToMap()) return false;
  MapUiManager* map = MapUiManager::Instance();
  LocationMenu* menu = LocationMenu::Instance();
  if (map == nullptr || menu == nullptr || location < 0 || location >= static_cast<int>(map->locations.size())) return false;
  LocationMapView* pin = map->locations[static_cast<std::size_t>(location)];
  if (pin == nullptr || !finger_.Tap(pin->Object())) {
    Refused("Travel: the map pin");
    return false;
  }
  // A location for sale shows its purchase panel first; the purchase turns it into the way in.
  if (!Owns(location)) {
    if (menu->purchaseButton == nullptr || !finger_.Tap(menu->purchaseButton->Object()) || !Owns(location)) {
      Refused("Travel: purchase");
      return false;
    }
    Milestone(LocationKey(location), before);
    // Logged as soon as the location is owned. If the way in then fails, Travel returns false but
    // the purchase stays in the log.
    Purchase("location " + std::to_string(location));
  }
  if (menu->enterButton == nullptr || !finger_.Tap(menu->enterButton->Object()) ||
      !game_.PlayUntilScene(LocationBase::SceneNameOf(location), 30)) {
    Refused("Travel: the way in");
    return false;
  }
  return true;
}

// A location already owned is simply entered. One for sale is tried when all its costs are
// covered, which saves a trip to the map that could not end in a purchase.
bool LabPlayer::BuyLocation(int location) {
  if (!Owns(location) && !CostsCovered(location)) return false;
  return Travel(location) && Owns(location);
}

// ---------------------------------------------------------------- ways of playing

int LabPlayer::TapWaiting(int budget) {
  // The budget counts taps that landed, so a miss uses none of it. Stages with an active manager
  // are passed over, and nothing is tapped while a panel is open.
  GameManager* session = Session();
  if (session == nullptr || budget <= 0 || UiManager::IsAnyUiOrPanel()) return 0;
  int taps = 0;
  // A customer waiting at the counter while there are goods to sell.
  if (session->shopManager != nullptr && !session->shopManager->Active() && session->customersPool != nullptr &&
      session->liftBase != nullptr && session->liftBase->ResourcesAmount() > 0) {
    for (Customer* customer : session->customersPool->CurrentActiveCustomers()) {
      if (taps >= budget) break;
      if (finger_.Tap(customer->Object())) ++taps;
      // Only the first customer in the pool's list is tried, whether or not the tap lands.
      break;
    }
  }
  // The lift resting at its base while goods wait in the silos.
  if (taps < budget && session->liftManager != nullptr && !session->liftManager->Active() && session->liftController != nullptr) {
    for (BaseWorker* worker : session->liftController->workerElements) {
      auto* lift = dynamic_cast<LiftWorker*>(worker);
      // A lift already tapped or on its way is left alone; tapping again would spend budget on a
      // trip already under way.
      if (lift == nullptr || lift->workerTap || lift->state != MovingElementState::IDLE) continue;
      bool goods = false;
      for (const ResourcesSilo* silo : lift->resSilos) goods = goods || (silo != nullptr && silo->Resources() > 0);
      if (goods && finger_.Tap(lift->Object())) ++taps;
    }
  }
  if (taps >= budget || session->linesManager == nullptr) return taps;
  // Workers resting or walking back, on lines without a manager, the richest lines first.
  struct Waiting {
    BaseWorker* worker;
    double worth;
  };
  std::vector<Waiting> waiting;
  for (LineController* line : session->linesManager->lineControllers) {
    if (line == nullptr || line->Level() <= 0 || (line->Manager() != nullptr && line->Manager()->Active())) continue;
    for (int w = 0; w < line->workerCount && w < static_cast<int>(line->workerElements.size()); ++w) {
      BaseWorker* worker = line->workerElements[static_cast<std::size_t>(w)];
      if (worker == nullptr || !worker->Object().ActiveInHierarchy()) continue;
      if (worker->state == MovingElementState::IDLE || worker->state == MovingElementState::MOVE_TO_START)
        waiting.push_back({worker, line->ResourceCapacityClear()});
    }
  }
  // The stable sort keeps workers of equal worth in line order, so the same factory state is
  // tapped in the same order each time.
  std::stable_sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.worth > b.worth; });
  for (const Waiting& w : waiting) {
    if (taps >= budget) break;
    if (finger_.Tap(w.worker->Object())) ++taps;
  }
  return taps;
}

int LabPlayer::HireManagers(bool intoGrid) {
  ManagersController* managers = ManagersController::Instance();
  FactoryModel* model = Model();
  if (managers == nullptr || model == nullptr || managers->ManagersStackCount() <= 0) return 0;
  std::vector<BaseManager*> seats = Seats();
  // The lift and the shop carry every line's goods: they come first, then the richest lines.
  std::stable_sort(seats.begin(), seats.end(), [&](BaseManager* a, BaseManager* b) {
    auto worth = [&](BaseManager* s) {
      const BaseController* c = s->Controller();
      // Infinity puts the lift and the shop above any line. The two compare as equal, so the
      // stable sort keeps the order from Seats: lift, shop, richest line, next richest.
      if (c->Type() != ControllerType::LINE) return std::numeric_limits<double>::infinity();
      return model->LineRate(c->LineIndex(), c->Level());
    };
    return worth(a) > worth(b);
  });
  int hired = 0;
  for (BaseManager* seat : seats) {
    if (managers->ManagersStackCount() <= 0) break;
    if (seat->Active()) continue;
    if (Hire(*seat)) ++hired;
  }
  if (intoGrid && !seats.empty() && managers->grid != nullptr) {
    // The managers left over are hired through the first seat's panel until the stack is empty or
    // the grid is full. A refused hire has to break the loop, since it changes neither condition.
    while (managers->ManagersStackCount() > 0 && managers->grid->FirstEmptySlot() >= 0) {
      if (!Hire(*seats.front())) break;
      ++hired;
    }
  }
  CloseManagerPanel();
  return hired;
}

int LabPlayer::MergeManagers() {
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || managers->grid == nullptr) return 0;
  std::vector<BaseManager*> seats = Seats();
  if (seats.empty()) return 0;
  const auto& slots = managers->grid->MergeEntities();
  auto anyPair = [&] {
    for (std::size_t a = 0; a < slots.size(); ++a)
      for (std::size_t b = a + 1; b < slots.size(); ++b)
        if (slots[a] != nullptr && slots[b] != nullptr && slots[b]->Mergable(*slots[a])) return true;
    return false;
  };
  int moves = 0;
  // MergeOnce opens the panel before it looks for a pair, so the check here avoids opening it for
  // nothing. The cap of 24 bounds the moves in one call.
  if (anyPair()) {
    while (moves < 24 && MergeOnce(*seats.front())) ++moves;
  }
  // The best managers sit on the stages every good passes: the lift and the shop, then lines.
  for (BaseManager* seat : seats) {
    // Worked out afresh for each seat, because seating a manager changes the grid. Lines come in
    // the order Seats gives them, not by their worth.
    int gridBest = 0;
    for (const MergeEntity* slot : slots)
      if (slot != nullptr && !slot->IsEmpty()) gridBest = std::max(gridBest, slot->Level());
    if (gridBest > (seat->Active() ? seat->ManagerLevel() : 0) && SeatBetter(*seat)) ++moves;
  }
  CloseManagerPanel();
  return moves;
}

int LabPlayer::UseSkills() {
  int used = 0;
  for (BaseManager* seat : Seats())
    if (UseSkill(*seat)) ++used;
  return used;
}

// ---------------------------------------------------------------- the greedy buyer

LabPlayer::Goal LabPlayer::NextGoal() {
  // Picks one goal: the candidate that can be reached soonest at the present income, out of the
  // next line, the next location and the next prestige. It buys nothing. The kind stays None when
  // there is no candidate.
  Goal goal;
  FactoryModel* model = Model();
  if (model == nullptr) return goal;
  const double cash = Cash();
  // The tiny floor keeps a factory that earns nothing from dividing by zero; its unpaid goals just
  // become extremely distant. With price 1000, cash 400 and rate 20 a goal is 30 s away, but a
  // timer with 45 s left makes it 45.
  const double rate = std::max(1e-300, model->Rates(model->Levels()).Effective());
  // Seconds until a goal can be paid here; a trip to earn another location's cash starts at once.
  auto eta = [&](const Goal& g) { return g.kind == Goal::Kind::Fund ? 0.0 : std::max(g.readyIn, (g.price - cash) / rate); };

  const int next = LinesBought() + 1;
  if (LineHolder* holder = Holder(next)) {
    if (holder->isLineBlocked && !holder->IsUnlocked() && holder->LineLevel() < 2) {
      // A blocked line passes through three goals in turn: Unlock while the fee is unpaid,
      // LineTimer while the timer runs, and Line once it is unlocked. During the timer the price
      // is already that of the line, so saving for it goes on.
      if (holder->IsLineWaiting()) {
        goal = {Goal::Kind::LineTimer, next, holder->line != nullptr ? holder->line->LineSoftPrice() : 0,
                std::max(1.0, holder->SecondsLeftToUnlock())};
      } else {
        goal = {Goal::Kind::Unlock, next, holder->softPrice, 0};
      }
    } else if (holder->seller != nullptr) {
      goal = {Goal::Kind::Line, next, holder->seller->Price(), 0};
    }
  }

  // The next location: its cost in this location's currency is a goal here; once that is covered,
  // a cost in an older location's currency sends the player there to earn it.
  const int location = Location();
  const auto& design = DesignData::Current();
  const int count = static_cast<int>(design.locations.size());
  int newest = 0;
  for (int i = 0; i < count; ++i)
    if (Owns(i)) newest = i;
  if (newest + 1 < count) {
    const int target = newest + 1;
    double herePrice = 0;
    bool hereCovered = true, reachable = true;
    int fundFrom = -1;
    double fundPrice = 0;
    // Say the target costs 500 of this location's currency and 200 of an older one's. With 300
    // here, the goal is Location at 500. With 500 here but 50 there, it is Fund, pointing at the
    // older location. With both covered it is Location at price 0, which is due at once.
    for (const Cost& cost : design.locations[static_cast<std::size_t>(target)].location.costs) {
      int owner = -1;
      for (int i = 0; i < count && owner < 0; ++i)
        if (design.locations[static_cast<std::size_t>(i)].location.produceSoftPostfix == cost.costSoftPostfix) owner = i;
      const bool covered = owner >= 0 && CashOf(owner) >= cost.price;
      if (owner == location) {
        herePrice = std::max(herePrice, cost.price);
        hereCovered = hereCovered && covered;
      } else if (!covered && owner >= 0 && Owns(owner)) {
        // The first older currency that falls short is the one to earn; any other is found on a
        // later call, once this one is covered.
        if (fundFrom < 0) {
          fundFrom = owner;
          fundPrice = cost.price;
        }
      } else if (!covered) {
        reachable = false;  // paid in a currency the player cannot earn yet
      }
    }
    std::optional<Goal> candidate;
    if (reachable && !hereCovered) candidate = Goal{Goal::Kind::Location, target, herePrice, 0};
    else if (reachable && fundFrom >= 0) candidate = Goal{Goal::Kind::Fund, fundFrom, fundPrice, 0};
    else if (reachable) candidate = Goal{Goal::Kind::Location, target, 0, 0};
    // On a tie the location wins over the line, while the prestige below must be strictly sooner.
    // When all three can be paid now, the location is chosen.
    if (candidate && (goal.kind == Goal::Kind::None || eta(*candidate) <= eta(goal))) goal = *candidate;
  }

  // The next prestige, once its entry shows and its row can be bought.
  if (PrestigeController* prestige = Prestige()) {
    const bool shown = prestige->uiPrestigeBlock != nullptr && prestige->uiPrestigeBlock->ActiveInHierarchy();
    const int level = prestige->CurrentPrestigeLevel();
    // The bound on level + 1 also guards the table read on the next line.
    if (shown && !prestige->IsAtPanelMaximum() && level + 1 < static_cast<int>(prestige->prestiges.size())) {
      Goal candidate{Goal::Kind::Prestige, level + 1, prestige->prestiges[static_cast<std::size_t>(level + 1)].Price(), 0};
      if (goal.kind == Goal::Kind::None || eta(candidate) < eta(goal)) goal = candidate;
    }
  }
  return goal;
}

// Returns the affordable upgrade that pays for itself soonest and does not delay the goal, or
// nothing. An option may join a line's next level with the lift and shop levels needed to move its
// goods, priced as a whole.
std::optional<LabPlayer::Option> LabPlayer::BestOption(const Goal& goal, double cash, double* cheapestLater) {
  FactoryModel* model = Model();
  if (model == nullptr) return std::nullopt;
  const FactoryLevels levels = model->Levels();
  const FactoryRates now = model->Rates(levels);
  const double rate = std::max(1e-300, now.Effective());
  const bool hasGoal = goal.kind != Goal::Kind::None;
  // Worth it when it brings the goal closer, or changes nothing while a timer is what holds it.
  auto worth = [&](double cost, double newRate) {
    if (newRate <= rate * (1 + 1e-12)) return false;
    if (hasGoal) {
      // With price 1000, cash 200 and rate 10 the goal is 80 s away. Spending 100 to reach a rate
      // of 12.5 makes it 900 / 12.5 = 72 s, which passes; a rate of 11 makes it about 81.8 s,
      // which fails. When the cash already covers the goal, an upgrade passes only if what is left
      // still does.
      const double before = std::max(goal.readyIn, (goal.price - cash) / rate);
      const double after = std::max(goal.readyIn, (goal.price - cash + cost) / newRate);
      if (!(after < before * (1 - 1e-9) || (after <= before && goal.readyIn >= before))) return false;
    }
    // Worth it, once the cash covers it.
    if (cost > cash) {
      // Noted for upgrades that pass the tests above but cost more than the cash. SpendGreedily
      // uses the lowest of these costs to decide when to look again.
      if (cheapestLater != nullptr) *cheapestLater = std::min(*cheapestLater, cost);
      return false;
    }
    return true;
  };
  std::optional<Option> best;
  double bestPayback = std::numeric_limits<double>::infinity();
  auto consider = [&](const Option& option) {
    if (!worth(option.cost, option.newRate)) return;
    // Seconds until the extra income has repaid the cost: 100 spent to go from 10 to 12.5 a second
    // takes 40 s. On a tie the option considered first stays.
    const double payback = option.cost / (option.newRate - rate);
    if (payback < bestPayback) {
      bestPayback = payback;
      best = option;
    }
  };
  const double room = std::min(now.carry, now.sell);
  for (std::size_t i = 0; i < levels.lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const int level = levels.lines[i];
    if (level <= 0 || level >= model->MaxLineLevel()) continue;
    const double produce = now.produce - model->LineRate(line, level) + model->LineRate(line, level + 1);
    const double price = model->LinePrice(line, level + 1);
    // The line is bought alone while the lift and shop keep a tenth to spare. With room for 110,
    // an output of 100 fits, but 101 needs 111.1 and has its support priced in below.
    if (produce * 1.1 <= room) {
      consider({price, std::min(produce, room), line, levels.lift, levels.shop});
      continue;
    }
    FactoryLevels after = levels;
    after.lines[i] = level + 1;
    const FactoryModel::Support support = model->SupportFor(produce, after);
    consider({price + support.cost,
              std::min({produce, model->LiftRate(support.lift, after.TopLine()), model->ShopRate(support.shop)}), line,
              support.lift, support.shop});
  }
  const FactoryModel::Support support = model->SupportFor(now.produce, levels);
  if (support.cost > 0) {
    consider({support.cost, std::min({now.produce, model->LiftRate(support.lift, levels.TopLine()), model->ShopRate(support.shop)}), 0,
              support.lift, support.shop});
    // One level at a time, for a factory that makes far more than the two carry and sell.
    if (levels.lift < model->MaxLiftLevel())
      consider({model->LiftPrice(levels.lift + 1), std::min({now.produce, model->LiftRate(levels.lift + 1, levels.TopLine()), now.sell}), 0,
                levels.lift + 1, levels.shop});
    if (levels.shop < model->MaxShopLevel())
      consider({model->ShopPrice(levels.shop + 1), std::min({now.produce, now.carry, model->ShopRate(levels.shop + 1)}), 0,
                levels.lift, levels.shop + 1});
  }
  return best;
}

// The option holds target levels for the lift and shop but a single step for the line. The line
// goes first, and if it is refused nothing else is bought. True means at least one level was
// gained, not that the whole option was.
bool LabPlayer::Apply(const Option& option) {
  GameManager* session = Session();
  if (session == nullptr) return false;
  bool any = false;
  if (option.line > 0) {
    LineHolder* holder = Holder(option.line);
    if (holder == nullptr || holder->line == nullptr || Upgrade(*holder->line, 1) == 0) return false;
    any = true;
  }
  // Upgrade stands before "|| any" so that it runs even after the line has succeeded; the other
  // way round, short-circuiting would skip the lift.
  if (session->liftController != nullptr && option.lift > session->liftController->Level())
    any = Upgrade(*session->liftController, option.lift - session->liftController->Level()) > 0 || any;
  if (session->towerController != nullptr && option.shop > session->towerController->Level())
    any = Upgrade(*session->towerController, option.shop - session->towerController->Level()) > 0 || any;
  return any;
}

bool LabPlayer::TakeBigSteps() {
  // Asks for the goal itself, so it can be called without SpendGreedily. For a location all
  // currencies must be covered, not just the one earned here.
  const Goal goal = NextGoal();
  if (goal.kind == Goal::Kind::Location && CostsCovered(goal.index)) return BuyLocation(goal.index);
  if (goal.kind == Goal::Kind::Prestige && Cash() >= goal.price) return BuyPrestige();
  return false;
}

std::uint64_t LabPlayer::StateStamp() {
  // What changes the worth of a purchase besides the cash: any purchase, a seat filled or emptied,
  // a scene change.
  std::uint64_t stamp = log_.purchases * 1000003u + sceneLoads_;
  // Folded seat by seat, so the same number of active managers on other seats gives another stamp.
  // It is compared for equality alone, and unsigned overflow simply wraps.
  for (BaseManager* seat : Seats()) stamp = stamp * 31 + (seat->Active() ? 1 : 0);
  return stamp;
}

int LabPlayer::SpendGreedily(int maxPurchases) {
  // Nothing worth buying last time, and nothing has changed but the cash, which is still short.
  const std::uint64_t stamp = StateStamp();
  // All three must hold to skip the search: an unchanged stamp, cash below the gate and time left.
  // Any one of them failing brings a full look.
  if (stamp == gateStamp_ && Cash() < gateCash_ && Now() < gateUntil_) return 0;
  int made = 0;
  for (int round = 0; round < maxPurchases && Session() != nullptr; ++round) {
    // Run each round, since an offline panel or a bee may turn up between two purchases and block
    // the next tap.
    Tidy();
    const Goal goal = NextGoal();
    const double cash = Cash();
    if (goal.kind == Goal::Kind::Line && cash >= goal.price) {
      // A refused buy ends the call instead of trying again at once, because the next round would
      // most likely choose the same goal. The next call starts afresh.
      if (!BuyLine(goal.index)) break;
      ++made;
      continue;
    }
    if (goal.kind == Goal::Kind::Unlock && cash >= goal.price) {
      if (!StartUnlock(goal.index)) break;
      ++made;
      continue;
    }
    // Without leave to spend hard cash, or with too little of it, the timer is left running and
    // the round goes on to look for an upgrade instead.
    if (goal.kind == Goal::Kind::LineTimer && spendGems_ && SkipUnlockTimer(goal.index)) {
      ++made;
      continue;
    }
    if ((goal.kind == Goal::Kind::Location || goal.kind == Goal::Kind::Prestige) && cash >= goal.price) {
      if (TakeBigSteps()) ++made;
      // A success here has reloaded the factory or moved the player to another one, so the round's
      // goal and cash no longer hold. A refusal ends the call as well.
      break;
    }
    if (goal.kind == Goal::Kind::Fund) {
      // The next location also wants an older location's cash: go and earn it there.
      Travel(goal.index);
      break;
    }
    double cheapestLater = std::numeric_limits<double>::infinity();
    const std::optional<Option> option = BestOption(goal, cash, &cheapestLater);
    if (!option) {
      // Come back when the cash covers the goal or the cheapest purchase worth making; a running
      // timer or a manager's skill may change that sooner, so look again now and then anyway.
      const bool payable = goal.kind != Goal::Kind::None && goal.kind != Goal::Kind::LineTimer;
      // With a goal at 1000 and a worthwhile upgrade at 300, the next search waits for 300. With
      // neither, the gate is infinite and time or a new stamp has to end the wait.
      gateCash_ = std::min(cheapestLater, payable ? goal.price : std::numeric_limits<double>::infinity());
      gateUntil_ = Now() + (goal.kind == Goal::Kind::LineTimer ? std::min(30.0, goal.readyIn) : 30.0);
      // Taken again because purchases in earlier rounds of this call have changed it; the stamp
      // from the top would not match next time and the gate would have no effect.
      gateStamp_ = StateStamp();
      break;
    }
    if (!Apply(*option)) break;
    ++made;
  }
  return made;
}

}  // namespace corvanta
