/*
 * Forwards static calls to the current engine's random source, so draws share one sequence;
 * InitState reseeds through the engine itself.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace corvanta {

int Random::Range(int min, int maxExclusive) { return Engine::Current().GetRandom().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Engine::Current().GetRandom().Range(min, maxInclusive); }
float Random::Value01() { return Engine::Current().GetRandom().Value01(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().Seed(seed); }

}  // namespace corvanta
