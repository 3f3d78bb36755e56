#pragma once
// The one entry of pointer input, fed by the SDL front-end and by the driver alike.
//
// Pointer down: the UI is hit-tested first (topmost graphic in draw order that is a raycast
// target, on an active object). A UI hit swallows the press: the world below does not get it,
// unless the handler taking the drag is a ScrollRect that passes taps to the world. Otherwise the
// world is hit-tested through the main camera: the topmost collider under the pointer (highest
// sorting order of the object's SpriteRenderer, then nearest z, then newest) gets OnMouseDown; on
// release it gets OnMouseUp, and OnMouseUpAsButton when released over the same collider.
// UI: OnPointerDown to the handler found from the hit object upward; moving more than the drag
// threshold begins a drag (OnBeginDrag / OnDrag / OnEndDrag on the drag handler); release sends
// OnPointerUp to the pressed handler and OnPointerClick when released over it with no drag taken
// by another handler.
//
// Enqueue keeps an event for the input phase of the next frame (the front-end's path); Dispatch
// handles it at once (the driver's path, between frames). Either way the polled state (Input) of
// the next frame reflects it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/KeyCode.h"
#include "engine/PointerEvent.h"
#include "engine/PointerEventData.h"
#include "engine/Vector2.h"

namespace corvanta {

class CallbackBracket;
class Camera;
class Collider2D;
class DrawOrder;
class Graphic;
class SceneObject;

class InputDispatcher {
 public:
  // Hit tests read `drawOrder`; events dispatched at once run inside `bracket`.
  InputDispatcher(const DrawOrder& drawOrder, CallbackBracket& bracket);
  InputDispatcher(const InputDispatcher&) = delete;
  InputDispatcher& operator=(const InputDispatcher&) = delete;

  void Enqueue(const PointerEvent& event);
  void Dispatch(const PointerEvent& event);
  // A key press: kept for the next frame's input phase, or handled at once.
  void EnqueueKey(KeyCode key);
  void DispatchKey(KeyCode key);
  // Raised for every key press, when it is handled.
  Event<KeyCode> keyDown;
  // Typed text (UTF-8, as the keyboard composed it): kept for the next frame's input phase in
  // order with the key presses, or handled at once. The focused text field takes it.
  void EnqueueText(std::string text);
  void DispatchText(const std::string& text);
  Event<const std::string&> textInput;
  // Down then up at one point, at once.
  void Tap(Vector2 screenPosition, int pointerId = 0);

  // Hit tests without side effects (also for the driver: what a tap at this point would reach).
  // Topmost UI graphic under the point, or null.
  Graphic* HitTestUi(Vector2 screenPosition) const;
  // Topmost world collider under the point through the main camera, or null.
  Collider2D* HitTestWorld(Vector2 screenPosition) const;
  // The object a tap here would act on: the UI hit's object, else the collider's object.
  SceneObject* HitTest(Vector2 screenPosition) const;

  // Screen pixels a pointer must move from its press before a drag begins.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // With multi-touch off there is one pointer: while one is down, presses of others and what follows
  // them are not heard (a second finger cannot drag a second thing). On by default.
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  // Raised for every event handled, before it is routed.
  Event<const PointerEvent&> pointerEvent;

  // Polled state (see Input).
  Vector2 PointerPosition() const { return lastPosition_; }
  bool PointerHeld() const { return held_; }
  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  int PointersDown() const;

  // Frame loop.
  void ProcessQueue();
  void EndFrame();
  // An object is going away: forget it as a press/drag target.
  void Forget(SceneObject& object);

 private:
  struct PointerState {
    int id = 0;
    bool down = false;
    PointerEventData data;
    SceneObject* worldPressObject = nullptr;
    Collider2D* worldPressCollider = nullptr;
  };
  PointerState& StateFor(int pointerId);
  void Handle(const PointerEvent& event);
  bool PassesToWorld(SceneObject* uiHit) const;
  Collider2D* WorldTarget(Vector2 screenPosition, Graphic* uiHit) const;
  void HandleDown(PointerState& state, Vector2 position);
  void HandleMove(PointerState& state, Vector2 position);
  void HandleUp(PointerState& state, Vector2 position, bool cancelled);

  const DrawOrder& drawOrder_;
  CallbackBracket& bracket_;
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> processing_;
  struct KeyboardEvent {
    KeyCode key = KeyCode::Escape;
    std::string text;  // typed text when not empty, else the key
  };
  std::vector<KeyboardEvent> keys_;
  std::vector<PointerState> pointers_;
  float dragThreshold_ = 10;
  bool multiTouchEnabled_ = true;
  std::vector<int> unheardPointers_;  // pressed while another was down, with multi-touch off
  Vector2 lastPosition_;
  bool held_ = false;
  bool pressedPending_ = false;
  bool releasedPending_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};

}  // namespace corvanta
