/*
 * Locates the slab of the shop's ground floor through the tower's first line renderer and reports
 * its lower edge as a property.
 */
#include "presentation/ShopStreet.h"

#include "core/TowerController.h"
#include "engine/PropertySink.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

std::optional<Rect> ShopStreet::FloorBounds() const {
  if (tower == nullptr || tower->linesRenderers.empty() || tower->linesRenderers.front() == nullptr) return std::nullopt;
  return tower->linesRenderers.front()->WorldBounds();
}

void ShopStreet::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  // Without a floor the property is left unset rather than reported as 0.
  if (const std::optional<Rect> floor = FloorBounds()) sink.Set("streetTop", floor->y);
}

}  // namespace corvanta
