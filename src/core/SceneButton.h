#pragma once
// A button that stands in the factory itself (a world object with a touch area), not on the
// screen overlay. A completed tap runs its actions, unless a panel is open (map buttons work
// anyway: the map has no UI manager) or the manager panel is holding taps back.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Animator;
class SpriteRenderer;
class Text;

class SceneButton : public Component {
 public:
  using ListenerId = std::uint64_t;

  // ---- Scene references ----
  SpriteRenderer* viewRenderer = nullptr;
  std::string activeButton;
  std::string disabledButton;
  std::vector<SpriteRenderer*> renderers;  // dimmed while the button is off
  Text* buttonText = nullptr;              // optional
  Animator* buttonAnimator = nullptr;      // optional; trigger "Pressed"
  bool mapButton = false;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  void RefreshView(bool on);
  void SetSprites(std::string active, std::string disabled);
  void SetButtonText(const std::string& text);

  ListenerId AddListener(std::function<void()> action);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();
  std::size_t ListenerCount() const { return listeners_.size(); }

  // What a completed tap does (the collider's release, or a test's shortcut). True when it ran.
  bool Tap();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnMouseUpAsButton() override { Tap(); }

 private:
  bool interactable_ = true;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace corvanta
