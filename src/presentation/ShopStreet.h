#pragma once
// The street in front of the shop tower: it starts where the shop's floor ends and runs down past
// the bottom of the screen. The desktop draws it from here; the driver reads where it starts.

#include <optional>

#include "engine/Component.h"
#include "engine/Rect.h"

namespace corvanta {

class TowerController;

class ShopStreet : public Component {
 public:
  TowerController* tower = nullptr;

  // The shop floor's slab in world units; the street starts at its lower edge. None without one.
  std::optional<Rect> FloorBounds() const;

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
