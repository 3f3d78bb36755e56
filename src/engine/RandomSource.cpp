/*
 * Generates repeatable random numbers from four 64-bit state words. Seed fills them, NextU64
 * advances them, and the integer and float ranges draw from it, so the order of calls decides the
 * results.
 */
#include "engine/RandomSource.h"

namespace corvanta {

namespace {
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

RandomSource::RandomSource(std::uint64_t seed) { Seed(seed); }

void RandomSource::Seed(std::uint64_t seed) {
  std::uint64_t state = seed;
  // Spreads even seed 0 over the words; an all-zero state would yield zeros for ever.
  for (auto& word : s_) word = SplitMix64(state);
}

std::uint64_t RandomSource::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomSource::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since a span such as INT_MIN to INT_MAX overflows int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // For span 10, limit is UINT64_MAX - 5, a multiple of 10, so each remainder is equally frequent.
  do {
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value01() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  const auto bits = static_cast<std::uint32_t>(NextU64() >> 40);
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float RandomSource::Range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  const float v = min + (maxInclusive - min) * Value01();
  // Float rounding can push the sum just past the upper bound.
  return v > maxInclusive ? maxInclusive : v;
}

}  // namespace corvanta
