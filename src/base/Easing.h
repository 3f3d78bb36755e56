#pragma once
// The few easing curves of the game's motion, on t in [0, 1].

#include <algorithm>

namespace corvanta::easing {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float OutQuad(float t) {
  t = Clamp01(t);
  return 1 - (1 - t) * (1 - t);
}
inline float InQuad(float t) {
  t = Clamp01(t);
  return t * t;
}
inline float OutCubic(float t) {
  t = Clamp01(t);
  const float u = 1 - t;
  return 1 - u * u * u;
}
// Past the end and back: a pop.
inline float OutBack(float t) {
  t = Clamp01(t);
  constexpr float c = 1.7f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace corvanta::easing
