/*
 * Forwards each call to the clock of the engine that is current at that moment. Nothing is cached
 * here, so after a switch of engine the next call reads the new engine's clock.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace corvanta {

float Time::DeltaTime() { return Engine::Current().GetClock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().GetClock().UnscaledDeltaTime(); }
double Time::GameTime() { return Engine::Current().GetClock().Time(); }
double Time::UnscaledTime() { return Engine::Current().GetClock().UnscaledTime(); }
float Time::TimeScale() { return Engine::Current().GetClock().TimeScale(); }
// The result is the clock's own answer, passed back unchanged.
bool Time::SetTimeScale(float scale) { return Engine::Current().GetClock().SetTimeScale(scale); }
std::int64_t Time::FrameCount() { return Engine::Current().GetClock().FrameCount(); }
DateTime Time::Now() { return Engine::Current().GetClock().Now(); }
DateTime Time::UtcNow() { return Engine::Current().GetClock().UtcNow(); }

}  // namespace corvanta
