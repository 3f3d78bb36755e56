/*
 * Runs the airport screen as a chain of stages: choose an offer, pick a pilot, start, fly, collect
 * the reward. One expedition record, kept in the current Runtime and not in the controller, holds
 * the stage. The stage methods check that state first and do nothing when it does not fit, then
 * change the record and have OpenExpeditionPanel redraw the screen from it; a start delays that
 * redraw until the take-off has played. The record is stored at a start and at a claim, while the
 * offers and the rolled rewards have keys of their own and are stored when drawn. The earlier
 * choices live in memory alone, so reading the record again drops them.
 */
#include "airport/AirportController.h"

#include <algorithm>

#include "airport/AirportDesign.h"
#include "airport/AirportPanelBaseController.h"
#include "airport/AirportRewardBlock.h"
#include "airport/AirportStorage.h"
#include "airport/ExpeditionProgressView.h"
#include "airport/ExpeditionRules.h"
#include "airport/ExpeditionStartView.h"
#include "airport/ExpeditionView.h"
#include "airport/MergePilot.h"
#include "airport/PilotMergeGrid.h"
#include "airport/Reward.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LocationBase.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/SceneRegistry.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

namespace {

// Shared by whatever uses the airport within one Runtime, with or without a controller. An empty
// expedition means the store has not been read yet, and pilotTypesPublished tells a list not yet
// copied from one that is really empty.
struct AirportStatics {
  std::optional<Expedition> expedition;
  std::vector<std::string> pilotTypes;
  bool pilotTypesPublished = false;
  Event<const Expedition&> onExpeditionStart;
  Event<const Expedition&, const std::vector<const Reward*>&> onExpeditionReward;
};

AirportStatics& Statics() { return Runtime::Current().State<AirportStatics>(); }

void SetShown(SceneObject* object, bool shown) {
  // A call that would change nothing is dropped, so the frequent panel redraws do not switch
  // objects that are already right. A null object is simply a part the scene has not wired.
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetInteractable(Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

void LogAirport(const std::string& message) { CustomDebug::Log(message, LogColor::Cyan, LogType_::Airport); }
void ErrorAirport(const std::string& message) { CustomDebug::Error(message, LogColor::Red, LogType_::Airport); }

// A stored record that cannot be read is told in the log with its text and replaced; the key is
// written again only by the next start or claim.
Expedition ReadStoredExpedition() {
  const std::string text = AirportStorage::GetString(keys::AirportExpeditionJson);
  if (text.empty()) return Expedition{};
  std::string error;
  std::optional<Expedition> parsed = Expedition::FromJson(text, &error);
  if (!parsed) {
    ErrorAirport("Airport: the stored expedition cannot be read (" + error + "), a new one is offered: " + text);
    return Expedition{};
  }
  Expedition record = *parsed;
  // A flight whose main reward the table no longer has keeps flying for one of its own range.
  const auto& table = AirportDesign::Current().totalRewards;
  // While offers are still being chosen the index does not matter, as ExpeditionChoose overwrites
  // it. In a later stage, index 25 with a table of 20 rewards is replaced by a draw for the same
  // expedition.
  if (record.State() != AirportState::EXP_CHOICE &&
      (record.mainRewardIndex < 0 || static_cast<std::size_t>(record.mainRewardIndex) >= table.size())) {
    const int redrawn = ExpeditionRules::DrawMainReward(table, record.expeditionIndex);
    ErrorAirport("Airport: the stored expedition's main reward " + std::to_string(record.mainRewardIndex) +
                 " is not in the reward table; it brings reward " + std::to_string(redrawn) + " instead");
    // The new index stays in memory; a reload before the next save meets the old one again and
    // draws once more.
    record.mainRewardIndex = redrawn;
  }
  return record;
}

}  // namespace

// ---------------------------------------------------------------- shared state

Expedition& AirportController::Expedition() {
  AirportStatics& statics = Statics();
  // The store is read on first use, and from then on the copy in memory leads. Callers get a
  // reference to the shared record, so their changes are seen everywhere at once but are not
  // stored until SaveExpedition runs.
  if (!statics.expedition) statics.expedition = ReadStoredExpedition();
  return *statics.expedition;
}

Expedition& AirportController::ReloadExpedition() {
  AirportStatics& statics = Statics();
  // The value is replaced in place, so a reference taken earlier now shows the stored record.
  // Unsaved steps, such as a picked pilot before the start, are lost here.
  statics.expedition = ReadStoredExpedition();
  return *statics.expedition;
}

const std::vector<std::string>& AirportController::PilotTypes() {
  AirportStatics& statics = Statics();
  // Serves callers that ask before a controller wakes. Awake later replaces the list with that of
  // its own design.
  if (!statics.pilotTypesPublished) {
    statics.pilotTypes = AirportDesign::Current().pilotTypes;
    statics.pilotTypesPublished = true;
  }
  return statics.pilotTypes;
}

std::optional<DateTime> AirportController::ExpeditionReturnTime() {
  const corvanta::Expedition& record = Expedition();
  // In the stages before the flight eta is a forecast that moves with each step, so it is not
  // given out as a return time.
  if (record.State() != AirportState::EXP_PROGRESS) return std::nullopt;
  return record.eta;
}

Event<const Expedition&>& AirportController::OnExpeditionStartEvent() { return Statics().onExpeditionStart; }
Event<const Expedition&, const std::vector<const Reward*>&>& AirportController::OnExpeditionRewardEvent() {
  return Statics().onExpeditionReward;
}

std::string AirportController::GetExpeditionRange(int expeditionIndex) { return ExpeditionRules::GetExpeditionRange(expeditionIndex); }
float AirportController::GetChance(int pilotLevel, int rewardIndex) { return ExpeditionRules::GetChance(pilotLevel, rewardIndex); }

const AirportDesign& AirportController::Design() const { return design != nullptr ? *design : AirportDesign::Current(); }

TimeSpan AirportController::Duration(int expeditionIndex) const {
  const auto& minutes = Design().expeditionTimeMinutes;
  // An index without a duration gives zero, so with three durations index 3 yields no flight time
  // instead of reading past the end.
  if (expeditionIndex < 0 || static_cast<std::size_t>(expeditionIndex) >= minutes.size()) return TimeSpan::Zero();
  return TimeSpan::FromMinutes(minutes[static_cast<std::size_t>(expeditionIndex)]);
}

const Reward* AirportController::RewardAt(int index) const {
  const auto& table = Design().totalRewards;
  // The pointer leads into the design's own table and is good only while that table stays as it
  // is. An index outside the table gives null, which callers must expect.
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)] : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void AirportController::Awake() {
  AirportStatics& statics = Statics();
  statics.pilotTypes = Design().pilotTypes;
  statics.pilotTypesPublished = true;
  if (grid != nullptr && grid->airport == nullptr) grid->airport = this;

  // The handlers capture this, so their connections are kept in connections_ and dropped in
  // OnDestroy. Buttons that are not wired are skipped.
  auto bind = [this](Button* button, auto action) {
    if (button != nullptr) connections_.push_back(button->onClick.Subscribe(action));
  };
  for (std::size_t i = 0; i < expeditionButtons.size(); ++i) {
    bind(expeditionButtons[i], [this, i] {
      PlaySound(ButtonSound);
      ExpeditionChoose(static_cast<int>(i));
    });
  }
  // No sound is bound here, because StartExpedition plays it itself once the start really goes
  // ahead; a refused tap stays silent. The claim button works the same way.
  bind(startButton, [this] { StartExpedition(); });
  for (Button* cancel : cancelButtons) {
    bind(cancel, [this] {
      PlaySound(ButtonSound);
      CancelExpedition();
    });
  }
  bind(claimButton, [this] { ClaimRewardsAndGenerateNewExpeditions(); });
  bind(expButton, [this] {
    PlaySound(ButtonSound);
    OpenExpeditionPanel();
  });
  bind(pilotsButton, [this] {
    PlaySound(ButtonSound);
    OpenPersonnelPanel();
  });
  bind(hireTabButton, [this] {
    PlaySound(ButtonSound);
    OpenPersonnelPanel();
  });
  bind(backButton, [this] {
    PlaySound(ButtonSound);
    LoadLastSceneAsync();
  });
  connections_.push_back(PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t value) {
    if (hardCashText != nullptr) hardCashText->SetText(std::to_string(value));
  }));
}

