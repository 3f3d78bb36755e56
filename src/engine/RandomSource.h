#pragma once
// The game's seedable random source (xoshiro256**), the same sequence on every platform for a seed.

#include <cstdint>

namespace corvanta {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x5eed);
  void Seed(std::uint64_t seed);

  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, maxInclusive].
  float Range(float min, float maxInclusive);
  // Uniform float in [0, 1] inclusive.
  float Value01();
  std::uint64_t NextU64();

 private:
  std::uint64_t s_[4];
};

}  // namespace corvanta
