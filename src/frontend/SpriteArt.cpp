/*
 * Turns sprite ids into pictures made of filled and stroked shapes. Draw finds the look for an id
 * in a cache, packs the sprite's rectangle, tint, clock and flags into a Ctx, and a switch on the
 * kind hands that to one drawing method, which places its parts back to front in fractions of the
 * rectangle. The painter, the palette and the pass are shared members: Draw and DrawWith change
 * them for one call and put them back. Pictured snaps motion to a few steps, so its rates and
 * periods must match those in the drawing methods.
 */
#include "frontend/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "frontend/ColorMath.h"

namespace corvanta {

using namespace colors;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Scrambles a number so that neighbouring inputs give unrelated bits, which lets callers cut
// several traits out of one seed. The steps can each be undone, so two different inputs do not
// collide. Zero maps to zero, and for that reason a caller such as Figure that adds a constant to
// the seed still gets useful bits for seed 0.
std::uint64_t Mix64(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Folds the bytes in one at a time, so the order of letters matters, and wraps modulo 2^64. The
// result depends on the text alone and so is the same on each run, which the colours and scattered
// details built from it rely on. The cast to unsigned char keeps bytes above 127 from being
// sign-extended on platforms where char is signed.
std::uint64_t HashId(std::string_view id) {
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return h;
}

bool IsWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// The location an id names by its number ("cash_3", "map/site_3"), or -1.
int LocationNumberOf(std::string_view id) {
  // Later words overwrite earlier ones, so the last numeric word of the id is the one that counts.
  int number = -1;
  for (const std::string& w : SpriteIdWords(id)) {
    // Two characters at most keep std::stoi from overflowing, and the digit in front keeps it from
    // throwing. A word such as "3d" is read as 3, while "120" is skipped for its length.
    if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0])) != 0 && w.size() <= 2) number = std::stoi(w);
  }
  // The range check matters to MapLand, which uses the number as an index into the twelve entries
  // of LandLooks. An id with 12 or more is treated like an id with no number.
  return number >= 0 && number < 12 ? number : -1;
}

}  // namespace

// One sprite's drawing state, handed to the drawing methods by const reference. A method that
// needs another rectangle, tint or variant for some of its parts copies the context and edits the
// copy, so the caller's stays as it was. Draw fills the fields by position, so adding or moving
// one means changing that initialiser too. The id is a view and lives only as long as the sprite's
// own id.
struct SpriteArt::Ctx {
  Rect r;
  Color tint;
  bool flip;
  bool ui;
  std::uint64_t seed;
  float time;
  float stride;
  bool walking;
  std::string_view id;
  std::uint32_t flags;
  int variant;

  bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
  // Tells a button-shaped rectangle from an icon-shaped one: 100 by 70 is wide, 100 by 80 is not.
  // Pictured repeats the same 1.35 for upgrades, so the two have to change together.
  bool Wide() const { return r.width > r.height * 1.35f; }

  // Passes a colour through the sprite's tint. Shadows mostly skip it and scale only their alpha
  // by tint.a, since black has no hue for the tint to change.
  Color T(Color c) const { return Multiply(c, tint); }
  // Mirrors about the middle when the sprite is flipped. With x 10 and width 100, the fraction 0.2
  // lands at 30, or at 90 when flipped. Y has no such case, because sprites are flipped sideways
  // only.
  float X(float f) const { return flip ? r.x + (1 - f) * r.width : r.x + f * r.width; }
  float Y(float f) const { return r.y + f * r.height; }
  float W(float f) const { return f * r.width; }
  float H(float f) const { return f * r.height; }
  // The shorter side, used for radii, line widths and blurs so that they keep their look when the
  // rectangle is stretched one way.
  float S() const { return std::min(r.width, r.height); }
  // Mirroring reverses the winding of a polygon built from these points, which is harmless because
  // FillPolygon accepts either winding.
  Vector2 P(float fx, float fy) const { return {X(fx), Y(fy)}; }
  // A rectangle in fractions of the sprite's rectangle (mirrored with it).
  Rect R(float fx, float fy, float fw, float fh) const {
    // The flipped left edge is measured from the part's right edge, so the width stays positive. A
    // part at 0.7 with width 0.2 moves to 0.1 when mirrored, keeping the same distance from the
    // opposite side.
    const float x = flip ? r.x + (1 - fx - fw) * r.width : r.x + fx * r.width;
    return {x, r.y + fy * r.height, fw * r.width, fh * r.height};
  }
  // The largest centred square, for icons.
  Rect Square(float inset = 0) const {
    // The inset is taken off both sides, so 0.04 leaves 92 percent of the short side. In a
    // rectangle of 200 by 100 that gives a square of 92, placed 54 in from the left and 4 down
    // from the top.
    const float s = S() * (1 - 2 * inset);
    return {r.x + (r.width - s) * 0.5f, r.y + (r.height - s) * 0.5f, s, s};
  }
};

// Finds how an id is to be drawn and describes it on first use. The reference points into the
// cache and is lost when the cache is cleared by a later call, so finish with one look before
// asking for another. Draw keeps its look for the whole call, which works because no drawing
// method comes back here.
const SpriteLook& SpriteArt::Look(std::string_view id, bool ui) {
  // The same id can look different in the interface and in the world, since DescribeSprite is told
  // which one it is for. Two maps keep those answers apart without adding the flag to the key.
  auto& cache = ui ? uiLooks_ : worldLooks_;
  auto it = cache.find(std::string(id));
  if (it != cache.end()) return it->second;
  // Ids come from the game's own data, so the cache stays small; the bound is only a guard.
  if (cache.size() >= 4096) cache.clear();
  // Clearing happens before this insertion, so the entry returned here is present whichever way
  // the size check went.
  return cache.emplace(std::string(id), DescribeSprite(id, ui)).first->second;
}

namespace {

// One of `steps` equal steps of a cycle of `period`, for a value that runs through the cycle.
std::uint32_t StepOf(float value, float period, int steps) {
  // std::fmod keeps the sign of its first argument, so a negative clock or distance gives a
  // negative remainder, and adding one period brings it into the cycle. That sum can round up to
  // the period itself, which would yield an index of `steps`; the std::min on the last line
  // catches it. For example, value 0.5 in a period of 2 with 8 steps gives step 2.
  float t = std::fmod(value, period);
  if (t < 0) t += period;
  return static_cast<std::uint32_t>(std::min(steps - 1, static_cast<int>(t / period * static_cast<float>(steps))));
}

// The middle of a step, as a value in the cycle.
float StepValue(std::uint32_t step, float period, int steps) {
  // Half a step in from the edge, the value survives rounding when StepOf is applied to it again.
  // Step 2 of 8 in a period of 2 gives 0.625, and StepOf turns 0.625 back into 2.
  return (static_cast<float>(step) + 0.5f) * period / static_cast<float>(steps);
}

constexpr float TwoPi = 2 * Pi;
// Pictures for one full swing of the legs, which is 2 pi of phase in Figure. A larger number walks
// more smoothly at the price of more distinct pictures.
constexpr int WalkSteps = 8;
constexpr int IdleSteps = 8;
// The glow of a working manager: one slow cycle of pulse and rays.
constexpr float GlowPeriod = 2.4f;
// Twenty-four steps over 2.4 seconds make a new picture every tenth of a second.
constexpr int GlowSteps = 24;
// One beat of a bee's wings.
constexpr float BeePeriod = 0.16f;
// Six steps over 0.16 seconds, so each picture of the wings stands for roughly 27 milliseconds.
constexpr int BeeSteps = 6;

}  // namespace

// Reduces a sprite to one of a small set of pictures. `still` is the sprite with its motion
// snapped to the middle of a step, and `step` numbers that step, so moments that fall in the same
// step draw alike. Each case undoes the scaling its drawing method applies to time or stride; when
// a rate changes there, it has to change here as well. The result is false for kinds that have to
// be drawn live.
bool SpriteArt::Pictured(SpriteKind kind, const SpriteDraw& sprite, SpriteDraw& still, std::uint32_t& step) {
  // Starts from a full copy and strips the motion. The cases below then put back just the clock or
  // the distance that their drawing reads, so a field forgotten here would make needless extra
  // pictures.
  still = sprite;
  still.time = 0;
  still.stride = 0;
  still.walking = false;
  step = 0;
  switch (kind) {
    case SpriteKind::Customer:
    case SpriteKind::Manager:
    case SpriteKind::Pilot:
    case SpriteKind::Worker: {
      // Legs follow the distance walked, arms the clock while standing: a few steps of each.
      const float fw = std::min(sprite.rect.width, sprite.rect.height * 0.62f);
      // Has to equal the divisor Figure uses for its phase, including the minimum of one pixel.
      // For a figure 62 wide and 100 tall it is 62 * 0.35 = 21.7 pixels of walking per radian of
      // leg swing.
      const float strideUnit = std::max(fw * 0.35f, 1.0f);
      // Only a customer's clothes come from its seed; the rest share their pictures.
      if (kind != SpriteKind::Customer) still.seed = 0;
      if (sprite.walking) {
        // The phase is snapped and then turned back into pixels. With a unit of 21.7 and 21.7
        // pixels walked, the phase is 1, which is step 1 of 8; the middle of that step is 1.18, so
        // the still sprite has walked about 25.6 pixels.
        const std::uint32_t s = StepOf(sprite.stride / strideUnit, TwoPi, WalkSteps);
        still.walking = true;
        still.stride = StepValue(s, TwoPi, WalkSteps) * strideUnit;
        // Walking uses 1 to 8 and standing 100 to 107. The ranges must not meet, or a picture of a
        // stride could be taken for one of the idle arm.
        step = 1 + s;
      } else {
        // The idle arm swings on the clock, shifted by the seed (see Figure).
        const auto shift = [](std::uint64_t seed) { return static_cast<float>(Mix64(seed + 0x51) % 7); };
        // The step is chosen with the sprite's real seed, so figures standing side by side do not
        // swing their arms in unison even when they share pictures.
        const std::uint32_t s = StepOf(sprite.time * 7.0f + shift(sprite.seed), TwoPi, IdleSteps);
        // Solved backwards from Figure, which takes the sine of time * 7 plus a shift from the
        // seed. The shift subtracted here comes from still.seed, already zero for everyone but
        // customers, because that is the seed Figure will see. The resulting time can be negative,
        // which the sine does not mind.
        still.time = (StepValue(s, TwoPi, IdleSteps) - shift(still.seed)) / 7.0f;
        step = 100 + s;
      }
      return true;
    }
    case SpriteKind::Upgrade: {
      if (sprite.rect.width > sprite.rect.height * 1.35f) return true;  // the wide one holds still
      // Upgrade pulses with the sine of time * 5, one cycle in about 1.26 seconds. Dividing by the
      // same 5 on the next line makes the drawing arrive at the middle of the step.
      const std::uint32_t s = StepOf(sprite.time * 5.0f, TwoPi, 12);
      still.time = StepValue(s, TwoPi, 12) / 5.0f;
      step = s;
      return true;
    }
    case SpriteKind::Glow: {
      // Glow divides the clock by GlowPeriod itself, so the time is stepped directly in seconds
      // and needs no scaling back.
      const std::uint32_t s = StepOf(sprite.time, GlowPeriod, GlowSteps);
      still.time = StepValue(s, GlowPeriod, GlowSteps);
      still.seed = 0;
      step = s;
      return true;
    }
    case SpriteKind::Hand: {
      // The cycle is pi and not 2 pi because Hand uses the absolute value of the sine, which
      // repeats after half a turn. Ten steps then cover one tap of about 0.79 seconds.
      const std::uint32_t s = StepOf(sprite.time * 4.0f, Pi, 10);
      still.time = StepValue(s, Pi, 10) / 4.0f;
      step = s;
      return true;
    }
    case SpriteKind::Timer: {
      // Twenty-four steps of a full turn move the hand 15 degrees at a time. The factor 1.5 is the
      // hand's speed in Timer, in radians a second.
      const std::uint32_t s = StepOf(sprite.time * 1.5f, TwoPi, 24);
      still.time = StepValue(s, TwoPi, 24) / 1.5f;
      step = s;
      return true;
    }
    case SpriteKind::Bee: {
      // The wings beat on the clock: a few pictures of one beat.
      const std::uint32_t s = StepOf(sprite.time, BeePeriod, BeeSteps);
      // Bee reads the clock against BeePeriod, so the snapped time goes in as it is. The seed is
      // dropped on the next line, which lets a whole swarm share six pictures.
      still.time = StepValue(s, BeePeriod, BeeSteps);
      still.seed = 0;
      step = s;
      return true;
    }
    // Changing every frame (a progress bar's fill is resized as it runs, a chute's goods slide).
    case SpriteKind::Flow:
    case SpriteKind::Bar:
    case SpriteKind::FocusRing:  // it pulses in size
      // `still` has already lost its clock at this point, so a sprite that gets false has to be
      // drawn from the original and not from the copy.
      return false;
    default:
      // Time, stride and seed are all zero after this, so two sprites that differ in nothing else
      // come out as the same still sprite.
      still.seed = 0;
      return true;
  }
}

// Names the kinds whose drawing is split by pass. Machine paints its body when Still() holds and
// its needle and lamp when Moving() holds, so the body can be kept as a picture while the small
// moving parts are drawn afresh. A kind whose method starts testing the pass belongs in this list.
bool SpriteArt::HasMovingPart(SpriteKind kind) { return kind == SpriteKind::Machine; }

// Draws through another painter for one sprite, for instance into a separate draw list. The
// drawing methods reach the painter through the member and not through a parameter, which is why
// it is swapped and then put back for the next ordinary Draw.
void SpriteArt::DrawWith(ShapePainter& painter, const SpriteDraw& sprite, Pass pass) {
  ShapePainter* saved = painter_;
  painter_ = &painter;
  Draw(sprite, pass);
  painter_ = saved;
}

void SpriteArt::Draw(const SpriteDraw& sprite, Pass pass) {
  // Half a pixel or an alpha of about one level in 255 would leave nothing visible. Leaving here
  // is fine for the shared state, because neither the pass nor the palette has been touched yet.
  if (sprite.rect.width < 0.5f || sprite.rect.height < 0.5f || sprite.tint.a <= 0.004f) return;
  // Read through Still() and Moving() by Machine. The other methods ignore it, so a split pass is
  // useful only for the kinds HasMovingPart reports.
  pass_ = pass;
  const SpriteLook& look = Look(sprite.id, sprite.ui);
  Color tint = sprite.tint;
  // Copied before a named colour may overwrite some entries below. The drawing methods read the
  // member, so without the copy one coloured sprite would recolour those drawn after it.
  const Palette saved = palette_;
  // A negative colour means that the id names none.
  if (look.color >= 0) {
    // A colour named in the id: the colour of a plain piece, the main colour of a drawn one.
    const Color named = Hex(static_cast<std::uint32_t>(look.color), 1);
    // These kinds take a tint that is not white as their own base colour, so a named colour can
    // simply be multiplied into the tint. The other kinds multiply many palette colours by the
    // tint, and tinting them would stain every part; they get their main palette entries replaced
    // instead.
    const bool plain = look.kind == SpriteKind::Plain || look.kind == SpriteKind::Button ||
                       look.kind == SpriteKind::Panel || look.kind == SpriteKind::Bar || look.kind == SpriteKind::Circle;
    if (plain) {
      tint = Multiply(tint, named);
    } else {
      // Parts drawn from other entries, such as metal or cash, and parts with fixed colours keep
      // their look. Wood needs a darker partner because crates, doors and posts shade from one to
      // the other.
      palette_.primary = named;
      palette_.secondary = named;
      palette_.shirt = named;
      palette_.wood = named;
      palette_.woodDark = Darker(named, 0.35f);
    }
  }
  const Ctx c{sprite.rect, tint,        sprite.flipX, sprite.ui,  sprite.seed, sprite.time,
              sprite.stride, sprite.walking, sprite.id,  look.flags, look.variant};
  // There is no default case, so a kind missing from this switch draws nothing at all.
  switch (look.kind) {
    case SpriteKind::Plain: Plain(c); break;
    case SpriteKind::Background: Background(c); break;
    case SpriteKind::Wall: Wall(c); break;
    case SpriteKind::Floor: Floor(c); break;
    case SpriteKind::Blocked: Blocked(c); break;
    case SpriteKind::Shaft: Shaft(c); break;
    case SpriteKind::LiftBase: LiftBase(c); break;
    case SpriteKind::Lift: Lift(c); break;
    case SpriteKind::Shop: Shop(c); break;
    case SpriteKind::Customer: Figure(c, SpriteKind::Customer); break;
    case SpriteKind::Manager: Figure(c, SpriteKind::Manager); break;
    case SpriteKind::Pilot: Figure(c, SpriteKind::Pilot); break;
    case SpriteKind::Worker: Figure(c, SpriteKind::Worker); break;
    case SpriteKind::Silo: Silo(c); break;
    case SpriteKind::HardSeller: Seller(c, true); break;
    case SpriteKind::Seller: Seller(c, false); break;
    // Icons get a square with a small margin, which keeps them round or even in a stretched
    // rectangle. Goods, a few lines below, takes the whole rectangle instead and stretches with
    // it.
    case SpriteKind::Gem: Gem(c, c.Square(0.04f)); break;
    case SpriteKind::Coin: Coin(c, c.Square(0.04f)); break;
    case SpriteKind::Upgrade: Upgrade(c); break;
    case SpriteKind::Machine: Machine(c); break;
    case SpriteKind::Goods: Goods(c, c.r); break;
    case SpriteKind::Star:
      // A named colour makes a silver or a bronze star.
      Star(c, c.Square(0.02f), look.color >= 0 ? Hex(static_cast<std::uint32_t>(look.color), 1) : palette_.cash);
      break;
    case SpriteKind::Booster: Booster(c); break;
    case SpriteKind::Timer: Timer(c); break;
    case SpriteKind::Plane: Plane(c); break;
    case SpriteKind::MapPin: MapPin(c); break;
    case SpriteKind::Gear: Gear(c); break;
    case SpriteKind::Close: Close(c); break;
    case SpriteKind::Plus: Plus(c); break;
    case SpriteKind::Check: Check(c); break;
    case SpriteKind::Hand: Hand(c); break;
    case SpriteKind::Gift: Gift(c); break;
    case SpriteKind::Video: Video(c); break;
    case SpriteKind::Truck: Truck(c); break;
    case SpriteKind::Panel: Panel(c); break;
    case SpriteKind::Button: Button(c); break;
    case SpriteKind::Bar: Bar(c); break;
    case SpriteKind::Circle: Circle(c); break;
    case SpriteKind::Tree: Tree(c); break;
    case SpriteKind::Cloud: Cloud(c); break;
    case SpriteKind::Plate: Plate(c); break;
    case SpriteKind::Flow: Flow(c); break;
    case SpriteKind::Pile: Pile(c); break;
    case SpriteKind::EmptySeat: EmptySeat(c); break;
    case SpriteKind::Glow: Glow(c); break;
    case SpriteKind::Badge: Badge(c); break;
    // Without a tint this is black at 60 percent of the sprite's alpha; a given tint is used as it
    // stands, alpha included.
    case SpriteKind::Dim: painter_->FillRect(c.r, IsWhite(c.tint) ? WithAlpha(Color::Black(), 0.6f * c.tint.a) : c.tint); break;
    case SpriteKind::Hud: Hud(c); break;
    case SpriteKind::Slot: Slot(c); break;
    case SpriteKind::Seat: Seat(c); break;
    case SpriteKind::Vacant: Vacant(c); break;
    case SpriteKind::Fog: Fog(c); break;
    case SpriteKind::Bin: Bin(c); break;
    case SpriteKind::MapLand: MapLand(c); break;
    case SpriteKind::MapSite: MapSite(c); break;
    case SpriteKind::MapPath: MapPath(c); break;
    case SpriteKind::Padlock: PadlockIcon(c); break;
    case SpriteKind::Crown: Crown(c); break;
    case SpriteKind::Chevron: Chevron(c); break;
    case SpriteKind::Trophy: Trophy(c); break;
    case SpriteKind::Ellipsis: Ellipsis(c); break;
    case SpriteKind::Shield: Shield(c); break;
    case SpriteKind::Bee: Bee(c); break;
    case SpriteKind::Airliner: Airliner(c); break;
    case SpriteKind::Runway: Runway(c); break;
    case SpriteKind::Hangar: Hangar(c); break;
    case SpriteKind::ControlTower: ControlTower(c); break;
    case SpriteKind::Windsock: Windsock(c); break;
    case SpriteKind::Hills: Hills(c); break;
    case SpriteKind::Grass: Grass(c); break;
    case SpriteKind::Music: Music(c); break;
    case SpriteKind::Speaker: Speaker(c); break;
    case SpriteKind::Mail: Mail(c); break;
    case SpriteKind::Document: Document(c); break;
    case SpriteKind::ComicScene: ComicScene(c); break;
    case SpriteKind::FocusRing: FocusRing(c); break;
  }
  // The cases above break and do not return, so control reaches these two lines after each
  // drawing. Keep it that way when adding a case, or the changed palette and pass would leak into
  // the next sprite.
  palette_ = saved;
  pass_ = Pass::All;
}

// ---- Surfaces -------------------------------------------------------------------------------

void SpriteArt::Plain(const Ctx& c) {
  Color base = c.tint;
  // In the interface white is left as white, because there it can be the wanted colour. In the
  // world an untinted sprite goes on to get a hue from its id.
  if (IsWhite(base) && !c.ui) {
    // An unknown world sprite still gets a colour of its own, the same every run.
    const float hue = static_cast<float>(HashId(c.id) % 360);
    base = Hsv(hue, 0.45f, 0.85f, c.tint.a);
  }
  // An id with "pill" anywhere in it gets fully round ends. At 100 by 40 that is a radius of 20,
  // against 7.2 for the others.
  const float radius = c.id.find("pill") != std::string_view::npos ? c.S() * 0.5f : c.S() * 0.18f;
  painter_->FillRoundedRect(c.r, radius, Lighter(base, 0.12f), Darker(base, 0.1f));
  // Below about 12 pixels an outline of at least one pixel would eat up most of the shape, so
  // small pieces go without.
  if (c.S() > 12) painter_->StrokeRoundedRect(c.r, radius, std::max(1.0f, c.S() * 0.04f), WithAlpha(Darker(base, 0.35f), base.a * 0.6f));
}

void SpriteArt::Background(const Ctx& c) {
  const Palette& p = palette_;
  painter_->FillRect(c.r, c.T(p.skyTop), c.T(p.skyBottom));
  // Distant skyline: a few soft blocks along the bottom third.
  const std::uint64_t h = Mix64(HashId(c.id) ^ 0x9e37);
  const int blocks = 7;
  for (int i = 0; i < blocks; ++i) {
    const float fx = static_cast<float>(i) / blocks;
    // Each block reads four bits, taken five places further along than the last, and maps 0 to 15
    // onto a height between 8 and 20 percent of the sprite.
    const float height = 0.08f + 0.12f * static_cast<float>((h >> (i * 5)) % 16) / 15.0f;
    // The extra 0.004 of the width makes neighbours overlap a little, so rounding cannot open a
    // thin gap of sky between them.
    painter_->FillRect(c.R(fx, 1 - height, 1.0f / blocks + 0.004f, height),
                      c.T(WithAlpha(Mix(p.skyTop, p.wallDark, 0.35f), 0.55f)),
                      c.T(WithAlpha(Mix(p.skyBottom, p.wallDark, 0.45f), 0.55f)));
  }
}

