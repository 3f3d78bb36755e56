/*
 * Joins an on/off state and its look with a list of actions run by a tap. SetInteractable and
 * SetSprites both end in RefreshView, so the picture follows the state. Tap passes its gates
 * first, then triggers the animator and calls the listeners in the order they were added.
 */
#include "core/SceneButton.h"

#include "core/GameServices.h"
#include "engine/Animator.h"
#include "engine/PropertySink.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace corvanta {

void SceneButton::SetInteractable(bool value) {
  interactable_ = value;
  RefreshView(value);
}

// Changes the look only: interactable_ stays as it is, so a tap still goes by the last
// SetInteractable.
void SceneButton::RefreshView(bool on) {
  if (viewRenderer != nullptr) viewRenderer->SetSprite(on ? activeButton : disabledButton);
  // Without a sprite for each state the button shows its state by fading instead.
  if (!renderers.empty() && (activeButton.empty() || disabledButton.empty())) {
    for (SpriteRenderer* renderer : renderers) {
      if (renderer == nullptr) continue;
      Color color = renderer->GetColor();
      color.a = on ? 1.0f : 0.5f;
      renderer->SetColor(color);
    }
  }
}

void SceneButton::SetSprites(std::string active, std::string disabled) {
  activeButton = std::move(active);
  disabledButton = std::move(disabled);
  RefreshView(interactable_);
}

void SceneButton::SetButtonText(const std::string& text) {
  if (buttonText != nullptr) buttonText->SetText(text);
}

SceneButton::ListenerId SceneButton::AddListener(std::function<void()> action) {
  const ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(action));
  return id;
}

void SceneButton::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SceneButton::RemoveAllListeners() { listeners_.clear(); }

bool SceneButton::Tap() {
  GameServices& services = GameServices::Current();
  if (!mapButton && services.isAnyUiOrPanel()) return false;
  // mapButton lifts only the panel check above; a map button still needs to be interactable, have
  // a listener and get the manager's permission.
  if (!interactable_ || listeners_.empty()) return false;
  if (!services.isManagerCanClick()) return false;
  if (buttonAnimator != nullptr) buttonAnimator->SetTrigger("Pressed");
  // A listener may change the list (the seat re-binds its skill button): run a copy.
  const auto actions = listeners_;
  // An action removed by an earlier one still runs in this tap, and one added now waits for the
  // next.
  for (const auto& [id, action] : actions) {
    if (action) action();
  }
  return true;
}

void SceneButton::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("interactable", interactable_);
  sink.Set("mapButton", mapButton);
  sink.Set("listeners", listeners_.size());
}

}  // namespace corvanta
