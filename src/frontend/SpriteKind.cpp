/*
 * Turns a sprite id, a plain string, into the kind of art to draw plus a few details: flags, a
 * number and a colour. DescribeSprite is the entry that gathers everything; it asks ClassifySprite
 * for the kind and SpriteIdColor for the colour, and reads the flags and number itself. All of
 * them rest on SpriteIdWords, which cuts the id into lower-case words. ClassifySprite tries
 * special folders first, then pairs of words, then the ordered Rules table, and falls back to
 * Plain. Nothing is kept between calls, so the result depends on the id and the ui flag alone.
 */
#include "frontend/SpriteKind.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace corvanta {

namespace {

// One row of the table: the kind to return when a word of the id matches one of the keys.
struct Rule {
  SpriteKind kind;
  // Keys must be lower-case, because SpriteIdWords lowers the id before the comparison. An
  // initializer_list does not own its words when copied, so rows are best written in place in the
  // static table.
  std::initializer_list<std::string_view> words;
};

// First rule with a matching word wins, so the more specific pieces come first ("hard seller"
// before "seller", "lift base" before "lift").
const Rule Rules[] = {
    {SpriteKind::Vacant, {"vacant"}},
    {SpriteKind::Music, {"music", "melody", "tune"}},
    {SpriteKind::Speaker, {"sound", "sounds", "speaker", "volume", "audio", "sfx"}},
    {SpriteKind::Mail, {"mail", "email", "envelope", "feedback", "letter"}},
    {SpriteKind::Document, {"privacy", "terms", "document", "policy", "doc"}},
    {SpriteKind::Bee, {"bee", "bumblebee"}},
    {SpriteKind::Crown, {"prestige"}},
    {SpriteKind::Chevron, {"chevron"}},
    {SpriteKind::Trophy, {"cup", "ranks", "ranking"}},
    {SpriteKind::Ellipsis, {"gap", "ellipsis"}},
    {SpriteKind::Shield, {"shield"}},
    {SpriteKind::Padlock, {"padlock"}},
    {SpriteKind::Fog, {"fog", "mist"}},
    {SpriteKind::Glow, {"backlight", "glow", "shine", "light", "downlight", "halo"}},
    {SpriteKind::Plate, {"number", "plate", "sign", "label"}},
    {SpriteKind::Flow, {"flow", "stream", "chute", "pipe", "pour"}},
    {SpriteKind::Pile, {"pile", "heap", "stack"}},
    {SpriteKind::Badge, {"badge"}},
    {SpriteKind::Booster, {"booster", "boost", "skill", "lightning", "bolt", "energy", "rocket"}},
    {SpriteKind::Blocked, {"block", "blocked", "lock", "locked", "barrier", "closed", "padlock"}},
    {SpriteKind::HardSeller, {"hardseller"}},
    {SpriteKind::Shaft, {"shaft", "rope", "cable", "rail", "rails"}},
    {SpriteKind::LiftBase, {"liftbase", "dock", "depot", "pallet"}},
    {SpriteKind::Lift, {"lift", "elevator", "cabin", "cage"}},
    {SpriteKind::Shop, {"shop", "tower", "store", "market", "kiosk", "stall"}},
    {SpriteKind::Customer, {"customer", "client", "buyer", "visitor", "shopper"}},
    {SpriteKind::Manager, {"manager", "boss", "supervisor"}},
    {SpriteKind::Pilot, {"pilot", "aviator"}},
    {SpriteKind::Worker, {"worker", "miner", "employee", "person", "character", "man", "woman", "people"}},
    {SpriteKind::Silo, {"silo", "storage", "tank", "warehouse", "container"}},
    {SpriteKind::Seller, {"seller", "buy", "purchase", "forsale", "sale", "sell"}},
    {SpriteKind::Gem, {"hard", "gem", "diamond", "crystal", "ruby", "jewel", "premium"}},
    {SpriteKind::Coin, {"coin", "cash", "money", "soft", "dollar", "gold", "income"}},
    {SpriteKind::Upgrade, {"upgrade", "levelup", "arrow", "up"}},
    {SpriteKind::Machine, {"machine", "work", "station", "table", "press", "conveyor", "bench", "desk", "factory"}},
    {SpriteKind::Goods, {"goods", "product", "item", "load", "box", "crate", "package", "parcel", "cargo", "bag", "capacity"}},
    {SpriteKind::Star, {"star", "stars", "achievement", "trophy", "rating"}},
    {SpriteKind::Booster, {"speed"}},
    {SpriteKind::Timer, {"timer", "clock", "time", "hourglass", "wait"}},
    {SpriteKind::Plane, {"plane", "airport", "airplane", "jet", "expedition", "flight"}},
    {SpriteKind::MapPin, {"map", "location", "pin", "marker"}},
    {SpriteKind::Gear, {"settings", "gear", "options", "cog", "setting"}},
    {SpriteKind::Close, {"close", "cross", "exit", "cancel", "x"}},
    {SpriteKind::Plus, {"plus", "add", "more"}},
    {SpriteKind::Check, {"check", "tick", "done", "ok", "confirm", "checkmark"}},
    {SpriteKind::Hand, {"hand", "finger", "pointer", "tap"}},
    {SpriteKind::Gift, {"gift", "reward", "daily", "present", "chest", "bonus"}},
    {SpriteKind::Video, {"video", "ad", "ads", "advert", "tv", "play", "watch"}},
    {SpriteKind::Truck, {"truck", "car", "van", "vehicle", "lorry"}},
    {SpriteKind::Floor, {"floor", "line", "holder", "platform", "ground", "slab", "storey"}},
    {SpriteKind::Wall, {"wall", "room", "building", "backwall"}},
    {SpriteKind::Background, {"background", "bg", "sky", "backdrop", "scenery"}},
    {SpriteKind::Panel, {"panel", "popup", "window", "dialog", "card", "frame", "sheet", "menu"}},
    {SpriteKind::Button, {"button", "btn"}},
    {SpriteKind::Bar, {"bar", "progress", "fill", "slider", "meter", "track", "handle"}},
    {SpriteKind::Circle, {"circle", "dot", "round", "bubble", "notification", "disc"}},
    {SpriteKind::Tree, {"tree", "bush", "plant", "grass"}},
    {SpriteKind::Cloud, {"cloud", "smoke", "steam"}},
    {SpriteKind::Bin, {"bin", "trash", "dismiss", "discard"}},
};

// Compares one id word with one key, allowing only an "s" or "es" ending. "boxes" matches "box",
// but "blocked" does not match "block", which is why such forms have their own entry in the table.
// Keys under three letters need an exact match, so "ups" does not count as "up".
bool WordMatches(std::string_view word, std::string_view key) {
  if (word == key) return true;
  // Plurals and small suffixes: "coins", "boxes", "workers".
  if (key.size() >= 3 && word.size() > key.size() && word.size() <= key.size() + 2 && word.substr(0, key.size()) == key) {
    const std::string_view rest = word.substr(key.size());
    return rest == "s" || rest == "es";
  }
  return false;
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run. The switch
// has no default, which lets a compiler that checks enum switches point out a kind added to the
// enum but not here.
std::string_view SpriteKindName(SpriteKind kind) {
  switch (kind) {
    case SpriteKind::Plain: return "Plain";
    case SpriteKind::Background: return "Background";
    case SpriteKind::Wall: return "Wall";
    case SpriteKind::Floor: return "Floor";
    case SpriteKind::Blocked: return "Blocked";
    case SpriteKind::Shaft: return "Shaft";
    case SpriteKind::LiftBase: return "LiftBase";
    case SpriteKind::Lift: return "Lift";
    case SpriteKind::Shop: return "Shop";
    case SpriteKind::Customer: return "Customer";
    case SpriteKind::Manager: return "Manager";
    case SpriteKind::Pilot: return "Pilot";
    case SpriteKind::Worker: return "Worker";
    case SpriteKind::Silo: return "Silo";
    case SpriteKind::HardSeller: return "HardSeller";
    case SpriteKind::Seller: return "Seller";
    case SpriteKind::Gem: return "Gem";
    case SpriteKind::Coin: return "Coin";
    case SpriteKind::Upgrade: return "Upgrade";
    case SpriteKind::Machine: return "Machine";
    case SpriteKind::Goods: return "Goods";
    case SpriteKind::Star: return "Star";
    case SpriteKind::Booster: return "Booster";
    case SpriteKind::Timer: return "Timer";
    case SpriteKind::Plane: return "Plane";
    case SpriteKind::MapPin: return "MapPin";
    case SpriteKind::Gear: return "Gear";
    case SpriteKind::Close: return "Close";
    case SpriteKind::Plus: return "Plus";
    case SpriteKind::Check: return "Check";
    case SpriteKind::Hand: return "Hand";
    case SpriteKind::Gift: return "Gift";
    case SpriteKind::Video: return "Video";
    case SpriteKind::Truck: return "Truck";
    case SpriteKind::Panel: return "Panel";
    case SpriteKind::Button: return "Button";
    case SpriteKind::Bar: return "Bar";
    case SpriteKind::Circle: return "Circle";
    case SpriteKind::Tree: return "Tree";
    case SpriteKind::Cloud: return "Cloud";
    case SpriteKind::Plate: return "Plate";
    case SpriteKind::Flow: return "Flow";
    case SpriteKind::Pile: return "Pile";
    case SpriteKind::EmptySeat: return "EmptySeat";
    case SpriteKind::Glow: return "Glow";
    case SpriteKind::Badge: return "Badge";
    case SpriteKind::Dim: return "Dim";
    case SpriteKind::Hud: return "Hud";
    case SpriteKind::Slot: return "Slot";
    case SpriteKind::Seat: return "Seat";
    case SpriteKind::Vacant: return "Vacant";
    case SpriteKind::Fog: return "Fog";
    case SpriteKind::Bin: return "Bin";
    case SpriteKind::MapLand: return "MapLand";
    case SpriteKind::MapSite: return "MapSite";
    case SpriteKind::MapPath: return "MapPath";
    case SpriteKind::Padlock: return "Padlock";
    case SpriteKind::Crown: return "Crown";
    case SpriteKind::Chevron: return "Chevron";
    case SpriteKind::Trophy: return "Trophy";
    case SpriteKind::Ellipsis: return "Ellipsis";
    case SpriteKind::Shield: return "Shield";
    case SpriteKind::Bee: return "Bee";
    case SpriteKind::Airliner: return "Airliner";
    case SpriteKind::Runway: return "Runway";
    case SpriteKind::Hangar: return "Hangar";
    case SpriteKind::ControlTower: return "ControlTower";
    case SpriteKind::Windsock: return "Windsock";
    case SpriteKind::Hills: return "Hills";
    case SpriteKind::Grass: return "Grass";
    case SpriteKind::Music: return "Music";
    case SpriteKind::Speaker: return "Speaker";
    case SpriteKind::Mail: return "Mail";
    case SpriteKind::Document: return "Document";
    case SpriteKind::ComicScene: return "ComicScene";
    case SpriteKind::FocusRing: return "FocusRing";
  }
  // Reached only by a value that is not one of the enumerators, such as a number cast to
  // SpriteKind.
  return "Plain";
}

// Walks the id once, collecting lower-case characters in `current` and closing the word at each
// boundary. "Line3Worker" gives "line", "3", "worker". A run of capitals stays together with what
// follows: "HTTPIcon" is the single word "httpicon". No empty word is ever returned, and an id
// without letters or digits gives an empty list.
std::vector<std::string> SpriteIdWords(std::string_view id) {
  std::vector<std::string> words;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) words.push_back(std::move(current));
    // A moved-from string has an unspecified value, so it is cleared before the next word starts.
    current.clear();
  };
  char previous = 0;
  for (char ch : id) {
    // The cctype functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      flush();
    } else {
      const bool upper = std::isupper(c) != 0;
      const bool digit = std::isdigit(c) != 0;
      const auto p = static_cast<unsigned char>(previous);
      // `previous` still has its original case here, as the lower-to-upper test needs it. The
      // digit test splits in both directions, so a word is either all digits or has none;
      // DescribeSprite relies on that when it converts numbers.
      if (!current.empty() && ((upper && std::islower(p)) || (digit != (std::isdigit(p) != 0)))) flush();
      current.push_back(static_cast<char>(std::tolower(c)));
    }
    previous = ch;
  }
  flush();
  return words;
}

