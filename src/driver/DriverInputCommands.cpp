// Taps and drags, all through the engine's InputDispatcher: the same hit test a finger gets.

#include "driver/Driver.h"
#include "driver/ObjectDescription.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/InputField.h"
#include "engine/PointerEvent.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {

DriverJson DescribeOrNull(const SceneObject* object) {
  return object != nullptr ? DescribeObject(*object) : DriverJson(nullptr);
}

// A hit on a descendant counts too: a tap aimed at a button may land on a label below it. Null,
// meaning nothing was under the point, gives false.
bool SameOrBelow(const SceneObject* hit, const SceneObject& target) {
  return hit != nullptr && (hit == &target || hit->IsChildOf(target));
}

// Defaults to pointer 0. The range is checked on the 64-bit value, before the cast to int could
// cut a huge number down to one that looks valid: 4294967297 would become 1.
int PointerId(const DriverRequest& request) {
  const std::int64_t id = request.OptionalInt("pointerId").value_or(0);
  if (id < 0 || id > 9) DriverRequest::Fail("pointerId", "must be 0 to 9");
  return static_cast<int>(id);
}

}  // namespace

void Driver::RegisterInputCommands() {
  Add("tapElement", &Driver::TapElementCommand);
  Add("tapCoordinates", &Driver::TapCoordinatesCommand);
  Add("pointerDown", &Driver::PointerDownCommand);
  Add("pointerMove", &Driver::PointerMoveCommand);
  Add("pointerUp", &Driver::PointerUpCommand);
  Add("pressKey", &Driver::PressKeyCommand);
  Add("typeText", &Driver::TypeTextCommand);
}

// Count, active state, screen point and pointer id are each checked ahead of the loop, so a
// refused request sends no tap at all. Whether the object was really reached is reported, not
// enforced: the taps are sent even when `reached` is false.
DriverJson Driver::TapElementCommand(const DriverRequest& request) {
  SceneObject& object = ResolveObject(request);
  const std::int64_t count = request.OptionalInt("count").value_or(1);
  if (count < 1 || count > MaxTapCount) DriverRequest::Fail("count", "must be 1 to " + std::to_string(MaxTapCount));
  if (!object.ActiveInHierarchy()) {
    throw DriverError(DriverErrorType::couldNotPerformOperation, object.Path() + " is not active");
  }
  std::optional<Vector2> point = ScreenPointOf(object);
  if (!point) {
    throw DriverError(DriverErrorType::couldNotPerformOperation,
                      object.Path() + " has no place on the screen (no canvas above it and no camera)");
  }
  InputDispatcher& input = engine_.GetInput();
  // What is under the point before the tap: the tap may well remove it.
  SceneObject* hit = input.HitTest(*point);
  // The reply is filled in before the first tap, because `hit` and `object` may no longer exist
  // once the game has reacted.
  DriverJson out = DriverJson::object();
  out["x"] = point->x;
  out["y"] = point->y;
  out["hit"] = DescribeOrNull(hit);
  // False when something else (a panel over it) or nothing took the tap, as it would for a finger.
  out["reached"] = SameOrBelow(hit, object);
  const int pointerId = PointerId(request);
  // Each repeat uses the point worked out above, so an object that moves after the first tap is
  // not followed.
  for (std::int64_t i = 0; i < count; ++i) input.Tap(*point, pointerId);
  return out;
}

DriverJson Driver::TapCoordinatesCommand(const DriverRequest& request) {
  const Vector2 point(static_cast<float>(request.RequireNumber("x")), static_cast<float>(request.RequireNumber("y")));
  InputDispatcher& input = engine_.GetInput();
  DriverJson out = DriverJson::object();
  out["hit"] = DescribeOrNull(input.HitTest(point));
  input.Tap(point, PointerId(request));
  return out;
}

// Shared body of the three pointer commands; `type` is a PointerEventType passed as int. Naming
// either coordinate selects the coordinate form, so a request with x but no y asks RequireNumber
// for the missing one and does not fall back to the object. One call sends one event: a drag is a
// down, some moves and an up in separate requests with the same pointerId.
DriverJson Driver::Pointer(const DriverRequest& request, int type) {
  Vector2 point;
  if (request.Has("x") || request.Has("y")) {
    point = Vector2(static_cast<float>(request.RequireNumber("x")), static_cast<float>(request.RequireNumber("y")));
  } else {
    SceneObject& object = ResolveObject(request);
    std::optional<Vector2> at = ScreenPointOf(object);
    if (!at) {
      throw DriverError(DriverErrorType::couldNotPerformOperation, object.Path() + " has no place on the screen");
    }
    point = *at;
  }
  InputDispatcher& input = engine_.GetInput();
  DriverJson out = DriverJson::object();
  out["x"] = point.x;
  out["y"] = point.y;
  out["hit"] = DescribeOrNull(input.HitTest(point));
  input.Dispatch(PointerEvent{static_cast<PointerEventType>(type), point, PointerId(request)});
  return out;
}

DriverJson Driver::PointerDownCommand(const DriverRequest& request) {
  return Pointer(request, static_cast<int>(PointerEventType::Down));
}
DriverJson Driver::PointerMoveCommand(const DriverRequest& request) {
  return Pointer(request, static_cast<int>(PointerEventType::Move));
}
DriverJson Driver::PointerUpCommand(const DriverRequest& request) {
  return Pointer(request, static_cast<int>(PointerEventType::Up));
}

// The keys the game knows; Escape is also the phone's back button.
DriverJson Driver::PressKeyCommand(const DriverRequest& request) {
  const std::string key = request.RequireString("key");
  // Escape is the starting value, so the chain only has to refuse a text that is none of the three
  // names.
  KeyCode code = KeyCode::Escape;
  if (key == "Backspace") code = KeyCode::Backspace;
  else if (key == "Return") code = KeyCode::Return;
  else if (key != "Escape") DriverRequest::Fail("key", "must be \"Escape\", \"Backspace\" or \"Return\" (got \"" + key + "\")");
  engine_.GetInput().DispatchKey(code);
  return DriverJson{{"key", key}};
}

DriverJson Driver::TypeTextCommand(const DriverRequest& request) {
  const std::string text = request.RequireString("text");
  // The limit counts bytes, not letters: in UTF-8 an é takes two.
  if (text.size() > static_cast<std::size_t>(MaxTypedBytes)) {
    DriverRequest::Fail("text", "must be at most " + std::to_string(MaxTypedBytes) + " bytes");
  }
  // A field named in the request gets the focus first, as a tap on it would give it.
  if (request.Has("id") || request.Has("path")) {
    SceneObject& object = ResolveObject(request);
    InputField* field = object.GetComponent<InputField>();
    if (field == nullptr) throw DriverError(DriverErrorType::componentNotFound, object.Path() + " has no InputField");
    if (!field->IsInteractableNow()) throw DriverError(DriverErrorType::couldNotPerformOperation, object.Path() + " takes no typing now");
    field->ActivateInputField();
  }
  // Asked for even after activating a field: both forms of the request then meet the same check,
  // and an activation that did not take the focus ends in an error when no field has it.
  InputField* focused = InputField::Focused();
  if (focused == nullptr) throw DriverError(DriverErrorType::couldNotPerformOperation, "no text field has the focus");
  engine_.GetInput().DispatchText(text);
  // The text is read back after the dispatch, so the client sees what the field holds now and not
  // an echo of what it sent.
  return DriverJson{{"field", DescribeObject(focused->Object())}, {"text", focused->GetText()}};
}

}  // namespace corvanta