void SpriteArt::Wall(const Ctx& c) {
  const Palette& p = palette_;
  painter_->FillRect(c.r, c.T(p.wall), c.T(p.wallDark));
  // Panels of the back wall.
  const float step = std::max(c.S() * 0.5f, 24.0f);
  // Starts one panel in and stops two pixels short, so no line falls on either edge of the wall. A
  // wall of 300 by 100 has a step of 50 and lines at 50, 100, 150, 200 and 250.
  for (float x = c.r.x + step; x < c.r.XMax() - 2; x += step) {
    painter_->FillRect({x, c.r.y, std::max(1.0f, c.S() * 0.01f), c.r.height}, c.T(WithAlpha(p.wallDark, 0.35f)));
  }
}

void SpriteArt::Floor(const Ctx& c) {
  const Palette& p = palette_;
  // Two pictures share this kind and the proportions choose between them. At 400 wide, a height of
  // 30 is drawn as a slab seen edge-on and a height of 60 as a room with a wall and a slab in it.
  if (c.r.height < c.r.width * 0.1f) {
    // A slab seen edge-on: the floor a line stands on, a little deeper than its sprite so it reads
    // as a floor from afar (it takes no taps, so nothing depends on its exact edge).
    const float h = std::max({c.r.height * 2.0f, c.r.width * 0.018f, 2.0f});
    // Taller than the sprite and anchored at its top edge, so the slab hangs below the rectangle,
    // and the shadow under it goes down by another 0.8 of h. A floor of 400 by 3 gets max(6, 7.2,
    // 2) = 7.2 pixels of slab.
    const Rect slab(c.r.x, c.r.y, c.r.width, h);
    painter_->FillRect({slab.x, slab.y, slab.width, h * 0.35f}, c.T(Lighter(p.floorTop, 0.25f)), c.T(p.floorTop));
    painter_->FillRect({slab.x, slab.y + h * 0.35f, slab.width, h * 0.65f}, c.T(p.floorFront), c.T(Darker(p.floorFront, 0.3f)));
    painter_->FillRect({slab.x, slab.YMax(), slab.width, h * 0.8f}, WithAlpha(Color::Black(), 0.18f * c.tint.a),
                      WithAlpha(Color::Black(), 0));
    return;
  }
  // Back wall with vertical planks, then the slab the workers stand on.
  painter_->FillRect(c.r, c.T(p.wall), c.T(Mix(p.wall, p.wallDark, 0.6f)));
  // Fourteen planks across, but not narrower than 8 pixels. The rivets further down use the same
  // spacing, half a plank on, which centres one under each plank.
  const float plank = std::max(c.r.width / 14.0f, 8.0f);
  for (float x = c.r.x + plank; x < c.r.XMax() - 1; x += plank) {
    // The plank lines end at 0.84 of the height, exactly where the slab begins.
    painter_->FillRect({x, c.r.y, std::max(1.0f, plank * 0.05f), c.H(0.84f)}, c.T(WithAlpha(p.wallDark, 0.25f)));
  }
  // A ceiling beam at the top.
  painter_->FillRect(c.R(0, 0, 1, 0.05f), c.T(Darker(p.wallDark, 0.15f)), c.T(p.wallDark));
  // The slab's height is taken from the bottom edge and not from a fraction, so it meets that edge
  // without a gap from rounding.
  const float slabTop = c.Y(0.84f);
  const Rect slab(c.r.x, slabTop, c.r.width, c.r.YMax() - slabTop);
  painter_->FillRect({slab.x, slab.y, slab.width, slab.height * 0.3f}, c.T(Lighter(p.floorTop, 0.15f)), c.T(p.floorTop));
  painter_->FillRect({slab.x, slab.y + slab.height * 0.3f, slab.width, slab.height * 0.7f}, c.T(p.floorFront),
                    c.T(Darker(p.floorFront, 0.25f)));
  // Rivets along the slab.
  const float rivet = std::max(1.5f, slab.height * 0.09f);
  for (float x = c.r.x + plank * 0.5f; x < c.r.XMax(); x += plank) {
    painter_->FillCircle({x, slab.y + slab.height * 0.62f}, rivet, c.T(Lighter(p.floorFront, 0.3f)));
  }
  // Shadow the slab throws on the wall above.
  painter_->FillRect({slab.x, slabTop - c.H(0.04f), slab.width, c.H(0.04f)}, WithAlpha(Color::Black(), 0),
                    WithAlpha(Color::Black(), 0.12f * c.tint.a));
}

void SpriteArt::Blocked(const Ctx& c) {
  const Palette& p = palette_;
  // A tint here is the panel's own colour (often dark and see-through), not a wash over the stripes.
  const Color base = IsWhite(c.tint) ? Darker(p.wallDark, 0.4f) : c.tint;
  // A copy of the context with a white tint that keeps the alpha. The stripes and the padlock hold
  // their warning colours whatever colour the panel has, yet fade together with it.
  const Ctx stripes = [&] {
    Ctx s2 = c;
    s2.tint = Color(1, 1, 1, c.tint.a);
    return s2;
  }();
  painter_->FillRoundedRect(c.r, c.S() * 0.06f, Lighter(base, 0.05f), Darker(base, 0.15f));
  // Hazard stripes along the top and bottom edges.
  const float band = std::min(c.H(0.12f), c.S() * 0.3f);
  for (int edge = 0; edge < 2; ++edge) {
    const float y = edge == 0 ? c.r.y : c.r.YMax() - band;
    // The same 6 percent as the corner radius, so the striped strips begin where the rounded
    // corners end and do not poke out of them.
    const float inset = c.S() * 0.06f;
    const Rect strip(c.r.x + inset, y, c.r.width - 2 * inset, band);
    painter_->FillRect(strip, stripes.T(p.warning));
    const float stripe = band * 1.2f;
    // The slanted stripes reach past the strip on both sides and are cut off here. Each push needs
    // the PopClip after the loop, or whatever is drawn next would stay clipped to this strip.
    painter_->List().PushClip(strip);
    // A stripe leans to the right by one band from bottom to top, so starting one band early fills
    // the upper left corner. Stripe and gap are equally wide: a band of 10 gives stripes of 12
    // repeated every 24.
    for (float x = strip.x - band; x < strip.XMax() + band; x += stripe * 2) {
      const std::array<Vector2, 4> quad{Vector2{x, y + band}, Vector2{x + stripe, y + band}, Vector2{x + stripe + band, y},
                                        Vector2{x + band, y}};
      painter_->FillPolygon(quad, stripes.T(Hex(0x2B2B2B)));
    }
    painter_->List().PopClip();
  }
  // The padlock sits left of centre: the panel's texts and buttons use the middle.
  const float lock = std::min(c.r.height * 0.3f, c.r.width * 0.2f);
  Padlock(stripes, {c.r.x + c.r.width * 0.1f + lock * 0.5f, c.r.y + c.r.height * 0.5f}, lock);
}

void SpriteArt::Padlock(const Ctx& c, Vector2 center, float size) {
  const Palette& p = palette_;
  const Rect body(center.x - size * 0.4f, center.y - size * 0.1f, size * 0.8f, size * 0.6f);
  // The shackle is a full ring, drawn first. The body painted over it hides its lower half, so it
  // reads as a hoop. All sizes are fractions of `size`, and the body reaches half of `size` below
  // the centre.
  painter_->StrokeCircle({center.x, center.y - size * 0.12f}, size * 0.25f, size * 0.1f, c.T(p.metal));
  painter_->FillRoundedRect(body, size * 0.1f, c.T(p.warning), c.T(Darker(p.warning, 0.2f)));
  painter_->FillCircle({center.x, body.y + body.height * 0.42f}, size * 0.08f, c.T(Hex(0x3A2E12)));
  painter_->FillRect({center.x - size * 0.03f, body.y + body.height * 0.45f, size * 0.06f, body.height * 0.3f},
                    c.T(Hex(0x3A2E12)));
}

namespace {

// The shaft's pattern repeats every so many whole pixels (so a tall shaft can be drawn as tiles).
float ShaftBrick(float width) { return std::round(std::max(width * 0.25f, 8.0f)); }
// Distance between two beams: 0.9 of the width, at least 16 pixels. A shaft 100 wide has beams
// every 90 pixels and bricks 25 high.
float ShaftStep(float width) { return std::round(std::max(width * 0.9f, 16.0f)); }

}  // namespace

// Height after which a shaft's picture repeats, or 0 for kinds that cannot be tiled. It is two
// rows because the pattern alternates: every other brick row is shifted and every other brace
// leans the opposite way. At a width of 100 the back repeats every 50 pixels and the front every
// 180.
float SpriteArt::TilePeriod(SpriteKind kind, std::uint32_t flags, const Rect& rect) {
  if (kind != SpriteKind::Shaft) return 0;
  return (flags & SpriteFlags::Back) != 0 ? 2 * ShaftBrick(rect.width) : 2 * ShaftStep(rect.width);
}

void SpriteArt::Shaft(const Ctx& c) {
  const Palette& p = palette_;
  // Shafts can be far taller than the screen, so the loops below visit only the rows near the
  // current clip.
  const Rect view = painter_->List().CurrentClip();
  if (c.Has(SpriteFlags::Back)) {
    // The dark well behind the car: brick courses, darker towards the walls of the well.
    const Color well = c.T(Darker(p.wallDark, 0.58f));
    painter_->FillRect(c.r, well);
    const float brick = ShaftBrick(c.r.width);
    const float mortar = std::max(1.0f, std::round(brick * 0.08f));
    const float y0 = std::max(c.r.y, view.y - brick);
    const float y1 = std::min(c.r.YMax(), view.YMax() + brick);
    // The row is counted from the shaft's top and not from the clip, which keeps the bricks in
    // place while the view scrolls. With bricks of 25, the shaft at 0 and a clip starting at 110,
    // y0 is 85, the row is 3 and drawing begins at 75.
    int row = static_cast<int>(std::floor((y0 - c.r.y) / brick));
    for (float y = c.r.y + static_cast<float>(row) * brick; y < y1; y += brick, ++row) {
      painter_->FillRect({c.r.x, y, c.r.width, mortar}, c.T(Darker(p.wallDark, 0.72f)));
      painter_->FillRect({c.r.x, y + mortar, c.r.width, mortar}, c.T(Darker(p.wallDark, 0.5f)));
      // Odd rows start one brick further in, and the upright joints are two bricks apart, which
      // gives the usual staggered courses. This alternation is the reason TilePeriod doubles the
      // brick height.
      const float offset = row % 2 == 0 ? 0.0f : brick;
      for (float x = c.r.x + offset; x < c.r.XMax(); x += brick * 2) {
        painter_->FillRect({x, y, mortar, brick}, c.T(Darker(p.wallDark, 0.72f)));
      }
    }
    const float edge = std::round(c.r.width * 0.16f);
    painter_->FillRect({c.r.x, c.r.y, edge, c.r.height}, c.T(WithAlpha(Color::Black(), 0.35f)));
    painter_->FillRect({c.r.XMax() - edge, c.r.y, edge, c.r.height}, c.T(WithAlpha(Color::Black(), 0.35f)));
    return;
  }
  // With the Frame flag the dark backing is left out, so whatever was drawn earlier shows between
  // the rails and braces.
  const bool frameOnly = c.Has(SpriteFlags::Frame);
  if (!frameOnly) painter_->FillRect(c.r, c.T(Darker(p.metalDark, 0.5f)));
  // Two rails, lit from the front: a bright face between darker edges, bolted at every beam.
  const float rail = std::round(std::max(3.0f, c.W(0.1f)));
  const float step = ShaftStep(c.r.width);
  for (float x : {std::round(c.r.x + c.W(0.06f)), std::round(c.r.XMax() - c.W(0.06f) - rail)}) {
    // Splits the rail into edge, face and edge in whole pixels. A rail of 10 has edges of 3 and a
    // face of 4; the one-pixel minimum keeps the bright face visible on the thinnest rail.
    const float third = std::max(1.0f, std::round(rail / 3));
    painter_->FillRect({x, c.r.y, rail, c.r.height}, c.T(p.metalDark));
    painter_->FillRect({x + third, c.r.y, std::max(1.0f, rail - 2 * third), c.r.height}, c.T(Lighter(p.metal, 0.15f)));
  }
  // X-bracing between the rails, one cross every two beams, only where it shows.
  const float left = c.r.x + c.W(0.06f) + rail, right = c.r.XMax() - c.W(0.06f) - rail;
  const float width = std::max(1.5f, std::round(rail * 0.45f));
  // Begins two beams above the clip, so a brace entering the view from above is not missed, and is
  // kept at the shaft's top. With a step of 90 and a clip at 400, (400 - 180) / 90 rounds down to
  // row 2, at 180 pixels.
  const float firstRow = std::floor((std::max(c.r.y, view.y - step * 2) - c.r.y) / step);
  const Color brace = c.T(p.metalDark);
  for (float y = c.r.y + firstRow * step; y < std::min(c.r.YMax(), view.YMax() + step); y += step) {
    // Which way a brace leans depends on its row counted from the shaft's top, so it does not flip
    // while scrolling. Rounding to the nearest row absorbs the small error that builds up from
    // adding the step repeatedly.
    const bool even = static_cast<long>(std::lround((y - c.r.y) / step)) % 2 == 0;
    // The brace runs from just under its beam to just above the next one, so it does not cover
    // either of them.
    const float ya = y + width, yb = y + step - width;
    const std::array<Vector2, 4> bar = even ? std::array<Vector2, 4>{Vector2{left, ya}, Vector2{left, ya + width * 1.4f},
                                                                     Vector2{right, yb}, Vector2{right, yb - width * 1.4f}}
                                            : std::array<Vector2, 4>{Vector2{right, ya}, Vector2{right, ya + width * 1.4f},
                                                                     Vector2{left, yb}, Vector2{left, yb - width * 1.4f}};
    painter_->FillPolygon(bar, brace);
    painter_->FillRect({left, y, right - left, width}, c.T(Darker(p.metalDark, 0.15f)));
    for (float x : {left - rail * 0.5f, right + rail * 0.5f}) painter_->FillCircle({x, y + width * 0.5f}, rail * 0.22f, c.T(p.metal));
  }
}

void SpriteArt::LiftBase(const Ctx& c) {
  const Palette& p = palette_;
  painter_->SoftShadow(c.R(0.02f, 0.78f, 0.96f, 0.22f), c.S() * 0.04f, c.S() * 0.06f, WithAlpha(Color::Black(), 0.2f * c.tint.a));
  painter_->FillRoundedRect(c.R(0, 0.74f, 1, 0.26f), c.S() * 0.04f, c.T(p.metal), c.T(p.metalDark));
  painter_->FillRect(c.R(0.04f, 0.8f, 0.92f, 0.04f), c.T(WithAlpha(p.warning, 0.9f)));
  // A stack of goods waiting for customers.
  const float cw = 0.28f, ch = 0.26f;
  // The two lower crates, and the smaller one at the right, stand on the plinth's upper edge at
  // 0.74. The third sits at 0.23 to 0.51, centred over the gap between the first two.
  Goods(c, c.R(0.08f, 0.74f - ch, cw, ch));
  Goods(c, c.R(0.38f, 0.74f - ch, cw, ch));
  Goods(c, c.R(0.23f, 0.74f - 2 * ch, cw, ch));
  Goods(c, c.R(0.68f, 0.74f - ch * 0.8f, cw * 0.8f, ch * 0.8f));
}

// The cable starts 0.6 of the height above the rectangle and runs a little way into it, so this
// drawing needs room over its own bounds.
void SpriteArt::Lift(const Ctx& c) {
  const Palette& p = palette_;
  // Cable up from the roof.
  painter_->FillRect({c.X(0.5f) - std::max(1.0f, c.W(0.02f)), c.r.y - c.H(0.6f), std::max(2.0f, c.W(0.04f)), c.H(0.62f)},
                    c.T(WithAlpha(Hex(0x333333), 0.9f)));
  const Rect cabin = c.R(0.02f, 0.04f, 0.96f, 0.94f);
  painter_->SoftShadow(cabin, c.S() * 0.06f, c.S() * 0.08f, WithAlpha(Color::Black(), 0.25f * c.tint.a));
  painter_->FillRoundedRect(cabin, c.S() * 0.06f, c.T(Lighter(p.primary, 0.1f)), c.T(Darker(p.primary, 0.25f)));
  const Rect inside = c.R(0.12f, 0.16f, 0.76f, 0.62f);
  painter_->FillRoundedRect(inside, c.S() * 0.04f, c.T(Darker(p.metalDark, 0.3f)), c.T(Darker(p.metalDark, 0.5f)));
  // Bars of the cage door.
  for (int i = 1; i < 5; ++i) {
    const float x = inside.x + inside.width * static_cast<float>(i) / 5.0f;
    // The half width and the width have matching minimums, 0.75 and 1.5 pixels, so a bar stays
    // centred on x even at the smallest size.
    painter_->FillRect({x - std::max(0.75f, c.W(0.012f)), inside.y, std::max(1.5f, c.W(0.024f)), inside.height},
                      c.T(WithAlpha(p.metal, 0.8f)));
  }
  painter_->FillRect(c.R(0.02f, 0.84f, 0.96f, 0.06f), c.T(p.warning));
  painter_->FillCircle(c.P(0.5f, 0.08f), c.S() * 0.05f, c.T(Hex(0xFFF3B0)));
}

void SpriteArt::Shop(const Ctx& c) {
  const Palette& p = palette_;
  const Rect body = c.R(0.04f, 0.28f, 0.92f, 0.72f);
  painter_->SoftShadow(body, c.S() * 0.03f, c.S() * 0.06f, WithAlpha(Color::Black(), 0.22f * c.tint.a));
  painter_->FillRect(body, c.T(Lighter(p.secondary, 0.25f)), c.T(p.secondary));
  // Sign board on the roof.
  const Rect sign = c.R(0.12f, 0.02f, 0.76f, 0.14f);
  painter_->FillRoundedRect(sign, sign.height * 0.3f, c.T(p.primary), c.T(Darker(p.primary, 0.2f)));
  Coin(c, Rect(sign.x + sign.width * 0.5f - sign.height * 0.4f, sign.y + sign.height * 0.1f, sign.height * 0.8f,
               sign.height * 0.8f));
  // Striped awning with a scalloped edge.
  const Rect awning = c.R(0, 0.16f, 1, 0.14f);
  const int stripes = 7;
  const float sw = awning.width / stripes;
  for (int i = 0; i < stripes; ++i) {
    // With seven stripes and the red ones on even places, the awning starts and ends with the same
    // colour.
    const Color col = i % 2 == 0 ? p.danger : p.panel;
    painter_->FillRect({awning.x + sw * static_cast<float>(i), awning.y, sw + 0.5f, awning.height}, c.T(Lighter(col, 0.05f)),
                      c.T(Darker(col, 0.08f)));
    // The circle is exactly as wide as its stripe and takes the stripe's bottom colour, so its
    // lower half continues the stripe as a scallop.
    painter_->FillCircle({awning.x + sw * (static_cast<float>(i) + 0.5f), awning.YMax()}, sw * 0.5f, c.T(Darker(col, 0.08f)));
  }
  // Shop window with goods, and the door.
  const Rect window = c.R(0.1f, 0.44f, 0.5f, 0.3f);
  painter_->FillRoundedRect(window, c.S() * 0.02f, c.T(Hex(0xBFE9FF)), c.T(Hex(0x7CC7F0)));
  Goods(c, Rect(window.x + window.width * 0.1f, window.YMax() - window.height * 0.45f, window.width * 0.35f,
                window.height * 0.4f));
  Goods(c, Rect(window.x + window.width * 0.55f, window.YMax() - window.height * 0.45f, window.width * 0.35f,
                window.height * 0.4f));
  painter_->StrokeRoundedRect(window, c.S() * 0.02f, std::max(1.5f, c.S() * 0.02f), c.T(p.woodDark));
  const Rect door = c.R(0.66f, 0.46f, 0.24f, 0.54f);
  painter_->FillRoundedRect(door, c.S() * 0.03f, c.T(p.wood), c.T(p.woodDark));
  painter_->FillCircle({door.x + door.width * 0.78f, door.y + door.height * 0.55f}, std::max(1.5f, c.S() * 0.015f),
                      c.T(p.cash));
}

// ---- Characters -----------------------------------------------------------------------------

