/*
 * Passes screen size reads and writes on to the current engine, while orientation is a separate
 * value held in the current runtime's state. Setting one leaves the other as it was.
 */
#include "engine/Screen.h"

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {

int Screen::Width() { return Engine::Current().ScreenWidth(); }
int Screen::Height() { return Engine::Current().ScreenHeight(); }
void Screen::SetSize(int width, int height) { Engine::Current().SetScreenSize(width, height); }

namespace {
// Gives the orientation a starting value, so a read before the first set returns Portrait.
struct HeldOrientation {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};
}  // namespace

ScreenOrientation Screen::Orientation() { return Runtime::Current().State<HeldOrientation>().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Runtime::Current().State<HeldOrientation>().orientation = orientation; }

}  // namespace corvanta
