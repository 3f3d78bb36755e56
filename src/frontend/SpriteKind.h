#pragma once
// What a sprite id stands for. The game stores sprite ids as plain strings; the front-end reads the
// words in them ("Line3Worker", "silo_big", "icon-coin") and draws the matching piece of art, so a
// new id made of known words needs no change here.

#include <cstdint>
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
  Plate,      // a small sign (a floor's number plate)
  Flow,       // goods pouring down a chute
  Pile,       // a heap of goods; the id's number is its size
  EmptySeat,  // a manager's seat with nobody on it
  Glow,       // light behind or under something
  Badge,      // a small round level badge
  Dim,        // a see-through layer dimming what is behind a panel
  Hud,        // the strip of counters along the top of the screen
  Slot,       // a socket on a grid or a seat's frame, empty or holding something
  Seat,       // a manager's chair on a stage
  Vacant,     // an empty floor waiting to be bought
  Fog,        // the clouds over floors further up
  Bin,        // where something is thrown away
  MapLand,    // a stretch of the world map's land, in its location's colours ("map/land_3")
  MapSite,    // a location's factory on the map, or the airfield ("map/site_3", "map/site_airport")
  MapPath,    // a dot of the road between two sites
  Padlock,    // a lock on its own (a location not bought yet)
  Crown,      // a prestige crown; dark while not earned ("..._off")
  Chevron,    // an arrow pointing right: from one value to the next
  Trophy,     // a cup: the leaderboards
  Ellipsis,   // three dots: a gap between ranks that are not next to each other
  Shield,     // a shield with a tick: consent
  Bee,        // the flying bonus: its body, its wings ("_wings", beating) or its bag of coins ("_bag")
  Airliner,   // the airport's plane seen from the side ("airport/plane", "airport/plane_small")
  Runway,     // the airport's runway strip with its markings
  Hangar,     // the airport's hangar with its round roof
  ControlTower,  // the airport's control tower
  Windsock,   // a windsock on its pole
  Hills,      // far hills along the horizon
  Grass,      // the airfield's grass
  Music,      // notes: the music switch ("..._off" struck through)
  Speaker,    // a loudspeaker: the sound effects switch
  Mail,       // an envelope: the feedback mail
  Document,   // a page: the privacy policy, the terms of use
  ComicScene, // a slide of the intro comic: sky, sun, hills and the road, in a drawn frame ("comic/scene_3")
  FocusRing,  // the ring around what the tutorial's hand points at
};

// Details an id gives besides its kind.
namespace SpriteFlags {
inline constexpr std::uint32_t Back = 1;       // the back part ("shaft_back")
inline constexpr std::uint32_t Frame = 2;      // the front frame ("shaft_frame")
inline constexpr std::uint32_t Down = 4;       // pointing down ("arrow_down")
inline constexpr std::uint32_t Disabled = 8;   // switched off ("button_buy_disabled")
inline constexpr std::uint32_t Buttonish = 16; // a control ("button_upgrade"), drawn with room for its caption
}  // namespace SpriteFlags

struct SpriteLook {
  SpriteKind kind = SpriteKind::Plain;
  std::uint32_t flags = 0;
  int variant = 0;   // the id's last number ("machine_7" -> 7), 0 without one
  long color = -1;   // a colour the id names, as 0xRRGGBB, or -1
};

SpriteLook DescribeSprite(std::string_view id, bool ui);

std::string_view SpriteKindName(SpriteKind kind);

// Lower-case words of an id, split at non-letters/digits and at lower-to-upper case changes
// ("LiftBase_2" -> "lift", "base", "2").
std::vector<std::string> SpriteIdWords(std::string_view id);

// The art for an id; `ui` tells a UI image from a world sprite (a UI "background" is a panel).
SpriteKind ClassifySprite(std::string_view id, bool ui);

// A colour named in the id ("box_red", "BlueButton"), as 0xRRGGBB; -1 when it names none.
long SpriteIdColor(std::string_view id);

}  // namespace corvanta