void SpriteArt::Figure(const Ctx& cIn, SpriteKind kind) {
  const Palette& p = palette_;
  // A figure keeps its proportions inside any rectangle, standing on its bottom edge.
  const float fw = std::min(cIn.r.width, cIn.r.height * 0.62f);
  const float fh = fw / 0.62f;
  Ctx c = cIn;
  c.r = Rect(cIn.r.x + (cIn.r.width - fw) * 0.5f, cIn.r.YMax() - fh, fw, fh);
  // Every variable trait of a figure comes from this one number, so the same seed brings back the
  // same person. Pictured uses the same expression to work out the shift of the idle arm.
  const std::uint64_t h = Mix64(c.seed + 0x51);
  Color shirt = p.shirt;
  Color trousers = Hex(0x3B4A6B);
  Color hair = Hex(0x4A3426);
  bool sleeping = false;
  if (kind == SpriteKind::Customer) {
    // Each trait reads the number from a different bit on: shirt from 0, trousers from 9, hair
    // from 20, skin from 30 and the shopping bag from 40. That way the traits vary nearly
    // independently of each other.
    shirt = Hsv(static_cast<float>(h % 360), 0.55f, 0.85f);
    trousers = Hsv(static_cast<float>((h >> 9) % 360), 0.3f, 0.35f);
    const Color hairs[4] = {Hex(0x2E1F17), Hex(0x8B5A2B), Hex(0xE8C170), Hex(0x1B1B1B)};
    hair = hairs[(h >> 20) % 4];
  } else if (kind == SpriteKind::Manager) {
    shirt = Hex(0x2F3640);
    trousers = Hex(0x232830);
    // Each kind of manager wears its own colour, so two that can merge are easy to spot.
    for (const std::string& w : SpriteIdWords(c.id)) {
      // The last matching word decides the shirt. The word "sleep" changes only the eyes, so it
      // combines with any of the colours, and an id with none of these words keeps the dark suit.
      if (w == "cost") shirt = Hex(0x2E8B57);
      else if (w == "work") shirt = Hex(0xD9822B);
      else if (w == "speed") shirt = Hex(0x2F6FD6);
      else if (w == "capacity") shirt = Hex(0x7E57C2);
      else if (w == "sleep") sleeping = true;
    }
  } else if (kind == SpriteKind::Pilot) {
    // The four kinds of pilot ("pilot_0" .. "pilot_3") each wear their own uniform, so two that
    // can merge are easy to spot.
    static constexpr std::uint32_t Shirts[4] = {0x4A90D9, 0x8B5A2B, 0x2E8B57, 0x1F2F55};
    static constexpr std::uint32_t Trousers[4] = {0x2B4A7A, 0x3B3B3B, 0x234A35, 0x151F38};
    // The variant comes from the id, and clamping keeps it inside the two tables of four. A larger
    // number is dressed as type 3.
    const int type = std::clamp(c.variant, 0, 3);
    shirt = Hex(Shirts[type]);
    trousers = Hex(Trousers[type]);
  }
  const Color skins[3] = {p.skin, Hex(0xC68E64), Hex(0x8D5B3C)};
  const Color skin = kind == SpriteKind::Customer ? skins[(h >> 30) % 3] : p.skin;

  // Legs swing with the distance walked, arms with it or with work.
  const float phase = c.stride / std::max(fw * 0.35f, 1.0f);
  // A fraction of the figure's width, added to one foot and taken from the other, so the feet move
  // apart and together around the standing pose.
  const float legSwing = c.walking ? std::sin(phase) * 0.12f : 0.0f;
  // While standing, the arms move with the clock at 7 radians a second plus a shift from the seed.
  // Pictured inverts this exact formula, so its factor and shift must stay equal to these.
  const float armSwing = c.walking ? -std::sin(phase) * 0.1f : std::sin(c.time * 7.0f + static_cast<float>(h % 7)) * 0.05f;
  // The absolute value makes the body rise twice in one full swing, once for each leg. The largest
  // lift is 1.5 percent of the height.
  const float bob = c.walking ? std::fabs(std::sin(phase)) * c.H(0.015f) : 0.0f;

  painter_->FillEllipse(c.P(0.5f, 0.985f), {c.W(0.36f), c.H(0.025f)}, WithAlpha(Color::Black(), 0.2f * c.tint.a),
                       WithAlpha(Color::Black(), 0.2f * c.tint.a));
  const float legW = c.W(0.17f);
  // The far leg is painted first and a little darker, so the near one covers it where they cross.
  painter_->Line(c.P(0.4f, 0.66f), c.P(0.4f + legSwing, 0.95f), legW, c.T(Darker(trousers, 0.15f)));
  painter_->Line(c.P(0.6f, 0.66f), c.P(0.6f - legSwing, 0.95f), legW, c.T(trousers));
  painter_->FillEllipse(c.P(0.42f + legSwing, 0.965f), {c.W(0.11f), c.H(0.025f)}, c.T(Hex(0x2A2A2A)), c.T(Hex(0x1A1A1A)));
  painter_->FillEllipse(c.P(0.62f - legSwing, 0.965f), {c.W(0.11f), c.H(0.025f)}, c.T(Hex(0x2A2A2A)), c.T(Hex(0x1A1A1A)));

  Ctx up = c;
  // Only the copy is lifted. The shadow, legs and shoes were drawn with the unlifted context, so
  // the feet stay on the ground while everything from here up bobs.
  up.r.y -= bob;
  // Back arm, body, front arm.
  const float armW = c.W(0.14f);
  // Painted before the body so that its shoulder disappears behind it; the near arm follows after
  // the clothes and lies on top of them.
  painter_->Line(up.P(0.32f, 0.42f), up.P(0.3f - armSwing, 0.64f), armW, up.T(Darker(shirt, 0.2f)));
  const Rect body = up.R(0.24f, 0.36f, 0.52f, 0.36f);
  painter_->FillRoundedRect(body, c.W(0.16f), up.T(Lighter(shirt, 0.1f)), up.T(Darker(shirt, 0.12f)));
  if (kind == SpriteKind::Worker) {
    // Overalls bib and straps.
    painter_->FillRoundedRect(up.R(0.34f, 0.48f, 0.32f, 0.24f), c.W(0.05f), up.T(trousers), up.T(Darker(trousers, 0.1f)));
    painter_->Line(up.P(0.36f, 0.4f), up.P(0.38f, 0.5f), c.W(0.05f), up.T(trousers));
    painter_->Line(up.P(0.64f, 0.4f), up.P(0.62f, 0.5f), c.W(0.05f), up.T(trousers));
  } else if (kind == SpriteKind::Manager) {
    const std::array<Vector2, 3> collar{up.P(0.4f, 0.37f), up.P(0.6f, 0.37f), up.P(0.5f, 0.52f)};
    painter_->FillPolygon(collar, up.T(p.panel));
    const std::array<Vector2, 4> tie{up.P(0.48f, 0.4f), up.P(0.52f, 0.4f), up.P(0.54f, 0.58f), up.P(0.46f, 0.58f)};
    painter_->FillPolygon(tie, up.T(p.danger));
  } else if (kind == SpriteKind::Pilot) {
    const int type = std::clamp(c.variant, 0, 3);
    if (type == 1) {
      // The ace's red scarf, its end flying.
      painter_->FillRoundedRect(up.R(0.34f, 0.35f, 0.32f, 0.07f), c.W(0.03f), up.T(Hex(0xD64541)));
      const std::array<Vector2, 3> end{up.P(0.58f, 0.39f), up.P(0.8f, 0.43f), up.P(0.62f, 0.5f)};
      painter_->FillPolygon(end, up.T(Hex(0xB83330)));
    } else if (type == 3) {
      // The captain's gold stripes on the shoulders and a row of buttons.
      painter_->FillRect(up.R(0.25f, 0.39f, 0.12f, 0.035f), up.T(p.cash));
      painter_->FillRect(up.R(0.63f, 0.39f, 0.12f, 0.035f), up.T(p.cash));
      for (float fy : {0.47f, 0.56f, 0.65f}) painter_->FillCircle(up.P(0.5f, fy), c.W(0.025f), up.T(p.cash));
    } else {
      // A collar and a wing badge.
      const std::array<Vector2, 3> collar{up.P(0.42f, 0.37f), up.P(0.58f, 0.37f), up.P(0.5f, 0.46f)};
      painter_->FillPolygon(collar, up.T(Color::White()));
      painter_->FillRoundedRect(up.R(0.56f, 0.47f, 0.13f, 0.035f), c.W(0.015f), up.T(p.cash));
    }
  } else if (kind == SpriteKind::Customer && (h >> 40) % 2 == 0) {
    // Some carry a shopping bag.
    painter_->FillRoundedRect(up.R(0.7f, 0.56f, 0.2f, 0.16f), c.W(0.03f), up.T(p.panel), up.T(Darker(p.panel, 0.1f)));
  }
  painter_->Line(up.P(0.68f, 0.42f), up.P(0.7f + armSwing, 0.64f), armW, up.T(shirt));
  painter_->FillCircle(up.P(0.7f + armSwing, 0.655f), c.W(0.075f), up.T(skin));
  painter_->FillCircle(up.P(0.3f - armSwing, 0.655f), c.W(0.075f), up.T(Darker(skin, 0.1f)));

  // Head with hair or headgear, eyes looking the way the figure faces.
  const Vector2 head = up.P(0.5f, 0.22f);
  const float hr = c.W(0.23f);
  // The neck goes in before the head, whose circle then covers its upper end.
  painter_->FillRect({head.x - c.W(0.06f), head.y + hr * 0.7f, c.W(0.12f), c.H(0.06f)}, up.T(Darker(skin, 0.12f)));
  painter_->FillCircle(head, hr, up.T(Lighter(skin, 0.05f)), up.T(Darker(skin, 0.05f)));
  if (kind == SpriteKind::Worker) {
    // In FillPie angle 0 points up and angles run clockwise, so starting at minus a quarter turn
    // and covering half a turn fills the upper half of the head from ear to ear. The hair and
    // several hats use the same two numbers.
    painter_->FillPie(head, hr * 1.06f, -Pi * 0.5f, 0.5f, up.T(p.helmet));
    painter_->FillRoundedRect(Rect(head.x - hr * 1.2f, head.y - hr * 0.12f, hr * 2.4f, hr * 0.22f), hr * 0.1f,
                             up.T(Darker(p.helmet, 0.12f)));
    painter_->FillRect(Rect(head.x - hr * 0.1f, head.y - hr * 1.02f, hr * 0.2f, hr * 0.9f), up.T(Lighter(p.helmet, 0.25f)));
  } else if (kind == SpriteKind::Pilot) {
    // The hats are positioned from the head's centre and radius worked out here, and they get the
    // lifted context, so they bob with the body.
    PilotHeadgear(up, head, hr, std::clamp(c.variant, 0, 3));
  } else {
    painter_->FillPie(head, hr * 1.04f, -Pi * 0.5f, 0.5f, up.T(hair));
    // A tuft on the side the figure turns away from. The sign is the opposite of the one used for
    // `look` below, which moves the eyes toward the side it faces.
    painter_->FillEllipse({head.x - (c.flip ? -1.0f : 1.0f) * hr * 0.55f, head.y}, {hr * 0.45f, hr * 0.35f}, up.T(hair),
                         up.T(hair));
  }
  const float eye = std::max(1.0f, hr * 0.12f);
  const float look = (c.flip ? -1.0f : 1.0f) * hr * 0.25f;
  if (sleeping) {
    // Resting between skills: closed eyes.
    for (float side : {-0.3f, 0.3f}) {
      painter_->Line({head.x + look + hr * (side - 0.12f), head.y + hr * 0.22f}, {head.x + look + hr * (side + 0.12f), head.y + hr * 0.22f},
                     std::max(1.0f, eye * 0.7f), up.T(Hex(0x222222)));
    }
  } else {
    painter_->FillCircle({head.x + look - hr * 0.3f, head.y + hr * 0.2f}, eye, up.T(Hex(0x222222)));
    painter_->FillCircle({head.x + look + hr * 0.3f, head.y + hr * 0.2f}, eye, up.T(Hex(0x222222)));
  }
  // At a head radius of 14 pixels or less, a figure up to about 61 pixels wide, the mouth is left
  // out because it would be a smudge.
  if (hr > 14) {
    painter_->FillEllipse({head.x + look, head.y + hr * 0.55f}, {hr * 0.22f, hr * 0.07f}, up.T(Hex(0xB5533C)),
                         up.T(Hex(0xB5533C)));
  }
}

// ---- Production ------------------------------------------------------------------------------

void SpriteArt::Silo(const Ctx& c) {
  const Palette& p = palette_;
  // The legs, from 0.82 down, are painted before this body, which ends at 0.86, so the body covers
  // their upper ends and no gap shows between them.
  const Rect body = c.R(0.14f, 0.16f, 0.72f, 0.7f);
  painter_->FillEllipse(c.P(0.5f, 0.97f), {c.W(0.42f), c.H(0.03f)}, WithAlpha(Color::Black(), 0.18f * c.tint.a),
                       WithAlpha(Color::Black(), 0.18f * c.tint.a));
  // Legs.
  painter_->FillRect(c.R(0.2f, 0.82f, 0.08f, 0.16f), c.T(p.metalDark));
  painter_->FillRect(c.R(0.72f, 0.82f, 0.08f, 0.16f), c.T(p.metalDark));
  painter_->FillRoundedRect(body, body.width * 0.12f, c.T(Lighter(p.metal, 0.1f)), c.T(p.metalDark));
  // Dome.
  painter_->FillEllipse({body.x + body.width * 0.5f, body.y + c.H(0.02f)}, {body.width * 0.5f, c.H(0.13f)},
                       c.T(Lighter(p.primary, 0.15f)), c.T(Darker(p.primary, 0.1f)));
  // Bands and a highlight.
  for (float f : {0.35f, 0.6f}) {
    painter_->FillRect({body.x, body.y + body.height * f, body.width, std::max(1.5f, body.height * 0.05f)},
                      c.T(WithAlpha(p.metalDark, 0.8f)));
  }
  painter_->FillRoundedRect(Rect(body.x + body.width * 0.14f, body.y + body.height * 0.12f, body.width * 0.1f,
                                body.height * 0.7f),
                           body.width * 0.05f, c.T(WithAlpha(Color::White(), 0.35f)));
  // Hatch at the bottom.
  painter_->FillRoundedRect(Rect(body.x + body.width * 0.35f, body.y + body.height * 0.72f, body.width * 0.3f,
                                body.height * 0.22f),
                           body.width * 0.04f, c.T(p.metalDark), c.T(Darker(p.metalDark, 0.3f)));
}

void SpriteArt::Seller(const Ctx& c, bool hard) {
  const Palette& p = palette_;
  // Disabled wins over the two live colours, so a seller that cannot be used is grey whichever
  // currency it asks for.
  const Color board = c.Has(SpriteFlags::Disabled) ? Hex(0x9AA0A6) : hard ? Hex(0x3E8EF0) : p.positive;
  // The sign on a post is left for the small seller in the ordinary currency. Sellers marked as
  // buttons, wide ones and those paid in gems go to WideButton.
  if (c.Has(SpriteFlags::Buttonish) || c.Wide() || hard) {
    WideButton(c, board, hard ? SpriteKind::Gem : SpriteKind::Coin);
    return;
  }
  // A sign on a post: "buy this line".
  painter_->FillRect(c.R(0.46f, 0.6f, 0.08f, 0.4f), c.T(p.woodDark));
  const Rect sign = c.R(0.02f, 0.04f, 0.96f, 0.62f);
  painter_->SoftShadow(sign, sign.height * 0.2f, c.S() * 0.08f, WithAlpha(Color::Black(), 0.25f * c.tint.a));
  painter_->FillRoundedRect(sign, sign.height * 0.22f, c.T(Lighter(board, 0.15f)), c.T(Darker(board, 0.18f)));
  painter_->StrokeRoundedRect(sign, sign.height * 0.22f, std::max(1.5f, c.S() * 0.04f), c.T(Lighter(board, 0.45f)));
  const float icon = sign.height * 0.62f;
  const Rect iconRect(sign.x + sign.width * 0.5f - icon * 0.5f, sign.y + (sign.height - icon) * 0.5f, icon, icon);
  if (hard) Gem(c, iconRect);
  else Coin(c, iconRect);
}

// Built from three layers that share corners: the whole outline, the pale top with its lower edge
// at 0.38, and a middle facet hanging from that edge to the tip at 0.95. The colours come from the
// palette's hard currency.
void SpriteArt::Gem(const Ctx& c, const Rect& r) {
  const Palette& p = palette_;
  const float x = r.x, y = r.y, w = r.width, hgt = r.height;
  const std::array<Vector2, 5> outline{Vector2{x + w * 0.2f, y + hgt * 0.12f}, Vector2{x + w * 0.8f, y + hgt * 0.12f},
                                       Vector2{x + w, y + hgt * 0.38f}, Vector2{x + w * 0.5f, y + hgt * 0.95f},
                                       Vector2{x, y + hgt * 0.38f}};
  painter_->FillPolygon(outline, c.T(Lighter(p.hard, 0.25f)), c.T(Darker(p.hard, 0.3f)));
  const std::array<Vector2, 4> crown{Vector2{x + w * 0.2f, y + hgt * 0.12f}, Vector2{x + w * 0.8f, y + hgt * 0.12f},
                                     Vector2{x + w * 0.68f, y + hgt * 0.38f}, Vector2{x + w * 0.32f, y + hgt * 0.38f}};
  painter_->FillPolygon(crown, c.T(Lighter(p.hard, 0.55f)));
  const std::array<Vector2, 3> facet{Vector2{x + w * 0.32f, y + hgt * 0.38f}, Vector2{x + w * 0.68f, y + hgt * 0.38f},
                                     Vector2{x + w * 0.5f, y + hgt * 0.95f}};
  painter_->FillPolygon(facet, c.T(Lighter(p.hard, 0.12f)), c.T(Darker(p.hard, 0.1f)));
}

void SpriteArt::Coin(const Ctx& c, const Rect& r) {
  const Palette& p = palette_;
  // Every location has a currency of its own: a coin is the scene's location's, unless it names
  // another ("cash_3" is location 3's wherever it is shown).
  Color cash = p.currency;
  // Both conditions are needed: "cash_3" takes location 3's currency, while an id with a number
  // and no "cash" keeps the scene's. When another drawing puts a coin into itself it passes its
  // own context, so it is that sprite's id which is tested here.
  if (const int location = LocationNumberOf(c.id); location >= 0 && c.id.find("cash") != std::string_view::npos) {
    cash = Palette::ForLocation(location).currency;
  }
  const Vector2 center{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // Half of the shorter side, so the coin stays round in a rectangle that is not square.
  const float radius = std::min(r.width, r.height) * 0.5f;
  // A darker disc set 8 percent of the radius lower peeks out underneath and gives the coin its
  // thickness.
  painter_->FillCircle({center.x, center.y + radius * 0.08f}, radius, c.T(Darker(cash, 0.35f)));
  painter_->FillCircle(center, radius * 0.96f, c.T(Lighter(cash, 0.2f)), c.T(Darker(cash, 0.12f)));
  painter_->StrokeCircle(center, radius * 0.72f, std::max(1.0f, radius * 0.1f), c.T(Darker(cash, 0.22f)));
  // An embossed bar in the middle, and a glint.
  painter_->FillRoundedRect(Rect(center.x - radius * 0.12f, center.y - radius * 0.42f, radius * 0.24f, radius * 0.84f),
                           radius * 0.1f, c.T(Darker(cash, 0.2f)));
  painter_->FillCircle({center.x - radius * 0.45f, center.y - radius * 0.45f}, radius * 0.14f,
                      c.T(WithAlpha(Color::White(), 0.7f)));
}

void SpriteArt::Upgrade(const Ctx& c) {
  const Palette& p = palette_;
  if (c.Wide()) {
    WideButton(c, c.Has(SpriteFlags::Disabled) ? Hex(0x9AA0A6) : p.positive, SpriteKind::Upgrade);
    return;
  }
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float radius = sq.width * 0.5f;
  // Grows and shrinks the disc by 4 percent. The rate of 5 is repeated in Pictured, which divides
  // by it to land on a step of this very sine.
  const float pulse = 1.0f + 0.04f * std::sin(c.time * 5.0f);
  painter_->FillCircle({center.x, center.y + radius * 0.08f}, radius * pulse, c.T(Darker(p.positive, 0.35f)));
  painter_->FillCircle(center, radius * 0.94f * pulse, c.T(Lighter(p.positive, 0.2f)), c.T(Darker(p.positive, 0.12f)));
  const float s = radius * 0.9f;
  Arrow(c, Rect(center.x - s * 0.6f, center.y - s * 0.6f, s * 1.2f, s * 1.2f), c.Has(SpriteFlags::Down), c.T(Color::White()));
}

// The tip is at the top, or at the bottom when `down` is set, and `dir` moves the base of the head
// past the middle so that it overlaps the shaft by 5 percent of the height. In a box 100 high
// pointing up, the head covers 0 to 55 and the shaft 50 to 100.5, so no seam shows between the
// two.
void SpriteArt::Arrow(const Ctx&, const Rect& r, bool down, Color color) {
  const float cx = r.x + r.width * 0.5f;
  const float top = down ? r.YMax() : r.y;
  const float mid = r.y + r.height * 0.5f;
  const float dir = down ? -1.0f : 1.0f;
  const std::array<Vector2, 3> head{Vector2{cx, top}, Vector2{cx + r.width * 0.45f, mid + dir * r.height * 0.05f},
                                    Vector2{cx - r.width * 0.45f, mid + dir * r.height * 0.05f}};
  painter_->FillPolygon(head, color);
  const float shaftTop = down ? r.y : mid;
  painter_->FillRect({cx - r.width * 0.17f, shaftTop, r.width * 0.34f, r.height * 0.5f + 0.5f}, color);
}

void SpriteArt::Machine(const Ctx& c) {
  // A copy and not a reference, because the next statement may change the main colour for this
  // machine alone. The hue moves 47 degrees per variant, the same amount as in Goods, so a machine
  // and its product belong together by colour.
  Palette p = palette_;
  // Machines of later lines have their own colour.
  if (c.variant > 0) p.primary = Hsv(palette_.hue + static_cast<float>(c.variant) * 47.0f, 0.5f, 0.78f);
  // Worked out before either pass, because the still pass draws the gauge's face and the moving
  // pass its needle. Both have to agree on centre and radius.
  const Vector2 gauge = c.P(0.3f, 0.44f);
  const float gr = c.S() * 0.16f;
  // Everything that does not depend on the clock. Anything reading c.time has to go in the other
  // block, or it would freeze in a kept picture.
  if (Still()) {
    const Rect body = c.R(0.04f, 0.18f, 0.92f, 0.62f);
    painter_->SoftShadow(body, c.S() * 0.06f, c.S() * 0.08f, WithAlpha(Color::Black(), 0.22f * c.tint.a));
    painter_->FillRoundedRect(body, c.S() * 0.08f, c.T(Lighter(p.primary, 0.12f)), c.T(Darker(p.primary, 0.22f)));
    painter_->FillRect(c.R(0.72f, 0.02f, 0.12f, 0.18f), c.T(p.metalDark));
    painter_->FillCircle(gauge, gr, c.T(p.panel));
    painter_->StrokeCircle(gauge, gr, std::max(1.0f, gr * 0.15f), c.T(p.metalDark));
    painter_->FillRoundedRect(c.R(0.52f, 0.3f, 0.36f, 0.12f), c.S() * 0.03f, c.T(Darker(p.primary, 0.4f)));
    painter_->FillCircle(c.P(0.6f, 0.58f), c.S() * 0.045f, c.T(p.positive));
    painter_->FillCircle(c.P(0.74f, 0.58f), c.S() * 0.045f, c.T(p.warning));
    const Rect belt = c.R(0, 0.8f, 1, 0.12f);
    painter_->FillRoundedRect(belt, belt.height * 0.5f, c.T(Hex(0x3A3A3A)));
    const int rollers = 5;
    for (int i = 0; i < rollers; ++i) {
      // Half a slot in from the ends: five rollers sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the belt.
      const float fx = (static_cast<float>(i) + 0.5f) / rollers;
      painter_->FillCircle({belt.x + belt.width * fx, belt.y + belt.height * 0.5f}, belt.height * 0.32f, c.T(p.metal));
    }
  }
  if (Moving()) {
    // The gauge's needle sweeps and the light on the chimney blinks while the factory runs.
    const float a = c.time * 2.0f + static_cast<float>(c.seed % 13);
    // Sine for x and minus cosine for y make angle 0 point up and growing angles turn clockwise,
    // since y grows downward. The seed gives each machine its own starting angle, so neighbours do
    // not sweep together.
    painter_->Line(gauge, {gauge.x + std::sin(a) * gr * 0.75f, gauge.y - std::cos(a) * gr * 0.75f},
                   std::max(1.0f, gr * 0.14f), c.T(p.danger));
    painter_->FillCircle(c.P(0.78f, 0.04f), c.S() * 0.05f,
                         c.T(std::fmod(c.time, 1.0f) < 0.5f ? p.positive : Darker(p.positive, 0.4f)));
  }
}

void SpriteArt::Goods(const Ctx& c, const Rect& r) {
  const Palette& p = palette_;
  // Variant 0 means the plain wooden crate, and callers that want a crate for certain set it to 0.
  // Pieces 6 pixels wide or less become crates too, since a bottle or a jar could not be told
  // apart at that size.
  if (c.variant > 0 && r.width > 6) {
    // Each line makes its own product: a shape and a colour of its own.
    const Color col = Hsv(palette_.hue + static_cast<float>(c.variant) * 47.0f, 0.6f, 0.9f);
    const float w = r.width, h = r.height, x = r.x, y = r.y;
    // Five shapes take turns while the hue goes on changing with the variant. Variants 1 and 6 are
    // both bottles, but their hues are 5 * 47 = 235 degrees apart.
    switch (c.variant % 5) {
      case 0: {  // a jar with a lid
        painter_->FillRoundedRect(Rect(x + w * 0.18f, y + h * 0.22f, w * 0.64f, h * 0.74f), w * 0.14f, c.T(Lighter(col, 0.2f)), c.T(Darker(col, 0.15f)));
        painter_->FillRoundedRect(Rect(x + w * 0.14f, y + h * 0.08f, w * 0.72f, h * 0.18f), w * 0.05f, c.T(p.metal), c.T(p.metalDark));
        painter_->FillRoundedRect(Rect(x + w * 0.28f, y + h * 0.42f, w * 0.44f, h * 0.28f), w * 0.04f, c.T(p.panel));
        break;
      }
      case 1: {  // a bottle
        painter_->FillRoundedRect(Rect(x + w * 0.26f, y + h * 0.36f, w * 0.48f, h * 0.6f), w * 0.12f, c.T(Lighter(col, 0.15f)), c.T(Darker(col, 0.2f)));
        painter_->FillRoundedRect(Rect(x + w * 0.4f, y + h * 0.06f, w * 0.2f, h * 0.34f), w * 0.05f, c.T(col));
        painter_->FillRect(Rect(x + w * 0.26f, y + h * 0.56f, w * 0.48f, h * 0.18f), c.T(p.panel));
        break;
      }
      case 2: {  // a sack
        painter_->FillEllipse({x + w * 0.5f, y + h * 0.62f}, {w * 0.4f, h * 0.34f}, c.T(Lighter(p.wood, 0.3f)), c.T(p.wood));
        painter_->FillEllipse({x + w * 0.5f, y + h * 0.22f}, {w * 0.16f, h * 0.12f}, c.T(Lighter(p.wood, 0.2f)), c.T(p.wood));
        painter_->FillCircle({x + w * 0.5f, y + h * 0.64f}, w * 0.14f, c.T(col));
        break;
      }
      case 3: {  // a barrel
        painter_->FillRoundedRect(Rect(x + w * 0.16f, y + h * 0.1f, w * 0.68f, h * 0.86f), w * 0.2f, c.T(Lighter(col, 0.1f)), c.T(Darker(col, 0.25f)));
        for (float f : {0.3f, 0.7f}) painter_->FillRect(Rect(x + w * 0.16f, y + h * f, w * 0.68f, std::max(1.0f, h * 0.06f)), c.T(p.metalDark));
        break;
      }
      default: {  // a boxed product with a label
        painter_->FillRoundedRect(Rect(x + w * 0.1f, y + h * 0.2f, w * 0.8f, h * 0.76f), w * 0.06f, c.T(Lighter(col, 0.12f)), c.T(Darker(col, 0.2f)));
        painter_->FillRect(Rect(x + w * 0.1f, y + h * 0.2f, w * 0.8f, h * 0.14f), c.T(Lighter(col, 0.35f)));
        Star(c, Rect(x + w * 0.32f, y + h * 0.42f, w * 0.36f, w * 0.36f), p.panel);
        break;
      }
    }
    return;
  }
  painter_->FillRoundedRect(r, std::min(r.width, r.height) * 0.08f, c.T(p.wood), c.T(p.woodDark));
  // One board's thickness, used for the frame's inset, its corners, its width and the diagonal, so
  // the crate keeps its look at any size. It does not drop below one pixel.
  const float t = std::max(1.0f, std::min(r.width, r.height) * 0.08f);
  painter_->StrokeRoundedRect(Rect(r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t), t, t, c.T(Darker(p.woodDark, 0.1f)));
  painter_->Line({r.x + t * 1.5f, r.y + t * 1.5f}, {r.XMax() - t * 1.5f, r.YMax() - t * 1.5f}, t, c.T(Darker(p.woodDark, 0.1f)));
}

// ---- Icons -----------------------------------------------------------------------------------

void SpriteArt::Star(const Ctx& c, const Rect& r, Color fill) {
  // Slightly below the middle, because a five-pointed star reaches further up than down. In a
  // square the tips run from 0.04 to about 0.94 of the height, which looks centred.
  const Vector2 center{r.x + r.width * 0.5f, r.y + r.height * 0.54f};
  const float outer = r.width * 0.5f;
  const float inner = outer * 0.45f;
  std::array<Vector2, 10> pts{};
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, beginning straight up. Even places are the tips and odd places
    // the notches between them.
    const float a = -Pi * 0.5f + Pi * static_cast<float>(i) / 5.0f;
    const float rr = i % 2 == 0 ? outer : inner;
    pts[static_cast<std::size_t>(i)] = {center.x + std::cos(a) * rr, center.y + std::sin(a) * rr};
  }
  // A star is not convex: its inner pentagon plus five points.
  std::array<Vector2, 5> pentagon{};
  // FillPolygon wants convex shapes, so the star is cut into pieces that are. The five notches
  // form the pentagon in the middle.
  for (int i = 0; i < 5; ++i) pentagon[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i * 2 + 1)];
  const Color top = c.T(Lighter(fill, 0.2f));
  const Color bottom = c.T(Darker(fill, 0.15f));
  painter_->FillPolygon(pentagon, top, bottom);
  for (int i = 0; i < 5; ++i) {
    // Tip i lies between the notches before and after it. Adding 9 modulo 10 steps back by one
    // without going negative: for i = 0 the three points are 9, 0 and 1.
    const std::array<Vector2, 3> tip{pts[static_cast<std::size_t>((i * 2 + 9) % 10)], pts[static_cast<std::size_t>(i * 2)],
                                     pts[static_cast<std::size_t>(i * 2 + 1)]};
    painter_->FillPolygon(tip, top, bottom);
  }
}

