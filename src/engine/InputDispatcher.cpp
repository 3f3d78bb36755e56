/*
 * Queued and immediate pointer events meet in Handle, which drops unheard pointers, raises
 * pointerEvent and routes by type. A press hit-tests once and stores its targets in the pointer's
 * PointerState; later moves and the release go to those stored targets, with new hit tests only to
 * see what is under the pointer now. The targets are raw pointers, so Forget has to be called
 * before an object goes away. Each frame runs ProcessQueue, which publishes the pressed and
 * released flags, and later EndFrame, which clears them.
 */
#include "engine/InputDispatcher.h"

#include <algorithm>

#include "engine/CallbackBracket.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/ComponentAccess.h"
#include "engine/DrawOrder.h"
#include "engine/ErrorBoundary.h"
#include "engine/Graphic.h"
#include "engine/PointerHandlers.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"

namespace corvanta {

namespace {
// The nearest object, from `from` upward, with a live component implementing Handler.
template <typename Handler>
SceneObject* FindHandlerObject(SceneObject* from) {
  // The search starts at `from` itself, so a press on a label inside a button finds the button. A
  // null `from` gives null.
  for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
    for (Component* c : o->Components())
      if (dynamic_cast<Handler*>(c) != nullptr && ComponentAccess::Live(*c)) return o;
  }
  return nullptr;
}

// Runs `call` on every live component of the object that implements Handler. A handler that
// throws ends its own call only.
template <typename Handler, typename Call>
void Execute(const char* callback, SceneObject* object, Call call) {
  if (object == nullptr) return;
  for (Component* c : object->Components()) {
    // Tested just before each call, so a component that an earlier handler switched off is
    // skipped.
    if (!ComponentAccess::Live(*c)) continue;
    if (auto* handler = dynamic_cast<Handler*>(c)) Guarded(callback, c, [&] { call(*handler); });
  }
}

// World callbacks have no handler interface to test for: every live component of the object is
// called.
template <typename Call>
void ExecuteWorld(const char* callback, SceneObject* object, Call call) {
  if (object == nullptr) return;
  for (Component* c : object->Components())
    if (ComponentAccess::Live(*c)) Guarded(callback, c, [&] { call(*c); });
}
}  // namespace

InputDispatcher::InputDispatcher(const DrawOrder& drawOrder, CallbackBracket& bracket)
    : drawOrder_(drawOrder), bracket_(bracket) {}

void InputDispatcher::Enqueue(const PointerEvent& event) { queue_.push_back(event); }

void InputDispatcher::EnqueueKey(KeyCode key) { keys_.push_back({key, {}}); }

void InputDispatcher::DispatchKey(KeyCode key) {
  CallbackGuard guard(bracket_);
  keyDown.Raise(key);
}

void InputDispatcher::EnqueueText(std::string text) {
  // Escape is only a filler here, since ProcessQueue goes by the text. An entry with empty text
  // would be read as a real Escape press, hence the check.
  if (!text.empty()) keys_.push_back({KeyCode::Escape, std::move(text)});
}

void InputDispatcher::DispatchText(const std::string& text) {
  if (text.empty()) return;
  CallbackGuard guard(bracket_);
  textInput.Raise(text);
}

void InputDispatcher::ProcessQueue() {
  // Events that a handler enqueues land in the emptied queue_ and wait for the next call, and the
  // list being walked does not change.
  processing_.swap(queue_);
  for (const PointerEvent& event : processing_) Handle(event);
  processing_.clear();
  std::vector<KeyboardEvent> keys;
  // Keys are swapped out for the same reason. They run after all pointer events of the frame,
  // whatever order they arrived in.
  keys.swap(keys_);
  for (const KeyboardEvent& key : keys) {
    if (key.text.empty()) keyDown.Raise(key.key);
    else textInput.Raise(key.text);
  }
  // The pending flags also hold what Dispatch did between frames. They are published after
  // routing, so handlers run above do not see this frame's flags yet. A press and release in one
  // queue set both flags, though held_ is already false.
  pressedThisFrame_ = pressedPending_;
  releasedThisFrame_ = releasedPending_;
  pressedPending_ = false;
  releasedPending_ = false;
}

void InputDispatcher::EndFrame() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
}

