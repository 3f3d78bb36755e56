#pragma once
// The colours of one location. Every location has its own hue; the rest of the palette is derived
// from it the same way, so all twelve look like one game and each still looks like its own place.

#include <string_view>

#include "engine/Color.h"

namespace corvanta {

struct Palette {
  float hue = 28;
  Color skyTop;
  Color skyBottom;
  Color wall;
  Color wallDark;
  Color floorTop;
  Color floorFront;
  Color primary;     // machines, the location's own colour
  Color secondary;   // a complementary accent
  Color metal;
  Color metalDark;
  Color wood;
  Color woodDark;
  Color cash;        // gold: stars, badges, crowns, the first location's coins
  Color currency;    // the coins of the location's own soft cash
  Color hard;        // hard cash gem
  Color positive;    // affordable upgrade green
  Color warning;     // hazard yellow of blocked lines
  Color danger;
  Color panel;       // UI cards
  Color panelEdge;
  Color text;        // dark text
  Color textLight;   // text on colour
  Color skin;
  Color shirt;
  Color helmet;
  Color bars;        // letterbox bars

  // Location 0 is "MainScene", location n is "Level_n"; other scenes (map, airport, loading) get
  // the palette of location 0 with their own hue.
  static Palette ForLocation(int index);
  static Palette ForScene(std::string_view sceneName);
  // The location index of a scene name, or -1.
  static int LocationIndexOf(std::string_view sceneName);
};

}  // namespace corvanta
