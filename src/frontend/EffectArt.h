#pragma once
// Draws a playing particle effect from its id: coins, gems, spend bursts, skill sparkles. The
// particles are a pure function of the effect's elapsed time and its object, so a frame can be
// drawn again identically (screenshots) and nothing is simulated outside the game.

#include <cstdint>
#include <string_view>

#include "engine/Vector2.h"
#include "frontend/Palette.h"
#include "frontend/ShapePainter.h"
#include "frontend/SpriteArt.h"

namespace corvanta {

enum class EffectKind { Coins, Gems, Burst, Sparkle };

EffectKind ClassifyEffect(std::string_view effectId);

struct EffectDraw {
  std::string_view id;
  Vector2 center;        // drawable pixels
  float size = 100;      // drawable pixels across
  float elapsed = 0;     // seconds since Play
  float duration = 1;    // seconds (<= 0: one second)
  bool loop = false;
  std::uint64_t seed = 0;
};

void DrawEffect(ShapePainter& painter, SpriteArt& art, const Palette& palette, const EffectDraw& effect);

// The expanding ring drawn where a finger or the mouse goes down; `age` in seconds.
void DrawTapRipple(ShapePainter& painter, Vector2 center, float size, float age);
inline constexpr float TapRippleSeconds = 0.35f;

}  // namespace corvanta