void InputDispatcher::Dispatch(const PointerEvent& event) {
  CallbackGuard guard(bracket_);
  Handle(event);
}

void InputDispatcher::Tap(Vector2 screenPosition, int pointerId) {
  // Both events share one position, so the release adds no move and starts no drag.
  Dispatch({PointerEventType::Down, screenPosition, pointerId});
  Dispatch({PointerEventType::Up, screenPosition, pointerId});
}

void InputDispatcher::Handle(const PointerEvent& event) {
  // A pointer on this list stays unheard until its own release, even if the first pointer lifts
  // sooner. The release is dropped too, but takes the pointer off the list, so its next press is
  // judged anew.
  const auto unheard = std::find(unheardPointers_.begin(), unheardPointers_.end(), event.pointerId);
  if (unheard != unheardPointers_.end()) {
    if (event.type == PointerEventType::Up || event.type == PointerEventType::Cancel) unheardPointers_.erase(unheard);
    return;
  }
  if (!multiTouchEnabled_ && event.type == PointerEventType::Down) {
    // The pointer's own id is left out, so a repeated press of it still reaches the lost-release
    // handling below.
    const bool another = std::any_of(pointers_.begin(), pointers_.end(),
                                     [&](const PointerState& p) { return p.down && p.id != event.pointerId; });
    if (another) {
      unheardPointers_.push_back(event.pointerId);
      return;
    }
  }
  pointerEvent.Raise(event);
  lastPosition_ = event.position;
  PointerState& state = StateFor(event.pointerId);
  switch (event.type) {
    case PointerEventType::Down:
      // The old press ends as cancelled: it gets its pointer-up but no click. The state is looked
      // up again for the new press because a reference into pointers_ lasts only until another
      // pointer is added.
      if (state.down) HandleUp(StateFor(event.pointerId), event.position, true);  // a lost release
      HandleDown(StateFor(event.pointerId), event.position);
      pressedPending_ = true;
      break;
    case PointerEventType::Move:
      HandleMove(state, event.position);
      break;
    case PointerEventType::Up:
    case PointerEventType::Cancel:
      // A release without a press is not routed and sets no flag, though pointerEvent and the
      // polled position have already seen it. A cancel counts as a release for polling.
      if (state.down) {
        HandleUp(state, event.position, event.type == PointerEventType::Cancel);
        releasedPending_ = true;
      }
      break;
  }
  // Counts every pointer, so lifting one of two fingers leaves this true.
  held_ = PointersDown() > 0;
}

InputDispatcher::PointerState& InputDispatcher::StateFor(int pointerId) {
  for (auto& p : pointers_)
    if (p.id == pointerId) return p;
  // Entries stay after the release and are reused by id; adding one may move the others in memory.
  pointers_.push_back({});
  pointers_.back().id = pointerId;
  return pointers_.back();
}

int InputDispatcher::PointersDown() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const PointerState& p) { return p.down; }));
}

// ---------------------------------------------------------------- hit tests

namespace {
// A control scrolled out of its scroll view is not drawn there, so it takes no tap there either.
bool InsideScrollViews(const SceneObject& object, Vector2 screenPosition) {
  // Every enabled scroll view above the object must contain the point, so nested views clip
  // together.
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
    const auto* scroll = p->GetComponent<ScrollRect>();
    if (scroll == nullptr || !scroll->Enabled()) continue;
    const SceneObject* view = scroll->Viewport() != nullptr ? &scroll->Viewport()->Object() : p;
    // The viewport does not clip itself, nor parts of the scroll view that lie outside it in the
    // tree, such as a bar beside it.
    if (&object == view || !object.IsChildOf(*view)) continue;
    if (!RectTransform::ScreenRectOf(*view).Contains(screenPosition)) return false;
  }
  return true;
}
}  // namespace

Graphic* InputDispatcher::HitTestUi(Vector2 screenPosition) const {
  std::vector<Canvas*> canvases;
  drawOrder_.CollectCanvases(canvases);
  std::vector<Graphic*> graphics;
  // Canvases and graphics are both walked backwards, so what comes last in draw order is tested
  // first. A graphic that fails a test lets the search go on to those beneath it.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    DrawOrder::CollectGraphics(**canvas, graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if ((*g)->RaycastTarget() && (*g)->ScreenRect().Contains(screenPosition) && InsideScrollViews((*g)->Object(), screenPosition)) {
        return *g;
      }
    }
  }
  return nullptr;
}

