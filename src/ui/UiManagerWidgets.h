#pragma once
// Small constructors for the overlay's widgets, shared by the UI manager's and the panels'
// builders. Each places a new object under `parent` at an anchor of the parent's rectangle
// (canvas units; see RectTransform) and returns its component.

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace corvanta::widgets {

inline SceneObject& Node(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& object = SceneObject::Create(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  return object;
}

inline SceneObject& Filling(const std::string& name, SceneObject& parent) {
  SceneObject& object = SceneObject::Create(name, &parent);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

// Spans the object across its parent's whole width (a wide screen's canvas is wider than the
// designed 1080), keeping its height, its vertical anchor and its place.
inline void AcrossTheWidth(SceneObject& object) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const float y = rect->AnchorMin().y;
  rect->SetAnchors({0, y}, {1, y});
  rect->SetSizeDelta({0, rect->SizeDelta().y});
}

inline Image& MakeImage(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                        std::string sprite, Color color = Color::White(), bool raycast = false) {
  Image& image = Node(name, parent, anchor, position, size).AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

inline Text& MakeText(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                      std::string text = {}, int fontSize = 40, Color color = Color::White()) {
  Text& label = Node(name, parent, anchor, position, size).AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

// A full-size backdrop that takes every tap, so nothing behind the panel reacts.
inline Image& Backdrop(SceneObject& panel, Color color = Color(0, 0, 0, 0.6f)) {
  SceneObject& object = Filling("Backdrop", panel);
  Image& image = object.AddComponent<Image>();
  image.SetSprite("ui/backdrop");
  image.SetColor(color);
  return image;
}

// A button with a picture and a label child named "Text".
inline Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                          std::string label, std::string sprite = "ui/button", Color color = Color(0.25f, 0.6f, 0.3f)) {
  SceneObject& object = Node(name, parent, anchor, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  Button& button = object.AddComponent<Button>();
  Text& text = Filling("Text", object).AddComponent<Text>();
  text.SetText(std::move(label));
  text.SetFontSize(38);
  text.SetRaycastTarget(false);
  return button;
}

// A button that plays a rewarded video: its picture carries the video icon at its left end, so the
// label takes the rest of the face, beside the icon rather than over it.
inline Button& MakeVideoButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                               std::string label, Color color = Color(0.85f, 0.55f, 0.15f)) {
  Button& button = MakeButton(name, parent, anchor, position, size, std::move(label), "ui/button_video", color);
  const float iconRight = std::min(size.y * 0.62f, size.x * 0.23f) + 8;
  button.Object().FindChild("Text")->GetComponent<RectTransform>()->Place({0, 0.5f}, {iconRight + (size.x - iconRight - 12) / 2, 0},
                                                                         {size.x - iconRight - 12, size.y * 0.8f});
  return button;
}

inline Toggle& MakeToggle(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                          std::string label) {
  SceneObject& object = Node(name, parent, anchor, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetSprite("ui/tab");
  image.SetColor(Color(0.3f, 0.35f, 0.5f));
  Toggle& toggle = object.AddComponent<Toggle>();
  Text& text = Filling("Text", object).AddComponent<Text>();
  text.SetText(std::move(label));
  text.SetFontSize(36);
  text.SetRaycastTarget(false);
  return toggle;
}

// A progress bar: not interactable, 0..1 unless told otherwise.
inline Slider& MakeBar(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Color fill = Color(0.36f, 0.85f, 0.45f)) {
  SceneObject& object = Node(name, parent, anchor, position, size);
  Image& back = object.AddComponent<Image>();
  back.SetSprite("ui/bar_back");
  back.SetColor(Color(0.05f, 0.06f, 0.1f));
  back.SetRaycastTarget(false);
  Slider& slider = object.AddComponent<Slider>();
  slider.SetInteractable(false);
  Image& fillImage = Filling("Fill", object).AddComponent<Image>();
  fillImage.SetSprite("ui/bar_fill");
  fillImage.SetColor(fill);
  fillImage.SetRaycastTarget(false);
  return slider;
}

}  // namespace corvanta::widgets
