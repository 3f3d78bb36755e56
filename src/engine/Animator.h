#pragma once
// An animator as data: a controller id the front-end knows, bool parameters, triggers and a small
// state machine. Transitions (from a state, or from any state) fire on a trigger or on a bool
// parameter's value, checked when a parameter changes and each frame; a trigger stays set until a
// transition uses it or ResetTrigger. With no transitions defined, SetTrigger("X") plays a state
// named "X" when one was added (a simple animator whose states are named after their triggers).

#include <cstdint>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Animator : public Component {
 public:
  const std::string& Controller() const { return controller_; }
  void SetController(std::string controller) { controller_ = std::move(controller); }

  // States. The first state added is the default one, entered when the component wakes.
  void AddState(std::string name);
  bool HasState(std::string_view name) const;
  void AddTransitionOnTrigger(std::string from, std::string to, std::string trigger);
  void AddTransitionOnBool(std::string from, std::string to, std::string parameter, bool value);
  // "" as `from` in the two calls above means "from any state".

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Jumps to a state at once (must have been added, or the call is logged and ignored unless no
  // state was ever added, in which case any name is accepted).
  void Play(std::string_view state);

  const std::string& CurrentState() const { return state_; }
  // Times the current state has been entered in a row is not tracked; this counts every entry.
  std::uint64_t StateEntries() const { return entries_; }

  Event<const std::string&> stateChanged;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Transition {
    std::string from;
    std::string to;
    std::string parameter;
    bool isTrigger = true;
    bool value = true;
  };
  void Evaluate();
  void Enter(const std::string& state);
  void Changed();

  std::string controller_;
  std::vector<std::string> states_;
  std::vector<Transition> transitions_;
  // Parameters by name, in name order: a handful per animator, so a sorted list beats a tree.
  class Parameters {
   public:
    bool* Find(std::string_view name);
    const bool* Find(std::string_view name) const;
    void Insert(std::string_view name, bool value);  // a name not there yet
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

   private:
    std::vector<std::pair<std::string, bool>> items_;
  };
  Parameters bools_;
  Parameters triggers_;
  std::string state_;
  std::uint64_t entries_ = 0;
  bool settled_ = false;  // the last evaluation took no transition and nothing changed since
};

}  // namespace corvanta
