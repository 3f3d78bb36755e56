/*
 * Derives a floor's look from which of its objects are active, storing nothing, so the answer
 * follows the game's state at each call. Look decides, and HiddenSprites and the reported property
 * build on it.
 */
#include "presentation/FloorCloud.h"

#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

namespace {
bool Shown(const SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
}  // namespace

FloorLook FloorCloud::Look() const {
  // A floor without a line or background counts as Open. HiddenSprites relies on this: it returns
  // early for Open and reads holder without a check of its own.
  if (holder == nullptr || holder->line == nullptr || holder->line->background == nullptr) return FloorLook::Open;
  if (holder->line->Object().ActiveInHierarchy()) return FloorLook::Open;
  // One shown seller, of either kind, or a shown block line is enough to make the floor for sale.
  const bool forSale = (holder->seller != nullptr && Shown(&holder->seller->Object())) ||
                       (holder->hardSeller != nullptr && Shown(&holder->hardSeller->Object())) ||
                       Shown(holder->blockLine);
  return forSale ? FloorLook::ForSale : FloorLook::InClouds;
}

Rect FloorCloud::RoomBounds() const {
  if (holder == nullptr || holder->line == nullptr || holder->line->background == nullptr) return {};
  return holder->line->background->WorldBounds();
}

void FloorCloud::HiddenSprites(std::vector<const SpriteRenderer*>& out) const {
  const FloorLook look = Look();
  if (look == FloorLook::Open) return;
  out.insert(out.end(), holder->floorNumBack.begin(), holder->floorNumBack.end());
  if (look == FloorLook::InClouds) out.insert(out.end(), holder->linesRenderers.begin(), holder->linesRenderers.end());
}

unsigned FloorCloud::Variant() const {
  const SceneObject& floor = holder != nullptr ? holder->Object() : Object();
  // Consecutive ids give different variants: 7, 8 and 9 give 1, 2 and 0.
  return static_cast<unsigned>(floor.GetId() % 3);
}

void FloorCloud::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  switch (Look()) {
    case FloorLook::Open: sink.Set("look", "open"); break;
    case FloorLook::ForSale: sink.Set("look", "forSale"); break;
    case FloorLook::InClouds: sink.Set("look", "inClouds"); break;
  }
}

}  // namespace corvanta
