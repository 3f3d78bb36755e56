#include "frontend/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/ColorMath.h"
#include "frontend/SpriteKind.h"

namespace corvanta {

using namespace colors;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A repeatable number in [0, 1) for particle i of an effect.
float Noise(std::uint64_t seed, int i, int channel) {
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ULL +
                    static_cast<std::uint64_t>(channel) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ULL;
  x ^= x >> 32;
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

EffectKind ClassifyEffect(std::string_view effectId) {
  for (const std::string& w : SpriteIdWords(effectId)) {
    if (w == "coin" || w == "coins" || w == "cash" || w == "soft" || w == "money" || w == "retrieve") return EffectKind::Coins;
    if (w == "hard" || w == "gem" || w == "gems" || w == "diamond" || w == "crystal") return EffectKind::Gems;
    if (w == "spend" || w == "burst" || w == "buy" || w == "explosion" || w == "poof" || w == "upgrade") return EffectKind::Burst;
  }
  return EffectKind::Sparkle;
}

void DrawEffect(ShapePainter& painter, SpriteArt& art, const Palette& palette, const EffectDraw& effect) {
  const float duration = effect.duration > 0.01f ? effect.duration : 1.0f;
  float t = effect.elapsed / duration;
  if (effect.loop) t = t - std::floor(t);
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = std::max(effect.size, 8.0f);
  const Vector2 c = effect.center;
  switch (ClassifyEffect(effect.id)) {
    case EffectKind::Coins:
    case EffectKind::Gems: {
      const bool gems = ClassifyEffect(effect.id) == EffectKind::Gems;
      const int count = 7;
      // A short pop outwards, then the cluster stays together (the game moves the object).
      const float spread = EaseOut(std::min(effect.elapsed / 0.35f, 1.0f));
      const float fade = effect.loop ? 1.0f : std::clamp((1 - t) * 4.0f, 0.0f, 1.0f);
      for (int i = 0; i < count; ++i) {
        const float a = 2 * Pi * (static_cast<float>(i) / count + Noise(effect.seed, i, 0) * 0.15f);
        const float dist = s * (0.15f + 0.3f * Noise(effect.seed, i, 1)) * spread;
        const float size = s * (0.22f + 0.08f * Noise(effect.seed, i, 2));
        const Vector2 p{c.x + std::cos(a) * dist, c.y + std::sin(a) * dist};
        SpriteDraw d;
        d.id = gems ? "gem" : "coin";
        d.rect = Rect(p.x - size * 0.5f, p.y - size * 0.5f, size, size);
        d.tint = Color(1, 1, 1, fade);
        d.seed = effect.seed + static_cast<std::uint64_t>(i);
        art.Draw(d);
      }
      break;
    }
    case EffectKind::Burst: {
      const float e = EaseOut(t);
      const float alpha = 1 - t;
      painter.StrokeCircle(c, s * (0.1f + 0.5f * e), std::max(1.5f, s * 0.06f * (1 - t)), WithAlpha(palette.cash, alpha));
      const int count = 10;
      for (int i = 0; i < count; ++i) {
        const float a = 2 * Pi * (static_cast<float>(i) + Noise(effect.seed, i, 0) * 0.5f) / count;
        const float inner = s * 0.15f + s * 0.45f * e;
        const float outer = inner + s * 0.12f * (1 - t);
        painter.Line({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner}, {c.x + std::cos(a) * outer, c.y + std::sin(a) * outer},
                     std::max(1.5f, s * 0.04f), WithAlpha(Lighter(palette.cash, 0.3f), alpha));
      }
      break;
    }
    case EffectKind::Sparkle: {
      const int count = 9;
      for (int i = 0; i < count; ++i) {
        const float local = std::fmod(t + Noise(effect.seed, i, 3), 1.0f);
        const float a = 2 * Pi * Noise(effect.seed, i, 0);
        const float dist = s * (0.1f + 0.4f * Noise(effect.seed, i, 1)) * (0.4f + 0.6f * local);
        const float twinkle = std::sin(local * Pi);
        const float size = s * 0.12f * twinkle;
        const Vector2 p{c.x + std::cos(a) * dist, c.y + std::sin(a) * dist - s * 0.15f * local};
        painter.FillRadial(p, size * 1.8f, WithAlpha(Color::White(), 0.5f * twinkle), WithAlpha(palette.cash, 0));
        painter.Line({p.x - size, p.y}, {p.x + size, p.y}, std::max(1.0f, size * 0.25f), WithAlpha(Color::White(), twinkle));
        painter.Line({p.x, p.y - size}, {p.x, p.y + size}, std::max(1.0f, size * 0.25f), WithAlpha(Color::White(), twinkle));
      }
      break;
    }
  }
}

void DrawTapRipple(ShapePainter& painter, Vector2 center, float size, float age) {
  const float t = std::clamp(age / TapRippleSeconds, 0.0f, 1.0f);
  if (t >= 1) return;
  const float e = EaseOut(t);
  painter.FillCircle(center, size * (0.2f + 0.3f * e), WithAlpha(Color::White(), 0.22f * (1 - t)));
  painter.StrokeCircle(center, size * (0.25f + 0.35f * e), std::max(1.5f, size * 0.05f * (1 - t)),
                       WithAlpha(Color::White(), 0.75f * (1 - t)));
}

}  // namespace corvanta
