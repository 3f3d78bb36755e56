#pragma once
// Pictures of sprites that look the same frame after frame (a floor, a silo, a button, one step of
// a walk), drawn once into a texture at the size they are shown and then copied. A frame of the
// factory is mostly such pieces; copying them is far cheaper than drawing their shapes again, on
// the software renderer above all. Entries are keyed by everything the picture depends on; beyond a
// number of pictures or of bytes the least recently used one goes, found in constant time (the
// entries are kept in the order of their last use).
//
// A picture is drawn twice, over opaque black and over opaque white: the difference gives every
// pixel's coverage exactly, whatever the renderer does with the alpha of its render targets. It is
// then cropped to its ink, and a picture without a single see-through pixel is copied without
// blending.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Rect.h"
#include "frontend/DrawList.h"
#include "frontend/ShapePainter.h"

namespace corvanta {

class SpriteCache {
 public:
  static constexpr std::size_t MaxEntries = 1024;
  // The pixels of every picture together (four bytes a pixel).
  static constexpr std::size_t MaxBytes = 48u << 20;
  static constexpr int MaxSide = 2048;
  // New pictures a frame; beyond it sprites are drawn directly (a scroll through new sizes).
  static constexpr int MaxNewPerFrame = 64;

  // A piece of a picture with a texture of its own: a picture whose middle rows are all opaque is
  // kept as see-through top and bottom pieces around an opaque middle copied without blending
  // (a cloud bank, a panel: most of their pixels need no blend).
  struct Slice {
    SDL_Texture* texture = nullptr;
    int y = 0;  // from the picture's top
    int height = 0;
    bool opaque = false;
  };
  struct Picture {
    SDL_Texture* texture = nullptr;  // the first slice's; null: nothing to draw (no ink)
    int width = 0;                   // the picture's size
    int height = 0;
    int offsetX = 0;                 // the picture's corner relative to the sprite rectangle's corner
    int offsetY = 0;
    bool opaque = false;             // every pixel
    Slice slices[3];
    int sliceCount = 0;
  };
  // Rows of a fully opaque band below which a picture is kept whole.
  static constexpr int MinOpaqueBand = 24;
  using Painter = std::function<void(ShapePainter&, const Rect&)>;

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  // The frame's batch, sent before a picture is drawn (into another target) and whose clip is set
  // again after.
  void SetFrameList(DrawList* list) { frameList_ = list; }
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  void BeginFrame();
  // The picture for `key` at `width` x `height` pixels, drawn by `draw` the first time (into a
  // painter whose origin is the texture's corner; the sprite's rectangle is the one passed). `pad`
  // is the room around the rectangle the drawing may use (shadows, overhangs). Null when it cannot
  // be cached now; the caller then draws the sprite itself.
  // `opacity` fades the finished picture as a whole (overlapping shapes inside it do not show
  // through one another, as a faded sprite should look).
  const Picture* Get(const std::string& key, int width, int height, int pad, const Painter& draw, float opacity = 1);
  // A picture made from pixels the caller computed (straight alpha, ARGB8888), e.g. a text.
  const Picture* GetPixels(const std::string& key, const std::function<bool(std::vector<Uint32>&, int&, int&, int&, int&)>& make);
  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }
  // Pictures made since the cache was created (for the benchmark: a steady frame makes none).
  std::uint64_t Made() const { return made_; }
  void Clear();

  // Coverage and colour of pixels drawn once over black and once over white (both opaque
  // ARGB8888): the straight-alpha pixels the drawing would have made on a transparent target.
  static void Unblend(const std::vector<Uint32>& overBlack, const std::vector<Uint32>& overWhite, std::vector<Uint32>& out);

 private:
  struct Entry {
    Picture picture;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
    const std::string* key = nullptr;  // the map's own copy
  };
  using UseOrder = std::list<Entry>;  // most recently used first
  const Picture* Find(const std::string& key);
  const Picture* Keep(const std::string& key, const Picture& picture);
  bool Render(Picture& picture, int width, int height, int pad, const Painter& draw, float opacity);
  bool Upload(Picture& picture, std::vector<Uint32>& pixels, int width, int height, int originX, int originY);
  // Room for one more picture of at most `bytes`: false when it cannot be made now.
  bool Admit(std::size_t bytes);
  // Drops the least recently used picture, unless this frame used it (it may still wait in a batch).
  bool EvictOldest();
  static void Destroy(Picture& picture);
  static std::size_t BytesOf(const Picture& picture);

  SDL_Renderer* renderer_;
  DrawList* frameList_ = nullptr;
  UseOrder order_;
  std::unordered_map<std::string, UseOrder::iterator> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  int madeThisFrame_ = 0;
  std::uint64_t made_ = 0;
  bool targetsWork_ = true;
  std::vector<Uint32> black_;
  std::vector<Uint32> white_;
  std::vector<Uint32> pixels_;
};

}  // namespace corvanta
