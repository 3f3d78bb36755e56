// The front-end's pure parts: letterbox fitting, base64, UTF-8 decoding, sprite-id reading,
// palettes and the command line.
#ifdef CORVANTA_HAS_FRONTEND

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Base64.h"
#include "frontend/DesktopOptions.h"
#include "frontend/Letterbox.h"
#include "frontend/Palette.h"
#include "frontend/SpriteCache.h"
#include "frontend/SpriteKind.h"
#include "frontend/TextPainter.h"

namespace corvanta {
namespace {

TEST(Letterbox, FitsThePortraitScreenCentredAtTheLargestScale) {
  struct Case {
    int w, h;
    float scale, x, y, width, height;
  };
  const Case cases[] = {
      {1080, 1920, 1.0f, 0, 0, 1080, 1920},   // exact
      {540, 960, 0.5f, 0, 0, 540, 960},       // the default window
      {2160, 3840, 2.0f, 0, 0, 2160, 3840},   // high-DPI drawable
      {1920, 1080, 0.5625f, 656, 0, 607.5f, 1080},  // landscape: bars left and right
      {1080, 2400, 1.0f, 0, 240, 1080, 1920},  // a tall phone: bars above and below
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(box.Scale(), c.scale);
    EXPECT_FLOAT_EQ(box.Viewport().x, c.x);
    EXPECT_FLOAT_EQ(box.Viewport().y, c.y);
    EXPECT_FLOAT_EQ(box.Viewport().width, c.width);
    EXPECT_FLOAT_EQ(box.Viewport().height, c.height);
    // Logical and drawable coordinates map back and forth.
    const Vector2 p = box.ToLogical(box.ToDrawable({123.5f, 1700}));
    EXPECT_NEAR(p.x, 123.5f, 1e-3f);
    EXPECT_NEAR(p.y, 1700, 1e-3f);
  }
  const Letterbox landscape = Letterbox::Fit(1920, 1080);
  EXPECT_FALSE(landscape.Contains({100, 500}));   // on the left bar
  EXPECT_TRUE(landscape.Contains({960, 540}));
  // A minimised window (no drawable) still has a usable, finite scale.
  const Letterbox none = Letterbox::Fit(0, 0);
  EXPECT_GT(none.Scale(), 0);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [plain, encoded] : vectors) {
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64Encode(bytes), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, bytes);
  }
  for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9*", "=Zm9"}) EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(SpriteKind, ReadsTheWordsOfAnId) {
  EXPECT_EQ(SpriteIdWords("LiftBase_2"), (std::vector<std::string>{"lift", "base", "2"}));
  EXPECT_EQ(SpriteIdWords("ui/bar-fill"), (std::vector<std::string>{"ui", "bar", "fill"}));
  struct Case {
    const char* id;
    bool ui;
    SpriteKind kind;
  };
  const Case cases[] = {
      {"line/HardSeller", false, SpriteKind::HardSeller},  // before the plain seller
      {"hard_buy_sign", false, SpriteKind::HardSeller},
      {"line/seller", false, SpriteKind::Seller},
      {"LiftBase", false, SpriteKind::LiftBase},           // before the lift
      {"lift_cabin", false, SpriteKind::Lift},
      {"Line3Worker", false, SpriteKind::Worker},
      {"workers", false, SpriteKind::Worker},               // plural
      {"customer_2", false, SpriteKind::Customer},
      {"silo", false, SpriteKind::Silo},
      {"block_panel", false, SpriteKind::Blocked},
      {"icon_coin", true, SpriteKind::Coin},
      {"ui/bar_fill", true, SpriteKind::Bar},
      {"background", false, SpriteKind::Background},
      {"background", true, SpriteKind::Panel},             // a UI background is a panel
      // The managers' folder names pieces by use: a slot is not a manager.
      {"managers/slot", true, SpriteKind::Slot},
      {"managers/placeholder", true, SpriteKind::Slot},
      {"managers/seat_frame", true, SpriteKind::Slot},
      {"managers/level_badge", true, SpriteKind::Badge},
      {"managers/work_face", true, SpriteKind::Manager},
      {"managers/work_scene", false, SpriteKind::Manager},  // not the "work" of a machine
      {"managers/speed_backlight", false, SpriteKind::Glow},
      {"managers/cost_skill", false, SpriteKind::Booster},
      {"managers/corner_line", true, SpriteKind::Plate},
      {"ui/backdrop", true, SpriteKind::Dim},             // a dimming layer, not a panel
      {"ui/top_bar", true, SpriteKind::Hud},              // not a progress bar
      {"manager_chair", false, SpriteKind::Seat},
      {"manager_empty", false, SpriteKind::EmptySeat},
      {"vacant_room", false, SpriteKind::Vacant},         // not a wall
      {"fog_bank", false, SpriteKind::Fog},
      {"Capacity_Icon", true, SpriteKind::Goods},
      {"ui/music_off", true, SpriteKind::Music},
      {"ui/sound", true, SpriteKind::Speaker},
      {"ui/mail", true, SpriteKind::Mail},
      {"ui/privacy", true, SpriteKind::Document},
      {"ui/terms", true, SpriteKind::Document},
      {"ui/notification_card", true, SpriteKind::Panel},  // not a dot
      // The offers' pieces: a bee, not a booster's rings drawn as boosters.
      {"flying/bee", false, SpriteKind::Bee},
      {"flying/bee_wings", false, SpriteKind::Bee},
      {"booster/fast_shine", true, SpriteKind::Glow},
      {"booster/fast_circle_bg", true, SpriteKind::Circle},
      {"booster/fast_work", true, SpriteKind::Booster},
      {"achievement/padlock", true, SpriteKind::Padlock},
      {"ui/trophy", true, SpriteKind::Star},
      {"ui/leaderboard_cup", true, SpriteKind::Trophy},
      {"ui/leaderboard_gap", true, SpriteKind::Ellipsis},
      {"ui/consent_shield", true, SpriteKind::Shield},
      {"zzz_unknown", false, SpriteKind::Plain},
      {"", true, SpriteKind::Plain},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifySprite(c.id, c.ui), c.kind) << c.id;
  EXPECT_NE(DescribeSprite("ui/sound_off", true).flags & SpriteFlags::Disabled, 0u);
  EXPECT_EQ(SpriteIdColor("demo/box_red"), 0xE5484D);
  EXPECT_EQ(SpriteIdColor("silo"), -1);
}