void AirportController::OnEnable() {
  // The record must be read before the arrival check, so that a flight that ended while the game
  // was closed goes straight to its reward. CheckArrival then opens the panel itself, and the
  // second opening below finds the rolled rewards already stored and does not roll again.
  ReadState();
  if (hardCashText != nullptr) hardCashText->SetText(std::to_string(PData::IsInited() ? PlayerData::HardCash() : 0));
  if (Expedition().State() == AirportState::EXP_PROGRESS) CheckArrival();
  UpdateRows();
  OpenExpeditionPanel();
}

void AirportController::OnDestroy() {
  connections_.clear();
  if (PData::IsInited()) GameManager::SaveGame();
}

void AirportController::OnApplicationPause(bool paused) {
  if (paused && PData::IsInited()) GameManager::SaveGame();
}

void AirportController::OnApplicationQuit() {
  if (PData::IsInited()) GameManager::SaveGame();
}

// ---------------------------------------------------------------- the record and the offers

void AirportController::ReadState() {
  ReloadExpedition();
  ReadOffers();
  ShowOffers();
}

void AirportController::ReadOffers() {
  const std::string text = AirportStorage::GetString(keys::AirportExpeditionsRewardsJson);
  if (text.empty()) {
    CustomDebug::Error("Generate new Rawards", LogColor::Yellow, LogType_::Airport);
    GenerateNewRewards();
    return;
  }
  std::string problem;
  std::optional<AirportRewards> parsed = AirportRewards::FromJson(text, &problem);
  // The checks run in order and the first problem found is the one reported. The offers must be
  // exactly three, and with a table of 10 rewards an index of 10 is already refused.
  if (parsed && parsed->rewardsIndexes.size() != 3) problem = std::to_string(parsed->rewardsIndexes.size()) + " offers instead of 3";
  if (parsed && problem.empty() && !parsed->AllWithin(Design().totalRewards.size())) problem = "a reward the table does not have";
  if (!problem.empty()) {
    ErrorAirport("Airport: the stored offers cannot be used (" + problem + "), three new expeditions are offered: " + text);
    GenerateNewRewards();
    return;
  }
  currentExpeditionsRewards = std::move(*parsed);
}

