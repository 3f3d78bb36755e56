#pragma once
// Turns SDL mouse, touch and wheel events into the engine's pointer events (logical screen
// pixels). One pointer layer: the mouse events SDL makes up from touches, and the touches it makes
// up from the mouse, are ignored, so a tap never arrives twice. A press on a letterbox bar is not
// the game's; the rest of that press is ignored too.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "frontend/Letterbox.h"

namespace corvanta {

class Engine;
class ScrollRect;

class PointerInput {
 public:
  static constexpr int MaxPointers = 10;
  // Logical pixels of content one wheel notch (or arrow key) scrolls.
  static constexpr float WheelStep = 160.0f;

  // `windowSize` in window coordinates and the letterbox of the drawable: mouse coordinates are
  // in the former, touches normalised to the window.
  void SetGeometry(int windowWidth, int windowHeight, const Letterbox& box);

  // Handles one SDL event; false when it was not a pointer, wheel or scrolling key event.
  bool Handle(const SDL_Event& event, Engine& engine);
  // Releases every held pointer as cancelled (focus lost, window hidden).
  void CancelAll(Engine& engine);

  // Presses since the last call, in logical pixels (for the tap ripple).
  std::vector<Vector2> TakePresses();
  // The world object under the primary pointer while it is held, if a tap would reach it.
  SceneObject::Id HeldWorldObject() const { return heldWorldObject_; }

  // Window coordinates to logical screen pixels.
  Vector2 WindowToLogical(Vector2 window) const;
  Vector2 NormalizedToLogical(Vector2 normalized) const;

  // Scrolls the scroll view under `logical` (or the topmost vertical one there) by `notches`
  // (positive: towards the top of the content). False when nothing scrolled.
  static bool ScrollAt(Engine& engine, Vector2 logical, float notches);

 private:
  struct Slot {
    bool used = false;
    bool mouse = false;
    SDL_FingerID finger = 0;
    Vector2 pressAt;
  };
  int SlotForFinger(SDL_FingerID finger) const;
  int FreeSlot() const;
  void Down(Engine& engine, int slot, Vector2 logical);
  void Move(Engine& engine, int slot, Vector2 logical);
  void Up(Engine& engine, int slot, Vector2 logical, bool cancelled);

  int windowWidth_ = Letterbox::LogicalWidth;
  int windowHeight_ = Letterbox::LogicalHeight;
  Letterbox box_;
  std::array<Slot, MaxPointers> slots_{};
  std::array<Vector2, MaxPointers> lastAt_{};
  std::vector<Vector2> presses_;
  Vector2 mouseAt_;
  SceneObject::Id heldWorldObject_ = 0;
};

}  // namespace corvanta