// A picture is drawn once over black and once over white; the pair gives back what the drawing
// would have left on a transparent target, whatever the renderer does with a target's alpha.
TEST(SpriteCache, CoverageAndColourComeBackFromTheBlackAndWhiteDrawings) {
  struct Case {
    Uint32 colour;  // straight alpha, ARGB
    Uint32 expected;
  };
  const auto over = [](Uint32 argb, int ground) {
    const int a = static_cast<int>(argb >> 24);
    const auto mix = [&](int c) { return static_cast<Uint32>((c * a + ground * (255 - a) + 127) / 255); };
    return 0xFF000000u | (mix(static_cast<int>((argb >> 16) & 0xFF)) << 16) | (mix(static_cast<int>((argb >> 8) & 0xFF)) << 8) |
           mix(static_cast<int>(argb & 0xFF));
  };
  const Case cases[] = {
      {0x00000000u, 0x00000000u},  // nothing drawn: fully transparent, not black
      {0xFF336699u, 0xFF336699u},  // opaque stays as it is
      {0x80FFFFFFu, 0x80FFFFFFu},  // half-covered white (a soft cloud)
      {0x40000000u, 0x40000000u},  // a faint shadow keeps its darkness
      {0xC0E5484Du, 0xC0E5484Du},
  };
  for (const Case& c : cases) {
    std::vector<Uint32> out;
    SpriteCache::Unblend({over(c.colour, 0)}, {over(c.colour, 255)}, out);
    ASSERT_EQ(out.size(), 1u);
    const auto channel = [](Uint32 v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    SCOPED_TRACE(std::to_string(c.colour));
    EXPECT_NEAR(channel(out[0], 24), channel(c.expected, 24), 1);
    if (channel(c.expected, 24) > 0) {
      for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(out[0], shift), channel(c.expected, shift), 3);
    }
  }
}

TEST(Palette, NamesLocationsLikeTheScenes) {
  EXPECT_EQ(Palette::LocationIndexOf("MainScene"), 0);
  EXPECT_EQ(Palette::LocationIndexOf("Level_1"), 1);
  EXPECT_EQ(Palette::LocationIndexOf("Level_11"), 11);
  for (const char* other : {"Level_12", "Level_", "Level_1x", "Level_-1", "Map", "Demo", ""}) {
    EXPECT_EQ(Palette::LocationIndexOf(other), -1) << other;
  }
  // Each location has its own colour.
  EXPECT_NE(Palette::ForScene("MainScene").primary, Palette::ForScene("Level_1").primary);
  EXPECT_EQ(Palette::ForScene("Level_3").primary, Palette::ForLocation(3).primary);
}

TEST(DesktopOptions, ParsesTheHeadlessOptionsAndTheWindowsOwn) {
  std::string error;
  auto options = DesktopOptions::Parse({"--scene", "Demo", "--data-dir=/tmp/x", "--driver-port", "0", "--seed", "7",
                                        "--window", "330x600", "--software", "--mute", "--no-vsync"},
                                       &error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->scene, "Demo");
  EXPECT_EQ(options->dataDir, "/tmp/x");
  EXPECT_EQ(options->driverPort, 0);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->windowWidth, 330);
  EXPECT_EQ(options->windowHeight, 600);
  EXPECT_TRUE(options->software && options->mute && !options->vsync);

  const std::vector<std::vector<std::string>> bad = {
      {"--driver-port", "70000"}, {"--driver-port"}, {"--seed", "-1"}, {"--window", "10x10"}, {"--window", "300x560"}, {"--window", "big"},
      {"--scene", ""},            {"--bogus"},       {"stray"},        {"--mute=1"},
  };
  for (const auto& args : bad) {
    error.clear();
    EXPECT_FALSE(DesktopOptions::Parse(args, &error).has_value()) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace corvanta

#endif  // CORVANTA_HAS_FRONTEND