void SpriteArt::Booster(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  // What the booster boosts decides the picture in its disc.
  SpriteKind inner = SpriteKind::Booster;
  Color disc = p.secondary;
  for (const std::string& w : SpriteIdWords(c.id)) {
    // The last matching word picks the picture and the disc's colour. An id with none of these
    // words keeps the bolt on the palette's secondary colour.
    if (w == "cash" || w == "cost" || w == "money") { inner = SpriteKind::Coin; disc = Hex(0x2E9E5B); }
    else if (w == "work") { inner = SpriteKind::Gear; disc = Hex(0xE07B39); }
    else if (w == "capacity") { inner = SpriteKind::Goods; disc = Hex(0x8E5CD9); }
    else if (w == "ads" || w == "ad") { inner = SpriteKind::Video; disc = Hex(0xD94A8C); }
    else if (w == "speed") { inner = SpriteKind::Booster; disc = Hex(0x3E8EF0); }
  }
  painter_->FillCircle({center.x, center.y + sq.width * 0.04f}, sq.width * 0.5f, c.T(Darker(disc, 0.4f)));
  painter_->FillCircle(center, sq.width * 0.48f, c.T(Lighter(disc, 0.15f)), c.T(Darker(disc, 0.2f)));
  if (inner != SpriteKind::Booster) {
    Ctx plain = c;
    plain.variant = 0;
    // A square of 56 percent, centred in the disc, so that the corners of the inner picture stay
    // well within the circle.
    Icon(plain, inner, Rect(sq.x + sq.width * 0.22f, sq.y + sq.height * 0.22f, sq.width * 0.56f, sq.height * 0.56f));
    return;
  }
  const float x = sq.x, y = sq.y, w = sq.width, hh = sq.height;
  // The bolt is made of two convex halves that overlap between 0.44 and 0.56 of the height.
  const std::array<Vector2, 4> upper{Vector2{x + w * 0.58f, y + hh * 0.12f}, Vector2{x + w * 0.3f, y + hh * 0.56f},
                                     Vector2{x + w * 0.52f, y + hh * 0.56f}, Vector2{x + w * 0.66f, y + hh * 0.12f}};
  const std::array<Vector2, 4> lower{Vector2{x + w * 0.48f, y + hh * 0.44f}, Vector2{x + w * 0.72f, y + hh * 0.44f},
                                     Vector2{x + w * 0.42f, y + hh * 0.9f}, Vector2{x + w * 0.44f, y + hh * 0.44f}};
  painter_->FillPolygon(upper, c.T(p.cash));
  painter_->FillPolygon(lower, c.T(p.cash), c.T(Darker(p.cash, 0.15f)));
}

void SpriteArt::Timer(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.06f);
  // Moved down to leave space for the knob: the dial's top comes at 0.10 of the square and the
  // knob, drawn before it, ends at 0.11, so the dial covers its foot.
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.54f};
  const float r = sq.width * 0.44f;
  painter_->FillRoundedRect(Rect(center.x - r * 0.25f, sq.y, r * 0.5f, r * 0.25f), r * 0.06f, c.T(p.metalDark));
  painter_->FillCircle(center, r, c.T(p.panel));
  painter_->StrokeCircle(center, r, std::max(1.5f, r * 0.14f), c.T(p.primary));
  // One turn in about 4.2 seconds. Pictured uses the same 1.5 and must follow if this changes.
  const float a = c.time * 1.5f;
  painter_->Line(center, {center.x + std::sin(a) * r * 0.65f, center.y - std::cos(a) * r * 0.65f}, std::max(1.0f, r * 0.12f),
                c.T(p.text));
  painter_->Line(center, {center.x, center.y - r * 0.45f}, std::max(1.0f, r * 0.14f), c.T(p.text));
}

void SpriteArt::Plane(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.02f);
  // A context for the square, a pattern many icons here share: fractions then count within the
  // square and P and R still mirror it, which direct arithmetic on sq would not do.
  Ctx s = c;
  s.r = sq;
  painter_->Line(s.P(0.1f, 0.52f), s.P(0.9f, 0.48f), sq.height * 0.18f, s.T(p.panel));
  const std::array<Vector2, 4> wing{s.P(0.42f, 0.5f), s.P(0.6f, 0.5f), s.P(0.46f, 0.9f), s.P(0.36f, 0.9f)};
  painter_->FillPolygon(wing, s.T(p.primary));
  const std::array<Vector2, 4> wing2{s.P(0.42f, 0.5f), s.P(0.6f, 0.5f), s.P(0.46f, 0.12f), s.P(0.36f, 0.12f)};
  painter_->FillPolygon(wing2, s.T(Darker(p.primary, 0.15f)));
  const std::array<Vector2, 3> tail{s.P(0.1f, 0.5f), s.P(0.2f, 0.5f), s.P(0.1f, 0.28f)};
  painter_->FillPolygon(tail, s.T(p.primary));
  painter_->FillCircle(s.P(0.8f, 0.46f), sq.height * 0.05f, s.T(p.hard));
}

void SpriteArt::MapPin(const Ctx& c) {
  const Palette& p = palette_;
  // A location's pin wears its location's colour; the airport's is sky blue.
  Color head = p.danger;
  // A location number is looked for first, so an id with both a number and "airport" gets the
  // location's colour. With neither, the pin stays in the palette's danger colour.
  if (const int location = LocationNumberOf(c.id); location >= 0) head = Hsv(Palette::ForLocation(location).hue, 0.75f, 0.92f);
  else if (c.id.find("airport") != std::string_view::npos) head = Hex(0x3E8EF0);
  const Rect sq = c.Square(0.04f);
  const Vector2 top{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.38f};
  const float r = sq.width * 0.32f;
  painter_->FillEllipse({top.x, sq.YMax() - r * 0.05f}, {r * 0.55f, r * 0.16f}, WithAlpha(Color::Black(), 0.25f * c.tint.a),
                        WithAlpha(Color::Black(), 0.25f * c.tint.a));
  // The pointed lower part starts beside the circle, below its centre, and is drawn first. The
  // head painted over it hides the straight upper edge.
  const std::array<Vector2, 3> point{Vector2{top.x - r * 0.8f, top.y + r * 0.5f}, Vector2{top.x + r * 0.8f, top.y + r * 0.5f},
                                     Vector2{top.x, sq.YMax()}};
  painter_->FillPolygon(point, c.T(Darker(head, 0.2f)));
  painter_->FillCircle(top, r, c.T(Lighter(head, 0.12f)), c.T(head));
  painter_->FillCircle(top, r * 0.42f, c.T(p.panel));
}

void SpriteArt::Gear(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float r = sq.width * 0.36f;
  // In the interface a tint replaces the gear's colour altogether. Elsewhere, or without a tint,
  // it is the palette's dark metal passed through the tint.
  const Color col = c.ui && !IsWhite(c.tint) ? c.tint : c.T(p.metalDark);
  for (int i = 0; i < 8; ++i) {
    // Eight teeth, 45 degrees apart. Each begins at 0.8 of the radius, inside the disc drawn
    // afterwards, so the root of its round-ended line is covered.
    const float a = Pi * 2 * static_cast<float>(i) / 8.0f;
    painter_->Line({center.x + std::cos(a) * r * 0.8f, center.y + std::sin(a) * r * 0.8f},
                  {center.x + std::cos(a) * r * 1.3f, center.y + std::sin(a) * r * 1.3f}, r * 0.42f, col);
  }
  painter_->FillCircle(center, r, col);
  // The hole is painted and not cut out: it takes the panel's colour in the interface and the
  // wall's in the world, so it looks like a hole against those backgrounds.
  painter_->FillCircle(center, r * 0.42f, c.ui ? WithAlpha(p.panel, c.tint.a) : c.T(p.wall));
}

void SpriteArt::Close(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float r = sq.width * 0.5f;
  painter_->FillCircle(center, r, c.T(Lighter(p.danger, 0.1f)), c.T(Darker(p.danger, 0.15f)));
  const float s = r * 0.4f;
  painter_->Line({center.x - s, center.y - s}, {center.x + s, center.y + s}, r * 0.22f, c.T(Color::White()));
  painter_->Line({center.x - s, center.y + s}, {center.x + s, center.y - s}, r * 0.22f, c.T(Color::White()));
}

void SpriteArt::Plus(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float r = sq.width * 0.5f;
  painter_->FillCircle(center, r, c.T(Lighter(p.positive, 0.1f)), c.T(Darker(p.positive, 0.15f)));
  const float s = r * 0.5f;
  painter_->Line({center.x - s, center.y}, {center.x + s, center.y}, r * 0.24f, c.T(Color::White()));
  painter_->Line({center.x, center.y - s}, {center.x, center.y + s}, r * 0.24f, c.T(Color::White()));
}

