/*
 * Small value type whose arithmetic works component by component and returns a new vector; of the
 * arithmetic operators, just += and -= change their left side.
 */
#pragma once
// A 2D vector of floats (world units or screen pixels, depending on use).

#include <cmath>

namespace corvanta {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison without tolerance: ScrollRect relies on it to notice content moved by code. A
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;

  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  Vector2 Normalized() const {
    const float m = Magnitude();
    // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero; {3, 4} has m = 5 and
    // becomes {0.6, 0.8}.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
};

}  // namespace corvanta
