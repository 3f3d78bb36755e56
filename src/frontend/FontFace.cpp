/*
 * Turns code points into glyphs in two stages that share the glyphs_ map. The first use rasterises
 * the glyph into coverage bytes, offsets and an advance; a later atlas request uploads those bytes
 * to a texture page and rewrites the glyph's page and source. Pages are packed in shelves and new
 * glyphs go on the last page, so a placed glyph keeps its position until the face is destroyed.
 */
#include "frontend/FontFace.h"

#include <algorithm>

namespace corvanta {

namespace {
constexpr int Padding = 1;  // keeps linear filtering from bleeding neighbours into a glyph
}

FontFace::FontFace(SDL_Renderer* renderer, TTF_Font* font, int pixelSize)
    : renderer_(renderer), font_(font), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(font_);
  height_ = TTF_FontHeight(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
}

// The face owns the font it was given as well as its pages, so the caller must not close that
// font. The renderer and SDL_ttf must still be alive at this point.
FontFace::~FontFace() {
  for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
  if (font_ != nullptr) TTF_CloseFont(font_);
}

int FontFace::Kerning(std::uint32_t previous, std::uint32_t codepoint) const {
  // Zero means there is no preceding glyph, so there is no pair to look up.
  if (previous == 0) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
}

// The returned reference stays valid while more glyphs are added: entries are not erased, and an
// unordered_map does not move its elements when it rehashes.
const Glyph& FontFace::GetGlyph(std::uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  // Leaving 0xFFFD out of the fallback ends the recursion when the font lacks the replacement
  // character itself.
  if (!TTF_GlyphIsProvided32(font_, codepoint) && codepoint != 0xFFFD) {
    const Glyph& replacement = GetGlyph(0xFFFD);
    // The copy is stored under the missing code point, so the next lookup hits at once. It has its
    // own page and source, and is placed separately unless the replacement was already on the
    // atlas when copied.
    return glyphs_.emplace(codepoint, replacement).first->second;
  }
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

const Glyph& FontFace::AtlasGlyph(std::uint32_t codepoint) {
  GetGlyph(codepoint);
  Glyph& glyph = glyphs_.find(codepoint)->second;
  // Remembering unplaceable avoids searching for room again at each draw. Empty coverage is a
  // glyph without ink, such as a space, which needs no quad.
  if (glyph.page >= 0 || glyph.unplaceable || glyph.coverage.empty()) return glyph;
  const int w = glyph.source.w, h = glyph.source.h;
  int page = -1, px = 0, py = 0;
  if (!Place(w, h, page, px, py)) {
    glyph.unplaceable = true;
    return glyph;
  }
  // White ink with the glyph's coverage as alpha, as SDL_ttf renders it.
  std::vector<Uint32> pixels(glyph.coverage.size());
  // Coverage 0x80 becomes 0x80FFFFFF in ARGB, half-transparent white.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (static_cast<Uint32>(glyph.coverage[i]) << 24) | 0xFFFFFFu;
  const SDL_Rect target{px, py, w, h};
  SDL_UpdateTexture(pages_[static_cast<std::size_t>(page)], &target, pixels.data(), w * 4);
  glyph.page = page;
  // Only the position changes here. The width and height stay the ink's, so coverage can still be
  // indexed by source.w.
  glyph.source = target;
  return glyph;
}

bool FontFace::Place(int width, int height, int& page, int& x, int& y) {
  // A glyph of 511 pixels still fits a 512 page with its padding; one of 512 does not.
  if (width + Padding > PageSize || height + Padding > PageSize) return false;
  // The next shelf starts below the tallest glyph of the current one. With shelfX_ at 500, a glyph
  // 12 wide needs 513 and moves down.
  if (pages_.empty() || shelfX_ + width + Padding > PageSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // This check comes after the shelf change because the new shelf may itself start too low.
  // Opening a page gives up the space left on the previous one.
  if (pages_.empty() || shelfY_ + height + Padding > PageSize) {
    if (static_cast<int>(pages_.size()) >= MaxPages) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
    if (texture == nullptr) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A fresh page is transparent everywhere, so padding never shows garbage.
    std::vector<Uint32> clear(static_cast<std::size_t>(PageSize) * PageSize, 0u);
    SDL_UpdateTexture(texture, nullptr, clear.data(), PageSize * 4);
    pages_.push_back(texture);
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + Padding;
  shelfHeight_ = std::max(shelfHeight_, height + Padding);
  return true;
}

Glyph FontFace::Rasterise(std::uint32_t codepoint) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  // A failed render still returns the advance, so the pen moves on and the glyph counts as one
  // without ink.
  if (rendered == nullptr) return glyph;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return glyph;
  // The ink's bounding box, so the atlas holds no empty rows of line height.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // With no visible pixel x1 and y1 stay -1, the test fails and coverage stays empty.
  if (x1 >= x0 && y1 >= y0) {
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    // The pitch is in bytes and may exceed w * 4, so rows are stepped by pitch and not by width.
    const Uint8* start = static_cast<const Uint8*>(surface->pixels) + y0 * surface->pitch + x0 * 4;
    glyph.coverage.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(start + y * surface->pitch);
      for (int x = 0; x < w; ++x) glyph.coverage[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    glyph.source = SDL_Rect{0, 0, w, h};
    // The surface starts left of the pen by the glyph's overhang, if it has one.
    glyph.offsetX = x0 + std::min(minX, 0);
    glyph.offsetY = y0;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace corvanta
