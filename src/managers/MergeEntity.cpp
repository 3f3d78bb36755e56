/*
 * Shows one grid slot's manager and lets the player drag it. A press records the start and lifts
 * the object to the drag layer, moves follow the pointer, and the release puts it back under its
 * parent and lets the grid decide where it lands. SetManagerEntity and Free redraw, return the
 * object to its anchor and save the grid, while SetLevel and Merge only redraw.
 */
#include "managers/MergeEntity.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "managers/ManagerEntityType.h"
#include "managers/MergeGrid.h"
#include "managers/MergeRules.h"
#include "managers/SlotPlacement.h"

namespace corvanta {

namespace {

void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

Vector2 MergeEntity::RootPosition() const {
  // Without an anchor the object's own place counts as its rest, so MoveToRest leaves it where it
  // is.
  return SlotPlacement::ScreenPoint(rootPosTransform != nullptr ? *rootPosTransform : Object());
}

Vector2 MergeEntity::Position() const { return SlotPlacement::ScreenPoint(Object()); }

void MergeEntity::SetManagerEntity(ManagerEntityPtr entity, AnimationState animationState) {
  // Stored first, because Reposition at the end saves the grid and must find the new manager.
  managerEntity_ = std::move(entity);
  SetTrigger(AnimationStateName(animationState));
  RefreshView();
  Reposition();
}

void MergeEntity::Free() {
  managerEntity_.reset();
  RefreshView();
  Reposition();
}

void MergeEntity::RefreshView(bool /*off*/) {
  const bool has = managerEntity_ != nullptr;
  if (has) {
    const ManagerEntityType& type = managerEntity_->Type();
    const ManagerSkillState skill = managerEntity_->State(Time::Now());
    // The sleeping face is for recharging only; the other skill states share the normal face.
    if (managerRenderer != nullptr) managerRenderer->SetSprite(skill == ManagerSkillState::Recharging ? type.sleepFace : type.managerFace);
    if (levelText != nullptr) levelText->SetText(std::to_string(managerEntity_->Level()));
  }
  // An empty slot keeps its last sprite and level text, but both blocks are hidden.
  SetActive(managerViewBlock, has);
  SetActive(levelBlock, has);
}

// -1 marks an empty slot.
int MergeEntity::Level() const { return managerEntity_ != nullptr ? managerEntity_->Level() : -1; }

void MergeEntity::SetLevel(int level) {
  if (managerEntity_ == nullptr) return;
  managerEntity_->SetLevel(level);
  RefreshView();
}

bool MergeEntity::Mergable(const MergeEntity& other) const {
  return MergeRules::Mergable(managerEntity_.get(), other.managerEntity_.get());
}

void MergeEntity::Merge(MergeEntity& /*other*/) {
  if (managerEntity_ == nullptr) return;
  // Only this slot's manager rises in rank. The other entity is not touched, so emptying it is
  // left to the caller.
  managerEntity_->IncreaseRank();
  RefreshView();
}

void MergeEntity::Swap(MergeEntity& other) {
  // Both pointers are copied first, because the first SetManagerEntity replaces this slot's
  // manager. Either side may be empty, which turns the swap into a move.
  ManagerEntityPtr mine = managerEntity_;
  ManagerEntityPtr theirs = other.managerEntity_;
  SetManagerEntity(std::move(theirs), AnimationState::Idle);
  other.SetManagerEntity(std::move(mine), AnimationState::Idle);
}

void MergeEntity::Reposition() {
  // Use MoveToRest alone when only the position changes; this method also saves the grid.
  MoveToRest();
  if (grid != nullptr) grid->SaveGrid();
}

void MergeEntity::MoveToRest() { SlotPlacement::MoveTo(Object(), RootPosition()); }

bool MergeEntity::IsTheSameTyle(const corvanta::ManagerEntity* entity) const {
  if (managerEntity_ == nullptr || entity == nullptr) return false;
  // Kinds are compared by address, so both managers must take theirs from the same loaded list.
  return &managerEntity_->Type() == &entity->Type() && managerEntity_->Level() == entity->Level();
}

void MergeEntity::Hide() { SetTrigger("MergeHide"); }
void MergeEntity::UnHide() { SetTrigger("Idle"); }

void MergeEntity::SetPlaceTransform(SceneObject* anchor) {
  rootPosTransform = anchor;
  // A new anchor changes no manager, so nothing is saved.
  MoveToRest();
}

void MergeEntity::SetTrigger(std::string_view trigger) {
  if (animator != nullptr) animator->SetTrigger(trigger);
}

void MergeEntity::SetBlocksScale(Vector2 scale) {
  // Scales the two blocks and not the object itself, whose scale OnDrag uses to measure distance.
  const Vector3 s(scale.x, scale.y, 1);
  if (managerViewBlock != nullptr) managerViewBlock->GetTransform().SetLocalScale(s);
  if (levelBlock != nullptr) levelBlock->GetTransform().SetLocalScale(s);
}

// ---------------------------------------------------------------- dragging

void MergeEntity::OnPointerDown(PointerEventData& eventData) {
  if (grid != nullptr && managerEntity_ != nullptr) grid->DimOthers(*this);
  const Vector2 at = Position();
  // Keeps the grabbed point under the pointer: an object at (100, 100) pressed at (110, 95) gets
  // (-10, 5), so a pointer at (150, 95) puts it at (140, 100).
  offset = at - eventData.position;
  startPos = at;
  // 2 means dragging; OnDrag and OnPointerUp ignore events in any other state.
  state = 2;
  // Must be read before the object moves to the drag layer, or the release could not restore the
  // parent.
  baseParentTransform = Object().Parent();
  if (grid != nullptr && grid->placeForDragItems != nullptr) SlotPlacement::SetParentKeepingPlace(Object(), grid->placeForDragItems);
  SetBlocksScale(localScaleDrag);
}

void MergeEntity::OnDrag(PointerEventData& eventData) {
  if (state != 2) return;
  const Vector2 to = eventData.position + offset;
  SlotPlacement::MoveTo(Object(), to);
  // Dividing by the scale makes the threshold independent of it: 60 screen units at scale 2 count
  // as 30. Once set, the flag stays until release, even if the object is dragged back.
  if (Vector2::Distance(to, startPos) / SlotPlacement::Scale(Object()) > InfoCloseDistance) isInfoClosed = true;
}

void MergeEntity::OnPointerUp(PointerEventData& /*eventData*/) {
  if (state != 2) return;
  state = 0;
  SetBlocksScale(localScaleNormal);
  if (grid != nullptr && managerEntity_ != nullptr) grid->UndimAll();
  // Back under its own parent before the grid looks for the nearest slot.
  if (baseParentTransform != nullptr) SlotPlacement::SetParentKeepingPlace(Object(), baseParentTransform);
  if (grid != nullptr) {
    grid->CheckNearest(*this);
  } else {
    MoveToRest();
  }
  // Cleared last, so the flag still tells CheckNearest whether this was a real drag.
  isInfoClosed = false;
}

void MergeEntity::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("empty", managerEntity_ == nullptr);
  sink.Set("level", Level());
  sink.Set("skill", managerEntity_ != nullptr ? ManagerSkillName(managerEntity_->Skill()) : std::string());
  sink.Set("state", state);
  const Vector2 at = Position();
  sink.Set("position", {at.x, at.y});
}

}  // namespace corvanta
