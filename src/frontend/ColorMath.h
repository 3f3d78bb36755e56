#pragma once
// Small colour helpers for the front-end's drawing.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Color.h"

namespace corvanta::colors {

inline Color Hex(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Towards black (amount 0..1), alpha kept.
inline Color Darker(Color c, float amount) { return Mix(c, Color(0, 0, 0, c.a), amount); }
// Towards white (amount 0..1), alpha kept.
inline Color Lighter(Color c, float amount) { return Mix(c, Color(1, 1, 1, c.a), amount); }

inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Channel-wise product: a sprite's tint applied to the art's own colours.
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Hue in degrees, saturation and value 0..1.
inline Color Hsv(float hue, float saturation, float value, float alpha = 1) {
  hue = std::fmod(hue, 360.0f);
  if (hue < 0) hue += 360.0f;
  const float c = value * saturation;
  const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  if (hue < 60) { r = c; g = x; }
  else if (hue < 120) { r = x; g = c; }
  else if (hue < 180) { g = c; b = x; }
  else if (hue < 240) { g = x; b = c; }
  else if (hue < 300) { r = x; b = c; }
  else { r = c; b = x; }
  return {r + m, g + m, b + m, alpha};
}

// Grey of the same brightness, for switched-off controls.
inline Color Desaturate(Color c, float amount) {
  const float l = Luminance(c);
  return Mix(c, Color(l, l, l, c.a), amount);
}

}  // namespace corvanta::colors
