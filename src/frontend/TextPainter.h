#pragma once
// Lays out and draws the game's texts (already formatted by the game) inside a rectangle: UTF-8,
// explicit line breaks, word wrap, the nine anchors, and a shrink when a word or the block does not
// fit, so a large number never spills out of its counter.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Text.h"
#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"
#include "frontend/SpriteCache.h"

namespace corvanta {

struct TextStyle {
  float pixelSize = 40;  // drawable pixels
  bool bold = false;
  Color color = Color::Black();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool shrinkToFit = true;
  // A soft dark shadow under light text on coloured backgrounds.
  bool shadow = false;
  // Drawn glyph by glyph from the atlas instead of as a whole picture: for a text that keeps
  // changing (a counter), which would otherwise make a new picture each time.
  bool glyphs = false;
};

struct TextLayoutLine {
  std::size_t begin = 0;  // into the decoded code points
  std::size_t end = 0;
  float width = 0;
};

struct TextLayout {
  int pixelSize = 0;
  float lineHeight = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
  std::vector<TextLayoutLine> lines;
};

class TextPainter {
 public:
  TextPainter(FontLibrary& fonts, DrawList& list) : fonts_(fonts), list_(list) {}

  // Where whole texts are kept as pictures: a text then costs one copy a frame instead of a quad
  // a glyph (and its shadow), until it changes. Without one, texts are drawn glyph by glyph.
  void SetCache(SpriteCache* cache) { cache_ = cache; }

  // Returns false when no font is available (nothing drawn).
  bool Draw(std::string_view utf8, const Rect& rect, const TextStyle& style);
  // Size of the laid-out text (wrapping at maxWidth when positive).
  TextLayout Layout(std::string_view utf8, float pixelSize, bool bold, float maxWidth);

 private:
  bool LayoutDecoded(FontFace& face, float maxWidth, TextLayout& layout);
  float Advance(FontFace& face, std::size_t begin, std::size_t end);
  void Emit(FontFace& face, const TextLayout& layout, const Rect& rect, TextAnchor anchor, Color color, float dx,
            float dy);
  // The laid-out text as one picture from the cache; false when the cache cannot take it now.
  bool EmitPicture(FontFace& face, const TextLayout& layout, const Rect& rect, const TextStyle& style, int size);
  // Straight-alpha pixels of the text block (lines aligned as `anchor` says), its shadow under it.
  void Compose(FontFace& face, const TextLayout& layout, float alignX, Color color, bool shadow, int shadowOffset,
               std::vector<Uint32>& out, int& width, int& height, int& originX, int& originY);

  FontLibrary& fonts_;
  DrawList& list_;
  SpriteCache* cache_ = nullptr;
  std::vector<std::uint32_t> codepoints_;
  std::string key_;
  std::vector<std::uint8_t> ink_;
  std::vector<std::uint8_t> shade_;
  std::vector<std::uint8_t> shadeScratch_;
};

}  // namespace corvanta