void AirportController::GenerateNewRewards() {
  const auto drawn = ExpeditionRules::GenerateNewRewards(Design().totalRewards);
  currentExpeditionsRewards.rewardsIndexes.assign(drawn.begin(), drawn.end());
  // Stored as soon as they are drawn, so leaving the airport and coming back shows the same three
  // offers instead of a fresh draw.
  AirportStorage::SetString(keys::AirportExpeditionsRewardsJson, currentExpeditionsRewards.ToJson());
}

void AirportController::ShowOffers() {
  const AirportDesign& data = Design();
  currentRewardsItems.clear();
  // Null entries are kept, so position i in this list still belongs to expedition i.
  for (int index : currentExpeditionsRewards.rewardsIndexes) currentRewardsItems.push_back(RewardAt(index));
  // The loop ends at the shorter of the wired views and the expedition count, and a view without a
  // name in the design is left as it was. Without a grid the best pilot level counts as 0.
  for (std::size_t i = 0; i < expeditionsView.size() && i < AirportDesign::ExpeditionCount; ++i) {
    if (expeditionsView[i] == nullptr || i >= data.expeditionNames.size()) continue;
    expeditionsView[i]->SetExpedition(static_cast<int>(i), data.expeditionNames[i], Duration(static_cast<int>(i)),
                                      i < currentRewardsItems.size() ? currentRewardsItems[i] : nullptr,
                                      grid != nullptr ? grid->BestPilotLevel() : 0);
  }
}

