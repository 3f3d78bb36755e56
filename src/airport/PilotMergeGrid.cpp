/*
 * Runs the pilot grid and the stack of waiting pilots that feeds it. Awake works out the stack
 * from the time away, InitGrid loads the cells a frame after reading storage, and RefillTick then
 * advances the stack. Hiring moves a pilot from the stack into an empty cell; drops merge, move or
 * swap pilots; StartExpedition takes the chosen one out. Each of these changes ends in SaveGrid,
 * because the cells are loaded from storage again whenever the grid is enabled. The running grid
 * and the chosen cell are held in the Runtime's state.
 */
#include "airport/PilotMergeGrid.h"

#include <algorithm>

#include "airport/AirportController.h"
#include "airport/AirportStorage.h"
#include "airport/Expedition.h"
#include "airport/MergePilot.h"
#include "airport/PilotGridRecord.h"
#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "managers/MergeRules.h"
#include "managers/SlotPlacement.h"
#include "persistence/StorageKeys.h"
#include "platform/Adverts.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {

// Kept per Runtime instead of in C++ globals. The advert callback finds the running grid through
// instance; ChoiceThePilot sets the chosen cell and StartExpedition uses it up.
struct PilotGridStatics {
  PilotMergeGrid* instance = nullptr;
  MergePilot* currentMergePilotForExpedition = nullptr;
};

PilotGridStatics& Statics() { return Runtime::Current().State<PilotGridStatics>(); }

void SetShown(SceneObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

// The grid's two arrays as stored; a text that cannot be read is logged and counts as empty.
std::vector<int> ReadArray(std::string_view key) {
  const std::string text = AirportStorage::GetString(key);
  // Nothing stored yet is normal and is not logged as an error.
  if (text.empty()) return {};
  PilotGridRecord::ParseResult parsed = PilotGridRecord::Parse(text);
  if (!parsed.error.empty()) {
    CustomDebug::Error("Airport: \"" + std::string(key) + "\" cannot be read (" + parsed.error + "): " + text, LogColor::Red,
                       LogType_::Airport);
  }
  return std::move(parsed.values);
}

}  // namespace

