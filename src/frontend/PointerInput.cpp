/*
 * Turns SDL mouse, touch, wheel and keyboard events into logical coordinates and queues them on
 * the engine's input dispatcher. Mouse and fingers share slots_, whose index is the pointer id
 * sent along: a press takes a slot, moves look it up, and a release or cancel frees it. Scrolling
 * by wheel or keys skips the queue and moves a scroll view directly. SetGeometry must be called
 * before the first event and after each resize, because positions are converted with the sizes it
 * stored.
 */
#include "frontend/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/InputDispatcher.h"
#include "engine/InputField.h"
#include "engine/PointerEvent.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace corvanta {

namespace {

// Content that fits its view does not count, so ScrollAt can pass over it to a view that can move.
bool Scrollable(const ScrollRect* scroll) {
  return scroll != nullptr && scroll->IsActiveAndEnabled() && scroll->Vertical() && scroll->ScrollableSize().y > 0 &&
         scroll->VerticalMax() > scroll->VerticalMin();
}

}  // namespace

void PointerInput::SetGeometry(int windowWidth, int windowHeight, const Letterbox& box) {
  // At least 1, because WindowToLogical divides by these.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  box_ = box;
}

// With a window 540 wide and a drawable 1080 wide, sx is 2, so window x 100 is drawable x 200
// before the letterbox is undone.
Vector2 PointerInput::WindowToLogical(Vector2 window) const {
  // High-DPI: the drawable has more pixels than the window has coordinates.
  const float sx = static_cast<float>(box_.DrawableWidth()) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(box_.DrawableHeight()) / static_cast<float>(windowHeight_);
  return box_.ToLogical({window.x * sx, window.y * sy});
}

// SDL reports fingers as fractions of the window, so they are scaled by the drawable size and the
// window size plays no part.
Vector2 PointerInput::NormalizedToLogical(Vector2 normalized) const {
  return box_.ToLogical({normalized.x * static_cast<float>(box_.DrawableWidth()),
                         normalized.y * static_cast<float>(box_.DrawableHeight())});
}

int PointerInput::SlotForFinger(SDL_FingerID finger) const {
  for (int i = 0; i < MaxPointers; ++i) {
    // The mouse slot stores finger 0, so without the mouse check a finger with id 0 could match
    // it.
    if (slots_[static_cast<std::size_t>(i)].used && !slots_[static_cast<std::size_t>(i)].mouse &&
        slots_[static_cast<std::size_t>(i)].finger == finger) {
      return i;
    }
  }
  return -1;
}

// The lowest free slot is taken, so the first finger becomes pointer 0 when the mouse is not
// pressed.
int PointerInput::FreeSlot() const {
  for (int i = 0; i < MaxPointers; ++i)
    if (!slots_[static_cast<std::size_t>(i)].used) return i;
  return -1;
}

