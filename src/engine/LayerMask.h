#pragma once
// Layer masks: bit n stands for layer n (0..31).

#include <cstdint>

namespace corvanta {

struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u};
  }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Layer numbers the engine knows by name.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
}  // namespace Layers

}  // namespace corvanta