MergePilot* PilotMergeGrid::CurrentMergePilotForExpedition() {
  // Uses CurrentOrNull, unlike Statics(), so the question can be asked when no Runtime exists.
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? runtime->State<PilotGridStatics>().currentMergePilotForExpedition : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void PilotMergeGrid::Awake() {
  Statics().instance = this;
  for (MergePilot* cell : mergePilotsBlocks)
    if (cell != nullptr) cell->grid = this;
  // The stack is made anew from the time the airport was away: one pilot every 20 seconds.
  const std::string closed = CurrentPreferences().GetString(keys::LastAirportOpenTime);
  const DateTime now = Time::Now();
  // A missing or unreadable time falls back to now, which counts as no time away.
  const DateTime last = DateTime::TryParse(closed).value_or(now);
  SetPilotsInStackCount(PilotStack::ArrivalsWhileAway(last, now));

  auto bind = [this](Button* button, auto action) {
    // The handlers capture this grid, so their connections are kept here and cleared in OnDestroy.
    if (button != nullptr) buttonConnections_.push_back(button->onClick.Subscribe(action));
  };
  bind(hirePilotsButton, [this] { HirePilot(); });
  bind(addPilotsByAdsButton, [this] { AddManagersByAds(); });
}

void PilotMergeGrid::OnEnable() {
  // Blocks a second load while one is waiting for its frame. Once a load has finished, the next
  // enabling reads the cells from storage again.
  if (!initRunning_) StartCoroutine(InitGrid());
}

void PilotMergeGrid::Start() {
  if (nextPilotProgressSlider != nullptr) {
    nextPilotProgressSlider->SetRange(0, static_cast<float>(PilotStack::TicksPerPilot));
    nextPilotProgressSlider->SetValueWithoutNotify(static_cast<float>(stack_.NextTickCounter()));
  }
  UpdateButtons();
  // Starts without delay and repeats every second, so one tick of the stack stands for one second.
  InvokeRepeating([this] { RefillTick(); }, 0, 1);
}

void PilotMergeGrid::OnDestroy() {
  StoreCloseTime();
  buttonConnections_.clear();
  PilotGridStatics& statics = Statics();
  // A newer grid may already have registered itself; its entry must stay.
  if (statics.instance == this) statics.instance = nullptr;
  statics.currentMergePilotForExpedition = nullptr;
}

void PilotMergeGrid::OnApplicationPause(bool paused) {
  if (paused) {
    paused_ = true;
    pausedAt_ = Time::Now();
    StoreCloseTime();
    return;
  }
  // A resume without a pause before it has no valid pausedAt_. After a real pause the larger count
  // wins, not the sum: 5 on the stack and 3 arrivals leave 5.
  if (!paused_) return;
  paused_ = false;
  // Pilots kept arriving while the game was away, as they do while the airport is closed.
  SetPilotsInStackCount(std::max(stack_.Count(), PilotStack::ArrivalsWhileAway(pausedAt_, Time::Now())));
}

void PilotMergeGrid::OnApplicationQuit() { StoreCloseTime(); }

// Awake reads this text back with DateTime::TryParse, so the two formats must keep matching.
void PilotMergeGrid::StoreCloseTime() { CurrentPreferences().SetString(keys::LastAirportOpenTime, Time::Now().ToString()); }

Coroutine PilotMergeGrid::InitGrid() {
  initRunning_ = true;
  const std::vector<int> levels = ReadArray(keys::PilotsInGrid);
  const std::vector<int> types = ReadArray(keys::PilotsInGridTypes);
  co_await NextFrame();
  // Yields exactly one pilot per cell, whatever the length of the stored lists, so pilots[i] below
  // is always in range.
  const std::vector<Pilot> pilots = PilotGridRecord::Combine(levels, types, mergePilotsBlocks.size());
  for (std::size_t i = 0; i < mergePilotsBlocks.size(); ++i) {
    MergePilot* cell = mergePilotsBlocks[i];
    if (cell == nullptr) continue;
    cell->grid = this;
    cell->InitPosition();
    cell->SetPilot(pilots[i]);
  }
  // A new player starts with two level-1 pilots.
  if (PilotCount() == 0) {
    // HirePilot returns without hiring when the stack is empty, so the two pilots are added first
    // and then spent. This runs for any grid found empty, also when the last pilot has left on an
    // expedition.
    SetPilotsInStackCount(stack_.Count() + 2);
    HirePilot();
    HirePilot();
  }
  for (MergePilot* cell : mergePilotsBlocks)
    if (cell != nullptr) cell->ReturnToRest();
  // Writes the lists back with one clean entry per cell, even if the stored ones were short or
  // damaged.
  SaveGrid();
  // From here on BestPilotLevel reads the cells instead of storage; it is set before
  // RefreshOffers, which may lead back to it.
  inited_ = true;
  initRunning_ = false;
  if (airport != nullptr) airport->RefreshOffers();
}

// ---------------------------------------------------------------- the stack

void PilotMergeGrid::SetPilotsInStackCount(int value) {
  stack_.SetCount(value);
  // Uses the stack's own count, not the value passed in, so storage, text and buttons agree on
  // what the stack holds.
  AirportStorage::SetInt(keys::PilotsInStackCount, stack_.Count());
  if (pilotsInStackCountText != nullptr) {
    pilotsInStackCountText->SetText(std::to_string(stack_.Count()) + "/" + std::to_string(PilotStack::Capacity));
  }
  UpdateButtons();
}

void PilotMergeGrid::UpdateButtons() {
  const int count = stack_.Count();
  if (addPilotsByAdsButton != nullptr) {
    // The two buttons exclude each other: the advert one shows at a count of 0, the hire one above
    // it.
    SetShown(&addPilotsByAdsButton->Object(), count <= 0);
    // Offered only while the service has an advert to show.
    const Adverts& adverts = CurrentAdverts();
    addPilotsByAdsButton->SetInteractable(adverts.IsInitialized() && adverts.IsReady(Adverts::RewardedPlacement));
  }
  if (hirePilotsButton != nullptr) SetShown(&hirePilotsButton->Object(), count > 0);
}

void PilotMergeGrid::RefillTick() {
  stack_.Tick();
  // Writes to storage only when the count has changed. The default of −1 makes a missing entry
  // differ from a count of 0, so that is stored too.
  if (stack_.Count() != AirportStorage::GetInt(keys::PilotsInStackCount, -1)) {
    SetPilotsInStackCount(stack_.Count());
  } else {
    // The count is the same, but an advert may have become ready or run out since the last tick.
    UpdateButtons();
  }
  if (nextPilotProgressSlider != nullptr) nextPilotProgressSlider->SetValueWithoutNotify(static_cast<float>(stack_.NextTickCounter()));
}

void PilotMergeGrid::AddManagersByAds() {
  // Through the advert manager, as every reward: granted once the advert is watched to the end.
  GameServices::Current().watchAd([] {
    // The airport may have been left while the advert played: reward the grid that runs now.
    if (PilotMergeGrid* grid = Statics().instance) grid->SetPilotsInStackCount(grid->PilotsInStackCount() + PilotStack::AdvertPilots);
  });
}

// ---------------------------------------------------------------- hiring and picking

int PilotMergeGrid::FirstEmptyCell() const {
  for (std::size_t i = 0; i < mergePilotsBlocks.size(); ++i)
    if (mergePilotsBlocks[i] != nullptr && mergePilotsBlocks[i]->pilot.level <= 0) return static_cast<int>(i);
  // Reached when the grid is full or has no cells; callers must check for it before indexing.
  return -1;
}

int PilotMergeGrid::PilotCount() const {
  int count = 0;
  for (const MergePilot* cell : mergePilotsBlocks)
    if (cell != nullptr && cell->pilot.level > 0) ++count;
  return count;
}

int PilotMergeGrid::BestPilotLevel() const {
  int best = 0;
  // Until InitGrid has filled them, the cells do not show the player's pilots, so the stored
  // levels answer instead.
  if (inited_) {
    for (const MergePilot* cell : mergePilotsBlocks)
      if (cell != nullptr) best = std::max(best, cell->pilot.level);
    return best;
  }
  // An unreadable text parses to an empty list and so gives 0, without the log entry ReadArray
  // would make.
  for (int level : PilotGridRecord::Parse(AirportStorage::GetString(keys::PilotsInGrid)).values) best = std::max(best, level);
  return best;
}

void PilotMergeGrid::HirePilot() {
  if (stack_.Count() <= 0) return;
  const int free = FirstEmptyCell();
  // A full grid spends nothing.
  if (free < 0) return;
  MergePilot& cell = *mergePilotsBlocks[static_cast<std::size_t>(free)];
  cell.SetPilot(Pilot{1, Random::Range(0, 4)});
  cell.ReturnToRest();
  SaveGrid();
  // The pilot is spent only after it sits in a cell and the grid is saved.
  SetPilotsInStackCount(stack_.Count() - 1);
  PlaySound(ButtonSound);
}

void PilotMergeGrid::ChoiceThePilot(MergePilot* cell) {
  // Remembers the cell, not the pilot in it. A null or empty cell is reported to the airport as
  // level −1.
  Statics().currentMergePilotForExpedition = cell;
  const bool has = cell != nullptr && cell->pilot.level > 0;
  if (airport != nullptr) airport->PilotChoice(has ? cell->pilot.level : -1, has ? cell->pilot.type : 0);
}

int PilotMergeGrid::StartExpedition() {
  MergePilot* cell = Statics().currentMergePilotForExpedition;
  // Tested again because drags after the choice can change the cell: a swap leaves another pilot
  // in it, who then flies, and a merge or move may leave it empty.
  if (cell == nullptr || cell->pilot.level <= 0) return -1;
  // Read before SetPilot clears the cell.
  const int level = cell->pilot.level;
  cell->SetPilot(Pilot{});
  Statics().currentMergePilotForExpedition = nullptr;
  SaveGrid();
  return level;
}

AirportState PilotMergeGrid::CurrentExpeditionState() const { return AirportController::Expedition().State(); }

const std::vector<std::string>& PilotMergeGrid::PilotTypes() const { return AirportController::PilotTypes(); }

// ---------------------------------------------------------------- dropping

std::size_t PilotMergeGrid::IndexOf(const MergePilot& cell) const {
  for (std::size_t i = 0; i < mergePilotsBlocks.size(); ++i)
    if (mergePilotsBlocks[i] == &cell) return i;
  return mergePilotsBlocks.size();
}

void PilotMergeGrid::CheckNearest(MergePilot& dropped) {
  std::vector<Vector2> rests;
  // One entry per cell in the same order, so the slot found below is also the index into
  // mergePilotsBlocks.
  rests.reserve(mergePilotsBlocks.size());
  for (const MergePilot* cell : mergePilotsBlocks) rests.push_back(cell->RestPosition());
  const int nearest = MergeRules::CheckNearest(dropped.Position(), rests, std::nullopt, std::nullopt).slot;
  MergePilot* target = nearest >= 0 ? mergePilotsBlocks[static_cast<std::size_t>(nearest)] : nullptr;
  // The dropped cell's own place is among the candidates, so a short drag finds itself and simply
  // goes back.
  if (target == nullptr || target == &dropped || dropped.pilot.level <= 0) {
    dropped.ReturnToRest();
    return;
  }
  // Level and type must both match: two pilots of level 2 and type 1 merge, types 1 and 3 swap.
  if (target->pilot.level > 0 && target->pilot == dropped.pilot) {
    Merge(*target, dropped);
  } else {
    // An empty target takes the pilot; a different one changes places with it.
    const Pilot theirs = target->pilot;
    // The target's pilot was copied first because this overwrites it. From an empty target that
    // copy is Pilot{}, so the next call hides the dropped cell and a move needs no branch of its
    // own.
    target->SetPilot(dropped.pilot);
    dropped.SetPilot(theirs);
    target->ReturnToRest();
    PlaySound(PlaceSound);
  }
  // Done even if the cell is now hidden, so its next pilot appears in the right place.
  dropped.ReturnToRest();
  SaveGrid();
}

void PilotMergeGrid::Merge(MergePilot& target, MergePilot& dropped) {
  PlaySound(MergeSound);
  // Copying the target keeps the type and changes only the level: two of level 2 become one of
  // level 3.
  Pilot merged = target.pilot;
  ++merged.level;  // pilot levels have no upper limit
  target.SetPilot(merged);
  dropped.SetPilot(Pilot{});
  if (mergeEffect != nullptr) {
    SlotPlacement::MoveTo(mergeEffect->Object(), target.RestPosition());
    mergeEffect->Play();
  }
  // Saved before SaveLocalData, the event and RefreshOffers, so whatever they read from storage
  // already holds the merged pilot.
  SaveGrid();
  GameServices::SaveLocalData();
  CustomDebug::Log("Merge Pilot: " + std::to_string(merged.level), LogColor::Green, LogType_::Airport);
  OnPilotMergeLevelEvent.Raise(merged.level);
  if (airport != nullptr) airport->RefreshOffers();
}

void PilotMergeGrid::DimOthers(const MergePilot& dragged) {
  for (MergePilot* cell : mergePilotsBlocks) {
    if (cell == nullptr || cell == &dragged) continue;
    // Cells that stay bright are the ones the dragged pilot can merge with; others still accept a
    // drop, as a swap or a move.
    if (cell->pilot.level != dragged.pilot.level || cell->pilot.type != dragged.pilot.type) cell->MergeHide();
  }
}

void PilotMergeGrid::UndimAll() {
  // Goes to every cell, dimmed or not; SetDimmed ignores those that were never faded.
  for (MergePilot* cell : mergePilotsBlocks)
    if (cell != nullptr) cell->Idle();
}

void PilotMergeGrid::SaveGrid() {
  std::vector<int> levels, types;
  levels.reserve(mergePilotsBlocks.size());
  types.reserve(mergePilotsBlocks.size());
  for (const MergePilot* cell : mergePilotsBlocks) {
    // Empty and missing cells are written as 0 instead of being left out, so positions stay tied
    // to cells. Pilots {2, 1}, none and {1, 3} are stored as [2,0,1] and [1,0,3].
    const Pilot pilot = cell != nullptr && cell->pilot.level > 0 ? cell->pilot : Pilot{};
    levels.push_back(pilot.level);
    types.push_back(pilot.type);
  }
  AirportStorage::SetString(keys::PilotsInGrid, PilotGridRecord::Format(levels));
  AirportStorage::SetString(keys::PilotsInGridTypes, PilotGridRecord::Format(types));
}

void PilotMergeGrid::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void PilotMergeGrid::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("cells", mergePilotsBlocks.size());
  sink.Set("pilots", PilotCount());
  sink.Set("pilotsInStackCount", stack_.Count());
  sink.Set("nextTickCounter", stack_.NextTickCounter());
  sink.Set("inited", inited_);
  std::vector<int> levels, types;
  for (const MergePilot* cell : mergePilotsBlocks) {
    levels.push_back(cell != nullptr ? cell->pilot.level : 0);
    types.push_back(cell != nullptr ? cell->pilot.type : 0);
  }
  sink.Set("levels", levels);
  sink.Set("types", types);
  const MergePilot* chosen = CurrentMergePilotForExpedition();
  // −1 means no choice; a chosen cell that is not in this grid shows as the number of cells, the
  // value IndexOf returns when it finds nothing.
  sink.Set("chosenCell", chosen != nullptr ? static_cast<int>(IndexOf(*chosen)) : -1);
}

}  // namespace corvanta
