/*
 * Draws coin and gem flights, bursts, sparkles and tap ripples from the elapsed time, size,
 * position and seed passed in, keeping no state here between frames. DrawEffect turns the elapsed
 * time into a progress from 0 to 1, picks a kind from the words of the effect's id and runs the
 * matching drawing code. Scatter comes from Noise, which gives a particle the same values in each
 * frame, so pieces move smoothly instead of jumping. Radii and distances scale with the effect's
 * size.
 */
#include "frontend/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "frontend/ColorMath.h"
#include "frontend/SpriteKind.h"

namespace corvanta {

using namespace colors;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A repeatable number in [0, 1) for particle i of an effect.
float Noise(std::uint64_t seed, int i, int channel) {
  // The sum may wrap around, which is well defined for unsigned numbers. Using another channel
  // gives the same particle a separate value, for instance one for angle and one for distance.
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ULL +
                    static_cast<std::uint64_t>(channel) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ULL;
  x ^= x >> 32;
  // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
  // 1.
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// Slow at both ends: 0.25 gives 0.125 and 0.75 gives 0.875, and the two halves meet at 0.5.
float EaseInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// Seconds a coin (a gem) takes to fly to its counter, and between two setting off. The gems are all
// there when the game credits them, 0.35 s after they set off.
constexpr float CoinFlight = 0.55f;
constexpr float CoinStagger = 0.06f;
constexpr float GemFlight = 0.26f;
// With 6 gems the last one leaves 5 x 0.012 = 0.06 s after the first and lands at 0.32 s, inside
// the 0.35 s; a change to flight, stagger or count must keep to that.
constexpr float GemStagger = 0.012f;

// Coins or gems: a pop out of the spot where they appear, then (once the effect sets off) each
// flies on its own curve to the counter and is gone on arrival, where a small flash greets the last.
void DrawFlyingPieces(ShapePainter& painter, SpriteArt& art, const EffectDraw& effect, bool gems, float s) {
  const int count = gems ? 6 : 7;
  const float flight = gems ? GemFlight : CoinFlight;
  const float stagger = gems ? GemStagger : CoinStagger;
  const bool departed = effect.departedAt >= 0;
  // Once set off, center is the counter to reach and origin the starting spot; before that, center
  // is where the pieces appear.
  const Vector2 from = departed ? effect.origin : effect.center;
  const float pop = EaseOut(std::min(effect.elapsed / 0.3f, 1.0f));
  // Staying where it appeared (reduced motion, or not yet off): the pieces fade after a moment.
  const float stay = departed ? 1.0f : std::clamp((1.25f - effect.elapsed) / 0.35f, 0.0f, 1.0f);
  float lastArrival = 0;
  for (int i = 0; i < count; ++i) {
    const float a = 2 * Pi * (static_cast<float>(i) / count + Noise(effect.seed, i, 0) * 0.15f);
    const float dist = s * (0.15f + 0.3f * Noise(effect.seed, i, 1)) * pop;
    float size = s * (0.22f + 0.08f * Noise(effect.seed, i, 2));
    Vector2 p{from.x + std::cos(a) * dist, from.y + std::sin(a) * dist};
    float alpha = stay;
    if (departed) {
      const float leave = effect.departedAt + stagger * static_cast<float>(i);
      // Taken before arrived pieces are skipped, so the closing ring keeps its moment when all of
      // them are gone.
      lastArrival = std::max(lastArrival, leave + flight);
      const float u = std::clamp((effect.elapsed - leave) / flight, 0.0f, 1.0f);
      if (u >= 1) continue;  // arrived
      if (u > 0) {
        // A curve bowed to one side, alternating, so the pieces do not fly in a single file.
        const float e = EaseInOut(u);
        const Vector2 start = p;
        const Vector2 end = effect.center;
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * s * (0.5f + 0.5f * Noise(effect.seed, i, 3));
        const Vector2 dir{end.x - start.x, end.y - start.y};
        // At least 1, so a start on top of the counter does not divide by zero. The control point
        // is the midpoint moved at right angles to the path by side, which is half to one whole
        // size.
        const float len = std::max(1.0f, std::sqrt(dir.x * dir.x + dir.y * dir.y));
        const Vector2 control{(start.x + end.x) * 0.5f - dir.y / len * side, (start.y + end.y) * 0.5f + dir.x / len * side};
        const float k = 1 - e;
        // A quadratic Bezier curve: at e = 0.5 the weights of start, control and end are 0.25, 0.5
        // and 0.25.
        p = {k * k * start.x + 2 * k * e * control.x + e * e * end.x, k * k * start.y + 2 * k * e * control.y + e * e * end.y};
        size *= 1 - 0.35f * e;
      }
    }
    SpriteDraw d;
    d.id = gems ? "gem" : "coin";
    d.rect = Rect(p.x - size * 0.5f, p.y - size * 0.5f, size, size);
    d.tint = Color(1, 1, 1, alpha);
    d.seed = effect.seed + static_cast<std::uint64_t>(i);
    art.Draw(d);
  }
  if (departed) {
    // The counter takes them in: a ring that opens and fades as the last one lands.
    const float since = effect.elapsed - lastArrival + flight * 0.3f;
    // The ring starts 0.3 of a flight before the last landing: for coins it shows from 0.165 s
    // before it until 0.135 s after it.
    if (since > 0 && since < 0.3f) {
      const float t = since / 0.3f;
      const Color tint = gems ? Color(0.55f, 0.8f, 1.0f, 1) : Color(1.0f, 0.85f, 0.3f, 1);
      painter.StrokeCircle(effect.center, s * (0.12f + 0.22f * EaseOut(t)), std::max(1.5f, s * 0.04f * (1 - t)), WithAlpha(tint, 1 - t));
    }
  }
}

void DrawBurst(ShapePainter& painter, const EffectDraw& effect, float t, float s, Color ring, Color rays) {
  const Vector2 c = effect.center;
  const float e = EaseOut(t);
  const float alpha = 1 - t;
  painter.StrokeCircle(c, s * (0.1f + 0.5f * e), std::max(1.5f, s * 0.06f * (1 - t)), WithAlpha(ring, alpha));
  const int count = 10;
  for (int i = 0; i < count; ++i) {
    // A ray stays within the first half of its own tenth of the circle, so neighbours keep their
    // distance and order.
    const float a = 2 * Pi * (static_cast<float>(i) + Noise(effect.seed, i, 0) * 0.5f) / count;
    const float inner = s * 0.15f + s * 0.45f * e;
    const float outer = inner + s * 0.12f * (1 - t);
    painter.Line({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner}, {c.x + std::cos(a) * outer, c.y + std::sin(a) * outer},
                 std::max(1.5f, s * 0.04f), WithAlpha(rays, alpha));
  }
}

}  // namespace

EffectKind ClassifyEffect(std::string_view effectId) {
  const std::vector<std::string> words = SpriteIdWords(effectId);
  auto has = [&](std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); };
  if (has("skill")) return EffectKind::Skill;
  // Tested before the loop because there the first matching word decides: "spend" then "hard"
  // would give Burst, and "hard" then "spend" would give Gems.
  if (has("spend") && (has("hard") || has("gem") || has("gems"))) return EffectKind::GemBurst;
  for (const std::string& w : words) {
    if (w == "coin" || w == "coins" || w == "cash" || w == "soft" || w == "money" || w == "retrieve") return EffectKind::Coins;
    if (w == "hard" || w == "gem" || w == "gems" || w == "diamond" || w == "crystal") return EffectKind::Gems;
    if (w == "spend" || w == "burst" || w == "buy" || w == "explosion" || w == "poof" || w == "upgrade") return EffectKind::Burst;
  }
  return EffectKind::Sparkle;
}

