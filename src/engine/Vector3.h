/*
 * Provides component-wise arithmetic, exact comparison, distance and stepping for positions and
 * scales. Operations work on copies, apart from the compound assignments, and most can run at
 * compile time; those that need a square root cannot.
 */
#pragma once
// A 3D vector of floats: world positions are 2D plus a depth z (smaller z is nearer the camera).

#include <cmath>

#include "engine/Vector2.h"

namespace corvanta {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  constexpr explicit Vector3(Vector2 v, float zValue = 0) : x(v.x), y(v.y), z(zValue) {}

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Compares floats exactly, with no tolerance, so values that differ by rounding are unequal.
  constexpr bool operator==(const Vector3&) const = default;

  static constexpr Vector3 One() { return {1, 1, 1}; }
  // Multiplies axis by axis, as parent scales combine; it is not a dot product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Moves current toward target by at most maxDistanceDelta, landing exactly on target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.Magnitude();
    // Returning the target itself avoids overshoot and rounding residue. The zero test also
    // prevents division by zero when the allowed step is negative.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    // From x 0 to x 10 with a step of 4: 10 / 10 * 4 moves to 4.
    return current + d / dist * maxDistanceDelta;
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // Clamping t keeps the result between the ends: from 2 to 10, t 0.25 gives 4, and t 1.5 counts
    // as 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

}  // namespace corvanta