namespace {

// The managers' folder names pieces by where they are used ("managers/slot", "managers/work_scene"),
// so its names are read on their own.
SpriteKind ManagersPiece(const std::vector<std::string>& words) {
  // These folder readers compare whole words exactly, without the plural rule of WordMatches,
  // hence both "placeholder" and "placeholders" below. The order of the tests decides when several
  // words are present: "slot_badge" is a Slot, not a Badge.
  auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  if (has("slot") || has("placeholder") || has("placeholders") || has("frame")) return SpriteKind::Slot;
  if (has("badge")) return SpriteKind::Badge;
  // A corner takes the kind of the place it names: "corner_lift" is a Lift, "corner_shop" a Shop,
  // and a corner naming neither is a Plate.
  if (has("corner")) return has("lift") ? SpriteKind::Lift : has("shop") ? SpriteKind::Shop : SpriteKind::Plate;
  if (has("sale")) return SpriteKind::Coin;
  if (has("dismiss")) return SpriteKind::Bin;
  if (has("merge")) return SpriteKind::Star;
  if (has("progress")) return SpriteKind::Bar;
  if (has("backlight")) return SpriteKind::Glow;
  if (has("skill")) return SpriteKind::Booster;
  // What is left in this folder counts as a manager, while the map and airport readers fall back
  // to Plain.
  return SpriteKind::Manager;
}

// The map's folder names its pieces by what they are on the map ("map/land_3", "map/pin_7").
SpriteKind MapPiece(const std::vector<std::string>& words) {
  // Only the kind is decided here. The number in "land_3" is picked up separately by
  // DescribeSprite.
  auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  if (has("land")) return SpriteKind::MapLand;
  if (has("site")) return SpriteKind::MapSite;
  if (has("path") || has("road")) return SpriteKind::MapPath;
  if (has("pin")) return SpriteKind::MapPin;
  if (has("padlock") || has("lock")) return SpriteKind::Padlock;
  if (has("prestige") || has("crown")) return SpriteKind::Crown;
  if (has("card") || has("menu")) return SpriteKind::Panel;
  if (has("button")) return SpriteKind::Button;
  return SpriteKind::Plain;
}

// The airport's folder names its pieces by what they are on the airfield and its board
// ("airport/runway", "airport/pilot_2", "airport/card").
SpriteKind AirportPiece(const std::vector<std::string>& words) {
  auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  if (has("pilot")) return SpriteKind::Pilot;
  // Must come before the plain "plane" test: "plane_icon" is the Plane symbol, "plane_small" the
  // Airliner.
  if (has("plane") && has("icon")) return SpriteKind::Plane;
  if (has("plane")) return SpriteKind::Airliner;
  if (has("runway")) return SpriteKind::Runway;
  if (has("hangar")) return SpriteKind::Hangar;
  // In the general table "tower" means Shop, so this folder has to be settled before the table is
  // reached.
  if (has("tower")) return SpriteKind::ControlTower;
  if (has("windsock")) return SpriteKind::Windsock;
  if (has("hills")) return SpriteKind::Hills;
  if (has("grass")) return SpriteKind::Grass;
  if (has("badge")) return SpriteKind::Badge;
  if (has("socket")) return SpriteKind::Slot;
  if (has("shine")) return SpriteKind::Glow;
  if (has("board")) return SpriteKind::Panel;
  return SpriteKind::Plain;  // cards, cells, tabs, pills and rows: rounded cards in their tint
}

}  // namespace

