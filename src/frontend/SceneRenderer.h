#pragma once
// Draws one frame of the engine's scene graph: the camera's background, the world sprites through
// the main camera (back to front, as the engine orders them), every canvas in screen space, the
// playing particle effects and the tap ripples, all letterboxed into the renderer's output. It
// only reads the game; nothing it does changes what the game computes.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Rect.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"
#include "frontend/Letterbox.h"
#include "frontend/Palette.h"
#include "frontend/ShapePainter.h"
#include "frontend/SpriteArt.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextPainter.h"
#include "presentation/TapHints.h"

namespace corvanta {

class Camera;
class Canvas;
class Engine;
class Graphic;
class SpriteRenderer;
class Image;
class Text;

// Where something was drawn in the last frame (drawable pixels), for tests and tools that must
// agree with the picture.
struct DrawnItem {
  SceneObject::Id object = 0;
  Rect rect;
  bool ui = false;
};

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

  // Draws the frame (does not present). `now` is a time in seconds for idle motion.
  void Render(Engine& engine, const Letterbox& box, double now);

  const std::vector<DrawnItem>& Drawn() const { return drawn_; }
  const DrawnItem* FindDrawn(SceneObject::Id object) const;
  const Palette& CurrentPalette() const { return palette_; }
  int LastDrawCalls() const { return lastDrawCalls_; }
  int LastTriangles() const { return lastTriangles_; }
  std::size_t CachedPictures() const { return cache_.Size(); }
  std::size_t CachedPictureBytes() const { return cache_.Bytes(); }
  std::uint64_t PicturesMade() const { return cache_.Made(); }

  // Whether what the camera does not show is left out before anything is worked out for it (the
  // default); off, everything is placed and clipped (tests compare the two).
  void SetCulling(bool culling) { culling_ = culling; }

  // The world object a pointer holds down (0: none): drawn pressed.
  void SetHeldWorldObject(SceneObject::Id object) { heldWorldObject_ = object; }
  // A pointer went down here (logical pixels) at time `now`.
  void AddTapRipple(Vector2 logical, double now);
  // A short notice for the player (a save that failed): a toast over everything, from `now` for
  // NoticeSeconds, fading in and out. A new notice replaces the one shown.
  static constexpr double NoticeSeconds = 5;
  void ShowNotice(std::string title, std::string detail, double now);
  // The notice's title while it shows at `now`, else empty.
  std::string NoticeAt(double now) const;

 private:
  struct Motion {
    Vector2 last;
    float stride = 0;
    double movedAt = -1;
    std::int64_t seenFrame = 0;
    bool facingLeft = false;
  };
  struct Ripple {
    Vector2 at;
    double start;
  };

  void ChoosePalette(Engine& engine);
  void DrawBars(const Letterbox& box);
  void DrawSky(const Rect& view, Color top, Color bottom);
  void DrawBackground(const Letterbox& box, const Camera* camera);
  void DrawWorld(Engine& engine, const Letterbox& box, const Camera& camera, double now);
  // What the location's objects leave to the picture: floors not bought yet and the street.
  void DressLocation(Engine& engine, const Letterbox& box, const Camera& camera, double now);
  void DrawHints(Engine& engine, const Letterbox& box, double now);
  Rect WorldToDrawable(const Rect& bounds, const Letterbox& box, const Camera& camera) const;
  void DrawCanvas(Engine& engine, const Canvas& canvas, const Letterbox& box, double now);
  void DrawImage(const Image& image, const Rect& rect, Color tint, double now);
  void DrawText(const Text& text, const Canvas& canvas, const Rect& rect, Color tint, const Letterbox& box);
  // The blinking caret of a text field that has the focus, after its text.
  void DrawCaret(const Text& text, const Rect& rect, const TextStyle& style);
  // A world sprite the camera shows, with where it stands.
  struct WorldSprite {
    const SpriteRenderer* sprite;
    Rect bounds;      // in the world
    Rect rect;        // drawable pixels
    Vector3 position;
    bool mirrored;    // a negative scale flips it
    float z;
    std::size_t creation;
  };
  struct WorldText {
    const Text* text;
    Vector2 at;    // drawable pixels
    float pixels;  // font size
    int order;     // the sorting order of the sprite it belongs to
  };
  void DrawWorldText(const WorldText& text, const Letterbox& box);
  void DrawSprite(const WorldSprite& sprite, const Letterbox& box, double now);
  void DrawEffects(Engine& engine, const Letterbox& box, const Camera* camera);
  void DrawRipples(const Letterbox& box, double now);
  void DrawNotice(const Letterbox& box, double now);
  bool IsHeld(const SceneObject& object) const;
  // Draws a sprite's art, from the cache where its look does not change.
  void DrawArt(const SpriteDraw& sprite, bool ui);
  // A tall sprite whose look repeats, as tiles of one picture where it shows; false: not such a one.
  bool DrawTiled(const SpriteDraw& sprite, SpriteKind kind, bool ui);
  // A cached picture over `at` (the sprite's rectangle).
  void DrawPicture(const SpriteCache::Picture& picture, const Rect& at);

  SDL_Renderer* renderer_;
  DrawList list_;
  ShapePainter painter_;
  SpriteArt art_;
  TextPainter text_;
  FontLibrary& fonts_;
  SpriteCache cache_;
  std::string cacheKey_;
  std::string iconId_;
  Palette palette_ = Palette::ForLocation(0);
  std::string paletteScene_ = "\x01";
  std::vector<DrawnItem> drawn_;
  std::unordered_map<SceneObject::Id, Motion> motion_;
  std::vector<Ripple> ripples_;
  struct Notice {
    std::string title;
    std::string detail;
    double start = 0;
  };
  std::optional<Notice> notice_;
  std::unordered_set<const SpriteRenderer*> hidden_;  // sprites the dressing stands in for this frame
  std::vector<const SpriteRenderer*> standIns_;
  std::vector<TapHint> tapHints_;
  std::vector<WorldSprite> worldSprites_;
  std::vector<WorldText> worldTexts_;
  bool culling_ = true;
  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  SceneObject::Id heldWorldObject_ = 0;
  std::int64_t frame_ = 0;
  // When each drawn text last changed, so that a text that keeps changing is drawn from glyphs.
  struct TextChange {
    std::size_t hash = 0;
    std::int64_t frame = -1'000'000;
  };
  std::unordered_map<const Text*, TextChange> textChanges_;
  bool KeepsChanging(const Text& text);
  int lastDrawCalls_ = 0;
  int lastTriangles_ = 0;
  bool reportedNoFont_ = false;
};

}  // namespace corvanta
