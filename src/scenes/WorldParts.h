#pragma once
// Small constructors for the world objects the scene builders place: an object at a local
// position, a sprite on it, a touch area, and a text standing in the world.

#include <string>
#include <utility>

#include "engine/Collider2D.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace corvanta::world_parts {

inline SceneObject& Place(const std::string& name, SceneObject* parent, Vector3 localPosition) {
  SceneObject& object = SceneObject::Create(name, parent);
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

inline SpriteRenderer& Sprite(SceneObject& object, const std::string& sprite, Vector2 size, int order,
                              Color color = Color::White()) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
  renderer.SetColor(color);
  return renderer;
}

inline Collider2D& TouchArea(SceneObject& object, Vector2 size) {
  auto& collider = object.AddComponent<Collider2D>();
  collider.SetBox(size);
  return collider;
}

// A text standing in the world (drawn at its object's position); it never takes taps.
inline Text& WorldText(const std::string& name, SceneObject& parent, Vector3 localPosition, std::string text, int fontSize,
                       Color color = Color::White()) {
  SceneObject& object = Place(name, &parent, localPosition);
  auto& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace corvanta::world_parts
