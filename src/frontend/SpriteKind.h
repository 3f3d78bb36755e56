#pragma once
// What a sprite id stands for. The game stores sprite ids as plain strings; the front-end reads the
// words in them ("Line3Worker", "silo_big", "icon-coin") and draws the matching piece of art, so a
// new id made of known words needs no change here.

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

enum class SpriteKind {
  Plain,  // an unknown id: a rounded card in the tint (or a colour of its own)
  Background,
  Wall,
  Floor,
  Blocked,
  Shaft,
  LiftBase,
  Lift,
  Shop,
  Customer,
  Manager,
  Pilot,
  Worker,
  Silo,
  HardSeller,
  Seller,
  Gem,
  Coin,
  Upgrade,
  Machine,
  Goods,
  Star,
  Booster,
  Timer,
  Plane,
  MapPin,
  Gear,
  Close,
  Plus,
  Check,
  Hand,
  Gift,
  Video,
  Truck,
  Panel,
  Button,
  Bar,
  Circle,
  Tree,
  Cloud,
};

std::string_view SpriteKindName(SpriteKind kind);

// Lower-case words of an id, split at non-letters/digits and at lower-to-upper case changes
// ("LiftBase_2" -> "lift", "base", "2").
std::vector<std::string> SpriteIdWords(std::string_view id);

// The art for an id; `ui` tells a UI image from a world sprite (a UI "background" is a panel).
SpriteKind ClassifySprite(std::string_view id, bool ui);

// A colour named in the id ("box_red", "BlueButton"), as 0xRRGGBB; -1 when it names none.
long SpriteIdColor(std::string_view id);

}  // namespace corvanta
