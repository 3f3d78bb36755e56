#pragma once
// The lab player's finger: taps and drags go through the engine's input dispatch at the point a
// finger would use (the driver's screen point of the object), so a tap reaches exactly what a
// player's would, and nothing behind a panel. An object scrolled out of view is first brought
// into view the way a player brings it: by scrolling the factory (or the map) under it.

#include <cstdint>
#include <string>

#include "engine/Vector2.h"

namespace corvanta {

class Engine;
class ScrollRect;
class SceneObject;

class Finger {
 public:
  explicit Finger(Engine& engine) : engine_(engine) {}

  // A tap on the object: true when the tap reached it (or one of its children), as the driver's
  // "reached". Inactive objects and objects covered by something else are not tapped.
  bool Tap(SceneObject& object);
  // Presses on `from`, moves in a few steps to `to` and lifts there (a manager dragged onto a
  // slot). False when the press did not reach `from`.
  bool Drag(SceneObject& from, SceneObject& to);

  std::uint64_t Taps() const { return taps_; }
  // Why the last tap that did not reach its object missed: what stood there instead.
  const std::string& LastMiss() const { return lastMiss_; }

 private:
  // Where a tap on the object lands now, scrolling it into view first; false when it cannot be
  // reached.
  bool PointFor(SceneObject& object, Vector2& point);
  bool Visible(Vector2 point) const;
  void ScrollTowards(ScrollRect& scroll, SceneObject& object);
  ScrollRect* SceneScroll() const;

  Engine& engine_;
  std::uint64_t taps_ = 0;
  std::string lastMiss_;
};

}  // namespace corvanta