bool PointerInput::Handle(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also send touches as mouse events. They are dropped because the finger events
      // already cover them, and one touch would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      const Vector2 at = WindowToLogical({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      // Kept up to date even with no button down, since the wheel scrolls whatever lies under this
      // point.
      mouseAt_ = at;
      // The mouse is always pointer 0, the primary one.
      Slot& slot = slots_[0];
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // Slot 0 may be held by a finger, and then the mouse press is ignored.
        if (slot.used) return true;
        const Vector2 drawable = box_.ToDrawable(at);
        // Only presses are checked against the bars. A drag that leaves the game's area still gets
        // its moves and its release.
        if (!box_.Contains(drawable)) return true;
        slot = Slot{true, true, 0, at};
        Down(engine, 0, at);
      } else if (slot.used && slot.mouse) {
        Up(engine, 0, at, false);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      const Vector2 at = WindowToLogical({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      mouseAt_ = at;
      if (slots_[0].used && slots_[0].mouse) Move(engine, 0, at);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The reverse case: touches that SDL made from the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const Vector2 at = NormalizedToLogical({event.tfinger.x, event.tfinger.y});
      if (event.type == SDL_FINGERDOWN) {
        if (SlotForFinger(event.tfinger.fingerId) >= 0) return true;
        if (!box_.Contains(box_.ToDrawable(at))) return true;
        const int slot = FreeSlot();
        // With all slots taken the finger is ignored, and its later moves and release find no slot
        // either.
        if (slot < 0) return true;
        slots_[static_cast<std::size_t>(slot)] = Slot{true, false, event.tfinger.fingerId, at};
        Down(engine, slot, at);
      } else {
        const int slot = SlotForFinger(event.tfinger.fingerId);
        if (slot < 0) return true;
        if (event.type == SDL_FINGERMOTION) Move(engine, slot, at);
        else Up(engine, slot, at, false);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float notches = event.wheel.preciseY;
      // A flipped direction means the system has inverted the values, so they are turned back to
      // have positive mean up.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) ScrollAt(engine, mouseAt_, notches);
      return true;
    }
    case SDL_TEXTINPUT:
      // Typed text for the text field that has the focus.
      if (InputField::Focused() != nullptr) engine.GetInput().EnqueueText(event.text.text);
      return true;
    case SDL_KEYDOWN: {
      if (InputField::Focused() != nullptr) {
        // A text field takes the editing keys; nothing scrolls behind it while one is typed in.
        switch (event.key.keysym.sym) {
          case SDLK_BACKSPACE: engine.GetInput().EnqueueKey(KeyCode::Backspace); return true;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            // Holding Return counts once, while a held Backspace keeps deleting.
            if (event.key.repeat == 0) engine.GetInput().EnqueueKey(KeyCode::Return);
            return true;
          case SDLK_UP:
          case SDLK_DOWN:
          case SDLK_PAGEUP:
          case SDLK_PAGEDOWN:
          case SDLK_HOME:
          case SDLK_END: return true;
          // Other keys go on to the switch below, so Escape and Back still work while a field has
          // the focus.
          default: break;
        }
      }
      // The column scrolls from the keyboard too.
      float notches = 0;
      switch (event.key.keysym.sym) {
        case SDLK_UP: notches = 1; break;
        case SDLK_DOWN: notches = -1; break;
        case SDLK_PAGEUP: notches = 6; break;
        case SDLK_PAGEDOWN: notches = -6; break;
        // Home and End are sent as a huge move, not as a position, and rely on ScrollBy to stop at
        // the column's end.
        case SDLK_HOME: notches = 1e6f; break;
        case SDLK_END: notches = -1e6f; break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          // Back: the game closes its top panel.
          if (event.key.repeat == 0) engine.GetInput().EnqueueKey(KeyCode::Escape);
          return true;
        default: return false;
      }
      // Keys have no position of their own, so the point (540, 960) decides which view scrolls.
      ScrollAt(engine, {Letterbox::LogicalWidth * 0.5f, Letterbox::LogicalHeight * 0.5f}, notches);
      return true;
    }
    default: return false;
  }
}

// The caller must have filled the slot already, because Move measures the drag from its pressAt.
// The press is also kept in presses_ until TakePresses collects it.
void PointerInput::Down(Engine& engine, int slot, Vector2 logical) {
  lastAt_[static_cast<std::size_t>(slot)] = logical;
  presses_.push_back(logical);
  InputDispatcher& input = engine.GetInput();
  if (slot == 0) {
    // Pressed look for the world object a tap here would act on.
    Collider2D* collider = input.HitTestWorld(logical);
    // The object counts as held only when the overall hit test finds it too, so one covered by UI
    // does not look pressed. An id of 0 means none.
    heldWorldObject_ = collider != nullptr && input.HitTest(logical) == &collider->Object() ? collider->Object().GetId() : 0;
  }
  input.Enqueue(PointerEvent{PointerEventType::Down, logical, slot});
}

void PointerInput::Move(Engine& engine, int slot, Vector2 logical) {
  // Repeated positions are dropped to keep the queue short. lastAt_ also gives CancelAll a
  // position to report.
  if (lastAt_[static_cast<std::size_t>(slot)] == logical) return;
  lastAt_[static_cast<std::size_t>(slot)] = logical;
  InputDispatcher& input = engine.GetInput();
  // Once the press turns into a drag it is no longer a tap on the object.
  if (slot == 0 && Vector2::Distance(logical, slots_[0].pressAt) > input.DragThreshold()) heldWorldObject_ = 0;
  input.Enqueue(PointerEvent{PointerEventType::Move, logical, slot});
}

void PointerInput::Up(Engine& engine, int slot, Vector2 logical, bool cancelled) {
  // The slot is freed before the event is queued, so a new press can take it at once.
  slots_[static_cast<std::size_t>(slot)] = Slot{};
  if (slot == 0) heldWorldObject_ = 0;
  engine.GetInput().Enqueue(PointerEvent{cancelled ? PointerEventType::Cancel : PointerEventType::Up, logical, slot});
}

// Ends the held pointers at their last known positions. A real release that arrives later finds no
// slot and is ignored.
void PointerInput::CancelAll(Engine& engine) {
  for (int i = 0; i < MaxPointers; ++i) {
    if (slots_[static_cast<std::size_t>(i)].used) Up(engine, i, lastAt_[static_cast<std::size_t>(i)], true);
  }
}

std::vector<Vector2> PointerInput::TakePresses() {
  std::vector<Vector2> out;
  // The swap empties the list, so each press is handed out once.
  out.swap(presses_);
  return out;
}

bool PointerInput::ScrollAt(Engine& engine, Vector2 logical, float notches) {
  ScrollRect* target = nullptr;
  // The scroll view a drag here would move...
  if (Graphic* hit = engine.GetInput().HitTestUi(logical)) {
    // Climbing from the hit object makes the innermost view win. One that cannot scroll is passed
    // over in favour of an outer one.
    for (SceneObject* o = &hit->Object(); o != nullptr && target == nullptr; o = o->Parent()) {
      if (auto* s = o->GetComponent<ScrollRect>(); Scrollable(s)) target = s;
    }
  }
  // ...else the last made vertical one whose rectangle holds the point.
  if (target == nullptr) {
    for (ScrollRect* s : engine.FindObjectsOfType<ScrollRect>()) {
      if (Scrollable(s) && RectTransform::ScreenRectOf(s->Object()).Contains(logical)) target = s;
    }
  }
  if (target == nullptr) return false;
  // As the player's own move: a glide or the content's coasting stops.
  return target->ScrollBy({0, notches * WheelStep});
}

}  // namespace corvanta
