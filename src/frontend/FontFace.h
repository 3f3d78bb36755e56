#pragma once
// One font at one pixel size with its glyph atlas: each glyph is rasterised once by SDL_ttf (white,
// anti-aliased) and cropped to its ink; texts are composed from that ink. A glyph goes on a shelf
// of an atlas texture only when a text is drawn from quads, so a face whose texts are all composed
// holds no texture (a page is 4 MB, and a game uses a dozen faces).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace corvanta {

struct Glyph {
  int page = -1;           // atlas texture; -1 until placed, and for a glyph with no ink or that did not fit
  SDL_Rect source{};       // in the atlas (before that, 0, 0 and the ink's size)
  bool unplaceable = false;  // the atlas was full
  int offsetX = 0;         // ink's top-left relative to the pen position and the line's top
  int offsetY = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // the ink's alpha, source.w x source.h, for composing whole texts
};

class FontFace {
 public:
  // Small pages: the texts drawn from quads are mostly counters of a few glyphs, at many sizes.
  static constexpr int PageSize = 512;
  static constexpr int MaxPages = 16;

  FontFace(SDL_Renderer* renderer, TTF_Font* font, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int PixelSize() const { return pixelSize_; }
  int Ascent() const { return ascent_; }
  int Height() const { return height_; }
  int LineSkip() const { return lineSkip_; }

  // The glyph of a code point (a box for one the font lacks), rasterised on first use.
  const Glyph& GetGlyph(std::uint32_t codepoint);
  // The same glyph, placed on the atlas first if it is not yet (for drawing it as a quad).
  const Glyph& AtlasGlyph(std::uint32_t codepoint);
  int Kerning(std::uint32_t previous, std::uint32_t codepoint) const;
  SDL_Texture* Page(int index) const { return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr; }

  std::uint64_t lastUsed = 0;

 private:
  Glyph Rasterise(std::uint32_t codepoint);
  bool Place(int width, int height, int& page, int& x, int& y);

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  int pixelSize_;
  int ascent_ = 0;
  int height_ = 0;
  int lineSkip_ = 0;
  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::vector<SDL_Texture*> pages_;
  // Shelf packing on the last page.
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace corvanta