void AirportController::SaveExpedition() { AirportStorage::SetString(keys::AirportExpeditionJson, Expedition().ToJson()); }

// ---------------------------------------------------------------- the stages

void AirportController::ExpeditionChoose(int expeditionIndex) {
  corvanta::Expedition& record = Expedition();
  // The index is checked against the offers, not the buttons, because it is used to look up the
  // main reward below.
  if (record.State() != AirportState::EXP_CHOICE || expeditionIndex < 0 ||
      static_cast<std::size_t>(expeditionIndex) >= currentExpeditionsRewards.rewardsIndexes.size()) {
    return;
  }
  record.SetState(AirportState::PILOTS_CHOICE);
  record.mainRewardIndex = currentExpeditionsRewards.rewardsIndexes[static_cast<std::size_t>(expeditionIndex)];
  record.expeditionIndex = expeditionIndex;
  // A forecast for display, made again at each later step. A 30 minute flight chosen at 12:00,
  // given a pilot at 12:02 and started at 12:05 returns at 12:35.
  record.eta = Time::Now() + Duration(expeditionIndex);
  OpenExpeditionPanel();
}

void AirportController::PilotChoice(int pilotLevel, int pilotType) {
  corvanta::Expedition& record = Expedition();
  // A level of 0 or less is an empty cell. Once a pilot is taken the state moves on, so another
  // pick is ignored until the stage returns to PILOTS_CHOICE.
  if (record.State() != AirportState::PILOTS_CHOICE || pilotLevel <= 0) return;
  record.pilotLevel = pilotLevel;
  record.pilotType = pilotType;
  record.SetState(AirportState::EXP_START);
  record.eta = Time::Now() + Duration(record.expeditionIndex);
  PlaySound(ButtonSound);
  OpenExpeditionPanel();
}

void AirportController::StartExpedition() {
  corvanta::Expedition& record = Expedition();
  // Once: a second tap while the plane takes off starts nothing.
  if (record.State() != AirportState::EXP_START) return;
  const MergePilot* cell = PilotMergeGrid::CurrentMergePilotForExpedition();
  if (grid == nullptr || cell == nullptr || cell->pilot.level <= 0) {
    // The picked pilot has left its cell (merged or moved away): another one must be picked.
    LogAirport("The picked pilot is not in its cell any more; pick a pilot again");
    record.SetState(AirportState::PILOTS_CHOICE);
    OpenExpeditionPanel();
    return;
  }
  SetInteractable(startButton, false);
  // The type is copied before the grid starts the expedition, so nothing here depends on what that
  // call leaves in the cell. The level comes from the call's result and replaces the one noted
  // when the pilot was picked.
  const int type = cell->pilot.type;
  const int level = grid->StartExpedition();
  // This change is what makes the check at the top turn a second tap away, so it comes before the
  // take-off is played.
  record.SetState(AirportState::EXP_PROGRESS);
  record.pilotLevel = level;
  record.pilotType = type;
  record.span = Duration(record.expeditionIndex);
  record.eta = Time::Now() + record.span;
  // The record goes into the airport's storage first, so the local save that follows includes the
  // flight. The panel stays as it is until FlySequence ends.
  SaveExpedition();
  GameServices::SaveLocalData();
  PlaySound(ButtonSound);
  StartCoroutine(FlySequence());
  LogAirport("ExpeditionStart: " + GetExpeditionRange(record.expeditionIndex));
  Statics().onExpeditionStart.Raise(record);
}

Coroutine AirportController::FlySequence() {
  if (airplaneFlyAirportAnimator != nullptr) airplaneFlyAirportAnimator->SetTrigger("fly");
  co_await WaitSeconds(FlyStepSeconds);
  if (loader != nullptr && cam != nullptr) {
    const Vector3 at = cam->GetTransform().Position();
    loader->GetTransform().SetPosition({at.x, at.y, loader->GetTransform().Position().z});
    // A loader that is still active is switched off first, so that switching it on is a real
    // change and it starts over. It is moved to the camera but keeps its own z.
    if (loader->ActiveSelf()) loader->SetActive(false);
    loader->SetActive(true);
  }
  co_await WaitSeconds(FlyStepSeconds);
  // The record has been in EXP_PROGRESS since the start, so this opening shows the flight and
  // begins the arrival checks.
  OpenExpeditionPanel();
}