void DrawEffect(ShapePainter& painter, SpriteArt& art, const Palette& palette, const EffectDraw& effect) {
  const float duration = effect.duration > 0.01f ? effect.duration : 1.0f;
  float t = effect.elapsed / duration;
  // A looping effect at 2.5 durations is back at 0.5; one that does not loop stays at 1, where
  // bursts have faded out.
  if (effect.loop) t = t - std::floor(t);
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = std::max(effect.size, 8.0f);
  const Vector2 c = effect.center;
  switch (ClassifyEffect(effect.id)) {
    // Coins and gems read elapsed and departedAt in seconds themselves, so duration and loop do
    // not change them.
    case EffectKind::Coins: DrawFlyingPieces(painter, art, effect, false, s); break;
    case EffectKind::Gems: DrawFlyingPieces(painter, art, effect, true, s); break;
    case EffectKind::Burst: DrawBurst(painter, effect, t, s, palette.cash, Lighter(palette.cash, 0.3f)); break;
    case EffectKind::GemBurst: DrawBurst(painter, effect, t, s, palette.hard, Lighter(palette.hard, 0.35f)); break;
    case EffectKind::Skill: {
      // A manager getting to work: a golden flash, a wide ring and sparks thrown out and up.
      const float e = EaseOut(t);
      painter.FillRadial(c, s * (0.25f + 0.35f * e), WithAlpha(Color(1, 0.95f, 0.7f, 1), 0.55f * (1 - t)), WithAlpha(palette.cash, 0));
      painter.StrokeCircle(c, s * (0.2f + 0.6f * e), std::max(1.5f, s * 0.05f * (1 - t)), WithAlpha(Lighter(palette.cash, 0.2f), 1 - t));
      for (int i = 0; i < 12; ++i) {
        const float a = 2 * Pi * (static_cast<float>(i) + Noise(effect.seed, i, 0) * 0.6f) / 12;
        const float dist = s * (0.2f + 0.55f * e) * (0.7f + 0.3f * Noise(effect.seed, i, 1));
        const Vector2 p{c.x + std::cos(a) * dist, c.y + std::sin(a) * dist - s * 0.2f * e};
        const float size = s * 0.07f * (1 - t);
        painter.Line({p.x - size, p.y}, {p.x + size, p.y}, std::max(1.0f, size * 0.35f), WithAlpha(Color::White(), 1 - t));
        painter.Line({p.x, p.y - size}, {p.x, p.y + size}, std::max(1.0f, size * 0.35f), WithAlpha(Color::White(), 1 - t));
      }
      break;
    }
    case EffectKind::Sparkle: {
      const int count = 9;
      for (int i = 0; i < count; ++i) {
        // Gives each sparkle its own phase: with an offset of 0.7, t = 0.5 wraps to 0.2.
        const float local = std::fmod(t + Noise(effect.seed, i, 3), 1.0f);
        const float a = 2 * Pi * Noise(effect.seed, i, 0);
        const float dist = s * (0.1f + 0.4f * Noise(effect.seed, i, 1)) * (0.4f + 0.6f * local);
        // Zero at both ends of the phase, so the jump from 1 back to 0 happens while the sparkle
        // is invisible.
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
  // Negative ages count as 0. Halfway through, the eased value is 0.75, so the disc has a radius
  // of 0.425 and the ring 0.5125 of the size; both fade to nothing as the age reaches
  // TapRippleSeconds.
  const float t = std::clamp(age / TapRippleSeconds, 0.0f, 1.0f);
  if (t >= 1) return;
  const float e = EaseOut(t);
  painter.FillCircle(center, size * (0.2f + 0.3f * e), WithAlpha(Color::White(), 0.22f * (1 - t)));
  painter.StrokeCircle(center, size * (0.25f + 0.35f * e), std::max(1.5f, size * 0.05f * (1 - t)),
                       WithAlpha(Color::White(), 0.75f * (1 - t)));
}

}  // namespace corvanta
