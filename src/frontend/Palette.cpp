/*
 * Derives a scene's colours from a single hue. A scene name is turned into a location index, or
 * matched to a hue of its own, and Build then computes the palette from that hue. Colours with a
 * fixed meaning, such as danger or text, are constants and do not follow the hue.
 */
#include "frontend/Palette.h"

#include <charconv>

#include "frontend/ColorMath.h"

namespace corvanta {

namespace {

// One hue per location, spread so neighbours on the map differ clearly.
constexpr float LocationHues[12] = {28, 200, 130, 280, 350, 45, 175, 230, 95, 320, 15, 255};

// The offsets can pass a full turn: hue 350 gives 550 for the shirt, so Hsv has to accept hues
// above 360.
Palette Build(float hue) {
  using namespace colors;
  Palette p;
  p.hue = hue;
  p.skyTop = Hsv(hue + 180, 0.28f, 0.92f);
  p.skyBottom = Hsv(hue + 170, 0.16f, 0.98f);
  p.wall = Hsv(hue, 0.22f, 0.86f);
  p.wallDark = Hsv(hue, 0.30f, 0.70f);
  p.floorTop = Hsv(hue, 0.18f, 0.62f);
  p.floorFront = Hsv(hue, 0.32f, 0.42f);
  p.primary = Hsv(hue, 0.70f, 0.88f);
  p.secondary = Hsv(hue + 150, 0.55f, 0.80f);
  p.metal = Hsv(hue + 190, 0.08f, 0.78f);
  p.metalDark = Hsv(hue + 190, 0.12f, 0.50f);
  p.wood = Hex(0xC98B4F);
  p.woodDark = Hex(0x8A5A2E);
  p.cash = Hex(0xFFC83D);
  // Gold is the default, which ForLocation replaces for locations after the first. Map and Airport
  // call Build directly and keep it.
  p.currency = p.cash;
  p.hard = Hex(0x4FC3F7);
  p.positive = Hex(0x43C45A);
  p.warning = Hex(0xF5C542);
  p.danger = Hex(0xE5484D);
  p.panel = Hex(0xFFFDF8);
  p.panelEdge = Hsv(hue, 0.25f, 0.75f);
  p.text = Hex(0x2B2D42);
  p.textLight = Hex(0xFFFFFF);
  p.skin = Hex(0xF2C29B);
  p.shirt = Hsv(hue + 200, 0.55f, 0.75f);
  p.helmet = Hex(0xFFB300);
  p.bars = Hsv(hue, 0.35f, 0.12f);
  return p;
}

}  // namespace

int Palette::LocationIndexOf(std::string_view sceneName) {
  if (sceneName == "MainScene") return 0;
  constexpr std::string_view prefix = "Level_";
  if (sceneName.substr(0, prefix.size()) != prefix) return -1;
  const std::string_view digits = sceneName.substr(prefix.size());
  int index = -1;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole rest of the name must be a number from 0 to 11. "Level_7" gives 7, while "Level_",
  // "Level_7b" and "Level_12" give -1.
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 0 || index >= 12) return -1;
  return index;
}

Palette Palette::ForLocation(int index) {
  // An index out of range falls back to location 0, which also keeps the table access in bounds.
  if (index < 0 || index >= 12) index = 0;
  Palette p = Build(LocationHues[index]);
  // Every location mints its own coins; the first one's are gold.
  if (index > 0) p.currency = colors::Hsv(p.hue, 0.62f, 0.95f);
  return p;
}

Palette Palette::ForScene(std::string_view sceneName) {
  const int index = LocationIndexOf(sceneName);
  if (index >= 0) return ForLocation(index);
  if (sceneName == "Map") return Build(110);
  if (sceneName == "Airport") return Build(205);
  return Build(LocationHues[0]);
}

}  // namespace corvanta