void AirportController::CancelExpedition() {
  corvanta::Expedition& record = Expedition();
  // A flight under way or a waiting reward cannot be cancelled. Nothing needs storing, since the
  // two stages that can be cancelled were never written, and the old choice left in the record is
  // overwritten by the next one.
  if (record.State() != AirportState::PILOTS_CHOICE && record.State() != AirportState::EXP_START) return;
  record.SetState(AirportState::EXP_CHOICE);
  SetInteractable(expButton, false);
  SetInteractable(pilotsButton, true);
  OpenExpeditionPanel();
}

void AirportController::StartArrivalChecks() {
  // The panel may be opened many times during one flight, and without this check each opening
  // would add another timer.
  if (arrivalTimer_) return;
  arrivalTimer_ = InvokeRepeating([this] { CheckArrival(); }, 0, 1);
}

void AirportController::StopArrivalChecks() {
  if (arrivalTimer_) CancelInvoke(arrivalTimer_);
  // The handle is cleared as well, or StartArrivalChecks would take the old timer for a running
  // one and the next flight would never be checked.
  arrivalTimer_ = {};
}

void AirportController::CheckArrival() {
  corvanta::Expedition& record = Expedition();
  if (record.State() != AirportState::EXP_PROGRESS) {
    StopArrivalChecks();
    return;
  }
  // The return is a point in time, not a countdown, so hours spent with the game closed count
  // towards it.
  if (Time::Now() < record.eta) return;
  StopArrivalChecks();
  // This state is not stored. After a restart the record reads as EXP_PROGRESS with an eta in the
  // past, and the same check brings it here again.
  record.SetState(AirportState::EXP_REWARD);
  if (airplaneFlyAirportAnimator != nullptr) airplaneFlyAirportAnimator->SetTrigger("land");
  OpenExpeditionPanel();
}

void AirportController::ShowRewards() {
  const auto& table = Design().totalRewards;
  const std::string text = AirportStorage::GetString(keys::AirportCurrentRewardsJson);
  AirportRewards rolled;
  // Rewards are rolled when none are stored or the stored ones cannot be used. Otherwise the
  // stored roll is shown, so reopening the panel or restarting the game cannot change what the
  // flight brought.
  bool roll = text.empty();
  if (!roll) {
    std::string problem;
    std::optional<AirportRewards> parsed = AirportRewards::FromJson(text, &problem);
    if (parsed && parsed->rewardsIndexes.empty()) problem = "no rewards";
    if (parsed && problem.empty() && !parsed->AllWithin(table.size())) problem = "a reward the table does not have";
    if (problem.empty()) {
      rolled = std::move(*parsed);
    } else {
      ErrorAirport("Airport: the stored rewards cannot be used (" + problem + "), they are rolled again: " + text);
      roll = true;
    }
  }
  if (roll) {
    rolled.rewardsIndexes = ExpeditionRules::MakeRewards(Expedition(), table);
    for (int index : rolled.rewardsIndexes) CustomDebug::Error(table[static_cast<std::size_t>(index)].name, LogColor::Green, LogType_::Airport);
    // The roll is kept under its own key until the claim empties it.
    AirportStorage::SetString(keys::AirportCurrentRewardsJson, rolled.ToJson());
  }
  currentRewards = rolled.GetRewardsFromIndexes(table);
  if (rewardController != nullptr) {
    rewardController->SetRewards(currentRewards);
    rewardController->Show(static_cast<int>(currentRewards.size()));
  }
}