void SpriteArt::Check(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  const Vector2 center{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float r = sq.width * 0.5f;
  painter_->FillCircle(center, r, c.T(Lighter(p.positive, 0.1f)), c.T(Darker(p.positive, 0.15f)));
  // Both strokes share the point at (-0.1, 0.35) of the radius, where their round ends merge into
  // one corner.
  painter_->Line({center.x - r * 0.45f, center.y}, {center.x - r * 0.1f, center.y + r * 0.35f}, r * 0.22f, c.T(Color::White()));
  painter_->Line({center.x - r * 0.1f, center.y + r * 0.35f}, {center.x + r * 0.5f, center.y - r * 0.35f}, r * 0.22f,
                c.T(Color::White()));
}

void SpriteArt::Hand(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  // Moves the hand down by up to 6 percent and back, since y grows downward. Because of the
  // absolute value it taps twice in each full turn of the sine, which is why Pictured steps over
  // pi.
  const float tapBob = std::fabs(std::sin(c.time * 4.0f)) * sq.height * 0.06f;
  s.r.y += tapBob;
  const Color skin = s.T(p.skin);
  const Color edge = s.T(Darker(p.skin, 0.35f));
  // The outline is the same shape, 3 pixels wider, painted underneath, which leaves a dark rim of
  // 1.5 pixels on each side. The palm below does the same with a larger rectangle.
  painter_->Line(s.P(0.42f, 0.1f), s.P(0.42f, 0.55f), sq.width * 0.2f + 3, edge);
  painter_->Line(s.P(0.42f, 0.1f), s.P(0.42f, 0.55f), sq.width * 0.2f, skin);
  const Rect palm = s.R(0.3f, 0.42f, 0.5f, 0.48f);
  painter_->FillRoundedRect(Rect(palm.x - 1.5f, palm.y - 1.5f, palm.width + 3, palm.height + 3), palm.width * 0.3f, edge);
  painter_->FillRoundedRect(palm, palm.width * 0.3f, skin);
  painter_->FillRect(s.R(0.3f, 0.86f, 0.5f, 0.12f), s.T(p.primary));
}

void SpriteArt::Gift(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  const Rect box = s.R(0.1f, 0.38f, 0.8f, 0.58f);
  painter_->FillRoundedRect(box, sq.width * 0.05f, s.T(Lighter(p.secondary, 0.1f)), s.T(Darker(p.secondary, 0.2f)));
  painter_->FillRoundedRect(s.R(0.04f, 0.28f, 0.92f, 0.16f), sq.width * 0.04f, s.T(Lighter(p.secondary, 0.2f)));
  painter_->FillRect(s.R(0.44f, 0.28f, 0.12f, 0.68f), s.T(p.cash));
  painter_->FillEllipse(s.P(0.38f, 0.22f), {sq.width * 0.13f, sq.height * 0.09f}, s.T(p.cash), s.T(Darker(p.cash, 0.15f)));
  painter_->FillEllipse(s.P(0.62f, 0.22f), {sq.width * 0.13f, sq.height * 0.09f}, s.T(p.cash), s.T(Darker(p.cash, 0.15f)));
}

void SpriteArt::Bin(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  // A round red target with a bin on it: what is dropped here is thrown away.
  painter_->FillCircle(s.P(0.5f, 0.5f), sq.width * 0.5f, s.T(Lighter(p.danger, 0.1f)), s.T(Darker(p.danger, 0.2f)));
  const Color white = s.T(Color::White());
  const Rect body = s.R(0.32f, 0.38f, 0.36f, 0.36f);
  painter_->FillRoundedRect(body, sq.width * 0.04f, white);
  painter_->FillRoundedRect(s.R(0.26f, 0.3f, 0.48f, 0.07f), sq.width * 0.03f, white);
  painter_->FillRoundedRect(s.R(0.43f, 0.24f, 0.14f, 0.07f), sq.width * 0.03f, white);
  // These slits are painted in a red close to the disc's, so they look like openings in the white
  // bin.
  for (float fx : {0.42f, 0.5f, 0.58f}) painter_->FillRect(s.R(fx - 0.015f, 0.44f, 0.03f, 0.24f), s.T(Darker(p.danger, 0.1f)));
}

void SpriteArt::Video(const Ctx& c) {
  const Palette& p = palette_;
  // WideButton comes back to this method through Icon for its small picture. Icon clears the flags
  // and passes a square, so the second call fails this test and draws the screen, and the
  // recursion ends there.
  if (c.Has(SpriteFlags::Buttonish) || c.Wide()) {
    WideButton(c, c.Has(SpriteFlags::Disabled) ? Hex(0x9AA0A6) : Hex(0x8E5CD9), SpriteKind::Video);
    return;
  }
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  const Rect screen = s.R(0.04f, 0.18f, 0.92f, 0.64f);
  painter_->FillRoundedRect(screen, sq.width * 0.1f, s.T(Lighter(p.secondary, 0.1f)), s.T(Darker(p.secondary, 0.25f)));
  const std::array<Vector2, 3> play{s.P(0.4f, 0.34f), s.P(0.68f, 0.5f), s.P(0.4f, 0.66f)};
  painter_->FillPolygon(play, s.T(Color::White()));
}

void SpriteArt::Truck(const Ctx& c) {
  const Palette& p = palette_;
  painter_->FillRoundedRect(c.R(0.02f, 0.2f, 0.62f, 0.58f), c.S() * 0.06f, c.T(p.panel), c.T(Darker(p.panel, 0.12f)));
  painter_->FillRect(c.R(0.06f, 0.34f, 0.54f, 0.12f), c.T(p.primary));
  painter_->FillRoundedRect(c.R(0.64f, 0.36f, 0.32f, 0.42f), c.S() * 0.08f, c.T(p.primary), c.T(Darker(p.primary, 0.2f)));
  painter_->FillRoundedRect(c.R(0.72f, 0.42f, 0.18f, 0.14f), c.S() * 0.03f, c.T(Hex(0xBFE9FF)));
  for (float fx : {0.2f, 0.5f, 0.8f}) {
    painter_->FillCircle(c.P(fx, 0.82f), c.S() * 0.12f, c.T(Hex(0x2A2A2A)));
    painter_->FillCircle(c.P(fx, 0.82f), c.S() * 0.05f, c.T(p.metal));
  }
}

// Settings icons: white glyphs for coloured buttons, with a soft dark edge so they read on any colour.

void SpriteArt::OffSlash(const Ctx& c, const Rect& sq) {
  // Worked out from the square itself and not through a context, so the slash runs from upper left
  // to lower right on mirrored icons too.
  const Vector2 from{sq.x + sq.width * 0.12f, sq.y + sq.height * 0.12f};
  const Vector2 to{sq.XMax() - sq.width * 0.12f, sq.YMax() - sq.height * 0.12f};
  const float w = sq.width * 0.11f;
  // A wider translucent black line under the red one keeps the slash readable on a white glyph as
  // well as on a coloured button.
  painter_->Line(from, to, w * 1.6f, c.T(WithAlpha(Color::Black(), 0.25f)));
  painter_->Line(from, to, w, c.T(palette_.danger));
}

// The common start of the white settings icons. Music and Speaker unpack it with a structured
// binding, which goes by position, so the order of the fields matters to both.
struct SpriteArt::Glyph {
  Ctx s;
  Rect sq;
  bool off;
  Color ink;
  Color edge;
};

SpriteArt::Glyph SpriteArt::GlyphOf(const Ctx& c) {
  // The two colours are placeholders here and are set below, once the context has its square
  // rectangle. Disabled makes the ink greyer and also tells the callers to add the slash.
  Glyph g{c, c.Square(0.06f), c.Has(SpriteFlags::Disabled), Color::White(), Color::White()};
  g.s.r = g.sq;
  g.ink = g.s.T(g.off ? Hex(0xD5D9E0) : Color::White());
  g.edge = g.s.T(WithAlpha(Color::Black(), 0.25f));
  return g;
}

void SpriteArt::Music(const Ctx& c) {
  const auto [s, sq, off, ink, edge] = GlyphOf(c);
  const float stem = sq.width * 0.07f;
  const Vector2 left = s.P(0.3f, 0.76f), right = s.P(0.74f, 0.68f);
  // The whole note is drawn twice, first as a slightly larger dark shape and then in ink.
  // Finishing the first layer before starting the second keeps the dark edge of one part from
  // lying over another part's ink.
  for (int layer = 0; layer < 2; ++layer) {
    const Color col = layer == 0 ? edge : ink;
    const float grow = layer == 0 ? sq.width * 0.025f : 0;
    const Vector2 radii{sq.width * 0.15f + grow, sq.height * 0.11f + grow};
    painter_->FillEllipse(left, radii, col, col);
    painter_->FillEllipse(right, radii, col, col);
    painter_->Line(s.P(0.42f, 0.74f), s.P(0.42f, 0.2f), stem + grow * 2, col);
    painter_->Line(s.P(0.86f, 0.66f), s.P(0.86f, 0.12f), stem + grow * 2, col);
    painter_->Line(s.P(0.42f, 0.22f), s.P(0.86f, 0.14f), sq.height * 0.12f + grow * 2, col);
  }
  if (off) OffSlash(c, sq);
}

void SpriteArt::Speaker(const Ctx& c) {
  const auto [s, sq, off, ink, edge] = GlyphOf(c);
  const std::array<Vector2, 6> cone{s.P(0.08f, 0.36f), s.P(0.3f, 0.36f), s.P(0.56f, 0.12f),
                                    s.P(0.56f, 0.88f), s.P(0.3f, 0.64f), s.P(0.08f, 0.64f)};
  std::array<Vector2, 6> shadow = cone;
  for (Vector2& p : shadow) p.y += sq.height * 0.03f;
  painter_->FillPolygon(shadow, edge);
  painter_->FillPolygon(cone, ink);
  // A muted speaker gets the slash in place of the sound waves, so this returns before they are
  // drawn.
  if (off) {
    OffSlash(c, sq);
    return;
  }
  const float w = sq.width * 0.07f;
  const Vector2 center = s.P(0.56f, 0.5f);
  for (int k = 1; k <= 2; ++k) {
    const float radius = sq.width * (0.16f + 0.14f * static_cast<float>(k));
    Vector2 last{};
    for (int i = 0; i <= 8; ++i) {
      // Each wave is an arc of about 46 degrees to either side, approximated by eight short lines.
      // The first of the nine points only sets `last`; lines begin with the second.
      const float a = -0.8f + 1.6f * static_cast<float>(i) / 8.0f;
      const Vector2 p{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
      if (i > 0) painter_->Line(last, p, w, ink);
      last = p;
    }
  }
}

void SpriteArt::Mail(const Ctx& c) {
  const Rect sq = c.Square(0.06f);
  Ctx s = c;
  s.r = sq;
  const Rect body = s.R(0.04f, 0.2f, 0.92f, 0.62f);
  const float w = std::max(1.5f, sq.width * 0.06f);
  painter_->FillRoundedRect(Rect(body.x, body.y + sq.height * 0.03f, body.width, body.height), sq.width * 0.08f,
                           s.T(WithAlpha(Color::Black(), 0.25f)));
  painter_->FillRoundedRect(body, sq.width * 0.08f, s.T(Color::White()), s.T(Hex(0xE6EAF2)));
  const Color fold = s.T(Hex(0x9AA6BC));
  // Both fold lines end here, a little below the middle of the envelope, and form the V of its
  // flap.
  const Vector2 middle{body.x + body.width * 0.5f, body.y + body.height * 0.55f};
  painter_->Line({body.x + w, body.y + w}, middle, w, fold);
  painter_->Line({body.XMax() - w, body.y + w}, middle, w, fold);
}

void SpriteArt::Document(const Ctx& c) {
  const Rect sq = c.Square(0.06f);
  Ctx s = c;
  s.r = sq;
  const Rect page = s.R(0.18f, 0.06f, 0.64f, 0.88f);
  painter_->FillRoundedRect(Rect(page.x, page.y + sq.height * 0.03f, page.width, page.height), sq.width * 0.06f,
                           s.T(WithAlpha(Color::Black(), 0.25f)));
  painter_->FillRoundedRect(page, sq.width * 0.06f, s.T(Color::White()), s.T(Hex(0xE6EAF2)));
  const Color ink = s.T(Hex(0x9AA6BC));
  const float w = std::max(1.5f, sq.height * 0.05f);
  for (int i = 0; i < 4; ++i) {
    const float y = page.y + page.height * (0.25f + 0.17f * static_cast<float>(i));
    // The last of the four lines stops at 0.55 of the page instead of 0.8, as the end of a
    // paragraph does.
    const float end = i == 3 ? 0.55f : 0.8f;
    painter_->Line({page.x + page.width * 0.2f, y}, {page.x + page.width * end, y}, w, ink);
  }
}

// ---- UI --------------------------------------------------------------------------------------

void SpriteArt::Panel(const Ctx& c) {
  const Palette& p = palette_;
  // A tint that is not white is the panel's full colour. White stands for the palette's panel
  // colour, and only its alpha is kept.
  const Color base = IsWhite(c.tint) ? WithAlpha(p.panel, c.tint.a) : c.tint;
  // Small panels get 12 percent of the short side, large ones 6 percent, with a stretch in between
  // where the radius holds at 14.4 pixels. Short sides of 100, 200 and 600 give radii of 12, 14.4
  // and 36.
  const float radius = std::min(c.S() * 0.12f, 36.0f * std::max(c.S() / 600.0f, 0.4f));
  // A shadow lies under the whole panel and not just around it, so below 60 percent opacity it
  // would darken the panel from behind and is left out.
  if (base.a > 0.6f) painter_->SoftShadow(Rect(c.r.x, c.r.y + c.S() * 0.015f, c.r.width, c.r.height), radius, std::max(4.0f, c.S() * 0.03f),
                                         WithAlpha(Color::Black(), 0.22f * base.a));
  painter_->FillRoundedRect(c.r, radius, Lighter(base, 0.06f), Darker(base, 0.04f));
  painter_->StrokeRoundedRect(c.r, radius, std::max(1.0f, c.S() * 0.008f), WithAlpha(Darker(IsWhite(c.tint) ? p.panelEdge : base, 0.15f), 0.6f * base.a));
}

void SpriteArt::Button(const Ctx& c) {
  const Palette& p = palette_;
  Color base = IsWhite(c.tint) ? WithAlpha(p.primary, c.tint.a) : c.tint;
  // Replaces the colour but keeps the alpha, so a disabled button that is fading in or out goes on
  // fading.
  if (c.Has(SpriteFlags::Disabled)) base = WithAlpha(Hex(0x8A909A), base.a);
  const float radius = std::min(c.r.height * 0.32f, c.r.width * 0.5f);
  const float lip = std::max(2.0f, c.r.height * 0.07f);
  // The face gives up `lip` pixels at the bottom, and a darker copy of the same size, moved down
  // by the same amount, shows there as the button's edge. At a height of 100 the lip is 7: the
  // face covers 0 to 93, the copy 7 to 100, and the two fill the rectangle exactly.
  const Rect face(c.r.x, c.r.y, c.r.width, c.r.height - lip);
  painter_->FillRoundedRect(Rect(c.r.x, c.r.y + lip, c.r.width, c.r.height - lip), radius, Darker(base, 0.35f));
  painter_->FillRoundedRect(face, radius, Lighter(base, 0.18f), Darker(base, 0.06f));
  // Gloss on the upper half.
  painter_->FillRoundedRect(Rect(face.x + radius * 0.4f, face.y + face.height * 0.08f, face.width - radius * 0.8f, face.height * 0.36f),
                           face.height * 0.18f, WithAlpha(Color::White(), 0.22f * base.a), WithAlpha(Color::White(), 0.04f * base.a));
}

void SpriteArt::Bar(const Ctx& c) {
  const Color base = IsWhite(c.tint) ? WithAlpha(palette_.positive, c.tint.a) : c.tint;
  // Half of the shorter side. While a progress fill is still narrower than it is tall, the width
  // sets the radius, so the corners do not grow larger than the bar.
  const float radius = std::min(c.r.height, c.r.width) * 0.5f;
  painter_->FillRoundedRect(c.r, radius, Lighter(base, 0.2f), Darker(base, 0.12f));
  if (c.r.height > 6) {
    painter_->FillRoundedRect(Rect(c.r.x + radius * 0.5f, c.r.y + c.r.height * 0.14f, std::max(0.0f, c.r.width - radius), c.r.height * 0.28f),
                             c.r.height * 0.14f, WithAlpha(Color::White(), 0.3f * base.a));
  }
}

void SpriteArt::Circle(const Ctx& c) {
  const Rect sq = c.Square();
  // White is kept in the interface, while in the world it stands for the palette's main colour.
  const Color base = IsWhite(c.tint) && !c.ui ? WithAlpha(palette_.primary, c.tint.a) : c.tint;
  painter_->FillCircle({sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f}, sq.width * 0.5f, Lighter(base, 0.12f),
                      Darker(base, 0.1f));
}

void SpriteArt::Tree(const Ctx& c) {
  const Palette& p = palette_;
  painter_->FillRect(c.R(0.44f, 0.6f, 0.12f, 0.4f), c.T(p.woodDark));
  // Fixed green and not a palette entry, so trees stay green in each location; the sprite's tint
  // still applies through T.
  const Color leaf = Hex(0x4CAF50);
  painter_->FillCircle(c.P(0.5f, 0.34f), c.S() * 0.3f, c.T(Lighter(leaf, 0.1f)), c.T(Darker(leaf, 0.15f)));
  painter_->FillCircle(c.P(0.32f, 0.5f), c.S() * 0.22f, c.T(leaf), c.T(Darker(leaf, 0.2f)));
  painter_->FillCircle(c.P(0.68f, 0.5f), c.S() * 0.22f, c.T(leaf), c.T(Darker(leaf, 0.2f)));
}

void SpriteArt::Cloud(const Ctx& c) {
  // Puffs on a flat base, lit from above: one soft silhouette (a picture fades it as a whole).
  const Color top = c.T(Color::White());
  const Color shade = c.T(Hex(0xDCE6F2));
  painter_->FillCircle(c.P(0.3f, 0.55f), c.S() * 0.24f, top, shade);
  painter_->FillCircle(c.P(0.5f, 0.42f), c.S() * 0.34f, top, shade);
  painter_->FillCircle(c.P(0.7f, 0.52f), c.S() * 0.26f, top, shade);
  painter_->FillRoundedRect(c.R(0.12f, 0.55f, 0.76f, 0.3f), c.H(0.15f), Mix(top, shade, 0.5f), shade);
}

// ---- Small pieces --------------------------------------------------------------------------

void SpriteArt::Icon(const Ctx& c, SpriteKind icon, const Rect& r) {
  Ctx s = c;
  s.r = r;
  // Flags describe the host sprite and not its icon. Left in place, Buttonish would turn a small
  // video picture into a button, and Disabled or Down could alter other icons.
  s.flags = 0;
  switch (icon) {
    case SpriteKind::Coin: Coin(s, r); break;
    case SpriteKind::Gem: Gem(s, r); break;
    case SpriteKind::Goods: s.variant = 0; Goods(s, r); break;
    case SpriteKind::Gear: Gear(s); break;
    case SpriteKind::Video: Video(s); break;
    case SpriteKind::Upgrade: Arrow(s, r, false, s.T(Color::White())); break;
    case SpriteKind::Star: Star(s, r, palette_.cash); break;
    // Kinds without an icon of their own appear as a plain disc, so a new one is at least visible.
    default: Circle(s); break;
  }
}

void SpriteArt::WideButton(const Ctx& c, Color base, SpriteKind icon) {
  // The tint goes in once, here. The shades below are made from this `base` and must not pass
  // through T again, or the tint would count twice.
  base = c.T(base);
  const float lip = std::max(2.0f, c.r.height * 0.08f);
  const float radius = c.r.height * 0.3f;
  const Rect face(c.r.x, c.r.y, c.r.width, c.r.height - lip);
  painter_->SoftShadow(Rect(c.r.x, c.r.y + lip, c.r.width, c.r.height - lip), radius, std::max(3.0f, c.r.height * 0.1f),
                      WithAlpha(Color::Black(), 0.25f * base.a));
  painter_->FillRoundedRect(Rect(c.r.x, c.r.y + lip, c.r.width, c.r.height - lip), radius, Darker(base, 0.35f));
  painter_->FillRoundedRect(face, radius, Lighter(base, 0.18f), Darker(base, 0.06f));
  painter_->FillRoundedRect(Rect(face.x + radius * 0.5f, face.y + face.height * 0.08f, face.width - radius, face.height * 0.34f),
                           face.height * 0.17f, WithAlpha(Color::White(), 0.22f * base.a), WithAlpha(Color::White(), 0.03f * base.a));
  // The icon in a small disc at the left end; the caption has the middle.
  const float d = std::min(face.height * 0.5f, face.width * 0.17f);
  // The disc is limited both by the height and by the width, so on a narrow button it does not run
  // into the caption. A button of 300 by 60 has a face 55.2 high, a disc of 27.6 and a left margin
  // of about 8.8.
  const Rect iconRect(face.x + std::min(face.height * 0.16f, face.width * 0.06f), face.y + (face.height - d) * 0.5f, d, d);
  Ctx inner = c;
  inner.variant = 0;
  inner.flags = 0;
  if (icon == SpriteKind::Upgrade) {
    // The arrow is just a white shape, so it gets a darker disc behind it. The other icons bring
    // their own outline and go through Icon.
    painter_->FillCircle(iconRect.Center(), d * 0.5f, WithAlpha(Darker(base, 0.25f), base.a));
    Arrow(inner, Rect(iconRect.x + d * 0.22f, iconRect.y + d * 0.2f, d * 0.56f, d * 0.6f), false, WithAlpha(Color::White(), base.a));
  } else {
    Icon(inner, icon, iconRect);
  }
}

void SpriteArt::Plate(const Ctx& c) {
  const Palette& p = palette_;
  const float radius = c.S() * 0.25f;
  painter_->SoftShadow(c.r, radius, std::max(2.0f, c.S() * 0.12f), WithAlpha(Color::Black(), 0.25f * c.tint.a));
  painter_->FillRoundedRect(c.r, radius, c.T(Darker(p.floorFront, 0.2f)), c.T(Darker(p.floorFront, 0.45f)));
  painter_->StrokeRoundedRect(c.r, radius, std::max(1.0f, c.S() * 0.06f), c.T(Lighter(p.floorTop, 0.2f)));
  for (float fx : {0.12f, 0.88f}) painter_->FillCircle(c.P(fx, 0.5f), std::max(1.0f, c.S() * 0.06f), c.T(p.metal));
}

void SpriteArt::Flow(const Ctx& c) {
  const Palette& p = palette_;
  // A chute with goods sliding down it.
  const Rect chute = c.R(0.2f, 0, 0.6f, 1);
  painter_->FillRoundedRect(chute, chute.width * 0.3f, c.T(WithAlpha(p.metal, 0.9f)), c.T(WithAlpha(p.metalDark, 0.9f)));
  const float size = chute.width * 0.7f;
  const float speed = chute.height * 0.8f;
  for (int i = 0; i < 3; ++i) {
    // Three crates a third of the chute apart, each wrapping to the top after one length. At 0.8
    // of the length per second a crate takes 1.25 seconds to pass.
    float y = std::fmod(c.time * speed + static_cast<float>(i) * chute.height / 3.0f, chute.height);
    const Rect box(chute.x + (chute.width - size) * 0.5f, chute.y + y - size * 0.5f, size, size);
    // A crate that would stick out at either end is skipped and not clipped, so goods appear and
    // vanish whole just inside the chute.
    if (box.y < chute.y || box.YMax() > chute.YMax()) continue;
    Ctx crate = c;
    crate.variant = 0;
    Goods(crate, box);
  }
}

void SpriteArt::Pile(const Ctx& c) {
  // Crates stacked in front of the silo: the id's number (1 to 5) is how full it is; the bottom
  // row fills first, centred, then the row above.
  const int count = std::clamp(c.variant, 1, 5);
  // Up to three crates stand at the bottom and the rest go above them: a count of 2 gives 2 and 0,
  // a count of 5 gives 3 and 2.
  const int bottom = std::min(count, 3);
  const int top = count - bottom;
  const float w = c.r.width * 0.32f;
  const float h = c.r.height * 0.4f;
  Ctx crate = c;
  crate.variant = 0;
  painter_->FillEllipse(c.P(0.5f, 0.97f), {w * (static_cast<float>(bottom) * 0.55f + 0.1f), c.H(0.04f)},
                        WithAlpha(Color::Black(), 0.22f * c.tint.a), WithAlpha(Color::Black(), 0.22f * c.tint.a));
  for (int i = 0; i < bottom; ++i) {
    // Places the row symmetrically about the middle, with a gap of 2 percent of a crate. In a
    // rectangle 100 wide a crate is 32, and three of them have their centres at about 17.4, 50 and
    // 82.6.
    const float x = c.r.x + c.r.width * 0.5f + (static_cast<float>(i) - static_cast<float>(bottom - 1) * 0.5f) * w * 1.02f - w * 0.5f;
    Goods(crate, Rect(x, c.r.YMax() - h, w, h));
  }
  for (int i = 0; i < top; ++i) {
    const float x = c.r.x + c.r.width * 0.5f + (static_cast<float>(i) - static_cast<float>(top - 1) * 0.5f) * w * 1.02f - w * 0.5f;
    // 1.95 heights and not 2, so the upper crates sink slightly into the lower ones and no line of
    // background shows between the rows.
    Goods(crate, Rect(x, c.r.YMax() - h * 1.95f, w, h));
  }
}

void SpriteArt::EmptySeat(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square(0.06f);
  const Vector2 center = sq.Center();
  const float r = sq.width * 0.5f;
  painter_->FillCircle(center, r, c.T(WithAlpha(Color::White(), 0.25f)));
  // A dashed ring: someone could sit here.
  const int dashes = 12;
  for (int i = 0; i < dashes; ++i) {
    // Twelve dashes at 30 degrees from each other, each half that long, so dashes and gaps are
    // equal. They are straight lines, short enough to pass for arcs.
    const float a0 = 2 * Pi * static_cast<float>(i) / dashes;
    const float a1 = a0 + Pi / dashes;
    painter_->Line({center.x + std::cos(a0) * r, center.y + std::sin(a0) * r}, {center.x + std::cos(a1) * r, center.y + std::sin(a1) * r},
                  std::max(1.5f, r * 0.08f), c.T(WithAlpha(p.panel, 0.9f)));
  }
  const float s = r * 0.4f;
  painter_->Line({center.x - s, center.y}, {center.x + s, center.y}, r * 0.16f, c.T(WithAlpha(p.panel, 0.95f)));
  painter_->Line({center.x, center.y - s}, {center.x, center.y + s}, r * 0.16f, c.T(WithAlpha(p.panel, 0.95f)));
}

void SpriteArt::Bee(const Ctx& c) {
  // Faces left; the game mirrors it to fly right. Parts by the id's words, the whole bee for a UI picture.
  bool wings = false, bag = false, body = true;
  for (const std::string& w : SpriteIdWords(c.id)) {
    // Both assignments belong to the condition, joined by the comma. A word for one part switches
    // the body off, so the wings, the body and the bag can be separate sprites laid over each
    // other, each with its own motion.
    if (w == "wings" || w == "wing") wings = true, body = false;
    if (w == "bag" || w == "sack") bag = true, body = false;
    // Turns everything on again, undoing what a part's name earlier in the id switched off.
    if (w == "ui" || w == "icon") wings = bag = body = true;
  }
  const Color yellow = c.T(Hex(0xF5C542));
  const Color stripe = c.T(Hex(0x2B2B2B));
  if (c.ui || (wings && !body)) {
    // A beat: the wings open and fold.
    const float beat = c.ui ? 1.0f : 0.35f + 0.65f * std::fabs(std::sin(c.time / BeePeriod * Pi));
    const Color wing = c.T(WithAlpha(Hex(0xEAF6FF), 0.8f));
    const Color edge = c.T(WithAlpha(Hex(0xA9D4F5), 0.9f));
    // In the interface the wings share the rectangle with the rest of the bee and sit in its upper
    // part. As a sprite of their own they have the whole rectangle and can be much taller.
    const float wy = c.ui ? 0.3f : 0.55f;
    for (float fx : {0.42f, 0.6f}) {
      const Vector2 centre = c.P(fx, wy - 0.2f * beat * (c.ui ? 0.6f : 1));
      const Vector2 radii{c.W(0.16f), c.H(c.ui ? 0.16f : 0.42f) * beat};
      painter_->FillEllipse({centre.x, centre.y + radii.y * 0.08f}, {radii.x * 1.06f, radii.y * 1.06f}, edge, edge);
      painter_->FillEllipse(centre, radii, wing, WithAlpha(wing, wing.a * 0.7f));
    }
  }
  if (body) {
    const Rect b = c.ui ? c.R(0.18f, 0.3f, 0.64f, 0.42f) : c.r;
    // The body's box can be a part of the sprite, so fractions inside it need their own mirroring;
    // c.X would measure across the whole sprite.
    const auto bx = [&](float f) { return c.flip ? b.x + (1 - f) * b.width : b.x + f * b.width; };
    const float cy = b.y + b.height * 0.55f;
    // The stinger, the striped body, the head with its eye and feelers.
    const std::array<Vector2, 3> sting{Vector2{bx(0.9f), cy - b.height * 0.08f}, Vector2{bx(1.0f), cy}, Vector2{bx(0.9f), cy + b.height * 0.08f}};
    painter_->FillPolygon(sting, stripe);
    painter_->FillEllipse({bx(0.58f), cy}, {b.width * 0.34f, b.height * 0.36f}, Lighter(yellow, 0.12f), Darker(yellow, 0.12f));
    for (float f : {0.5f, 0.68f}) {
      // Mirroring swaps a stripe's two ends, so the smaller x is taken as its left edge. In a box
      // from 0 to 100 the stripe at 0.5 starts at 50, or at 43 when flipped.
      painter_->FillRect(Rect(std::min(bx(f), bx(f + 0.07f)), cy - b.height * 0.33f, b.width * 0.07f, b.height * 0.66f), stripe);
    }
    painter_->FillCircle({bx(0.22f), cy - b.height * 0.04f}, b.height * 0.27f, stripe);
    painter_->FillCircle({bx(0.16f), cy - b.height * 0.1f}, b.height * 0.08f, c.T(Color::White()));
    painter_->FillCircle({bx(0.15f), cy - b.height * 0.1f}, b.height * 0.04f, stripe);
    painter_->Line({bx(0.2f), cy - b.height * 0.28f}, {bx(0.1f), cy - b.height * 0.52f}, std::max(1.0f, b.height * 0.05f), stripe);
    painter_->Line({bx(0.26f), cy - b.height * 0.28f}, {bx(0.24f), cy - b.height * 0.54f}, std::max(1.0f, b.height * 0.05f), stripe);
  }
  if (bag) {
    // A small sack of coins, tied at the top, with a coin showing.
    const Rect s = c.ui ? c.R(0.38f, 0.66f, 0.26f, 0.3f) : c.Square(0.05f);
    const Color sack = c.T(Hex(0xC8935A));
    painter_->FillEllipse({s.x + s.width * 0.5f, s.y + s.height * 0.62f}, {s.width * 0.46f, s.height * 0.38f}, Lighter(sack, 0.12f),
                          Darker(sack, 0.18f));
    painter_->FillRect(Rect(s.x + s.width * 0.36f, s.y + s.height * 0.14f, s.width * 0.28f, s.height * 0.16f), Darker(sack, 0.25f));
    Coin(c, Rect(s.x + s.width * 0.3f, s.y + s.height * 0.42f, s.width * 0.4f, s.width * 0.4f));
  }
}

void SpriteArt::Glow(const Ctx& c) {
  const Color light = IsWhite(c.tint) ? WithAlpha(Hex(0xFFF1A8), c.tint.a) : c.tint;
  // One cycle of GlowPeriod: the pulse once, the rays on by one spacing, so its steps loop.
  const float cycle = c.time / GlowPeriod * 2 * Pi;
  // Brightness between 0.7 and 1, once per cycle; both the disc and the rays are multiplied by it.
  const float pulse = 0.85f + 0.15f * std::sin(cycle);
  const Vector2 center = c.r.Center();
  // More than twice as wide as tall, the glow becomes a flat ellipse without rays, since rays
  // sized by the short side would fill only the middle.
  if (c.r.width > c.r.height * 2) {
    painter_->FillEllipse(center, {c.r.width * 0.5f, c.r.height * 0.5f}, WithAlpha(light, 0.35f * light.a * pulse),
                         WithAlpha(light, 0.2f * light.a * pulse));
    return;
  }
  painter_->FillRadial(center, c.S() * 0.5f, WithAlpha(light, 0.55f * light.a * pulse), WithAlpha(light, 0));
  // Slow rays.
  const int rays = 8;
  for (int i = 0; i < rays; ++i) {
    // During one period `cycle` grows by 2 pi, and divided by eight that turns the rays by 45
    // degrees, exactly the distance to the next one. The end of the cycle therefore looks the same
    // as its start.
    const float a = (cycle + 2 * Pi * static_cast<float>(i)) / rays;
    const float r = c.S() * 0.48f;
    const std::array<Vector2, 3> ray{center, Vector2{center.x + std::cos(a - 0.12f) * r, center.y + std::sin(a - 0.12f) * r},
                                     Vector2{center.x + std::cos(a + 0.12f) * r, center.y + std::sin(a + 0.12f) * r}};
    painter_->FillPolygon(ray, WithAlpha(light, 0.18f * light.a * pulse));
  }
}

void SpriteArt::Badge(const Ctx& c) {
  const Palette& p = palette_;
  const Rect sq = c.Square();
  const Vector2 center = sq.Center();
  painter_->FillCircle(center, sq.width * 0.5f, c.T(Darker(p.cash, 0.35f)));
  painter_->FillCircle(center, sq.width * 0.42f, c.T(Lighter(p.cash, 0.15f)), c.T(Darker(p.cash, 0.15f)));
}

void SpriteArt::Hud(const Ctx& c) {
  // A glassy strip in the panel colour, rounded at its lower corners, with a thin light rim.
  const Color base = IsWhite(c.tint) ? WithAlpha(Darker(palette_.panelEdge, 0.7f), 0.9f) : c.tint;
  const float radius = std::min(c.r.height * 0.35f, c.r.width * 0.5f);
  painter_->SoftShadow(Rect(c.r.x, c.r.y + c.r.height * 0.08f, c.r.width, c.r.height), radius, c.r.height * 0.15f,
                       WithAlpha(Color::Black(), 0.25f * base.a));
  // The body begins one radius above the rectangle, which puts its rounded upper corners outside,
  // so within the strip only the lower corners look round.
  painter_->FillRoundedRect(Rect(c.r.x, c.r.y - radius, c.r.width, c.r.height + radius), radius, Lighter(base, 0.08f),
                            Darker(base, 0.08f));
  painter_->FillRect(Rect(c.r.x + radius, c.r.YMax() - std::max(2.0f, c.r.height * 0.03f), c.r.width - 2 * radius,
                          std::max(2.0f, c.r.height * 0.03f)),
                     WithAlpha(Color::White(), 0.18f * base.a));
}

void SpriteArt::Slot(const Ctx& c) {
  // A sunken rounded socket: darker inside, a light lip along its lower edge.
  const Rect sq = c.Square(0.02f);
  const float radius = sq.width * 0.18f;
  // An untinted slot is a translucent dark blue. Its alpha of 0.55 is fixed and does not come from
  // the tint.
  const Color base = IsWhite(c.tint) ? Color(0.1f, 0.12f, 0.2f, 0.55f) : c.tint;
  // Too faint for a sunken look, such a slot is just an outline, made 2.5 times stronger than the
  // tint so that it can be seen: an alpha of 0.2 gives a line of 0.5.
  if (base.a < 0.3f) {
    painter_->StrokeRoundedRect(sq, radius, std::max(1.5f, sq.width * 0.025f), WithAlpha(Color::White(), std::min(1.0f, base.a * 2.5f)));
    return;
  }
  painter_->FillRoundedRect(sq, radius, Darker(base, 0.25f), Darker(base, 0.05f));
  painter_->StrokeRoundedRect(sq, radius, std::max(1.5f, sq.width * 0.02f), WithAlpha(Lighter(base, 0.45f), 0.8f * base.a));
}

void SpriteArt::Seat(const Ctx& c) {
  // A manager's office chair seen from the front: backrest, cushion, a post on a star base.
  const Palette& p = palette_;
  const Rect sq = c.Square(0.06f);
  Ctx s = c;
  s.r = sq;
  const Color leather = s.T(Hex(0x3A4660));
  painter_->FillEllipse(s.P(0.5f, 0.95f), {sq.width * 0.34f, sq.height * 0.05f}, WithAlpha(Color::Black(), 0.22f * c.tint.a),
                        WithAlpha(Color::Black(), 0.22f * c.tint.a));
  painter_->FillRect(s.R(0.46f, 0.62f, 0.08f, 0.26f), s.T(p.metalDark));
  painter_->FillRoundedRect(s.R(0.22f, 0.86f, 0.56f, 0.07f), sq.width * 0.03f, s.T(p.metalDark));
  painter_->FillRoundedRect(s.R(0.2f, 0.04f, 0.6f, 0.5f), sq.width * 0.12f, Lighter(leather, 0.15f), Darker(leather, 0.1f));
  painter_->FillRoundedRect(s.R(0.12f, 0.5f, 0.76f, 0.16f), sq.width * 0.07f, Lighter(leather, 0.1f), Darker(leather, 0.2f));
}

void SpriteArt::Vacant(const Ctx& c) {
  // A bare room: an unpainted back wall in the location's colours, a taped-off floor and two
  // props leaning on the walls. The buy sign in front of it says the rest.
  const Palette& p = palette_;
  const Color wall = Mix(p.wallDark, Hex(0x6B6F78), 0.55f);
  painter_->FillRect(c.r, c.T(Darker(wall, 0.05f)), c.T(Darker(wall, 0.28f)));
  // Nine courses in the height of the room, none lower than 6 pixels, which also limits how many
  // lines a small sprite draws.
  const float brick = std::max(c.r.height / 9.0f, 6.0f);
  int row = 0;
  for (float y = c.r.y + brick; y < c.r.YMax() - brick; y += brick, ++row) {
    painter_->FillRect({c.r.x, y, c.r.width, std::max(1.0f, brick * 0.1f)}, c.T(WithAlpha(Color::Black(), 0.12f)));
    // Joints are 2.4 bricks apart and odd rows begin 1.2 later, which puts each joint over the
    // middle of the stone below.
    for (float x = c.r.x + (row % 2 == 0 ? 0.0f : brick * 1.2f); x < c.r.XMax(); x += brick * 2.4f) {
      painter_->FillRect({x, y - brick, std::max(1.0f, brick * 0.1f), brick}, c.T(WithAlpha(Color::Black(), 0.08f)));
    }
  }
  // Light falling in from the left, and the ceiling's shadow.
  painter_->FillRect(c.R(0, 0, 1, 0.08f), c.T(WithAlpha(Color::Black(), 0.25f)), c.T(WithAlpha(Color::Black(), 0)));
  const std::array<Vector2, 4> beam{c.P(0.1f, 0.08f), c.P(0.28f, 0.08f), c.P(0.46f, 0.9f), c.P(0.22f, 0.9f)};
  painter_->FillPolygon(beam, c.T(WithAlpha(Hex(0xFFF3C4), 0.10f)));
  // Hazard tape along the floor.
  const Rect tape = c.R(0, 0.86f, 1, 0.05f);
  painter_->FillRect(tape, c.T(p.warning));
  // The stripes lean to the right by the tape's height and run past its end, so they are cut to
  // the tape. The matching PopClip must follow the loop.
  painter_->List().PushClip(tape);
  for (float x = tape.x; x < tape.XMax() + tape.height; x += tape.height * 2.4f) {
    const std::array<Vector2, 4> stripe{Vector2{x, tape.YMax()}, Vector2{x + tape.height * 1.2f, tape.YMax()},
                                        Vector2{x + tape.height * 2.2f, tape.y}, Vector2{x + tape.height, tape.y}};
    painter_->FillPolygon(stripe, c.T(Hex(0x2B2B2B)));
  }
  painter_->List().PopClip();
  // A ladder on the right and a stack of planks on the left.
  const float rail = std::max(1.5f, c.W(0.008f));
  for (float fx : {0.9f, 0.95f}) painter_->Line(c.P(fx, 0.86f), c.P(fx + 0.02f, 0.2f), rail * 1.6f, c.T(p.wood));
  // The ladder's rails lean by 0.02 of the width between 0.86 and 0.2 of the height. Each rung
  // moves by the same slope at its own height, so its ends stay on the rails: no shift at the
  // foot, 0.02 at the top.
  for (float fy = 0.3f; fy < 0.84f; fy += 0.1f) painter_->Line(c.P(0.9f + 0.02f * (0.86f - fy) / 0.66f, fy), c.P(0.95f + 0.02f * (0.86f - fy) / 0.66f, fy), rail, c.T(p.woodDark));
  for (int i = 0; i < 3; ++i) {
    painter_->FillRoundedRect(c.R(0.03f, 0.79f - 0.045f * static_cast<float>(i), 0.12f, 0.04f), c.S() * 0.01f, c.T(Lighter(p.wood, 0.1f * static_cast<float>(i))),
                              c.T(p.woodDark));
  }
}

void SpriteArt::Fog(const Ctx& c) {
  // A bank of soft clouds over a floor: a pale veil with rounded tops along both edges, a little
  // different on every floor (the seed picks one of a few).
  const Color veil = c.T(Mix(palette_.skyTop, Color::White(), 0.7f));
  const Color bright = c.T(WithAlpha(Color::White(), 0.95f));
  // The solid middle of the bank, from 0.18 to 0.82 of the height. The space left above and below
  // is for the rounded puffs.
  const Rect core(c.r.x, c.Y(0.18f), c.r.width, c.H(0.64f));
  painter_->FillRect(core, veil);
  const float unit = c.r.height * 0.22f;
  // About one puff for every 1.6 units of width, and at least three, so a narrow floor gets a
  // cloudy edge too. The division below needs the count to be above zero.
  const int count = std::max(3, static_cast<int>(c.r.width / (unit * 1.6f)));
  const std::uint64_t h = Mix64(c.seed * 7919 + 17);
  for (int edge = 0; edge < 2; ++edge) {
    for (int i = 0; i <= count; ++i) {
      // Each puff on each edge gets a number of its own from the seed, so the upper and lower
      // edges differ, and the same seed gives the same bank in each frame.
      const std::uint64_t k = Mix64(h + static_cast<std::uint64_t>(i * 31 + edge * 1013));
      const float jitter = static_cast<float>(k % 100) / 100.0f;
      const float x = c.r.x + c.r.width * (static_cast<float>(i) + jitter * 0.5f) / static_cast<float>(count);
      const float radius = unit * (0.8f + 0.6f * static_cast<float>((k >> 8) % 100) / 100.0f);
      // The centre lies 0.35 of a radius inside the core, which leaves most of the puff standing
      // out over the edge while its base merges with the veil.
      const float y = edge == 0 ? core.y + radius * 0.35f : core.YMax() - radius * 0.35f;
      painter_->FillCircle({x, y}, radius, edge == 0 ? bright : veil, veil);
    }
  }
  // A few brighter puffs inside, so the bank has some body.
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t k = Mix64(h + 5000 + static_cast<std::uint64_t>(i));
    const float x = c.r.x + c.r.width * (0.15f + 0.7f * static_cast<float>(k % 100) / 100.0f);
    painter_->FillEllipse({x, c.Y(0.5f)}, {unit * 2.2f, unit * 0.9f}, c.T(WithAlpha(Color::White(), 0.35f)), c.T(WithAlpha(Color::White(), 0.1f)));
  }
}

// ---- The world map ------------------------------------------------------------------------------

namespace {

// What each location's land looks like on the map: its ground (top and bottom of the stretch) and
// what stands on it.
enum class Biome { Meadow, River, Forest, Canyon, Coast, Desert, Snow, Harbor, Tropic, Volcano, City, Moon };

// The two colours are packed 0xRRGGBB values, turned into colours with Hex when the land is drawn.
struct LandLook {
  Biome biome;
  std::uint32_t top;
  std::uint32_t bottom;
};

// Indexed by location number, so the order is the order of the locations. The length of 12 goes
// with the limit in LocationNumberOf, and the two have to grow together.
constexpr LandLook LandLooks[12] = {
    {Biome::Meadow, 0x86C95E, 0x4E9A3C},  {Biome::River, 0x93CF6C, 0x5AA04A},   {Biome::Forest, 0x63A152, 0x3A6E33},
    {Biome::Canyon, 0xE6A064, 0xB2603A},  {Biome::Coast, 0xF2DCA6, 0xDDB878},   {Biome::Desert, 0xF2CB74, 0xD49B4A},
    {Biome::Snow, 0xF1F6FB, 0xC5D5E6},    {Biome::Harbor, 0xA9BAC6, 0x76889A},  {Biome::Tropic, 0x9EDC70, 0x5DAE48},
    {Biome::Volcano, 0x7A625C, 0x463836}, {Biome::City, 0xB1BBC8, 0x808C9B},    {Biome::Moon, 0xC2C5CE, 0x8C8F9B},
};

// Reads a fraction from 0 to 0.999 out of a hash, starting at the given bit. Different shifts give
// different values from one hash; a shift has to stay below 64, as shifting by more is undefined.
float Unit(std::uint64_t h, int shift) { return static_cast<float>((h >> shift) % 1000) / 1000.0f; }

}  // namespace

void SpriteArt::MapLand(const Ctx& c) {
  // West and east stretches are sea and not a location. Their ids are recognised by these words
  // anywhere in the text, before any number is looked at.
  const bool west = c.id.find("west") != std::string_view::npos;
  const bool east = c.id.find("east") != std::string_view::npos;
  const Rect& r = c.r;
  // A stretch stands 15 world units tall (the map's land under the sky), so this is a world unit.
  const float u = r.height / 15.0f;
  if (west || east) {
    // The sea beyond the first and the last site, with a beach along the land's side.
    const Color water = c.T(Hex(0x5BB8E8));
    painter_->FillRect(Rect(r.x, r.y + r.height * 0.1f, r.width, r.height * 0.9f), Lighter(water, 0.1f), Darker(water, 0.35f));
    // The beach along the land's side, its waterline rounded by the waves.
    const float beach = u * 1.1f;
    // The land adjoins the western sea on its right and the eastern sea on its left, so the sand
    // lies on that side and the waterline is the sand's other edge.
    const Rect sand(west ? r.XMax() - beach : r.x, r.y + r.height * 0.08f, beach, r.height * 0.92f);
    painter_->FillRect(sand, c.T(Hex(0xF4E2B0)), c.T(Hex(0xD9BE83)));
    const float waterline = west ? sand.x : sand.XMax();
    // Circles with a radius of 0.42 units every 0.7 units overlap a little, so they form an
    // unbroken scalloped shore.
    for (float y = sand.y; y < sand.YMax(); y += u * 0.7f) {
      painter_->FillCircle({waterline, y + u * 0.35f}, u * 0.42f, c.T(Hex(0xF4E2B0)), c.T(Hex(0xE6CF96)));
    }
    const std::uint64_t h = Mix64(HashId(c.id));
    for (int i = 0; i < 18; ++i) {
      const std::uint64_t k = Mix64(h + static_cast<std::uint64_t>(i));
      // The bits from 0 choose the place across and the bits from 12 the place down, so the waves
      // do not line up along a diagonal.
      const float x = r.x + r.width * Unit(k, 0);
      const float y = r.y + r.height * (0.2f + 0.75f * Unit(k, 12));
      painter_->Line({x, y}, {x + u * 0.5f, y}, std::max(1.5f, u * 0.05f), c.T(WithAlpha(Color::White(), 0.45f)));
    }
    return;
  }
  // An id without a usable number falls back to the first location instead of indexing with -1.
  const int k = std::max(0, LocationNumberOf(c.id));
  const LandLook& look = LandLooks[k];
  const Color top = c.T(Hex(look.top));
  const Color bottom = c.T(Hex(look.bottom));
  // Seeds the hills, the plants and the border, so a stretch keeps its scenery between frames and
  // runs, and two locations do not share theirs.
  const std::uint64_t h = Mix64(HashId(c.id) + 77);
  const float ground = r.y + u * 1.2f;  // where the land's upper edge lies

  // Far hills in the haze behind the land.
  const Color haze = Mix(top, c.T(Hex(0xA9D4F0)), 0.55f);
  for (int i = 0; i < 3; ++i) {
    const float x = r.x + r.width * (0.15f + 0.35f * static_cast<float>(i)) + u * 0.4f * (Unit(h, i * 7) - 0.5f);
    const float radius = u * (0.8f + 0.35f * Unit(h, 20 + i * 5));
    // Snow and volcano land have pointed peaks behind them and the other lands rounded hills. The
    // white cap covers roughly the top three tenths of a snowy peak.
    if (look.biome == Biome::Snow || look.biome == Biome::Volcano) {
      const std::array<Vector2, 3> peak{Vector2{x - radius * 1.1f, ground + u * 0.1f}, Vector2{x, ground - radius * 0.9f},
                                        Vector2{x + radius * 1.1f, ground + u * 0.1f}};
      painter_->FillPolygon(peak, haze, Mix(haze, top, 0.3f));
      if (look.biome == Biome::Snow) {
        const std::array<Vector2, 3> cap{Vector2{x - radius * 0.36f, ground - radius * 0.6f}, Vector2{x, ground - radius * 0.9f},
                                         Vector2{x + radius * 0.36f, ground - radius * 0.6f}};
        painter_->FillPolygon(cap, c.T(Color::White()));
      }
    } else {
      painter_->FillEllipse({x, ground + u * 0.05f}, {radius * 1.2f, radius * 0.55f}, haze, Mix(haze, top, 0.3f));
    }
  }
  // The land: rolling along its upper edge, darker toward the bottom of the screen.
  painter_->FillRoundedRect(Rect(r.x, ground, r.width, r.YMax() - ground), u * 0.6f, top, bottom);
  for (int i = 0; i < 4; ++i) {
    const float x = r.x + r.width * (0.1f + 0.27f * static_cast<float>(i));
    painter_->FillEllipse({x, ground + u * 0.1f}, {u * (0.8f + 0.4f * Unit(h, 30 + i * 3)), u * 0.3f}, top, top);
  }
  // The border with the stretch before (drawn under this one) bulges in and out.
  for (float y = ground + u * 0.5f; y < r.YMax(); y += u * 0.9f) {
    // How far down the land this bump sits. Mixing the two ground colours by it makes the bump
    // match the gradient beside it, so only the outline of the border shows.
    const float t = (y - ground) / (r.YMax() - ground);
    // The circle's radius comes to between 0.55 and 0.85 units with its centre 0.2 units inside,
    // so the land reaches 0.35 to 0.65 units over its left neighbour.
    const float bulge = u * (0.3f + 0.3f * Unit(Mix64(h + static_cast<std::uint64_t>(y)), 4));
    painter_->FillCircle({r.x + u * 0.2f, y}, bulge + u * 0.25f, Mix(top, bottom, t));
  }

  // What stands on the land, scattered by the stretch's own seed.
  auto spot = [&](int i, float band0, float band1) {
    // The index alone decides the place, so asking twice for one index gives the same point.
    // Things of different sorts therefore use separate ranges, such as 0, 20 and 30 onward, to
    // keep from landing on top of each other.
    const std::uint64_t q = Mix64(h + 1000 + static_cast<std::uint64_t>(i) * 7);
    // Across, places keep 6 percent away from both sides. Downward they fall between the two
    // bands, measured as fractions of the land's depth, which is how palms and houses are kept off
    // the water below.
    return Vector2{r.x + r.width * (0.06f + 0.88f * Unit(q, 0)), ground + (r.YMax() - ground) * (band0 + (band1 - band0) * Unit(q, 16))};
  };
  auto roundTree = [&](Vector2 at, float size, std::uint32_t leaf) {
    // `at` is the foot of the tree and y grows downward, so everything is measured upward by
    // subtracting. The same holds for the pine, the palm and the buildings.
    painter_->FillRect(Rect(at.x - size * 0.08f, at.y - size * 0.3f, size * 0.16f, size * 0.35f), c.T(Hex(0x7A4E2A)));
    painter_->FillCircle({at.x, at.y - size * 0.5f}, size * 0.36f, c.T(Lighter(Hex(leaf), 0.1f)), c.T(Darker(Hex(leaf), 0.15f)));
  };
  auto pine = [&](Vector2 at, float size, std::uint32_t leaf) {
    painter_->FillRect(Rect(at.x - size * 0.06f, at.y - size * 0.2f, size * 0.12f, size * 0.22f), c.T(Hex(0x6A4426)));
    // The lower tier is wider, 0.36 of the size to each side against 0.26, and is drawn first, so
    // the upper one overlaps it.
    for (int t = 0; t < 2; ++t) {
      const float y = at.y - size * (0.15f + 0.32f * static_cast<float>(t));
      const float w = size * (0.36f - 0.1f * static_cast<float>(t));
      const std::array<Vector2, 3> tier{Vector2{at.x - w, y}, Vector2{at.x, y - size * 0.5f}, Vector2{at.x + w, y}};
      painter_->FillPolygon(tier, c.T(Lighter(Hex(leaf), 0.08f)), c.T(Darker(Hex(leaf), 0.12f)));
    }
  };
  auto palm = [&](Vector2 at, float size) {
    painter_->Line(at, {at.x + size * 0.12f, at.y - size * 0.7f}, std::max(2.0f, size * 0.08f), c.T(Hex(0x8A5A2E)));
    const Vector2 crown{at.x + size * 0.12f, at.y - size * 0.7f};
    for (int l = 0; l < 5; ++l) {
      // Five fronds fan out over the top, from 162 degrees left of the x axis to 18, in steps of
      // 36. Their heights are flattened and moved down by a tenth of the size, so the outer ones
      // droop.
      const float a = -Pi * 0.9f + Pi * 0.8f * static_cast<float>(l) / 4.0f;
      painter_->Line(crown, {crown.x + std::cos(a) * size * 0.4f, crown.y + std::sin(a) * size * 0.3f + size * 0.1f},
                     std::max(2.0f, size * 0.09f), c.T(Hex(0x3E9B3A)));
    }
  };
  auto pond = [&](Vector2 at, float size, std::uint32_t water) {
    painter_->FillEllipse(at, {size * 0.7f, size * 0.22f}, c.T(Lighter(Hex(water), 0.15f)), c.T(Darker(Hex(water), 0.15f)));
  };
  auto block = [&](Vector2 at, float w, float height, std::uint32_t wall) {
    const Rect tower(at.x - w * 0.5f, at.y - height, w, height);
    painter_->FillRect(tower, c.T(Lighter(Hex(wall), 0.08f)), c.T(Darker(Hex(wall), 0.15f)));
    // Four rows of two windows, at 0.15, 0.37, 0.59 and 0.81 of the building's height.
    for (float fy = 0.15f; fy < 0.9f; fy += 0.22f) {
      for (float fx : {0.25f, 0.62f}) {
        painter_->FillRect(Rect(tower.x + w * fx, tower.y + height * fy, w * 0.16f, height * 0.1f), c.T(Hex(0xFFE9A8)));
      }
    }
  };
  const float tree = u * 1.0f;
  // Each case paints large surfaces such as water first and the things that stand on the land
  // after them.
  switch (look.biome) {
    case Biome::Meadow:
      for (int i = 0; i < 9; ++i) roundTree(spot(i, 0.06f, 0.85f), tree * (0.8f + 0.4f * Unit(h, i)), 0x3F9E45);
      for (int i = 0; i < 10; ++i) {
        const Vector2 f = spot(20 + i, 0.1f, 0.9f);
        painter_->FillCircle(f, u * 0.06f, c.T(i % 2 == 0 ? Hex(0xFFF3B0) : Hex(0xF7A8C4)));
      }
      break;
    case Biome::River: {
      // A river winding down the stretch.
      const float x0 = r.x + r.width * 0.66f;
      Vector2 last{x0, ground};
      for (int i = 1; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        // Twelve straight pieces follow a sine that runs through not quite one full wave, 6 of
        // 6.28 radians, swaying by half a unit to each side.
        const Vector2 next{x0 + std::sin(t * 6.0f) * u * 0.5f, ground + (r.YMax() - ground) * t};
        painter_->Line(last, next, u * 0.62f, c.T(Hex(0x4FA8DE)));
        painter_->Line(last, next, u * 0.36f, c.T(Hex(0x72C3EE)));
        last = next;
      }
      for (int i = 0; i < 6; ++i) roundTree(spot(i, 0.1f, 0.8f), tree, 0x47A34B);
      break;
    }
    case Biome::Forest:
      for (int i = 0; i < 13; ++i) pine(spot(i, 0.05f, 0.9f), tree * (0.9f + 0.5f * Unit(h, i + 3)), i % 3 == 0 ? 0x2F6B34 : 0x3E7F3E);
      break;
    case Biome::Canyon:
      for (int i = 0; i < 5; ++i) {
        const Vector2 at = spot(i, 0.1f, 0.85f);
        const float w = u * (0.7f + 0.4f * Unit(h, i * 4)), height = u * (0.5f + 0.4f * Unit(h, i * 6));
        painter_->FillRoundedRect(Rect(at.x - w * 0.5f, at.y - height, w, height), w * 0.12f, c.T(Hex(0xC96B3C)), c.T(Hex(0x94472A)));
        painter_->FillRect(Rect(at.x - w * 0.5f, at.y - height, w, height * 0.15f), c.T(Hex(0xE08A55)));
      }
      break;
    case Biome::Coast:
      // The sea begins at 0.82 of the stretch. The palms and umbrellas go no deeper than 0.6 of
      // the land, which is about 0.63 of the stretch, so they stay on the sand.
      painter_->FillRect(Rect(r.x, r.y + r.height * 0.82f, r.width, r.height * 0.18f), c.T(Hex(0x5BB8E8)), c.T(Hex(0x2F86C6)));
      for (int i = 0; i < 4; ++i) palm(spot(i, 0.1f, 0.6f), tree * 1.3f);
      for (int i = 0; i < 3; ++i) {
        const Vector2 at = spot(30 + i, 0.1f, 0.6f);
        painter_->FillEllipse(at, {u * 0.25f, u * 0.1f}, c.T(Hex(0xE5484D)), c.T(Hex(0xB83539)));  // beach umbrellas' shade
      }
      break;
    case Biome::Desert:
      for (int i = 0; i < 5; ++i) {
        const Vector2 at = spot(i, 0.1f, 0.9f);
        painter_->FillEllipse(at, {u * 0.9f, u * 0.25f}, c.T(Lighter(Hex(look.top), 0.12f)), c.T(Hex(look.bottom)));
      }
      pond(spot(9, 0.3f, 0.6f), u * 1.2f, 0x55B9D9);
      for (int i = 0; i < 3; ++i) palm(spot(10 + i, 0.2f, 0.7f), tree * 1.2f);
      break;
    case Biome::Snow:
      for (int i = 0; i < 8; ++i) pine(spot(i, 0.05f, 0.9f), tree, 0x2F6B54);
      for (int i = 0; i < 8; ++i) {
        const Vector2 at = spot(20 + i, 0.05f, 0.9f);
        painter_->FillEllipse(at, {u * 0.36f, u * 0.1f}, c.T(Color::White()), c.T(Hex(0xDCE8F4)));
      }
      break;
    case Biome::Harbor:
      painter_->FillRect(Rect(r.x, r.y + r.height * 0.8f, r.width, r.height * 0.2f), c.T(Hex(0x4FA6DA)), c.T(Hex(0x2A74AE)));
      // The houses stand above 0.55 of the land's depth, clear of the water that starts at 0.8 of
      // the stretch.
      for (int i = 0; i < 5; ++i) block(spot(i, 0.15f, 0.55f), u * 0.4f, u * (0.6f + 0.6f * Unit(h, i * 3)), 0x8E9BB0);
      for (int i = 0; i < 3; ++i) {
        const Vector2 at{r.x + r.width * (0.2f + 0.3f * static_cast<float>(i)), r.y + r.height * 0.86f};
        painter_->FillRoundedRect(Rect(at.x - u * 0.3f, at.y, u * 0.6f, u * 0.12f), u * 0.06f, c.T(Hex(0xE8ECF2)));  // boats
      }
      break;
    case Biome::Tropic:
      painter_->FillRect(Rect(r.x, r.y + r.height * 0.84f, r.width, r.height * 0.16f), c.T(Hex(0x4FD1C5)), c.T(Hex(0x1E9AB0)));
      for (int i = 0; i < 6; ++i) palm(spot(i, 0.08f, 0.7f), tree * 1.25f);
      for (int i = 0; i < 6; ++i) painter_->FillCircle(spot(20 + i, 0.1f, 0.7f), u * 0.07f, c.T(Hex(0xFF7AA8)));
      break;
    case Biome::Volcano: {
      // Kept in the upper part of the land, while the loose rocks begin at 0.4 of the depth and so
      // lie in front of the cone's foot.
      const Vector2 at = spot(0, 0.2f, 0.35f);
      const float w = u * 1.1f;
      const std::array<Vector2, 4> cone{Vector2{at.x - w, at.y}, Vector2{at.x - w * 0.22f, at.y - w * 0.9f},
                                        Vector2{at.x + w * 0.22f, at.y - w * 0.9f}, Vector2{at.x + w, at.y}};
      painter_->FillPolygon(cone, c.T(Hex(0x5A4541)), c.T(Hex(0x3A2C2A)));
      painter_->FillEllipse({at.x, at.y - w * 0.9f}, {w * 0.24f, w * 0.07f}, c.T(Hex(0xFF8A2A)), c.T(Hex(0xE5482A)));
      painter_->Line({at.x - w * 0.05f, at.y - w * 0.85f}, {at.x - w * 0.3f, at.y - w * 0.2f}, std::max(2.0f, u * 0.08f), c.T(Hex(0xFF7A2A)));
      for (int i = 0; i < 6; ++i) {
        const Vector2 rock = spot(10 + i, 0.4f, 0.9f);
        painter_->FillEllipse(rock, {u * 0.2f, u * 0.1f}, c.T(Hex(0x5A4844)), c.T(Hex(0x3A2C2A)));
      }
      break;
    }
    case Biome::City:
      for (int i = 0; i < 7; ++i) block(spot(i, 0.15f, 0.9f), u * 0.36f, u * (0.7f + 0.9f * Unit(h, i * 5)), i % 2 ? 0x6F7D95 : 0x8593AB);
      break;
    case Biome::Moon:
      for (int i = 0; i < 9; ++i) {
        const Vector2 at = spot(i, 0.05f, 0.9f);
        const float size = u * (0.16f + 0.2f * Unit(h, i * 3));
        // Darker at the top and lighter at the bottom, the reverse of the raised shapes here,
        // which makes the craters look sunken.
        painter_->FillEllipse(at, {size, size * 0.4f}, c.T(Hex(0x8C8F9B)), c.T(Hex(0xA7AAB4)));
      }
      for (int i = 0; i < 2; ++i) {
        const Vector2 at = spot(20 + i, 0.2f, 0.7f);
        painter_->FillEllipse(at, {u * 0.4f, u * 0.28f}, c.T(WithAlpha(Hex(0xBFE6FF), 0.85f)), c.T(WithAlpha(Hex(0x7FB6D8), 0.85f)));
      }
      break;
  }
}

void SpriteArt::MapSite(const Ctx& c) {
  // The airport has no location colours, so it goes to its own drawing before a palette is looked
  // up. The factory below uses its location's palette and not the scene's, since the map shows
  // several locations at once.
  if (c.id.find("airport") != std::string_view::npos) {
    Airfield(c);
    return;
  }
  // The location's factory: a hall in its colours with a saw-tooth roof, a chimney that smokes and
  // the silo of its goods.
  const Palette site = Palette::ForLocation(std::max(0, LocationNumberOf(c.id)));
  const Rect sq = c.Square(0.02f);
  Ctx s = c;
  // One fifth wider than the square and centred on the sprite, so in a square sprite of 100 the
  // factory is about 115 wide and reaches past both sides.
  s.r = Rect(c.r.x + (c.r.width - sq.width * 1.2f) * 0.5f, sq.y, sq.width * 1.2f, sq.height);
  painter_->FillEllipse(s.P(0.5f, 0.93f), {s.W(0.5f), s.H(0.07f)}, WithAlpha(Color::Black(), 0.22f * c.tint.a),
                        WithAlpha(Color::Black(), 0.22f * c.tint.a));
  // Chimney and smoke.
  painter_->FillRect(s.R(0.7f, 0.18f, 0.09f, 0.4f), s.T(Darker(site.wallDark, 0.25f)));
  painter_->FillRect(s.R(0.69f, 0.18f, 0.11f, 0.05f), s.T(site.danger));
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    // Each puff is further right, higher, larger and fainter than the last, with alphas of 0.85,
    // 0.65 and 0.45. The third has its centre just above the sprite's upper edge.
    painter_->FillCircle(s.P(0.76f + 0.05f * f, 0.12f - 0.07f * f), s.W(0.045f + 0.018f * f), s.T(WithAlpha(Color::White(), 0.85f - 0.2f * f)));
  }
  // Silo at the left.
  const Rect silo = s.R(0.04f, 0.36f, 0.2f, 0.52f);
  painter_->FillRoundedRect(silo, silo.width * 0.3f, s.T(Lighter(site.metal, 0.1f)), s.T(site.metalDark));
  painter_->FillEllipse({silo.x + silo.width * 0.5f, silo.y + silo.height * 0.06f}, {silo.width * 0.5f, silo.height * 0.1f},
                        s.T(Lighter(site.primary, 0.2f)), s.T(site.primary));
  // The hall.
  const Rect hall = s.R(0.2f, 0.46f, 0.74f, 0.42f);
  painter_->FillRect(hall, s.T(site.wall), s.T(site.wallDark));
  for (int i = 0; i < 3; ++i) {
    // Three teeth, each a third of the hall wide, rising from the left to an upright right side,
    // which gives the saw-tooth outline.
    const float x = hall.x + hall.width * static_cast<float>(i) / 3.0f;
    const std::array<Vector2, 3> tooth{Vector2{x, hall.y}, Vector2{x + hall.width / 3.0f, hall.y - hall.height * 0.42f},
                                       Vector2{x + hall.width / 3.0f, hall.y}};
    painter_->FillPolygon(tooth, s.T(Lighter(site.primary, 0.12f)), s.T(Darker(site.primary, 0.12f)));
  }
  painter_->FillRect(Rect(hall.x, hall.y, hall.width, hall.height * 0.08f), s.T(Darker(site.primary, 0.25f)));
  for (int i = 0; i < 3; ++i) {
    // The windows start at 0.08, 0.30 and 0.52 of the hall and are 0.14 wide, so the last ends at
    // 0.66, short of the gate at 0.72.
    painter_->FillRoundedRect(Rect(hall.x + hall.width * (0.08f + 0.22f * static_cast<float>(i)), hall.y + hall.height * 0.25f,
                                   hall.width * 0.14f, hall.height * 0.28f),
                              hall.width * 0.02f, s.T(Hex(0xBFE3F5)), s.T(Hex(0x86BEDD)));
  }
  // The gate.
  const Rect gate(hall.x + hall.width * 0.72f, hall.y + hall.height * 0.3f, hall.width * 0.2f, hall.height * 0.7f);
  painter_->FillRect(gate, s.T(Darker(site.metalDark, 0.1f)), s.T(Darker(site.metalDark, 0.35f)));
  for (float fy = 0.2f; fy < 1.0f; fy += 0.2f) {
    painter_->FillRect(Rect(gate.x, gate.y + gate.height * fy, gate.width, std::max(1.0f, gate.height * 0.04f)), s.T(WithAlpha(Color::Black(), 0.25f)));
  }
}