Collider2D* InputDispatcher::HitTestWorld(Vector2 screenPosition) const {
  Camera* camera = Camera::Main();
  if (camera == nullptr) return nullptr;
  const Vector2 world = camera->ScreenToWorldPoint(Vector3(screenPosition)).XY();
  const LayerMask mask = camera->EventMask();
  std::vector<Collider2D*> hits;
  for (Collider2D* c : drawOrder_.Colliders()) {
    const int layer = c->Layer();
    // The IgnoreRaycast layer is skipped even when the camera's mask includes it.
    if (layer == Layers::IgnoreRaycast || !mask.Contains(layer)) continue;
    if (c->OverlapPoint(world)) hits.push_back(c);
  }
  if (hits.empty()) return nullptr;
  DrawOrder::SortTopmostFirst(hits);
  return hits.front();
}

SceneObject* InputDispatcher::HitTest(Vector2 screenPosition) const {
  if (Graphic* g = HitTestUi(screenPosition)) {
    SceneObject* hit = &g->Object();
    // When the UI lets the tap through, the world's answer stands even if it is null: a bare
    // pass-through scroll view over empty ground gives null, not the scroll view.
    if (!PassesToWorld(hit)) return hit;
  }
  Collider2D* c = HitTestWorld(screenPosition);
  return c != nullptr ? &c->Object() : nullptr;
}

bool InputDispatcher::PassesToWorld(SceneObject* uiHit) const {
  if (uiHit == nullptr) return true;
  // Only a bare pass-through scroll view lets the tap through: a control on it keeps it.
  if (FindHandlerObject<IPointerDownHandler>(uiHit) != nullptr) return false;
  if (FindHandlerObject<IPointerClickHandler>(uiHit) != nullptr) return false;
  SceneObject* drag = FindHandlerObject<IDragHandler>(uiHit);
  // A graphic with no handler at all, such as a plain panel, still blocks the world.
  if (drag == nullptr) return false;
  auto* scroll = drag->GetComponent<ScrollRect>();
  return scroll != nullptr && scroll->PassTapsToWorld();
}

Collider2D* InputDispatcher::WorldTarget(Vector2 screenPosition, Graphic* uiHit) const {
  if (uiHit != nullptr && !PassesToWorld(&uiHit->Object())) return nullptr;
  return HitTestWorld(screenPosition);
}

// ---------------------------------------------------------------- routing

void InputDispatcher::HandleDown(PointerState& state, Vector2 position) {
  state.down = true;
  // Starts from fresh data so that no target or drag flag of an earlier press carries over.
  state.data = PointerEventData{};
  state.data.pointerId = state.id;
  state.data.position = position;
  state.data.pressPosition = position;
  state.worldPressObject = nullptr;
  state.worldPressCollider = nullptr;

  Graphic* ui = HitTestUi(position);
  SceneObject* hit = ui != nullptr ? &ui->Object() : nullptr;
  state.data.pointerEnter = hit;
  if (hit != nullptr) {
    SceneObject* down = FindHandlerObject<IPointerDownHandler>(hit);
    // An object that handles only clicks is still recorded as pressed, so the release can click
    // it; it just gets no OnPointerDown.
    state.data.pointerPress = down != nullptr ? down : FindHandlerObject<IPointerClickHandler>(hit);
    state.data.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    state.data.eligibleForClick = true;
    Execute<IPointerDownHandler>("OnPointerDown", down, [&](IPointerDownHandler& h) { h.OnPointerDown(state.data); });
    Execute<IInitializePotentialDragHandler>("OnInitializePotentialDrag", state.data.pointerDrag,
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(state.data); });
  }
  // On a pass-through scroll view one press can hold both a drag target and a world target;
  // HandleMove drops the world one if the drag begins.
  Collider2D* world = WorldTarget(position, ui);
  if (world != nullptr) {
    state.worldPressObject = &world->Object();
    state.worldPressCollider = world;
    ExecuteWorld("OnMouseDown", state.worldPressObject, [](Component& c) { ComponentAccess::OnMouseDown(c); });
  }
}

