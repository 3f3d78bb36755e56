#pragma once
// How a floor of the column shows while it is not bought: the next floor to buy stands as an
// empty room waiting for its buyer; the floors above it are still in the clouds, their slabs and
// number plates with them. The desktop draws what this says; the driver reads it ("look").

#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"

namespace corvanta {

class LineHolder;
class SpriteRenderer;

enum class FloorLook { Open = 0, ForSale = 1, InClouds = 2 };

class FloorCloud : public Component {
 public:
  LineHolder* holder = nullptr;  // the floor

  FloorLook Look() const;
  // The floor's room in world units (where the bought line's back wall stands).
  Rect RoomBounds() const;
  // The floor's sprites the look stands in for: the number plates, and in the clouds the slabs.
  void HiddenSprites(std::vector<const SpriteRenderer*>& out) const;
  // Which of the look's art variants this floor shows, so neighbouring floors differ.
  unsigned Variant() const;

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