void AirportController::ClaimRewardsAndGenerateNewExpeditions() {
  if (Expedition().State() != AirportState::EXP_REWARD) return;
  // Both copies are needed because the record and currentRewards are reset below, while the event
  // at the end still has to tell what was finished and claimed.
  const corvanta::Expedition finished = Expedition();
  const std::vector<const Reward*> claimed = currentRewards;
  for (const Reward* reward : claimed)
    if (reward != nullptr) reward->ClaimReward();
  currentRewards.clear();
  Statics().expedition = corvanta::Expedition{};
  AirportStorage::SetString(keys::AirportExpeditionsRewardsJson, "");
  // If this key kept its text, the next flight would show these rewards again instead of rolling
  // its own.
  AirportStorage::SetString(keys::AirportCurrentRewardsJson, "");
  GenerateNewRewards();
  // Must come before ReadState, which loads the record from the store. Otherwise the finished
  // flight would be read back, found past its eta and offered for a second claim.
  SaveExpedition();
  ReadState();
  if (rewardController != nullptr) rewardController->Hide();
  OpenExpeditionPanel();
  PlaySound(ClaimSound);
  GameServices::SaveLocalData();
  LogAirport("ExpeditionReward: " + GetExpeditionRange(finished.expeditionIndex));
  Statics().onExpeditionReward.Raise(finished, claimed);
}

// ---------------------------------------------------------------- the tabs

void AirportController::OpenExpeditionPanel() {
  tabIsPilots_ = false;
  LightTab(false);
  SetInteractable(expButton, false);
  SetInteractable(pilotsButton, true);
  SetShown(mainExpBlock, true);
  SetShown(mainPilotsBlock, false);
  const corvanta::Expedition& record = Expedition();
  const AirportState state = record.State();
  // All four panels are given the state, and each decides for itself whether to show.
  for (AirportPanelBaseController* panel : {expChoicePanel, expPilotsPanel, expStartPanel, expProgressPanel})
    if (panel != nullptr) panel->ShowPanel(state);
  SetShown(gridView, state == AirportState::PILOTS_CHOICE);
  const AirportDesign& data = Design();
  // The cast also covers a negative index: -1 becomes a huge unsigned number, fails the comparison
  // and leaves the name empty.
  const std::string name = static_cast<std::size_t>(record.expeditionIndex) < data.expeditionNames.size()
                               ? data.expeditionNames[static_cast<std::size_t>(record.expeditionIndex)]
                               : std::string();
  switch (state) {
    case AirportState::EXP_CHOICE:
      ShowOffers();
      break;
    case AirportState::PILOTS_CHOICE:
      // There is no pilot yet, so the start stays locked until PilotChoice moves the record on to
      // EXP_START.
      SetInteractable(startButton, false);
      break;
    case AirportState::EXP_START:
      if (expeditionStartView != nullptr) {
        expeditionStartView->Setup(RewardAt(record.mainRewardIndex), Duration(record.expeditionIndex), name, record.pilotLevel,
                                   record.pilotType, record.expeditionIndex);
      }
      SetInteractable(startButton, true);
      break;
    case AirportState::EXP_PROGRESS:
      // Opening the panel is what starts the timer, both after a take-off and when a stored flight
      // is found on entering the airport.
      StartArrivalChecks();
      if (expeditionProgressView != nullptr) expeditionProgressView->Setup(RewardAt(record.mainRewardIndex), record, name);
      break;
    case AirportState::EXP_REWARD:
      if (expeditionProgressView != nullptr) expeditionProgressView->StopUpdating();
      ShowRewards();
      break;
  }
  if (state != AirportState::EXP_REWARD && rewardController != nullptr) rewardController->Hide();
  ShowPlane();
  UpdateRows();
}

void AirportController::OpenPersonnelPanel() {
  // Only the view changes here; the expedition keeps its stage, and a running arrival timer goes
  // on. When that timer finds the flight back, CheckArrival switches to the expedition tab.
  tabIsPilots_ = true;
  LightTab(true);
  SetInteractable(expButton, true);
  SetInteractable(pilotsButton, false);
  SetShown(mainExpBlock, false);
  SetShown(mainPilotsBlock, true);
  SetShown(gridView, true);
  UpdateRows();
}

