#pragma once
// Static access to the current engine's random source, for game code.

#include <cstdint>

namespace corvanta {

class Random {
 public:
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float Value01();
  static void InitState(std::uint64_t seed);
};

}  // namespace corvanta