void SpriteArt::Airfield(const Ctx& c) {
  // A runway, a hangar with a round roof, the tower, and a plane waiting.
  const Rect& r = c.r;
  Ctx s = c;
  painter_->FillEllipse(s.P(0.5f, 0.9f), {s.W(0.52f), s.H(0.1f)}, WithAlpha(Color::Black(), 0.2f * c.tint.a),
                        WithAlpha(Color::Black(), 0.2f * c.tint.a));
  const Rect runway = s.R(0.02f, 0.74f, 0.96f, 0.16f);
  painter_->FillRoundedRect(runway, runway.height * 0.3f, s.T(Hex(0x5A5F6B)), s.T(Hex(0x444852)));
  for (float fx = 0.08f; fx < 0.92f; fx += 0.12f) {
    painter_->FillRect(Rect(runway.x + runway.width * fx, runway.y + runway.height * 0.44f, runway.width * 0.06f, runway.height * 0.12f),
                       s.T(Color::White()));
  }
  const Rect hangar = s.R(0.08f, 0.38f, 0.46f, 0.36f);
  painter_->FillRect(Rect(hangar.x, hangar.y + hangar.height * 0.3f, hangar.width, hangar.height * 0.7f), s.T(Hex(0xD7DEE8)), s.T(Hex(0xA9B4C4)));
  painter_->FillEllipse({hangar.x + hangar.width * 0.5f, hangar.y + hangar.height * 0.32f}, {hangar.width * 0.5f, hangar.height * 0.32f},
                        s.T(Hex(0x3E8EF0)), s.T(Hex(0x2C6CC0)));
  painter_->FillRect(Rect(hangar.x + hangar.width * 0.2f, hangar.y + hangar.height * 0.5f, hangar.width * 0.6f, hangar.height * 0.5f),
                     s.T(Hex(0x4A505C)));
  const Rect tower = s.R(0.68f, 0.22f, 0.1f, 0.52f);
  painter_->FillRect(tower, s.T(Hex(0xE8ECF2)), s.T(Hex(0xB9C2D0)));
  painter_->FillRoundedRect(Rect(tower.x - tower.width * 0.5f, tower.y - tower.height * 0.08f, tower.width * 2.0f, tower.height * 0.2f),
                            tower.width * 0.3f, s.T(Hex(0x7FC3F2)), s.T(Hex(0x3E8EF0)));
  Ctx plane = c;
  // Plane takes the largest square it can from this rectangle. It is painted last, so it stands in
  // front of the tower and the runway.
  plane.r = Rect(r.x + r.width * 0.5f, r.y + r.height * 0.5f, r.width * 0.42f, r.height * 0.32f);
  Plane(plane);
}