void AirportController::LightTab(bool pilots) {
  const Color chosen(0.3f, 0.55f, 0.95f, 1);
  const Color other(0.2f, 0.24f, 0.35f, 1);
  if (expTabLook != nullptr) expTabLook->SetColor(pilots ? other : chosen);
  if (pilotsTabLook != nullptr) pilotsTabLook->SetColor(pilots ? chosen : other);
}

void AirportController::ShowPlane() {
  const bool away = Expedition().State() == AirportState::EXP_PROGRESS;
  SetShown(airplaneFly, away);
  SetShown(airplaneOnAirport, !away);
}

void AirportController::UpdateRows() {
  const AirportState state = Expedition().State();
  // The pilots tab keeps the way out: its own buttons stand where the choice's row would.
  const bool choosing = !tabIsPilots_ && (state == AirportState::PILOTS_CHOICE || state == AirportState::EXP_START);
  if (!buttonsBlocks.empty()) SetShown(buttonsBlocks[0], !choosing);
  if (buttonsBlocks.size() > 1) SetShown(buttonsBlocks[1], choosing);
}

// ---------------------------------------------------------------- leaving

std::string AirportController::LastSceneName() {
  // An empty name stands for an unknown last place, and LeaveAfterDelay turns it into the scene
  // with index 0.
  if (!PData::IsInited()) return {};
  if (PData::GetBool(keys::IsLastLocationMap)) return "Map";
  return LocationBase::SceneNameOf(PlayerData::LastLocationIndex());
}

void AirportController::LoadLastSceneAsync() {
  // The flag is not cleared again in this code, so repeated taps on the back button during the
  // delay start one leave.
  if (isMapLoading) return;
  isMapLoading = true;
  if (leaveLoaderPrefab) {
    leaveLoaderPrefab();
  } else if (loader != nullptr && cam != nullptr) {
    const Vector3 at = cam->GetTransform().Position();
    loader->GetTransform().SetPosition({at.x, at.y, loader->GetTransform().Position().z});
    loader->SetActive(true);
  }
  // The name is worked out now and passed by value, so the coroutine holds its own copy across the
  // wait.
  StartCoroutine(LeaveAfterDelay(LastSceneName()));
}

Coroutine AirportController::LeaveAfterDelay(std::string sceneName) {
  co_await WaitSeconds(LeaveDelaySeconds);
  SceneManager& scenes = GetEngine().GetSceneManager();
  // A last location the game has no scene for goes back to the first one.
  if (!sceneName.empty() && scenes.Registry().Find(sceneName) == nullptr) sceneName = LocationBase::SceneNameOf(0);
  LogAirport("Airport: back to " + (sceneName.empty() ? std::string("the start") : sceneName));
  if (sceneName.empty()) {
    scenes.LoadSceneAsync(0);
  } else {
    scenes.LoadSceneAsync(sceneName);
  }
}

void AirportController::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void AirportController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const corvanta::Expedition& record = Expedition();
  sink.Set("state", AirportStateName(record.State()));
  sink.Set("expeditionIndex", record.expeditionIndex);
  sink.Set("pilotLevel", record.pilotLevel);
  sink.Set("pilotType", record.pilotType);
  sink.Set("mainRewardIndex", record.mainRewardIndex);
  sink.Set("eta", record.eta.ToIsoString());
  sink.Set("span", record.span.ToString());
  sink.Set("offers", currentExpeditionsRewards.rewardsIndexes);
  std::vector<std::string> rewards;
  // A missing reward is listed as an empty string, so the positions still match those of
  // currentRewards.
  for (const Reward* reward : currentRewards) rewards.push_back(reward != nullptr ? reward->name : std::string());
  sink.Set("rewards", rewards);
  sink.Set("tab", tabIsPilots_ ? "pilots" : "expeditions");
  sink.Set("isMapLoading", isMapLoading);
  sink.Set("lastScene", LastSceneName());
}

}  // namespace corvanta