// Goes from the most specific reading to the least. The managers, map and airport folders give a
// final answer; booster, comic and tutorial settle a few names and let the rest go on to the
// general rules. `ui` matters only in the table at the end.
SpriteKind ClassifySprite(std::string_view id, bool ui) {
  const std::size_t slash = id.rfind('/');
  if (slash != std::string_view::npos) {
    // The split is at the last slash, so "ui/managers/slot" has the folder "ui/managers" and the
    // name "slot".
    const std::string_view folder = id.substr(0, slash);
    const std::string_view name = id.substr(slash + 1);
    // "/managers" is nine characters long. The size test keeps the unsigned subtraction from
    // wrapping on a shorter folder, which would make substr throw.
    if (folder == "managers" || (folder.size() > 9 && folder.substr(folder.size() - 9) == "/managers")) {
      return ManagersPiece(SpriteIdWords(name));
    }
    if (folder == "map") return MapPiece(SpriteIdWords(name));
    // The boosters' folder names the parts of their offers: the shine behind, the rings around.
    if (folder == "booster") {
      const std::vector<std::string> words = SpriteIdWords(name);
      auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
      // Without this, "booster/shine" would still be a Glow by the table, but "booster/ring" would
      // match the folder's own word and become a Booster.
      if (has("shine") || has("glow")) return SpriteKind::Glow;
      if (has("circle") || has("ring")) return SpriteKind::Circle;
    }
    if (folder == "airport") return AirportPiece(SpriteIdWords(name));
    // The comic's slides; its pieces are the game's own (workers, machines, the shop) by their words,
    // and its walls stay walls on the screen's canvas.
    if (folder == "comic") {
      const std::vector<std::string> words = SpriteIdWords(name);
      auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
      if (has("scene")) return SpriteKind::ComicScene;
      // Returning here skips the table, where a UI wall would be turned into a Panel.
      if (has("room") || has("wall")) return SpriteKind::Wall;
    }
    // A case-sensitive search in the raw name, not by words, so "ring_2" and "focusring" both
    // match.
    if (folder == "tutorial" && name.find("ring") != std::string_view::npos) return SpriteKind::FocusRing;
    // The whole name must match, and a folder is required: a bare "backdrop" goes to the table and
    // becomes a Background, or a Panel in the UI.
    if (name == "backdrop") return SpriteKind::Dim;
    if (name == "top_bar") return SpriteKind::Hud;
  }
  // The folder's words count too from here on. "booster/coin" is a Booster, because that rule
  // stands before Coin, while "booster/badge" is a Badge, because that rule stands before Booster.
  std::vector<std::string> words = SpriteIdWords(id);
  if (words.empty()) return SpriteKind::Plain;
  // Two-word pieces first, as one word.
  auto has = [&](std::string_view w) {
    // True when at least one id word matches, plurals included, wherever it stands in the id.
    return std::any_of(words.begin(), words.end(), [&](const std::string& x) { return WordMatches(x, w); });
  };
  // The table knows only the joined word "hardseller". Split as "hard" and "seller", the id would
  // stop at the Seller rule.
  if (has("hard") && (has("seller") || has("buy") || has("sell"))) return SpriteKind::HardSeller;
  // Needed for "LiftBase", which splits into "lift" and "base" and would otherwise be a plain
  // Lift.
  if (has("lift") && (has("base") || has("dock"))) return SpriteKind::LiftBase;
  // Placed ahead of the table so that "worker_level_up" is an Upgrade and not a Worker.
  if (has("level") && has("up")) return SpriteKind::Upgrade;
  // Comes before the other manager and seat tests, so "manager_seat_empty" is an EmptySeat and not
  // a Manager or a Seat.
  if (has("empty") && (has("manager") || has("seat") || has("slot"))) return SpriteKind::EmptySeat;
  if (has("manager") && (has("back") || has("down") || has("effect"))) return SpriteKind::Glow;
  if (has("manager") && has("level")) return SpriteKind::Badge;
  if (has("chair") || (has("seat") && !has("empty"))) return SpriteKind::Seat;
  // The order of the rules decides, not the order of the words in the id. "Line3Worker" holds
  // "line" (Floor) and "worker" (Worker), and is a Worker because that rule comes first. Moving a
  // row can therefore change the art of existing ids.
  for (const Rule& rule : Rules) {
    for (std::string_view key : rule.words) {
      if (has(key)) {
        if (ui && (rule.kind == SpriteKind::Background || rule.kind == SpriteKind::Wall)) return SpriteKind::Panel;
        return rule.kind;
      }
    }
  }
  return SpriteKind::Plain;
}

