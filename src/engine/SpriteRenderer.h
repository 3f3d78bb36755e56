#pragma once
// A world sprite as data: the front-end draws sprite `Sprite()` at the object's position, `Size()`
// world units wide and high (times the object's scale), tinted by `GetColor()`. Higher sorting
// order draws on top; equal orders draw the nearer (smaller z) on top.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace corvanta {

class SpriteRenderer : public Component {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  // World-space rectangle (x, y is the bottom-left corner; the world's y grows upward).
  Rect WorldBounds() const;

  void DescribeProperties(PropertySink& sink) const override;

 private:
  std::string sprite_;
  Color color_ = Color::White();
  Vector2 size_{1, 1};
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

}  // namespace corvanta
