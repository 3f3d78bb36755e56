// The front-end's pure parts: letterbox fitting, base64, UTF-8 decoding, sprite-id reading,
// palettes and the command line.
#ifdef CORVANTA_HAS_FRONTEND

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "frontend/Base64.h"
#include "frontend/DesktopOptions.h"
#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"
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

// A cache on a software renderer of its own, with pictures of one colour made to order.
class PictureCache : public ::testing::Test {
 protected:
  PictureCache() : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
                   renderer_(SDL_CreateSoftwareRenderer(surface_)), cache_(renderer_) {}
  ~PictureCache() override {
    cache_.Clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // The picture for `key` (a side x side square), made when the cache does not hold it.
  const SpriteCache::Picture* Get(const std::string& key, int side = 4) {
    return cache_.GetPixels(key, [side](std::vector<Uint32>& pixels, int& w, int& h, int& ox, int& oy) {
      pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0xFF336699u);
      w = h = side;
      ox = oy = 0;
      return true;
    });
  }
  // Whether the cache still held `key` (asking for it again does not make it).
  bool Holds(const std::string& key) {
    const std::uint64_t made = cache_.Made();
    Get(key);
    return cache_.Made() == made;
  }

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SpriteCache cache_;
};

TEST_F(PictureCache, TheLeastRecentlyUsedPictureGoesFirstButNeverOneThisFrameUses) {
  // Full, a frame's worth of new pictures at a time, oldest first.
  for (std::size_t i = 0; i < SpriteCache::MaxEntries; ++i) {
    if (i % SpriteCache::MaxNewPerFrame == 0) cache_.BeginFrame();
    ASSERT_NE(Get("p" + std::to_string(i)), nullptr);
  }
  cache_.BeginFrame();
  ASSERT_NE(Get("p0"), nullptr);  // used again: now the most recent
  ASSERT_NE(Get("new"), nullptr);
  EXPECT_EQ(cache_.Size(), SpriteCache::MaxEntries);
  cache_.BeginFrame();
  EXPECT_TRUE(Holds("p0"));
  EXPECT_FALSE(Holds("p1"));  // the oldest went for "new"; made again, it pushes out p2 only
  EXPECT_TRUE(Holds("p3"));

  // A frame that uses every picture it holds cannot make room for one more: it draws it directly.
  cache_.BeginFrame();
  for (std::size_t i = 3; i < SpriteCache::MaxEntries; ++i) Get("p" + std::to_string(i));
  for (const char* key : {"p0", "new", "p1"}) Get(key);
  ASSERT_EQ(cache_.Size(), SpriteCache::MaxEntries);
  EXPECT_EQ(Get("one more"), nullptr);
}

TEST_F(PictureCache, ThePicturesTogetherStayWithinTheByteBound) {
  const int side = 1024;  // 4 MB a picture
  const std::size_t picture = static_cast<std::size_t>(side) * side * 4;
  const std::size_t fit = SpriteCache::MaxBytes / picture;
  for (std::size_t i = 0; i < fit + 3; ++i) {
    cache_.BeginFrame();
    ASSERT_NE(Get("big" + std::to_string(i), side), nullptr) << i;
    EXPECT_LE(cache_.Bytes(), SpriteCache::MaxBytes);
  }
  EXPECT_EQ(cache_.Size(), fit);
  cache_.BeginFrame();
  EXPECT_TRUE(Holds("big" + std::to_string(fit + 2)));
  EXPECT_FALSE(Holds("big0"));
}

// A text drawn glyph by glyph from the atlas (what happens when the picture cache cannot take one
// more this frame) reads the same as the whole-text picture: the same ink in the same places.
TEST(TextPainter, GlyphQuadsDrawWhatTheWholeTextPictureDraws) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  constexpr int W = 360, H = 90;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    FontLibrary fonts(renderer);
    if (!fonts.Locate()) GTEST_SKIP() << "no font";
    DrawList list(renderer);
    SpriteCache cache(renderer);
    TextPainter painter(fonts, list);
    const auto inked = [&](bool picture) {
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
      SDL_RenderClear(renderer);
      painter.SetCache(picture ? &cache : nullptr);
      cache.BeginFrame();
      TextStyle style;
      style.pixelSize = 44;
      style.bold = true;
      style.wrap = false;
      painter.Draw("1.25M  x987", Rect(0, 0, W, H), style);
      list.Flush();
      SDL_RenderFlush(renderer);
      std::vector<bool> ink(static_cast<std::size_t>(W) * H);
      for (int y = 0; y < H; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < W; ++x) ink[static_cast<std::size_t>(y * W + x)] = (row[x] & 0xFF) < 128;
      }
      return ink;
    };
    const std::vector<bool> picture = inked(true);
    EXPECT_EQ(cache.Made(), 1u);
    const std::vector<bool> quads = inked(false);
    int ink = 0, differ = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
      ink += picture[i] ? 1 : 0;
      differ += picture[i] != quads[i] ? 1 : 0;
    }
    EXPECT_GT(ink, 500) << "the text drew no ink";
    EXPECT_LT(differ, ink / 20) << "pixels inked by one way and not the other, of " << ink;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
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