void SpriteArt::MapPath(const Ctx& c) {
  const Rect sq = c.Square();
  const float radius = sq.width * 0.5f;
  painter_->FillCircle({sq.Center().x, sq.Center().y + radius * 0.25f}, radius, WithAlpha(Color::Black(), 0.18f * c.tint.a));
  // Uses the tint directly and not through T, so the caller chooses the dot's colour. The darker
  // disc a quarter radius lower serves as its shadow.
  painter_->FillCircle(sq.Center(), radius, IsWhite(c.tint) ? Color::White() : c.tint);
}

void SpriteArt::PadlockIcon(const Ctx& c) {
  // A lock on a dark disc, readable on any land.
  const Rect sq = c.Square(0.02f);
  const Vector2 center = sq.Center();
  painter_->FillCircle({center.x, center.y + sq.width * 0.03f}, sq.width * 0.46f, c.T(WithAlpha(Color::Black(), 0.35f)));
  painter_->FillCircle(center, sq.width * 0.44f, c.T(Hex(0x2B3145)), c.T(Hex(0x1C2030)));
  Padlock(c, {center.x, center.y + sq.width * 0.04f}, sq.width * 0.62f);
}

void SpriteArt::Crown(const Ctx& c) {
  // Three points with gems on them over a band; a crown not earned yet is a dark outline of one.
  const bool earned = !c.Has(SpriteFlags::Disabled);
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  // A crown not yet earned uses the same shape in dark blue-grey; its gems are darkened further
  // down and the jewel on the band is left out.
  const Color gold = earned ? palette_.cash : Hex(0x4A5168);
  const Color top = s.T(Lighter(gold, 0.22f)), bottom = s.T(Darker(gold, 0.18f));
  const std::array<Vector2, 5> body{s.P(0.08f, 0.78f), s.P(0.08f, 0.3f), s.P(0.5f, 0.55f), s.P(0.92f, 0.3f), s.P(0.92f, 0.78f)};
  // The shape is not convex: two halves around the middle point.
  const std::array<Vector2, 4> left{body[0], body[1], body[2], s.P(0.5f, 0.78f)};
  // The halves share the upright edge under the middle point, from 0.55 to 0.78 of the height. The
  // centre spike and the band are then laid over that join.
  const std::array<Vector2, 4> right{s.P(0.5f, 0.78f), body[2], body[3], body[4]};
  painter_->FillPolygon(left, top, bottom);
  painter_->FillPolygon(right, top, bottom);
  const std::array<Vector2, 3> middle{s.P(0.3f, 0.62f), s.P(0.5f, 0.16f), s.P(0.7f, 0.62f)};
  painter_->FillPolygon(middle, top, bottom);
  painter_->FillRoundedRect(s.R(0.06f, 0.72f, 0.88f, 0.16f), sq.height * 0.04f, s.T(Darker(gold, 0.1f)), s.T(Darker(gold, 0.3f)));
  const Color gem = earned ? Hex(0xE5484D) : Hex(0x394057);
  for (Vector2 at : {s.P(0.08f, 0.28f), s.P(0.5f, 0.14f), s.P(0.92f, 0.28f)}) painter_->FillCircle(at, sq.width * 0.07f, s.T(gem));
  if (earned) painter_->FillCircle(s.P(0.5f, 0.8f), sq.width * 0.05f, s.T(Hex(0x4FC3F7)));
}

void SpriteArt::Chevron(const Ctx& c) {
  const Rect sq = c.Square(0.1f);
  const Color color = IsWhite(c.tint) ? palette_.positive : c.tint;
  const std::array<Vector2, 3> head{Vector2{sq.x + sq.width * 0.45f, sq.y}, Vector2{sq.XMax(), sq.y + sq.height * 0.5f},
                                    Vector2{sq.x + sq.width * 0.45f, sq.YMax()}};
  painter_->FillPolygon(head, color);
  // The shaft runs to 0.5 of the width and the head begins at 0.45, so they overlap and no gap
  // shows. Both are placed straight in the square and keep pointing right on a mirrored sprite.
  painter_->FillRect(Rect(sq.x, sq.y + sq.height * 0.32f, sq.width * 0.5f, sq.height * 0.36f), color);
}

// Draws what Figure leaves out for pilots, who get no hair from it. `head` and `hr` are the centre
// and radius of the head, and anything lopsided has to look at up.flip itself, because offsets
// from `head` are not mirrored.
void SpriteArt::PilotHeadgear(const Ctx& up, Vector2 head, float hr, int type) {
  const Palette& p = palette_;
  const float dir = up.flip ? -1.0f : 1.0f;
  switch (type) {
    case 0: {
      // A soft cap with a short peak.
      painter_->FillPie(head, hr * 1.05f, -Pi * 0.5f, 0.5f, up.T(Hex(0x2B4A7A)));
      // The peak sticks out on the side the pilot faces: from -0.2 to 1.3 head radii, or from -1.3
      // to 0.2 when flipped. The captain's cap mirrors its peak in the same manner.
      painter_->FillRoundedRect(Rect(head.x - hr * (up.flip ? 1.3f : 0.2f), head.y - hr * 0.12f, hr * 1.5f, hr * 0.2f), hr * 0.1f,
                                up.T(Hex(0x1A2C4A)));
      painter_->FillCircle({head.x, head.y - hr * 0.6f}, hr * 0.16f, up.T(p.cash));
      break;
    }
    case 1: {
      // A leather flying helmet with goggles pushed up.
      painter_->FillPie(head, hr * 1.08f, -Pi * 0.5f, 0.5f, up.T(Hex(0x6B4423)));
      painter_->FillRect(Rect(head.x - hr * 1.02f, head.y - hr * 0.1f, hr * 0.28f, hr * 0.75f), up.T(Hex(0x6B4423)));
      painter_->FillRect(Rect(head.x + hr * 0.74f, head.y - hr * 0.1f, hr * 0.28f, hr * 0.75f), up.T(Hex(0x6B4423)));
      // The dark strap crosses the helmet first, and the two goggles are set on it afterwards.
      painter_->FillRect(Rect(head.x - hr * 1.0f, head.y - hr * 0.62f, hr * 2.0f, hr * 0.16f), up.T(Hex(0x333333)));
      for (float side : {-0.42f, 0.42f}) {
        painter_->FillCircle({head.x + hr * side, head.y - hr * 0.55f}, hr * 0.3f, up.T(Hex(0x8A6A3A)));
        painter_->FillCircle({head.x + hr * side, head.y - hr * 0.55f}, hr * 0.2f, up.T(Hex(0xF2D36B)), up.T(Hex(0xC9A43B)));
      }
      break;
    }
    case 2: {
      // Short hair and a headset with its microphone.
      painter_->FillPie(head, hr * 1.04f, -Pi * 0.5f, 0.5f, up.T(Hex(0x3A2A1E)));
      painter_->Line({head.x - hr * 0.95f, head.y}, {head.x - hr * 0.7f, head.y - hr * 0.95f}, hr * 0.18f, up.T(Hex(0x555B66)));
      painter_->Line({head.x - hr * 0.7f, head.y - hr * 0.95f}, {head.x + hr * 0.7f, head.y - hr * 0.95f}, hr * 0.18f, up.T(Hex(0x555B66)));
      painter_->Line({head.x + hr * 0.7f, head.y - hr * 0.95f}, {head.x + hr * 0.95f, head.y}, hr * 0.18f, up.T(Hex(0x555B66)));
      painter_->FillCircle({head.x - hr * 0.98f, head.y + hr * 0.05f}, hr * 0.3f, up.T(Hex(0x2E333D)));
      painter_->FillCircle({head.x + hr * 0.98f, head.y + hr * 0.05f}, hr * 0.3f, up.T(Hex(0x2E333D)));
      // The microphone's arm starts at the ear on the side the pilot faces and ends near the
      // mouth, hence the factor `dir` on both ends.
      painter_->Line({head.x + dir * hr * 0.98f, head.y + hr * 0.2f}, {head.x + dir * hr * 0.45f, head.y + hr * 0.62f}, hr * 0.1f,
                     up.T(Hex(0x2E333D)));
      break;
    }
    default: {
      // The captain's white cap: a black peak, a gold badge.
      painter_->FillRoundedRect(Rect(head.x - hr * 1.1f, head.y - hr * 1.05f, hr * 2.2f, hr * 0.62f), hr * 0.25f, up.T(Color::White()),
                                up.T(Hex(0xDDE3EA)));
      painter_->FillRect(Rect(head.x - hr * 0.95f, head.y - hr * 0.5f, hr * 1.9f, hr * 0.2f), up.T(Hex(0x151F38)));
      painter_->FillRoundedRect(Rect(head.x - hr * (up.flip ? 1.25f : 0.05f), head.y - hr * 0.36f, hr * 1.3f, hr * 0.2f), hr * 0.1f,
                                up.T(Hex(0x111111)));
      painter_->FillCircle({head.x, head.y - hr * 0.74f}, hr * 0.17f, up.T(p.cash));
      break;
    }
  }
}

