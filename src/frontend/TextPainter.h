#pragma once
// Lays out and draws the game's texts (already formatted by the game) inside a rectangle: UTF-8,
// explicit line breaks, word wrap, the nine anchors, and a shrink when a word or the block does not
// fit, so a large number never spills out of its counter.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Text.h"
#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"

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

  // Returns false when no font is available (nothing drawn).
  bool Draw(std::string_view utf8, const Rect& rect, const TextStyle& style);
  // Size of the laid-out text (wrapping at maxWidth when positive).
  TextLayout Layout(std::string_view utf8, float pixelSize, bool bold, float maxWidth);

  // Invalid sequences become U+FFFD; a stray byte never eats the rest of the text.
  static void DecodeUtf8(std::string_view utf8, std::vector<std::uint32_t>& out);

 private:
  bool LayoutDecoded(FontFace& face, float maxWidth, TextLayout& layout);
  float Advance(FontFace& face, std::size_t begin, std::size_t end);
  void Emit(FontFace& face, const TextLayout& layout, const Rect& rect, TextAnchor anchor, Color color, float dx,
            float dy);

  FontLibrary& fonts_;
  DrawList& list_;
  std::vector<std::uint32_t> codepoints_;
};

}  // namespace corvanta
