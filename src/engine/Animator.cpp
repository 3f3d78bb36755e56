/*
 * Runs a small state machine that does no frame work once nothing can change. Setters record a
 * parameter, call Changed to mark the animator unsettled and, when it is active, call Evaluate at
 * once; otherwise the mark waits for Update. Evaluate takes at most one transition through Enter,
 * which marks the animator unsettled again, so a chain of transitions advances one step per
 * evaluation. Update leaves the frame loop when an evaluation finds nothing to take.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void Animator::AddState(std::string name) {
  if (HasState(name)) return;
  states_.push_back(std::move(name));
  Changed();
  // Covers a first state added after Awake has already run with an empty list.
  if (state_.empty() && IsActiveAndEnabled()) Enter(states_.front());
}

bool Animator::HasState(std::string_view name) const {
  return std::find(states_.begin(), states_.end(), name) != states_.end();
}

void Animator::AddTransitionOnTrigger(std::string from, std::string to, std::string trigger) {
  // Order of adding is priority, as Evaluate takes the first match. The final value field is not
  // read for triggers.
  transitions_.push_back({std::move(from), std::move(to), std::move(trigger), true, true});
  Changed();
}

void Animator::AddTransitionOnBool(std::string from, std::string to, std::string parameter, bool value) {
  transitions_.push_back({std::move(from), std::move(to), std::move(parameter), false, value});
  Changed();
}

bool* Animator::Parameters::Find(std::string_view name) {
  for (auto& [key, value] : items_)
    if (key == name) return &value;
  return nullptr;
}

const bool* Animator::Parameters::Find(std::string_view name) const {
  return const_cast<Parameters*>(this)->Find(name);
}

void Animator::Parameters::Insert(std::string_view name, bool value) {
  // Keeps the name order: "b" goes before "c" in a, c. Inserting can move the items, so pointers
  // from an earlier Find must not be kept.
  auto at = std::lower_bound(items_.begin(), items_.end(), name,
                             [](const std::pair<std::string, bool>& item, std::string_view key) { return item.first < key; });
  items_.insert(at, {std::string(name), value});
}

void Animator::SetBool(std::string_view name, bool value) {
  if (bool* current = bools_.Find(name)) {
    // Settled and unchanged: an evaluation now would take no transition either.
    if (*current == value && settled_) return;
    *current = value;
  } else {
    bools_.Insert(name, value);
  }
  // Without transitions a bool decides nothing (the controller's own graph plays it): settled, it
  // stays settled.
  if (transitions_.empty() && settled_) return;
  Changed();
  if (IsActiveAndEnabled()) Evaluate();
}

// A bool never set reads as false, so a transition waiting for false can fire before anyone sets
// it.
bool Animator::GetBool(std::string_view name) const {
  const bool* value = bools_.Find(name);
  return value != nullptr && *value;
}

void Animator::SetTrigger(std::string_view name) {
  if (bool* set = triggers_.Find(name)) *set = true;
  else triggers_.Insert(name, true);
  Changed();
  if (IsActiveAndEnabled()) Evaluate();
}

void Animator::ResetTrigger(std::string_view name) {
  // No Changed here: clearing a trigger cannot make a transition possible.
  if (bool* set = triggers_.Find(name)) *set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const bool* set = triggers_.Find(name);
  return set != nullptr && *set;
}

void Animator::Play(std::string_view state) {
  if (!states_.empty() && !HasState(state)) {
    CustomDebug::Error("Animator on '" + Object().Name() + "' has no state '" + std::string(state) + "'");
    return;
  }
  Enter(std::string(state));
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  ++entries_;
  Changed();  // a transition from the new state may be taken on the next frame
  // Raised last, so a handler that calls back into the animator finds the new state already in
  // place.
  stateChanged.Raise(state_);
}

void Animator::Changed() {
  settled_ = false;
  SetNeedsUpdate(true);
}

void Animator::Evaluate() {
  // Must come before any Enter, whose Changed clears it again; set afterwards, it would hide the
  // new state's own transitions.
  settled_ = true;  // until something changes (Enter included)
  if (transitions_.empty()) {
    // States named after their triggers.
    for (auto& [name, set] : triggers_) {
      // Triggers are tried in name order, and one with no matching state stays set.
      if (set && HasState(name)) {
        set = false;
        Enter(name);
        // Handlers run by Enter may add triggers to the list being looped over, so the loop must
        // not go on.
        return;
      }
    }
    return;
  }
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != state_) continue;
    if (t.isTrigger) {
      bool* set = triggers_.Find(t.parameter);
      if (set == nullptr || !*set) continue;
      *set = false;
      Enter(t.to);
      return;
    }
    // A bool keeps its value, so without the second test a from-any transition would re-enter its
    // target on every evaluation. A trigger is used up, so it may re-enter the current state.
    if (GetBool(t.parameter) != t.value || t.to == state_) continue;
    Enter(t.to);
    return;
  }
}

void Animator::Awake() {
  // A state entered before waking, for example by Play, is kept.
  if (state_.empty() && !states_.empty()) Enter(states_.front());
}

void Animator::Update() {
  // An evaluation that took no transition gives the same answer until a parameter, the state or
  // the graph changes: leave the frame loop until then.
  if (!settled_) Evaluate();
  // Still unsettled after a transition, so the next frame looks again from the new state.
  if (settled_) SetNeedsUpdate(false);
}

void Animator::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("controller", controller_);
  // SceneTreeView::ObjectAttribute looks properties up by these keys, so renaming one breaks
  // object paths that compare it.
  sink.Set("state", state_);
  sink.Set("bools", std::vector<std::pair<std::string, bool>>(bools_.begin(), bools_.end()));
  std::vector<std::string> triggers;
  for (const auto& [name, set] : triggers_)
    if (set) triggers.push_back(name);
  sink.Set("triggers", triggers);
}

}  // namespace corvanta