// ---- The airport -----------------------------------------------------------------------------

void SpriteArt::Airliner(const Ctx& c) {
  // A twin-engine airliner seen from the side, nose to the right: white with a blue cheat line,
  // a blue tail, a row of windows, the wing and an engine under it.
  const Color white = c.T(Hex(0xF6F8FB)), shade = c.T(Hex(0xC9D2DE));
  const Color blue = c.T(Hex(0x2F6FD6)), blueDark = c.T(Hex(0x1F4FA0));
  // Tail fin and the far tailplane.
  const std::array<Vector2, 4> fin{c.P(0.02f, 0.06f), c.P(0.12f, 0.06f), c.P(0.26f, 0.5f), c.P(0.08f, 0.5f)};
  painter_->FillPolygon(fin, Lighter(blue, 0.1f), blueDark);
  const std::array<Vector2, 4> far{c.P(0.06f, 0.5f), c.P(0.2f, 0.5f), c.P(0.14f, 0.36f), c.P(0.06f, 0.36f)};
  painter_->FillPolygon(far, c.T(Hex(0x9FB0C6)));
  // Far wing, behind the fuselage.
  const std::array<Vector2, 4> farWing{c.P(0.44f, 0.5f), c.P(0.56f, 0.5f), c.P(0.5f, 0.3f), c.P(0.44f, 0.3f)};
  painter_->FillPolygon(farWing, c.T(Hex(0xAEBBCB)));
  // The fuselage: a long rounded body with a pointed nose and a tapered tail.
  const Rect body = c.R(0.08f, 0.42f, 0.82f, 0.3f);
  painter_->FillRoundedRect(body, body.height * 0.5f, white, shade);
  const std::array<Vector2, 4> nose{c.P(0.86f, 0.42f), c.P(0.93f, 0.47f), c.P(0.99f, 0.6f), c.P(0.86f, 0.72f)};
  painter_->FillPolygon(nose, white, shade);
  // An ellipse in the same two colours softens the corners where the nose polygon joins the
  // rounded body.
  painter_->FillEllipse(c.P(0.92f, 0.6f), {c.W(0.07f), c.H(0.12f)}, white, shade);
  const std::array<Vector2, 3> tail{c.P(0.02f, 0.44f), c.P(0.16f, 0.42f), c.P(0.16f, 0.66f)};
  painter_->FillPolygon(tail, white, shade);
  // Cheat line and belly.
  painter_->FillRect(c.R(0.12f, 0.58f, 0.78f, 0.045f), blue);
  painter_->FillRoundedRect(c.R(0.16f, 0.66f, 0.7f, 0.06f), c.H(0.03f), c.T(Hex(0xB7C2D1)));
  // Windows and the cockpit.
  for (int i = 0; i < 11; ++i) {
    const float fx = 0.22f + 0.055f * static_cast<float>(i);
    painter_->FillRoundedRect(c.R(fx, 0.48f, 0.022f, 0.06f), c.W(0.008f), c.T(Hex(0x3B5678)));
  }
  const std::array<Vector2, 4> cockpit{c.P(0.905f, 0.47f), c.P(0.945f, 0.5f), c.P(0.955f, 0.55f), c.P(0.9f, 0.55f)};
  painter_->FillPolygon(cockpit, c.T(Hex(0x2B3F5C)));
  // Near wing and its engine.
  const std::array<Vector2, 4> wing{c.P(0.4f, 0.6f), c.P(0.6f, 0.6f), c.P(0.46f, 0.96f), c.P(0.38f, 0.96f)};
  painter_->FillPolygon(wing, c.T(Hex(0xE3E8EF)), c.T(Hex(0xB9C4D3)));
  const Rect engine = c.R(0.43f, 0.72f, 0.16f, 0.12f);
  painter_->FillRoundedRect(engine, engine.height * 0.5f, c.T(Hex(0xD5DCE6)), c.T(Hex(0x9AA7B8)));
  painter_->FillEllipse({engine.XMax() - engine.height * 0.2f, engine.Center().y}, {engine.height * 0.22f, engine.height * 0.42f},
                        c.T(Hex(0x3A4350)), c.T(Hex(0x262C35)));
  // Near tailplane.
  const std::array<Vector2, 4> plane{c.P(0.06f, 0.56f), c.P(0.2f, 0.56f), c.P(0.12f, 0.72f), c.P(0.05f, 0.72f)};
  painter_->FillPolygon(plane, blue, blueDark);
}

void SpriteArt::Runway(const Ctx& c) {
  // Asphalt with edge lines, the dashed centre line, and threshold bars at both ends.
  painter_->FillRect(c.r, c.T(Hex(0x5B616C)), c.T(Hex(0x474C55)));
  const float edge = std::max(1.0f, c.H(0.05f));
  painter_->FillRect(Rect(c.r.x, c.r.y + c.H(0.08f), c.r.width, edge), c.T(Hex(0xE9ECF0)));
  painter_->FillRect(Rect(c.r.x, c.r.YMax() - c.H(0.08f) - edge, c.r.width, edge), c.T(Hex(0xE9ECF0)));
  // Dashes are half as long as their spacing of 0.07, and they keep between the threshold bars at
  // both ends.
  for (float fx = 0.14f; fx < 0.86f; fx += 0.07f) painter_->FillRect(c.R(fx, 0.47f, 0.035f, 0.06f), c.T(Hex(0xF2F2E6)));
  for (int i = 0; i < 4; ++i) {
    const float fy = 0.22f + 0.16f * static_cast<float>(i);
    // The bars at 0.02 and 0.92 are both 0.06 wide, so each group leaves the same margin of 0.02
    // to its end of the runway.
    painter_->FillRect(c.R(0.02f, fy, 0.06f, 0.07f), c.T(Hex(0xF2F2E6)));
    painter_->FillRect(c.R(0.92f, fy, 0.06f, 0.07f), c.T(Hex(0xF2F2E6)));
  }
}

void SpriteArt::Hangar(const Ctx& c) {
  // A hangar with a round roof, its big door open on the dark inside.
  painter_->FillEllipse(c.P(0.5f, 0.97f), {c.W(0.5f), c.H(0.05f)}, WithAlpha(Color::Black(), 0.18f * c.tint.a),
                        WithAlpha(Color::Black(), 0.18f * c.tint.a));
  const Rect walls = c.R(0.04f, 0.4f, 0.92f, 0.58f);
  painter_->FillRect(walls, c.T(Hex(0xD9DFE8)), c.T(Hex(0xAEB8C6)));
  painter_->FillEllipse(c.P(0.5f, 0.42f), {c.W(0.48f), c.H(0.36f)}, c.T(Hex(0x5B8FD8)), c.T(Hex(0x3B6CB5)));
  painter_->FillRect(c.R(0.02f, 0.4f, 0.96f, 0.04f), c.T(Hex(0x2E5A98)));
  for (float fx = 0.2f; fx < 0.85f; fx += 0.15f) painter_->Line(c.P(fx, 0.1f), c.P(fx, 0.4f), std::max(1.0f, c.W(0.008f)), c.T(Hex(0x4A7EC8)));
  const Rect door = c.R(0.2f, 0.52f, 0.6f, 0.46f);
  painter_->FillRect(door, c.T(Hex(0x3A404B)), c.T(Hex(0x23272E)));
  // Upright lines at each quarter of the opening divide the door into leaves. Their width has a
  // minimum of one pixel so that they do not disappear on small sprites.
  for (float fx = 0.0f; fx < 1.0f; fx += 0.25f) painter_->FillRect(Rect(door.x + door.width * fx, door.y, std::max(1.0f, door.width * 0.012f), door.height), c.T(Hex(0x4C5360)));
  painter_->FillRoundedRect(c.R(0.38f, 0.45f, 0.24f, 0.06f), c.H(0.02f), c.T(Hex(0xF5C542)));
}

void SpriteArt::ControlTower(const Ctx& c) {
  // A slim tower, a wide glass cab on top with its roof and a beacon.
  const Rect shaft = c.R(0.34f, 0.34f, 0.32f, 0.66f);
  painter_->FillRect(shaft, c.T(Hex(0xEEF1F5)), c.T(Hex(0xBFC7D3)));
  for (float fy = 0.45f; fy < 0.95f; fy += 0.12f) painter_->FillRect(c.R(0.44f, fy, 0.12f, 0.05f), c.T(Hex(0x7FA6D6)));
  painter_->FillRect(c.R(0.12f, 0.28f, 0.76f, 0.07f), c.T(Hex(0xC9D1DC)));
  // Wider at the top than at the foot, 0.88 against 0.72 of the sprite, so the glass leans outward
  // as on real towers.
  const std::array<Vector2, 4> cab{c.P(0.06f, 0.13f), c.P(0.94f, 0.13f), c.P(0.86f, 0.28f), c.P(0.14f, 0.28f)};
  painter_->FillPolygon(cab, c.T(Hex(0x8FD0F5)), c.T(Hex(0x4E9FD6)));
  for (float fx : {0.32f, 0.5f, 0.68f}) painter_->Line(c.P(fx, 0.13f), c.P(fx, 0.28f), std::max(1.0f, c.W(0.025f)), c.T(Hex(0x37526E)));
  painter_->FillRoundedRect(c.R(0.02f, 0.08f, 0.96f, 0.06f), c.H(0.02f), c.T(Hex(0x3E4B5E)));
  painter_->FillRect(c.R(0.48f, 0.02f, 0.04f, 0.06f), c.T(Hex(0x3E4B5E)));
  painter_->FillCircle(c.P(0.5f, 0.02f), c.W(0.06f), c.T(Hex(0xE5484D)));
}

void SpriteArt::Windsock(const Ctx& c) {
  const Rect sq = c.Square(0.02f);
  Ctx s = c;
  s.r = sq;
  painter_->Line(s.P(0.15f, 0.1f), s.P(0.15f, 1.0f), std::max(1.5f, sq.width * 0.05f), s.T(Hex(0x8A909A)));
  // Red and white bands, narrowing away from the pole.
  for (int i = 0; i < 4; ++i) {
    const float x0 = 0.17f + 0.19f * static_cast<float>(i), x1 = x0 + 0.19f;
    // Each band ends with the height the next one starts with, 0.16 to 0.135 and then 0.135 to
    // 0.11, so the sock tapers without steps. The middle sinks by 0.02 per band in the same way
    // and makes it droop.
    const float h0 = 0.16f - 0.025f * static_cast<float>(i), h1 = h0 - 0.025f;
    const std::array<Vector2, 4> band{s.P(x0, 0.18f - h0 * 0.5f + 0.02f * static_cast<float>(i)), s.P(x1, 0.18f - h1 * 0.5f + 0.02f * static_cast<float>(i + 1)),
                                      s.P(x1, 0.18f + h1 * 0.5f + 0.02f * static_cast<float>(i + 1)), s.P(x0, 0.18f + h0 * 0.5f + 0.02f * static_cast<float>(i))};
    painter_->FillPolygon(band, s.T(i % 2 == 0 ? Hex(0xF28C28) : Color::White()));
  }
}

void SpriteArt::Hills(const Ctx& c) {
  // Two rows of soft hills, the far one paler.
  const Color far = c.T(Hex(0x9CC9A5)), near = c.T(Hex(0x79B585));
  for (int i = 0; i < 5; ++i) {
    const float fx = 0.1f + 0.2f * static_cast<float>(i);
    // These ellipses are larger than the space below them: the far ones reach 1.35 heights down
    // and the near ones 1.5. Nothing clips them here, so their lower parts extend under the
    // sprite.
    painter_->FillEllipse(c.P(fx, 0.75f), {c.W(0.16f), c.H(0.6f)}, far, far);
  }
  for (int i = 0; i < 4; ++i) {
    const float fx = 0.2f + 0.22f * static_cast<float>(i);
    painter_->FillEllipse(c.P(fx, 0.95f), {c.W(0.18f), c.H(0.55f)}, near, Darker(near, 0.05f));
  }
}

void SpriteArt::Grass(const Ctx& c) {
  painter_->FillRect(c.r, c.T(Hex(0x6DBB5C)), c.T(Hex(0x4E9A45)));
  // Tufts scattered the same way every run.
  const std::uint64_t h = Mix64(HashId(c.id));
  for (int i = 0; i < 18; ++i) {
    // Three bits further along for each tuft, up to a shift of 51, so one hash is enough for the
    // places across. The places down use a fresh hash per tuft.
    const float fx = static_cast<float>((h >> (i * 3)) % 97) / 97.0f;
    const float fy = 0.1f + 0.85f * static_cast<float>((Mix64(h + static_cast<std::uint64_t>(i)) % 89)) / 89.0f;
    painter_->FillEllipse(c.P(fx, fy), {c.W(0.012f), c.H(0.025f)}, c.T(Hex(0x86CC6E)), c.T(Hex(0x5EA74E)));
  }
}

// ---- The intro comic and the tutorial ---------------------------------------------------------

void SpriteArt::ComicScene(const Ctx& c) {
  // One slide's landscape under the sky of its hour (the id's number: dawn, morning, noon,
  // afternoon, sunset, evening), in a white comic frame with an ink outline.
  struct Sky {
    // Colours as 0xRRGGBB; sunX and sunY are fractions of the picture inside the frame.
    std::uint32_t top, bottom, sun;
    float sunX, sunY;
  };
  static constexpr Sky Skies[] = {
      {0xF6C89F, 0xFCE9C8, 0xFFE08A, 0.2f, 0.36f}, {0x7EC3F0, 0xD6EEFB, 0xFFE066, 0.78f, 0.16f},
      {0x5AB0EE, 0xC8E8FA, 0xFFF2A0, 0.5f, 0.1f},  {0x6BB8EC, 0xE3F1F6, 0xFFD970, 0.24f, 0.14f},
      {0xE9845C, 0xFBD08B, 0xFFB347, 0.7f, 0.4f},  {0x2C3E78, 0xD98A6A, 0xFFF3C4, 0.82f, 0.14f},
  };
  // Slides count from 1 and the table from 0. A slide without a number takes the first sky, and
  // numbers past the end of the table wrap round to the start, so the index stays valid.
  const Sky& sky = Skies[static_cast<std::size_t>(std::max(0, c.variant - 1)) % std::size(Skies)];
  const float border = std::max(4.0f, c.S() * 0.018f);
  const float radius = c.S() * 0.035f;
  painter_->SoftShadow(c.r, radius, border * 2.5f, WithAlpha(Color::Black(), 0.45f * c.tint.a));
  painter_->FillRoundedRect(c.r, radius, c.T(Hex(0x1E1A18)));
  // The frame is three nested shapes: ink, paper, picture. With a short side of 500 the border is
  // 9, so the paper starts 5.4 pixels in and the picture 14.4.
  const Rect paper(c.r.x + border * 0.6f, c.r.y + border * 0.6f, c.r.width - border * 1.2f, c.r.height - border * 1.2f);
  painter_->FillRoundedRect(paper, radius * 0.9f, c.T(Hex(0xFFFDF6)));
  const Rect inner(paper.x + border, paper.y + border, paper.width - 2 * border, paper.height - 2 * border);
  // The outer hills reach past the picture's sides, and the clip keeps them off the white frame.
  // It is undone at the end of the method, after the road.
  painter_->List().PushClip(inner);
  Ctx s = c;
  s.r = inner;
  // Switched off so that the sun stays where its hour puts it, even on a mirrored sprite.
  s.flip = false;
  painter_->FillRectSmooth(inner, s.T(Hex(sky.top)), s.T(Hex(sky.bottom)));
  // The sun (a moon with a halo in the evening).
  const Vector2 sun = s.P(sky.sunX, sky.sunY);
  const float sunR = s.S() * 0.075f;
  // The halo lies under the disc, is 2.6 times as wide and fades to the same colour with no alpha,
  // so it blends into the sky without a visible rim.
  painter_->FillRadial(sun, sunR * 2.6f, s.T(WithAlpha(Hex(sky.sun), 0.45f)), s.T(WithAlpha(Hex(sky.sun), 0)));
  painter_->FillCircle(sun, sunR, s.T(Lighter(Hex(sky.sun), 0.1f)), s.T(Hex(sky.sun)));
  // Far and near hills, the fields, the road along the bottom.
  const bool evening = c.variant == 6;
  const Color far = s.T(evening ? Hex(0x5B6E8C) : Hex(0x9CC9A5)), near = s.T(evening ? Hex(0x40597A) : Hex(0x79B585));
  for (int i = 0; i < 5; ++i) {
    const float fx = 0.05f + 0.24f * static_cast<float>(i);
    painter_->FillEllipse(s.P(fx, 0.62f), {s.W(0.2f), s.H(0.14f)}, far, far);
  }
  for (int i = 0; i < 4; ++i) {
    const float fx = 0.14f + 0.28f * static_cast<float>(i);
    painter_->FillEllipse(s.P(fx, 0.7f), {s.W(0.22f), s.H(0.12f)}, near, near);
  }
  const Color field = s.T(evening ? Hex(0x3F6B48) : Hex(0x6DBB5C));
  // Covers the lower halves of both rows of hills, whose centres lie at 0.62 and 0.70, so they
  // rise from behind the field.
  painter_->FillRect(s.R(0, 0.68f, 1, 0.32f), field, s.T(evening ? Hex(0x2F5238) : Hex(0x4E9A45)));
  const Color road = s.T(evening ? Hex(0x4A4A52) : Hex(0x8C8C94));
  painter_->FillRect(s.R(0, 0.84f, 1, 0.1f), road, s.T(Darker(evening ? Hex(0x4A4A52) : Hex(0x8C8C94), 0.15f)));
  for (int i = 0; i < 7; ++i) {
    painter_->FillRect(s.R(0.03f + 0.15f * static_cast<float>(i), 0.885f, 0.07f, 0.012f), s.T(Hex(0xF2E7C4)));
  }
  painter_->List().PopClip();
}

void SpriteArt::FocusRing(const Ctx& c) {
  // A bright ring with a soft halo outside it: where the finger should go.
  const Rect sq = c.Square();
  const Vector2 centre = sq.Center();
  const float r = sq.width * 0.42f;
  const float thick = std::max(3.0f, sq.width * 0.06f);
  // The faint wider ring is drawn first and the bright one over it. Both take the tint as their
  // colour, so the caller decides how the marker looks.
  painter_->StrokeCircle(centre, r + thick, thick * 1.6f, WithAlpha(c.tint, c.tint.a * 0.25f));
  painter_->StrokeCircle(centre, r, thick, c.tint);
}

}  // namespace corvanta

namespace corvanta {

void SpriteArt::Trophy(const Ctx& c) {
  // A gold cup on a stem and a dark base, its handles as rings.
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  const Color gold = palette_.cash;
  const Color top = s.T(Lighter(gold, 0.22f)), bottom = s.T(Darker(gold, 0.2f));
  const float w = sq.width;
  // The handles are whole rings. The bowl painted over them hides their inner parts, so only the
  // outer curves remain.
  painter_->StrokeCircle(s.P(0.2f, 0.32f), w * 0.13f, w * 0.06f, s.T(Darker(gold, 0.12f)));
  painter_->StrokeCircle(s.P(0.8f, 0.32f), w * 0.13f, w * 0.06f, s.T(Darker(gold, 0.12f)));
  const std::array<Vector2, 4> bowl{s.P(0.22f, 0.12f), s.P(0.78f, 0.12f), s.P(0.66f, 0.5f), s.P(0.34f, 0.5f)};
  painter_->FillPolygon(bowl, top, bottom);
  // A disc in the bowl's bottom colour rounds off its flat lower edge and covers the top of the
  // place where the stem begins.
  painter_->FillCircle(s.P(0.5f, 0.46f), w * 0.17f, bottom);
  painter_->FillRect(s.R(0.45f, 0.55f, 0.1f, 0.18f), s.T(Darker(gold, 0.25f)));
  painter_->FillRoundedRect(s.R(0.3f, 0.72f, 0.4f, 0.08f), w * 0.03f, top, bottom);
  painter_->FillRoundedRect(s.R(0.24f, 0.8f, 0.52f, 0.12f), w * 0.03f, s.T(Hex(0x5A3A22)), s.T(Hex(0x3E2716)));
  // A shine on the bowl.
  painter_->FillRoundedRect(s.R(0.32f, 0.17f, 0.07f, 0.24f), w * 0.035f, WithAlpha(Color::White(), 0.45f * c.tint.a));
}

void SpriteArt::Ellipsis(const Ctx& c) {
  const Color dot = IsWhite(c.tint) ? WithAlpha(Hex(0xB8C0D4), c.tint.a) : c.tint;
  // Limited by both sides so that the dots fit: with a gap of 3.2 radii the row is 8.4 radii long,
  // at most 0.42 of the width.
  const float r = std::min(c.r.height * 0.16f, c.r.width * 0.05f);
  const float gap = r * 3.2f;
  const Vector2 center = c.r.Center();
  for (int i = -1; i <= 1; ++i) painter_->FillCircle({center.x + gap * static_cast<float>(i), center.y}, r, dot);
}

void SpriteArt::Shield(const Ctx& c) {
  const Rect sq = c.Square(0.04f);
  Ctx s = c;
  s.r = sq;
  const Color blue = Hex(0x3E7BFA);
  const std::array<Vector2, 6> body{s.P(0.5f, 0.04f), s.P(0.9f, 0.18f), s.P(0.86f, 0.55f),
                                    s.P(0.5f, 0.96f), s.P(0.14f, 0.55f), s.P(0.1f, 0.18f)};
  painter_->FillPolygon(body, s.T(Lighter(blue, 0.2f)), s.T(Darker(blue, 0.25f)));
  const float t = sq.width * 0.09f;
  // The two strokes of the tick share the point (0.45, 0.65), where their round ends join.
  painter_->Line(s.P(0.3f, 0.5f), s.P(0.45f, 0.65f), t, s.T(Color::White()));
  painter_->Line(s.P(0.45f, 0.65f), s.P(0.72f, 0.34f), t, s.T(Color::White()));
}

}  // namespace corvanta
