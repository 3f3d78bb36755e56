#pragma once
// Draws a sprite id as shapes: characters, silos, the lift, the shop, coins, gems, icons, panels.
// Proportions follow the rectangle the game gives the sprite; colours come from the location's
// palette, multiplied by the sprite's tint.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "frontend/Palette.h"
#include "frontend/ShapePainter.h"
#include "frontend/SpriteKind.h"

namespace corvanta {

struct SpriteDraw {
  std::string_view id;
  Rect rect;                   // drawable pixels
  Color tint = Color::White();
  bool flipX = false;
  bool ui = false;
  std::uint64_t seed = 0;      // the object's id: stable variety between look-alike objects
  float time = 0;              // seconds, for idle motion
  float stride = 0;            // distance walked (pixels), drives the legs
  bool walking = false;
};

class SpriteArt {
 public:
  explicit SpriteArt(ShapePainter& painter) : painter_(&painter) {}

  // Which parts a Draw draws: everything, or only what never changes for a given size and tint
  // (what a cache may keep as a picture), or only the moving rest.
  enum class Pass { All, Still, Moving };

  void SetPalette(const Palette& palette) { palette_ = palette; }
  const Palette& GetPalette() const { return palette_; }

  void Draw(const SpriteDraw& sprite, Pass pass = Pass::All);
  // Draws into another painter (a cache's texture) for the length of a call.
  void DrawWith(ShapePainter& painter, const SpriteDraw& sprite, Pass pass);
  // Whether a sprite may be kept as a picture, and which: `still` is the look to draw into it (its
  // clock and stride cut down to one step of its motion, so a walk is a handful of pictures) and
  // `step` tells the steps apart. False: the sprite changes too freely and is drawn every frame.
  static bool Pictured(SpriteKind kind, const SpriteDraw& sprite, SpriteDraw& still, std::uint32_t& step);
  // Whether a sprite's seed changes its picture (customers are dressed by it), so the key needs it.
  static bool SeedMatters(SpriteKind kind) { return kind == SpriteKind::Customer; }
  // The height in pixels after which a tall sprite's look repeats (it is then drawn as tiles of
  // one picture), or 0.
  static float TilePeriod(SpriteKind kind, std::uint32_t flags, const Rect& rect);
  std::uint32_t FlagsOf(std::string_view id, bool ui) { return Look(id, ui).flags; }
  // Whether the kind has a moving part drawn over its picture every frame.
  static bool HasMovingPart(SpriteKind kind);
  SpriteKind KindOf(std::string_view id, bool ui) { return Look(id, ui).kind; }

 private:
  struct Ctx;
  void Plain(const Ctx& c);
  void Background(const Ctx& c);
  void Wall(const Ctx& c);
  void Floor(const Ctx& c);
  void Blocked(const Ctx& c);
  void Shaft(const Ctx& c);
  void LiftBase(const Ctx& c);
  void Lift(const Ctx& c);
  void Shop(const Ctx& c);
  void Figure(const Ctx& c, SpriteKind kind);
  void Silo(const Ctx& c);
  void Seller(const Ctx& c, bool hard);
  void Gem(const Ctx& c, const Rect& r);
  void Coin(const Ctx& c, const Rect& r);
  void Upgrade(const Ctx& c);
  void Machine(const Ctx& c);
  void Goods(const Ctx& c, const Rect& r);
  void Star(const Ctx& c, const Rect& r, Color fill);
  void Booster(const Ctx& c);
  void Timer(const Ctx& c);
  void Plane(const Ctx& c);
  void MapPin(const Ctx& c);
  void Gear(const Ctx& c);
  void Close(const Ctx& c);
  void Plus(const Ctx& c);
  void Check(const Ctx& c);
  void Hand(const Ctx& c);
  void Gift(const Ctx& c);
  void Video(const Ctx& c);
  void Bin(const Ctx& c);
  void Truck(const Ctx& c);
  void Panel(const Ctx& c);
  void Button(const Ctx& c);
  void Bar(const Ctx& c);
  void Circle(const Ctx& c);
  void Tree(const Ctx& c);
  void Cloud(const Ctx& c);
  void Plate(const Ctx& c);
  void Flow(const Ctx& c);
  void Pile(const Ctx& c);
  void EmptySeat(const Ctx& c);
  void Glow(const Ctx& c);
  void Badge(const Ctx& c);
  void Hud(const Ctx& c);
  void Slot(const Ctx& c);
  void Seat(const Ctx& c);
  void Vacant(const Ctx& c);
  void Fog(const Ctx& c);
  void Music(const Ctx& c);
  void Speaker(const Ctx& c);
  void Mail(const Ctx& c);
  void Document(const Ctx& c);
  // The red stroke across a switched-off icon.
  void OffSlash(const Ctx& c, const Rect& square);
  // A sound switch's glyph: its square, and its ink (paler while switched off) with a soft edge.
  struct Glyph;
  static Glyph GlyphOf(const Ctx& c);
  void MapLand(const Ctx& c);
  void MapSite(const Ctx& c);
  void Airfield(const Ctx& c);
  void MapPath(const Ctx& c);
  void PadlockIcon(const Ctx& c);
  void Crown(const Ctx& c);
  void Chevron(const Ctx& c);
  void Trophy(const Ctx& c);
  void Ellipsis(const Ctx& c);
  void Shield(const Ctx& c);
  void Bee(const Ctx& c);
  void Airliner(const Ctx& c);
  void Runway(const Ctx& c);
  void Hangar(const Ctx& c);
  void ControlTower(const Ctx& c);
  void Windsock(const Ctx& c);
  void Hills(const Ctx& c);
  void Grass(const Ctx& c);
  void ComicScene(const Ctx& c);
  void FocusRing(const Ctx& c);
  void PilotHeadgear(const Ctx& up, Vector2 head, float hr, int type);
  // A wide control: a pill in `base` with an icon at its left, leaving its middle to the caption.
  void WideButton(const Ctx& c, Color base, SpriteKind icon);
  void Icon(const Ctx& c, SpriteKind icon, const Rect& r);
  void Arrow(const Ctx& c, const Rect& r, bool down, Color color);

  void Padlock(const Ctx& c, Vector2 center, float size);

  const SpriteLook& Look(std::string_view id, bool ui);

  bool Still() const { return pass_ != Pass::Moving; }
  bool Moving() const { return pass_ != Pass::Still; }

  ShapePainter* painter_;
  Pass pass_ = Pass::All;
  Palette palette_ = Palette::ForLocation(0);
  std::unordered_map<std::string, SpriteLook> worldLooks_;
  std::unordered_map<std::string, SpriteLook> uiLooks_;
  std::vector<Vector2> poly_;
};

}  // namespace corvanta
