#include "engine/Screen.h"

#include "engine/Engine.h"

namespace corvanta {

int Screen::Width() { return Engine::Current().ScreenWidth(); }
int Screen::Height() { return Engine::Current().ScreenHeight(); }
void Screen::SetSize(int width, int height) { Engine::Current().SetScreenSize(width, height); }

}  // namespace corvanta
