/*
 * Forwards each poll to the current engine's input dispatcher and keeps no state of its own, so
 * the answers change only as that dispatcher handles events and ends frames.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace corvanta {

Vector3 Input::MousePosition() { return Vector3(Engine::Current().GetInput().PointerPosition()); }
// Any button but 0 is false without asking the engine.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().GetInput().PressedThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().GetInput().PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().GetInput().ReleasedThisFrame(); }
int Input::TouchCount() { return Engine::Current().GetInput().PointersDown(); }
bool Input::MultiTouchEnabled() { return Engine::Current().GetInput().MultiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool enabled) { Engine::Current().GetInput().SetMultiTouchEnabled(enabled); }

}  // namespace corvanta
