/*
 * Runs one grid cell: it shows or hides the cell with its pilot, follows the pointer during a drag
 * and passes drops and taps on to the grid. A press sets state to 2 and moves the cell under the
 * grid's drag parent; the drag only changes its position; the release undoes the highlighting,
 * puts the cell back under its own parent and lets the grid's CheckNearest settle the drop.
 * Without a grid the cell just returns to its place.
 */
#include "airport/MergePilot.h"

#include "airport/PilotMergeGrid.h"
#include "engine/Animator.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "managers/SlotPlacement.h"

namespace corvanta {

namespace {
constexpr float DimmedAlpha = 0.35f;
}

void MergePilot::InitPosition() {
  // Taken only while unset, so a place assigned beforehand wins and a later call during a drag
  // cannot mistake the drag parent for the cell's place.
  if (baseParentTransform == nullptr) baseParentTransform = Object().Parent();
  if (isPosInit) return;
  isPosInit = true;
  initialPos = RestPosition();
}

Vector2 MergePilot::RestPosition() const {
  const SceneObject* place = baseParentTransform != nullptr ? baseParentTransform : Object().Parent();
  return SlotPlacement::ScreenPoint(place != nullptr ? *place : Object());
}

Vector2 MergePilot::Position() const { return SlotPlacement::ScreenPoint(Object()); }

void MergePilot::ReturnToRest() {
  if (baseParentTransform != nullptr) SlotPlacement::SetParentKeepingPlace(Object(), baseParentTransform);
  SlotPlacement::MoveTo(Object(), RestPosition());
}

void MergePilot::SetPilot(Pilot value) {
  // Every empty value becomes the same Pilot{}, so no type is left over in a cell without a pilot.
  pilot = value.level > 0 ? value : Pilot{};
  RefreshView();
}

void MergePilot::RefreshView() {
  const bool has = pilot.level > 0;
  if (levelText != nullptr && has) levelText->SetText(std::to_string(pilot.level));
  if (picture != nullptr && has) {
    // The conditional yields a temporary copy of the list, which the const reference keeps alive
    // until the end of this block.
    const auto& types = grid != nullptr ? grid->PilotTypes() : std::vector<std::string>{};
    // A type outside the list keeps the picture it had.
    if (pilot.type >= 0 && static_cast<std::size_t>(pilot.type) < types.size()) picture->SetSprite(types[static_cast<std::size_t>(pilot.type)]);
  }
  if (Object().ActiveSelf() != has) Object().SetActive(has);
}

void MergePilot::SetTrigger(std::string_view trigger) {
  if (animator != nullptr) animator->SetTrigger(trigger);
}

void MergePilot::SetDimmed(bool dim) {
  // Dimming twice would store the already faded alphas as the original ones: 0.8 fades to 0.28,
  // and a second pass would make 0.28 the value to restore.
  if (dim == dim_) return;
  if (dim) {
    alphas_.clear();
    for (Graphic* graphic : dimmed) {
      alphas_.push_back(graphic->GetColor().a);
      Color c = graphic->GetColor();
      c.a *= DimmedAlpha;
      graphic->SetColor(c);
    }
  } else {
    // Matches colours to alphas by index; the second bound covers a list that has grown since it
    // was dimmed.
    for (std::size_t i = 0; i < dimmed.size() && i < alphas_.size(); ++i) {
      Color c = dimmed[i]->GetColor();
      c.a = alphas_[i];
      dimmed[i]->SetColor(c);
    }
  }
  dim_ = dim;
}

void MergePilot::SetHeld(bool held) {
  // The same guard as for dimming: holding twice would save heldColor as the colour to restore.
  if (held == held_ || background == nullptr) return;
  if (held) {
    restColor_ = background->GetColor();
    background->SetColor(heldColor);
  } else {
    background->SetColor(restColor_);
  }
  held_ = held;
}

void MergePilot::MergeHide() {
  SetTrigger("MergeHide");
  SetDimmed(true);
}

void MergePilot::Idle() {
  SetTrigger("Idle");
  SetDimmed(false);
}

// ---------------------------------------------------------------- dragging

void MergePilot::OnPointerDown(PointerEventData& eventData) {
  if (pilot.level <= 0) return;
  isLocked = true;
  if (grid != nullptr) grid->DimOthers(*this);
  const Vector2 at = Position();
  // Keeps the grabbed point under the pointer. A cell at x 100 pressed at x 110 gives −10, so a
  // drag to x 200 puts the cell at 190.
  offset = at - eventData.position;
  startPos = at;
  state = 2;
  SetHeld(true);
  if (grid != nullptr && grid->parentForDrag != nullptr) SlotPlacement::SetParentKeepingPlace(Object(), grid->parentForDrag);
}

void MergePilot::OnDrag(PointerEventData& eventData) {
  if (state != 2) return;
  SlotPlacement::MoveTo(Object(), eventData.position + offset);
}

void MergePilot::OnPointerUp(PointerEventData& /*eventData*/) {
  if (state != 2) return;
  state = 0;
  SetHeld(false);
  // Comes before CheckNearest, so the cells have their own alphas back before a drop changes or
  // hides them.
  if (grid != nullptr) grid->UndimAll();
  if (baseParentTransform != nullptr) SlotPlacement::SetParentKeepingPlace(Object(), baseParentTransform);
  if (grid != nullptr) {
    grid->CheckNearest(*this);
  } else {
    ReturnToRest();
  }
  // CheckNearest may have emptied and thereby hidden this cell; then the lock is released at once
  // rather than through the coroutine.
  if (Object().ActiveInHierarchy()) {
    StartCoroutine(UnlockNextFrame());
  } else {
    isLocked = false;
  }
}

Coroutine MergePilot::UnlockNextFrame() {
  co_await NextFrame();
  isLocked = false;
}

void MergePilot::OnPointerClick(PointerEventData& eventData) {
  // A drag that ends over the cell it moved is no tap.
  if (eventData.dragging || pilot.level <= 0 || grid == nullptr) return;
  if (grid->CurrentExpeditionState() != AirportState::PILOTS_CHOICE) return;
  grid->ChoiceThePilot(this);
}

void MergePilot::OnDisable() {
  // A cell hidden mid-drag (its pilot merged away) lets go of everything it held.
  state = 0;
  isLocked = false;
  SetHeld(false);
  SetDimmed(false);
}

void MergePilot::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("level", pilot.level);
  sink.Set("type", pilot.type);
  sink.Set("empty", pilot.level <= 0);
  sink.Set("state", state);
  sink.Set("isLocked", isLocked);
  sink.Set("dimmed", dim_);
  const Vector2 rest = RestPosition();
  sink.Set("rest", {rest.x, rest.y});
}

}  // namespace corvanta
