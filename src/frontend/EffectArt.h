#pragma once
// Draws a playing particle effect from its id: coins and gems (popping out where they appear, then
// flying one after another to where their effect went), spend bursts in cash or gem colours, a
// manager skill's starburst, sparkles. The particles are a pure function of the effect's elapsed
// time, its path and its object, so a frame can be drawn again identically (screenshots) and nothing
// is simulated outside the game.

#include <cstdint>
#include <string_view>

#include "engine/Vector2.h"
#include "frontend/Palette.h"
#include "frontend/ShapePainter.h"
#include "frontend/SpriteArt.h"

namespace corvanta {

enum class EffectKind { Coins, Gems, Burst, GemBurst, Skill, Sparkle };

EffectKind ClassifyEffect(std::string_view effectId);

struct EffectDraw {
  std::string_view id;
  Vector2 center;        // drawable pixels
  // Where the effect was played (drawable pixels) and when it set off from there towards `center`
  // (seconds after Play; negative: it stays where it is). Coins and gems fly the way between.
  Vector2 origin;
  float departedAt = -1;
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