// Kind, colour and flags are read independently, so one word can feed several of them.
// "button_buy_disabled" gives the kind Seller through "buy", the flags Buttonish and Disabled (16
// + 8 = 24), variant 0 and colour -1.
SpriteLook DescribeSprite(std::string_view id, bool ui) {
  SpriteLook look;
  look.kind = ClassifySprite(id, ui);
  look.color = SpriteIdColor(id);
  // Words are compared exactly, and those of the folder take part as well. A later number replaces
  // an earlier one: "Line3Worker_2" has variant 2. Limiting numbers to five digits keeps std::stoi
  // within int (at most 99999); a longer run of digits is ignored.
  for (const std::string& w : SpriteIdWords(id)) {
    if (w == "back" || w == "backdrop") look.flags |= SpriteFlags::Back;
    else if (w == "frame") look.flags |= SpriteFlags::Frame;
    else if (w == "down") look.flags |= SpriteFlags::Down;
    else if (w == "disabled" || w == "inactive" || w == "off" || w == "locked") look.flags |= SpriteFlags::Disabled;
    else if (w == "button" || w == "btn") look.flags |= SpriteFlags::Buttonish;
    else if (std::isdigit(static_cast<unsigned char>(w[0])) && w.size() < 6) look.variant = std::stoi(w);
  }
  return look;
}

