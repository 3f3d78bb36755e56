#pragma once
// How a grid slot shows a change of its manager; the slot's animator trigger is the value's name.

#include <string_view>

namespace corvanta {

enum class AnimationState { Idle = 0, Merge = 1, Hidden = 2, Show = 3 };

constexpr std::string_view AnimationStateName(AnimationState state) {
  switch (state) {
    case AnimationState::Idle: return "Idle";
    case AnimationState::Merge: return "Merge";
    case AnimationState::Hidden: return "Hidden";
    case AnimationState::Show: return "Show";
  }
  return "Idle";
}

}  // namespace corvanta