void InputDispatcher::HandleMove(PointerState& state, Vector2 position) {
  PointerEventData& data = state.data;
  // Taken before the stored position is overwritten, so it is the step since the last event.
  // Positions are tracked even with the pointer up.
  data.delta = position - data.position;
  data.position = position;
  if (!state.down) return;
  Graphic* ui = HitTestUi(position);
  data.pointerEnter = ui != nullptr ? &ui->Object() : nullptr;
  // Measured from the press, not from the last move: with a threshold of 10, two moves of 6 in one
  // direction begin the drag at 12.
  if (!data.dragging && data.pointerDrag != nullptr &&
      (position - data.pressPosition).Magnitude() >= dragThreshold_) {
    data.dragging = true;
    Execute<IBeginDragHandler>("OnBeginDrag", data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag taken by another handler (a scroll view under a button) cancels the press.
    if (data.pointerPress != nullptr && data.pointerPress != data.pointerDrag) {
      SceneObject* press = data.pointerPress;
      // Sent now because clearing pointerPress keeps HandleUp from sending it later. When press
      // and drag are the same object this is skipped, and a click can still follow the drag.
      Execute<IPointerUpHandler>("OnPointerUp", press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
      data.eligibleForClick = false;
    }
    // The world press ends the same way: OnMouseUp comes now, and no OnMouseUpAsButton follows.
    if (state.worldPressObject != nullptr) {
      SceneObject* world = state.worldPressObject;
      state.worldPressObject = nullptr;
      state.worldPressCollider = nullptr;
      ExecuteWorld("OnMouseUp", world, [](Component& c) { ComponentAccess::OnMouseUp(c); });
    }
  }
  // The move that begins a drag also sends OnDrag. The target is tested again because OnBeginDrag
  // may have led to Forget.
  if (data.dragging && data.pointerDrag != nullptr)
    Execute<IDragHandler>("OnDrag", data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputDispatcher::HandleUp(PointerState& state, Vector2 position, bool cancelled) {
  // A release elsewhere counts as a move first, so a press at x 0 released at x 15 can begin a
  // drag before it ends.
  if (position != state.data.position) HandleMove(state, position);
  PointerEventData& data = state.data;
  data.delta = {};
  Graphic* ui = HitTestUi(position);
  SceneObject* over = ui != nullptr ? &ui->Object() : nullptr;
  data.pointerEnter = over;

  if (SceneObject* press = data.pointerPress) {
    Execute<IPointerUpHandler>("OnPointerUp", press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The press handler may have been forgotten (destroyed) by its own pointer-up.
    if (!cancelled && data.eligibleForClick && data.pointerPress == press &&
        FindHandlerObject<IPointerClickHandler>(over) == press)
      Execute<IPointerClickHandler>("OnPointerClick", press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // The drag is ended on a cancel too, so OnBeginDrag gets its match while the target remains.
  if (data.dragging && data.pointerDrag != nullptr)
    Execute<IEndDragHandler>("OnEndDrag", data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });

  if (SceneObject* world = state.worldPressObject) {
    Collider2D* pressed = state.worldPressCollider;
    ExecuteWorld("OnMouseUp", world, [](Component& c) { ComponentAccess::OnMouseUp(c); });
    // Forget clears worldPressObject if OnMouseUp destroyed the object, and then no further call
    // is made.
    if (!cancelled && state.worldPressObject == world && WorldTarget(position, ui) == pressed)
      ExecuteWorld("OnMouseUpAsButton", world, [](Component& c) { ComponentAccess::OnMouseUpAsButton(c); });
  }
  state.down = false;
  state.worldPressObject = nullptr;
  state.worldPressCollider = nullptr;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
}

// Matches this very object only, not its children, which need calls of their own. `down` is
// untouched, so the pointer stays held and its release is still handled, without the lost target.
void InputDispatcher::Forget(SceneObject& object) {
  for (PointerState& p : pointers_) {
    if (p.data.pointerEnter == &object) p.data.pointerEnter = nullptr;
    if (p.data.pointerPress == &object) p.data.pointerPress = nullptr;
    if (p.data.pointerDrag == &object) p.data.pointerDrag = nullptr;
    if (p.worldPressObject == &object) {
      p.worldPressObject = nullptr;
      p.worldPressCollider = nullptr;
    }
  }
}

}  // namespace corvanta