// Matches whole words without plurals, and splits the id itself, so it can be called on its own.
long SpriteIdColor(std::string_view id) {
  struct Named {
    std::string_view word;
    long rgb;
  };
  static constexpr Named Colors[] = {
      {"red", 0xE5484D},   {"blue", 0x3E7BFA},  {"green", 0x43C45A}, {"yellow", 0xF5C542}, {"orange", 0xF28C28},
      {"purple", 0x8E5CD9}, {"violet", 0x8E5CD9}, {"pink", 0xF06EAA},  {"grey", 0x9AA0A6},   {"gray", 0x9AA0A6},
      {"white", 0xFFFFFF}, {"black", 0x2B2B2B}, {"brown", 0x8A5A2E}, {"cyan", 0x3CC8E0},   {"teal", 0x20A39E},
      {"slate", 0x36405A}, {"steel", 0x55617F}, {"night", 0x161B29}, {"amber", 0x8C6A1C}, {"silver", 0xC3CBD6},
      {"bronze", 0xC37D3F},
  };
  // The outer loop runs over the id's words, so the first colour named in the id wins, whatever
  // its place in the table: "blue_red_box" is blue.
  for (const std::string& w : SpriteIdWords(id)) {
    for (const Named& c : Colors)
      if (w == c.word) return c.rgb;
  }
  // Cannot be mistaken for a colour, as those lie between 0 and 0xFFFFFF.
  return -1;
}

}  // namespace corvanta
