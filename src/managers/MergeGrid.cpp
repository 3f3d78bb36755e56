/*
 * Runs the manager grid from start-up to every drop, hire and sale. Init wires up the slots and
 * rebuilds their managers from the location record; after that, slots report a released drag to
 * CheckNearest, which lets MergeRules pick the nearest place and passes control to DropOnSlot,
 * DropOnSeat or Sale. Those carry the outcome out on the slots, with sound, effect and saving. A
 * sale above level 1 stops halfway: currentMergeEntityDrag holds the slot until
 * RemoveCurrentMangerEntity or CloseAndNotRemoveManager finishes it. The index of a slot in
 * mergeEntities is its identity in the record, so the order of that list must stay stable between
 * sessions.
 */
#include "managers/MergeGrid.h"

#include <optional>

#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "engine/Animator.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "managers/ActiveManagerView.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntityType.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "managers/ManagerGridRecord.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeRules.h"
#include "managers/SlotPlacement.h"

namespace corvanta {

namespace {

void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

// Built on the first call and then kept. It stores pointers to the loader's elements, not copies,
// so it relies on that collection staying alive and unmoved.
const std::vector<const ManagerEntityType*>& DefaultTypes() {
  static const std::vector<const ManagerEntityType*> types = [] {
    std::vector<const ManagerEntityType*> list;
    for (const ManagerEntityType& type : *ManagerEntityTypeLoader::Default()) list.push_back(&type);
    return list;
  }();
  return types;
}

}  // namespace

// The controller's list wins even when it is empty; the default kinds serve only a grid without a
// controller.
const std::vector<const ManagerEntityType*>& MergeGrid::ManagerTypes() const {
  if (managersController != nullptr) return managersController->managerTypes;
  return DefaultTypes();
}

void MergeGrid::Awake() { Init(); }

void MergeGrid::Init() {
  if (inited_) return;
  // Set before the work starts, so a call that arrives while Init is still running returns at once
  // instead of restoring twice.
  inited_ = true;
  // Lists already filled in the scene are kept. Otherwise the order of the children becomes the
  // slot order, and with it the numbering of the saved record.
  if (mergePlaces.empty() && mergePlacesParent != nullptr) {
    for (SceneObject* child : mergePlacesParent->Children()) mergePlaces.push_back(child);
  }
  if (mergeEntities.empty() && mergeEntitiesParent != nullptr) {
    for (SceneObject* child : mergeEntitiesParent->Children())
      if (auto* slot = child->GetComponent<MergeEntity>()) mergeEntities.push_back(slot);
  }
  // Slot i rests at place i unless it already has an anchor of its own. Slots beyond the last
  // place keep a null anchor.
  for (std::size_t i = 0; i < mergeEntities.size(); ++i) {
    MergeEntity* slot = mergeEntities[i];
    slot->grid = this;
    if (slot->rootPosTransform == nullptr && i < mergePlaces.size()) slot->rootPosTransform = mergePlaces[i];
  }
  if (activeManagerView != nullptr) activeManagerView->grid = this;
  // Checked before Restore because parsing and formatting both use this separator.
  if (saveDelimeter.empty() || !ManagerGridRecord::IsUsableDelimeter(saveDelimeter)) {
    CustomDebug::Error("The grid record separator \"" + saveDelimeter + "\" can occur inside a record; using \"" +
                           std::string(ManagerGridRecord::DefaultDelimeter) + "\"", LogColor::Red, LogType_::Gameplay);
    saveDelimeter = std::string(ManagerGridRecord::DefaultDelimeter);
  }
  // Needs the grid pointers, anchors and separator set above, since putting a manager into a slot
  // already writes the record.
  Restore();
  RefreshViews();
  // Other steps of the prestige reset are ignored here. The handler captures this, so it must not
  // be called after the grid is gone.
  prestigeResetConnection_ = GameManager::OnPrestigeResetEvent().Subscribe([this](PrestigeResetStep step) {
    if (step == PrestigeResetStep::ManagerGrid) ResetGridManagers();
  });
}

void MergeGrid::Restore() {
  const LevelData* record = GameManager::CurrentLevelData();
  if (record == nullptr || !record->managersInGridJson || record->managersInGridJson->empty()) return;
  // The whole record is parsed before the first slot changes, because those changes rewrite the
  // very string being read.
  const ManagerGridRecord::ParseResult parsed = ManagerGridRecord::Parse(*record->managersInGridJson, saveDelimeter);
  for (const std::string& error : parsed.errors) CustomDebug::Error(error + "; the slot stays empty", LogColor::Red, LogType_::Gameplay);
  // Every restored slot rewrites the record (through the slot's change), so it holds what the grid
  // holds; a slot listed twice takes the later piece.
  for (const ManagerGridRecord::Entry& entry : parsed.entries) {
    // With 12 slots, an entry for slot 12 is reported and skipped, and the remaining entries are
    // still restored.
    if (entry.slot >= static_cast<int>(mergeEntities.size())) {
      CustomDebug::Error("grid record: slot " + std::to_string(entry.slot) + " does not exist; the manager is not restored",
                         LogColor::Red, LogType_::Gameplay);
      continue;
    }
    MergeEntity& slot = *mergeEntities[static_cast<std::size_t>(entry.slot)];
    const ManagerEntityType* type = nullptr;
    // The loop has no early exit, so if two kinds share a skill the later one is used.
    for (const ManagerEntityType* candidate : ManagerTypes())
      if (candidate != nullptr && candidate->type == entry.skill) type = candidate;
    if (type == nullptr) {
      CustomDebug::Error("grid record: no manager kind has the skill " + ManagerSkillName(entry.skill) + "; slot " +
                             std::to_string(entry.slot) + " stays empty", LogColor::Red, LogType_::Gameplay);
      continue;
    }
    auto manager = std::make_shared<ManagerEntity>(*type);
    manager->SetLevel(entry.level);
    // The saved work flag and end time go in before CheckWorkState runs, and the slot receives the
    // manager only after that.
    manager->isWork = entry.isWork;
    manager->endOfSkillTime = entry.endOfSkillTime;
    manager->CheckWorkState();
    slot.SetManagerEntity(std::move(manager), AnimationState::Idle);
  }
}

// Passes one pointer per slot, null for an empty one, so a position in the list equals the slot
// index that Restore reads back. Without level data nothing is written.
void MergeGrid::SaveGrid() {
  LevelData* record = GameManager::CurrentLevelData();
  if (record == nullptr) return;
  std::vector<const ManagerEntity*> slots;
  slots.reserve(mergeEntities.size());
  for (const MergeEntity* slot : mergeEntities) slots.push_back(slot != nullptr ? slot->ManagerEntity().get() : nullptr);
  record->managersInGridJson = ManagerGridRecord::Format(slots, saveDelimeter);
}

int MergeGrid::FirstEmptySlot() const {
  for (std::size_t i = 0; i < mergeEntities.size(); ++i)
    if (mergeEntities[i] != nullptr && mergeEntities[i]->IsEmpty()) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- hiring

void MergeGrid::BuyRandomManager() {
  // Each hire uses up one manager of the stack. Every early return comes before anything is
  // created or spent.
  if (managersController == nullptr || managersController->ManagersStackCount() <= 0) return;
  const auto& types = ManagerTypes();
  if (types.empty()) {
    CustomDebug::Error("No manager kinds to hire from", LogColor::Red, LogType_::Gameplay);
    return;
  }
  BaseManager* seat = managersController->ActiveManager();
  // A missing seat counts as taken, which sends the manager to the grid instead.
  const bool seatTaken = seat == nullptr || seat->ManagerEntity() != nullptr;
  const int free = FirstEmptySlot();
  // With the seat taken the manager needs a slot; none free spends nothing.
  if (seatTaken && free < 0) return;

  // The result indexes the list directly, so this relies on Range excluding its upper bound.
  const ManagerEntityType* type = types[static_cast<std::size_t>(Random::Range(0, static_cast<int>(types.size())))];
  auto manager = std::make_shared<ManagerEntity>(*type);
  manager->SetLevel(MergeRules::HireLevel(GameManager::CurrentPrestigeLevel()));

  // An open seat is filled before any slot. It goes through the seat view when there is one, and
  // straight to the controller otherwise.
  if (seatTaken) {
    mergeEntities[static_cast<std::size_t>(free)]->SetManagerEntity(std::move(manager), AnimationState::Show);
  } else if (activeManagerView != nullptr) {
    activeManagerView->SetManagerEntity(std::move(manager), AnimationState::Idle);
  } else {
    managersController->SetActiveManagerEntity(std::move(manager));
  }
  managersController->SetManagersStackCount(managersController->ManagersStackCount() - 1);
  // The record has to be current before SaveLocalData is called below.
  SaveGrid();
  PlaySound(ButtonSound);
  GameServices::SaveLocalData();
}

// ---------------------------------------------------------------- drop rules

bool MergeGrid::IsSeatView(const MergeEntity& entity) const {
  // Compares identity, not content: the cast brings the view to the same base type as the slot
  // before the addresses are compared.
  return activeManagerView != nullptr && &entity == static_cast<const MergeEntity*>(activeManagerView);
}

// Measures from where the dropped slot stands now to where the others rest. The dropped slot's own
// rest position is among the candidates, so letting go close to home leads back to it.
void MergeGrid::CheckNearest(MergeEntity& dropped) {
  std::vector<Vector2> rests;
  rests.reserve(mergeEntities.size());
  // One entry per slot with none skipped, because target.slot is used below as an index into
  // mergeEntities.
  for (const MergeEntity* slot : mergeEntities) rests.push_back(slot->RootPosition());
  std::optional<Vector2> sale;
  // A hidden or missing sale button stays without a value and cannot attract the drop; the seat
  // below works the same way.
  if (saleButton != nullptr && saleButton->ActiveInHierarchy()) sale = SlotPlacement::ScreenPoint(*saleButton);
  std::optional<Vector2> seat;
  const bool seatOpen = activeManagerView != nullptr && managersController != nullptr && managersController->ActiveManager() != nullptr &&
                        activeManagerView->Object().ActiveInHierarchy();
  if (seatOpen) seat = activeManagerView->RootPosition();

  const DropTarget target = MergeRules::CheckNearest(dropped.Position(), rests, sale, seat);
  switch (target.place) {
    case DropPlace::Sale:
      Sale(dropped);
      return;
    case DropPlace::Seat:
      if (IsSeatView(dropped)) {
        dropped.Reposition();
      } else {
        DropOnSeat(dropped);
      }
      return;
    case DropPlace::Slot:
      // The slot is -1 when the grid has no slots at all, which can still happen while the seat
      // view is being dragged.
      if (target.slot < 0) {
        dropped.Reposition();
      } else {
        DropOnSlot(*mergeEntities[static_cast<std::size_t>(target.slot)], dropped);
      }
      return;
  }
}

// The dropped entity may be a grid slot or the seat view; both go through the same MergeEntity
// calls.
void MergeGrid::DropOnSlot(MergeEntity& target, MergeEntity& dropped) {
  switch (MergeRules::OnSlot(target.ManagerEntity().get(), dropped.ManagerEntity().get(), &target == &dropped)) {
    case DropOutcome::Return:
      dropped.Reposition();
      return;
    case DropOutcome::Move:
      // The target takes the manager before Free empties the dropped place; the other way round
      // there would be nothing left to hand over.
      target.SetManagerEntity(dropped.ManagerEntity(), AnimationState::Merge);
      PlaySound(PlaceSound);
      dropped.Free();
      GameServices::SaveLocalData();
      return;
    case DropOutcome::Merge: {
      // Two managers of level 3 leave one of level 4 in the target. The dropped place is freed
      // separately, and the level is read afterwards, so the log and the event get 4.
      MergeInto(target, dropped);
      dropped.Free();
      target.Reposition();
      GameServices::SaveLocalData();
      const int level = target.Level();
      CustomDebug::Log("Merge Manager: " + std::to_string(level), LogColor::Green, LogType_::Gameplay);
      GameServices::Current().logCustomEventNumber("Merge Manager", level);
      OnManagerMergeLevelEvent.Raise(level);
      return;
    }
    case DropOutcome::Swap:
      PlaySound(PlaceSound);
      dropped.Swap(target);
      GameServices::SaveLocalData();
      return;
  }
}

void MergeGrid::DropOnSeat(MergeEntity& dropped) {
  // Dereferenced without a check: CheckNearest reports the seat only when the view exists and is
  // visible.
  ActiveManagerView& seatView = *activeManagerView;
  const DropOutcome outcome = MergeRules::OnSeat(seatView.ManagerEntity().get(), dropped.ManagerEntity().get());
  if (outcome == DropOutcome::Return) {
    dropped.Reposition();
    return;
  }
  if (outcome == DropOutcome::Merge) {
    MergeInto(seatView, dropped);
    dropped.Free();
    // The seat gets its own manager again, now one level higher, so that the setter runs for the
    // new level with the merge animation.
    seatView.SetManagerEntity(seatView.ManagerEntity(), AnimationState::Merge);
  } else {
    PlaySound(PlaceSound);
    // This copy keeps the dropped manager while its slot is overwritten on the next line; read
    // afterwards, the slot would give the seat's former manager. If the seat was empty, the slot
    // receives null and the exchange simply seats the manager.
    ManagerEntityPtr toSeat = dropped.ManagerEntity();
    dropped.SetManagerEntity(seatView.ManagerEntity(), AnimationState::Idle);
    seatView.SetManagerEntity(std::move(toSeat), AnimationState::Idle);
  }
  dropped.Reposition();
  GameServices::SaveLocalData();
  if (outcome == DropOutcome::Merge) {
    const int level = seatView.Level();
    CustomDebug::Log("Merge Manager: " + std::to_string(level), LogColor::Green, LogType_::Gameplay);
    GameServices::Current().logCustomEventNumber("Merge Manager", level);
    OnManagerMergeLevelEvent.Raise(level);
  }
}

// The shared part of a merge on a slot and on the seat. It does not free the dropped place; both
// callers do that next.
void MergeGrid::MergeInto(MergeEntity& target, MergeEntity& dropped) {
  target.Merge(dropped);
  PlayMergeEffect(target);
  PlaySound(MergeSound);
}

void MergeGrid::PlayMergeEffect(const MergeEntity& target) {
  for (ParticleEffect* effect : mergeEffects) {
    // Takes the first effect that is not playing. If all are busy, the merge goes through without
    // one.
    if (effect == nullptr || effect->IsPlaying()) continue;
    SlotPlacement::MoveTo(effect->Object(), target.RootPosition());
    effect->Play();
    return;
  }
}

// ---------------------------------------------------------------- sale

void MergeGrid::Sale(MergeEntity& dropped) {
  currentMergeEntityDrag = &dropped;
  // An empty place reports level -1, so it takes this branch along with level 1 and is freed
  // without a question. From level 2 on, the panel opens and nothing is freed or saved until the
  // player answers.
  if (dropped.IsEmpty() || dropped.Level() <= 1) {
    dropped.Free();
    PlaySound(RemoveSound);
    currentMergeEntityDrag = nullptr;
    GameServices::SaveLocalData();
    return;
  }
  const ManagerEntity& manager = *dropped.ManagerEntity();
  if (removeManagerFaceImage != nullptr) removeManagerFaceImage->SetSprite(manager.Type().managerFace);
  if (removeManagerLevelText != nullptr) removeManagerLevelText->SetText(std::to_string(manager.Level()));
  SetActive(removeManagerPanel, true);
}

void MergeGrid::RemoveCurrentMangerEntity() {
  MergeEntity* slot = currentMergeEntityDrag;
  // Cleared before the slot is touched, so a second press finds null and only makes sure the panel
  // is closed.
  currentMergeEntityDrag = nullptr;
  SetActive(removeManagerPanel, false);
  if (slot == nullptr) return;
  slot->Free();
  PlaySound(RemoveSound);
  GameServices::SaveLocalData();
}

void MergeGrid::CloseAndNotRemoveManager() {
  MergeEntity* slot = currentMergeEntityDrag;
  currentMergeEntityDrag = nullptr;
  SetActive(removeManagerPanel, false);
  if (slot == nullptr) return;
  // The manager never left its slot while the panel was open, so moving the slot back is enough to
  // cancel the sale.
  slot->Reposition();
  PlaySound(RemoveSound);
}

void MergeGrid::ActiveSellButton(bool active) {
  saleButtonActive = active;
  if (saleButtonImage != nullptr) saleButtonImage->SetSprite(active ? saleButtonActiveSprite : saleButtonNotActiveSprite);
}

// ---------------------------------------------------------------- the rest

void MergeGrid::ResetGridManagers() {
  for (MergeEntity* slot : mergeEntities)
    if (slot != nullptr && !slot->IsEmpty()) slot->Free();
  // Cleared after the slots are freed, so the record ends up empty whatever they write on the way.
  // Restore reads an empty record as an empty grid.
  if (LevelData* record = GameManager::CurrentLevelData()) record->managersInGridJson = std::string();
}

void MergeGrid::RefreshViews() {
  for (MergeEntity* slot : mergeEntities)
    if (slot != nullptr) slot->RefreshView();
}

// Anything being dragged (state 2) is left out, as it would otherwise jump away from the pointer.
void MergeGrid::RefreshPositions() {
  for (MergeEntity* slot : mergeEntities)
    if (slot != nullptr && slot->state != 2) slot->SetPlaceTransform(slot->rootPosTransform);
  if (activeManagerView != nullptr && activeManagerView->state != 2) activeManagerView->SetPlaceTransform(activeManagerView->rootPosTransform);
}

int MergeGrid::ManagersForPrestige() const {
  const LevelData* record = GameManager::CurrentLevelData();
  // At prestige level 2 the limit is 3, so managers from level 4 up count. Empty slots report -1
  // and never do.
  const int above = (record != nullptr ? record->prestigeLevel : 0) + 1;
  int count = 0;
  for (const MergeEntity* slot : mergeEntities)
    if (slot != nullptr && slot->Level() > above) ++count;
  for (const BaseManager* seat : sceneManagers)
    if (seat != nullptr && seat->ManagerLevel() > above) ++count;
  return count;
}

// Leaves only the dragged slot and those its manager matches undimmed, and lights the sale button.
// UndimAll reverses this for every slot, dimmed or not.
void MergeGrid::DimOthers(const MergeEntity& dragged) {
  const ManagerEntity* manager = dragged.ManagerEntity().get();
  for (MergeEntity* slot : mergeEntities)
    if (slot != nullptr && slot != &dragged && !slot->IsTheSameTyle(manager)) slot->Hide();
  if (activeManagerView != nullptr && !IsSeatView(dragged) && !activeManagerView->IsTheSameTyle(manager)) activeManagerView->Hide();
  if (placeholdersAnimator != nullptr) placeholdersAnimator->SetTrigger("Hide");
  ActiveSellButton(true);
}

void MergeGrid::UndimAll() {
  for (MergeEntity* slot : mergeEntities)
    if (slot != nullptr) slot->UnHide();
  if (activeManagerView != nullptr) activeManagerView->UnHide();
  if (placeholdersAnimator != nullptr) placeholdersAnimator->SetTrigger("UnHide");
  ActiveSellButton(false);
}

void MergeGrid::PlaySound(SoundCue cue) { FeedbackServices::Sound(cue); }

void MergeGrid::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("slots", mergeEntities.size());
  int held = 0;
  for (const MergeEntity* slot : mergeEntities)
    if (slot != nullptr && !slot->IsEmpty()) ++held;
  sink.Set("managers", held);
  sink.Set("saleConfirmationOpen", currentMergeEntityDrag != nullptr);
  const LevelData* record = GameManager::CurrentLevelData();
  sink.Set("record", record != nullptr && record->managersInGridJson ? *record->managersInGridJson : std::string());
}

}  // namespace corvanta
