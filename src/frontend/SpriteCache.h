#pragma once
// Pictures of sprites that look the same frame after frame (a floor, a silo, a button), drawn once
// into a texture at the size they are shown and then copied. A frame of the factory is mostly such
// pieces; copying them is far cheaper than drawing their shapes again, on the software renderer
// above all. Entries are keyed by everything the picture depends on, and the least recently used
// are dropped beyond a limit.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/Rect.h"
#include "frontend/ShapePainter.h"

namespace corvanta {

class SpriteCache {
 public:
  static constexpr std::size_t MaxEntries = 384;
  static constexpr int MaxSide = 1536;
  // New pictures a frame; beyond it sprites are drawn directly (a scroll through new sizes).
  static constexpr int MaxNewPerFrame = 48;

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // the texture's size
    int height = 0;
    int pad = 0;     // room around the sprite's rectangle for shadows and overhangs
  };

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  void BeginFrame();
  // The picture for `key` at `width` x `height` pixels, drawn by `draw` (into a painter whose
  // origin is the texture's corner; the sprite's rectangle starts at (pad, pad)) the first time.
  // Null when it cannot be cached now; the caller then draws the sprite itself.
  const Picture* Get(const std::string& key, int width, int height,
                     const std::function<void(ShapePainter&, const Rect&)>& draw);
  std::size_t Size() const { return entries_.size(); }
  void Clear();

 private:
  struct Entry {
    Picture picture;
    std::uint64_t lastUsed = 0;
  };
  bool Render(Picture& picture, int width, int height, const std::function<void(ShapePainter&, const Rect&)>& draw);
  void EvictOldest();

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
  int madeThisFrame_ = 0;
  bool targetsWork_ = true;
};

}  // namespace corvanta
