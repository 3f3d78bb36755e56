/*
 * Lays out UTF-8 text in lines and draws it anchored in a rectangle. Draw decodes the text into
 * codepoints_, has LayoutDecoded break it into lines, and shrinks the font if asked to. It then
 * prefers one ready-made picture of the whole text (EmitPicture, with pixels built by Compose) and
 * falls back to a quad per glyph (Emit). Layout lines hold only index ranges into codepoints_, so
 * a layout can be used only until the next text is decoded.
 */
#include "frontend/TextPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Utf8.h"

namespace corvanta {

namespace {

// The places where a line may wrap, including the wide ideographic space. Newlines are absent
// because LayoutDecoded splits on them beforehand; a no-break space is absent too, so it holds its
// neighbours together.
bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// The share of the free width that goes to the left of the text. With 80 pixels free, a centred
// line starts 40 pixels in and a right-aligned one 80.
float HorizontalFactor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    default: return 1.0f;
  }
}

float VerticalFactor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return 0.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    default: return 1.0f;
  }
}

}  // namespace

// The width of a range of codepoints_ as if it stood on a line of its own: `previous` restarts at
// 0, so the first character is not kerned against the end of the line before. Emit and Compose
// step through characters the same way, and must keep doing so for alignment to fit the drawn
// text.
float TextPainter::Advance(FontFace& face, std::size_t begin, std::size_t end) {
  float width = 0;
  std::uint32_t previous = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t c = codepoints_[i];
    width += static_cast<float>(face.Kerning(previous, c) + face.GetGlyph(c).advance);
    previous = c;
  }
  return width;
}

// Fills `layout` from codepoints_ and returns false when a single word is wider than maxWidth. A
// maxWidth of 0 or less turns wrapping off, and the result is then true however wide the text is.
bool TextPainter::LayoutDecoded(FontFace& face, float maxWidth, TextLayout& layout) {
  layout.pixelSize = face.PixelSize();
  layout.lineHeight = static_cast<float>(face.LineSkip());
  layout.lines.clear();
  layout.width = 0;
  bool wordTooWide = false;
  const std::size_t n = codepoints_.size();
  std::size_t paragraph = 0;
  // The `<=` gives empty text one empty line, and text ending in a newline an empty last line.
  // There is thus at least one line in the result.
  while (paragraph <= n) {
    std::size_t paragraphEnd = paragraph;
    while (paragraphEnd < n && codepoints_[paragraphEnd] != '\n') ++paragraphEnd;
    std::size_t lineStart = paragraph;
    while (true) {
      // Greedy: take words while they fit; a line always takes at least one word.
      std::size_t lineEnd = lineStart;
      std::size_t cursor = lineStart;
      float lineWidth = 0;
      while (cursor < paragraphEnd) {
        std::size_t wordEnd = cursor;
        while (wordEnd < paragraphEnd && IsSpace(codepoints_[wordEnd])) ++wordEnd;
        while (wordEnd < paragraphEnd && !IsSpace(codepoints_[wordEnd])) ++wordEnd;
        // Measured again from the start of the line, so that the spaces and kerning between words
        // are included.
        const float width = Advance(face, lineStart, wordEnd);
        // With maxWidth 100, words that bring the line to 40, 90 and 130 pixels leave two words on
        // it, and the third starts the next line. Half a pixel of tolerance absorbs rounding.
        if (maxWidth > 0 && width > maxWidth + 0.5f && lineEnd > lineStart) break;
        // Reached only by the first word of a line. It is taken even though it sticks out, since
        // otherwise the loop would never move on.
        if (maxWidth > 0 && width > maxWidth + 0.5f) wordTooWide = true;
        lineEnd = wordEnd;
        lineWidth = width;
        cursor = wordEnd;
      }
      // Trailing spaces do not count towards alignment.
      std::size_t visibleEnd = lineEnd;
      while (visibleEnd > lineStart && IsSpace(codepoints_[visibleEnd - 1])) --visibleEnd;
      if (visibleEnd != lineEnd) lineWidth = Advance(face, lineStart, visibleEnd);
      layout.lines.push_back({lineStart, visibleEnd, lineWidth});
      layout.width = std::max(layout.width, lineWidth);
      // Spaces at a wrap are dropped so the next line is not indented. Those at the start of a
      // paragraph stay.
      lineStart = lineEnd;
      while (lineStart < paragraphEnd && IsSpace(codepoints_[lineStart])) ++lineStart;
      if (lineStart >= paragraphEnd) break;
    }
    paragraph = paragraphEnd + 1;
  }
  layout.height = layout.lineHeight * static_cast<float>(std::max<std::size_t>(layout.lines.size(), 1));
  return !wordTooWide;
}

// Measures without drawing. It neither shrinks the text nor applies the minimum size that Draw
// does, and gives back an untouched TextLayout when there is no font. It overwrites codepoints_.
TextLayout TextPainter::Layout(std::string_view utf8, float pixelSize, bool bold, float maxWidth) {
  TextLayout layout;
  FontFace* face = fonts_.Face(static_cast<int>(std::lround(pixelSize)), bold);
  if (face == nullptr) return layout;
  utf8::Decode(utf8, codepoints_);
  LayoutDecoded(*face, maxWidth, layout);
  return layout;
}

// Draws one quad per glyph. `face` must be the one the layout was measured with, and codepoints_
// must still hold the same text; dx and dy shift the whole block, as Draw does for the shadow.
void TextPainter::Emit(FontFace& face, const TextLayout& layout, const Rect& rect, TextAnchor anchor, Color color,
                       float dx, float dy) {
  const float h = HorizontalFactor(anchor);
  const float v = VerticalFactor(anchor);
  // Centre on the ink of one line: the font's line height carries space below the descender.
  const float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size() - 1) +
                            static_cast<float>(face.Height());
  // Three lines with a line height of 24 and a face height of 20 make a block of 68; centred in a
  // rect 100 high it starts 16 down. A block taller than the rect sticks out by the same rule.
  float y = std::round(rect.y + (rect.height - blockHeight) * v + dy);
  for (const TextLayoutLine& line : layout.lines) {
    float x = std::round(rect.x + (rect.width - line.width) * h + dx);
    std::uint32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const std::uint32_t c = codepoints_[i];
      x += static_cast<float>(face.Kerning(previous, c));
      const Glyph& g = face.AtlasGlyph(c);
      // A glyph without an atlas page draws nothing but still moves x on below.
      if (g.page >= 0) {
        // Set for each glyph, because neighbours may lie on different atlas pages.
        list_.SetTexture(face.Page(g.page));
        const float x0 = x + static_cast<float>(g.offsetX);
        const float y0 = y + static_cast<float>(g.offsetY);
        const float x1 = x0 + static_cast<float>(g.source.w);
        const float y1 = y0 + static_cast<float>(g.source.h);
        const float inv = 1.0f / static_cast<float>(FontFace::PageSize);
        const float u0 = static_cast<float>(g.source.x) * inv;
        const float v0 = static_cast<float>(g.source.y) * inv;
        const float u1 = static_cast<float>(g.source.x + g.source.w) * inv;
        const float v1 = static_cast<float>(g.source.y + g.source.h) * inv;
        const int a = list_.Vertex(x0, y0, color, u0, v0);
        const int b = list_.Vertex(x1, y0, color, u1, v0);
        const int cc = list_.Vertex(x1, y1, color, u1, v1);
        const int d = list_.Vertex(x0, y1, color, u0, v1);
        list_.Triangle(a, b, cc);
        list_.Triangle(a, cc, d);
      }
      x += static_cast<float>(g.advance);
      previous = c;
    }
    y += layout.lineHeight;
  }
}

// Returns false only if there is no font to draw with. Where nothing needs drawing, it reports
// whether fonts are available instead.
bool TextPainter::Draw(std::string_view utf8, const Rect& rect, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0.004f) return fonts_.Available();
  int size = static_cast<int>(std::lround(style.pixelSize));
  if (size < FontLibrary::MinPixelSize) return fonts_.Available();
  FontFace* face = fonts_.Face(size, style.bold);
  if (face == nullptr) return false;
  utf8::Decode(utf8, codepoints_);
  const float maxWidth = style.wrap ? rect.width : 0;
  TextLayout layout;
  // `fits` speaks only of words too wide to wrap. Height, and the width of unwrapped text, are
  // checked in the loop below.
  bool fits = LayoutDecoded(*face, maxWidth, layout);
  if (style.shrinkToFit) {
    // A few steps down to half size: enough for a number that grew a digit or a long word.
    for (int step = 0; step < 4; ++step) {
      const bool tooWide = !fits || (maxWidth <= 0 && layout.width > rect.width + 0.5f);
      const bool tooTall = layout.height > rect.height * 1.1f && layout.lines.size() > 1;
      if (!tooWide && !tooTall) break;
      float factor = 0.85f;
      // Size 40 with unwrapped text 300 wide in a rect of 200: the factor is 0.667, so the next
      // size is 26. At 500 wide the factor 0.4 would give 16, but half the wanted size, 20, is the
      // floor, and the next round stops there.
      if (tooWide && layout.width > 0) factor = std::min(factor, rect.width / layout.width);
      const int next = std::max(static_cast<int>(std::floor(static_cast<float>(size) * factor)),
                                static_cast<int>(std::lround(style.pixelSize * 0.5f)));
      if (next >= size || next < FontLibrary::MinPixelSize) break;
      size = next;
      FontFace* smaller = fonts_.Face(size, style.bold);
      if (smaller == nullptr) break;
      // Face and layout have to change together, as glyphs come from one and positions from the
      // other.
      face = smaller;
      fits = LayoutDecoded(*face, maxWidth, layout);
    }
  }
  if (layout.lines.empty()) return true;
  if (!style.glyphs && EmitPicture(*face, layout, rect, style, size)) return true;
  // Drawn before the text so that the letters cover it.
  if (style.shadow) {
    const float offset = std::max(1.0f, std::round(static_cast<float>(size) * 0.06f));
    Emit(*face, layout, rect, style.anchor, Color(0, 0, 0, style.color.a * 0.35f), 0, offset);
  }
  Emit(*face, layout, rect, style.anchor, style.color, 0, 0);
  return true;
}

// Builds the text as one block of ARGB pixels with straight alpha, cropped to the ink and its
// shadow. originX and originY tell where the layout's corner lies inside that block. Text without
// ink gives a width and height of 0 and no pixels.
void TextPainter::Compose(FontFace& face, const TextLayout& layout, float alignX, Color color, bool shadow,
                          int shadowOffset, std::vector<Uint32>& out, int& width, int& height, int& originX,
                          int& originY) {
  // Glyph places relative to the block's corner, the same walk as Emit's.
  struct Placed {
    // The pointers are kept while further glyphs are fetched, so this relies on GetGlyph not
    // moving the ones it has already handed out.
    const Glyph* glyph;
    int x, y;
  };
  std::vector<Placed> placed;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  float y = 0;
  for (const TextLayoutLine& line : layout.lines) {
    // Lines are aligned within the widest line, not within the rect, so the same pixels serve
    // wherever the text is placed.
    float x = std::round((layout.width - line.width) * alignX);
    std::uint32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const std::uint32_t c = codepoints_[i];
      x += static_cast<float>(face.Kerning(previous, c));
      const Glyph& g = face.GetGlyph(c);
      if (!g.coverage.empty()) {
        const int gx = static_cast<int>(x) + g.offsetX;
        const int gy = static_cast<int>(y) + g.offsetY;
        placed.push_back({&g, gx, gy});
        // Room for the shadow: it is the ink grown by `spread` on every side and moved down.
        const int spread = shadow ? std::max(1, shadowOffset / 2) : 0;
        // With shadowOffset 3 the spread is 1, so a glyph 10 wide and 12 high at 0,0 needs x from
        // -1 to 11 and y from -1 to 16.
        const int bottom = gy + g.source.h + (shadow ? shadowOffset + spread : 0);
        const int left = gx - spread, right = gx + g.source.w + spread, top = gy - spread;
        if (!any) {
          minX = left, minY = top, maxX = right, maxY = bottom;
          any = true;
        } else {
          minX = std::min(minX, left), minY = std::min(minY, top);
          maxX = std::max(maxX, right), maxY = std::max(maxY, bottom);
        }
      }
      x += static_cast<float>(g.advance);
      previous = c;
    }
    y += layout.lineHeight;
  }
  width = any ? maxX - minX : 0;
  height = any ? maxY - minY : 0;
  originX = -minX;
  originY = -minY;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  ink_.assign(count, 0);
  shade_.assign(shadow ? count : 0, 0);
  for (const Placed& p : placed) {
    const Glyph& g = *p.glyph;
    for (int row = 0; row < g.source.h; ++row) {
      const std::uint8_t* from = g.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.source.w);
      const std::size_t at = static_cast<std::size_t>(p.y - minY + row) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(p.x - minX);
      for (int col = 0; col < g.source.w; ++col) {
        std::uint8_t& dst = ink_[at + static_cast<std::size_t>(col)];
        // The larger value wins where glyph boxes overlap, so the empty edge of one letter cannot
        // erase its neighbour.
        dst = std::max(dst, from[col]);
      }
    }
  }
  if (shadow) {
    // A soft dark rim under and around the letters: reads on light and busy backgrounds alike.
    const int spread = std::max(1, shadowOffset / 2);
    std::vector<std::uint8_t>& grown = shadeScratch_;
    grown.assign(count, 0);
    for (int yy = 0; yy < height; ++yy) {
      for (int xx = 0; xx < width; ++xx) {
        std::uint8_t m = 0;
        for (int dx = -spread; dx <= spread; ++dx) {
          const int sx = xx + dx;
          if (sx >= 0 && sx < width) m = std::max(m, ink_[static_cast<std::size_t>(yy * width + sx)]);
        }
        grown[static_cast<std::size_t>(yy * width + xx)] = m;
      }
    }
    for (int yy = 0; yy < height; ++yy) {
      for (int xx = 0; xx < width; ++xx) {
        std::uint8_t m = 0;
        for (int dy = -spread; dy <= spread; ++dy) {
          // Reading from higher up moves the shadow down. With an offset of 4 and a spread of 2,
          // row 10 gathers rows 4 to 8.
          const int sy = yy - shadowOffset + dy;
          if (sy >= 0 && sy < height) m = std::max(m, grown[static_cast<std::size_t>(sy * width + xx)]);
        }
        shade_[static_cast<std::size_t>(yy * width + xx)] = m;
      }
    }
  }
  const SDL_Color c = DrawList::ToSdl(color);
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The text over its shadow (black at 35 %), in straight alpha.
    const int t = ink_[i] * c.a / 255;
    const int s = shadow ? shade_[i] * c.a * 45 / (100 * 255) : 0;
    // Half-covered ink (t = 128) over full shade (s = 114) at full opacity gives a = 128 + 56 =
    // 184. The shadow is black and adds no colour, so a channel of 255 becomes 255 * 128 / 184 =
    // 177.
    const int a = t + s * (255 - t) / 255;
    // Also keeps the division by `a` below from dividing by zero.
    if (a <= 0) {
      out[i] = 0;
      continue;
    }
    const auto channel = [&](int value) { return static_cast<Uint32>(std::min(255, value * t / a)); };
    out[i] = (static_cast<Uint32>(a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
  }
}

// Draws the text as a picture from cache_. False sends Draw on to Emit; true means the text is
// dealt with, even if nothing had to be drawn.
bool TextPainter::EmitPicture(FontFace& face, const TextLayout& layout, const Rect& rect, const TextStyle& style, int size) {
  if (cache_ == nullptr) return false;
  const float alignX = HorizontalFactor(style.anchor);
  const int shadowOffset = style.shadow ? static_cast<int>(std::max(2.0f, std::round(static_cast<float>(size) * 0.07f))) : 0;
  const SDL_Color c = DrawList::ToSdl(style.color);
  // The key must hold everything that changes the pixels Compose makes, or one text could get the
  // picture of another. The rect's position and the vertical anchor are left out because they only
  // move the finished picture.
  key_.assign("text|");
  char digits[64];
  const auto put = [&](long long value) {
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    key_.append(digits, ec == std::errc() ? end : digits);
    key_.push_back('|');
  };
  put(size);
  put(style.bold ? 1 : 0);
  // Colour and alpha are part of the pixels, so each step of a fade has a key of its own.
  put((static_cast<long long>(c.r) << 24) | (c.g << 16) | (c.b << 8) | c.a);
  put(shadowOffset);
  put(static_cast<long long>(alignX * 2));
  put(static_cast<long long>(std::lround(layout.width)));
  // The lines as laid out (a wrap can differ for the same text in another width).
  for (const TextLayoutLine& line : layout.lines) put(static_cast<long long>(line.end - line.begin));
  for (std::uint32_t cp : codepoints_) put(cp);
  const SpriteCache::Picture* picture = cache_->GetPixels(key_, [&](std::vector<Uint32>& pixels, int& w, int& h, int& ox, int& oy) {
    Compose(face, layout, alignX, style.color, style.shadow, shadowOffset, pixels, w, h, ox, oy);
    return true;
  });
  if (picture == nullptr) return false;
  // A picture without a texture counts as done, so Draw does not try again glyph by glyph.
  if (picture->texture == nullptr) return true;
  const float v = VerticalFactor(style.anchor);
  const float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + static_cast<float>(face.Height());
  // Places the block in the rect; Compose has placed the lines in the block. Centred, a line of 80
  // in a block of 120 in a rect of 200 starts at 40 + 20 = 60, the same as in Emit.
  const float x = std::round(rect.x + (rect.width - layout.width) * alignX) + static_cast<float>(picture->offsetX);
  const float y = std::round(rect.y + (rect.height - blockHeight) * v) + static_cast<float>(picture->offsetY);
  const Rect clip = list_.CurrentClip();
  const float x1 = x + static_cast<float>(picture->width);
  if (x1 < clip.x || x > clip.XMax() || y + static_cast<float>(picture->height) < clip.y || y > clip.YMax()) return true;
  // White, because the text colour is already in the pixels.
  const Color white = Color::White();
  // Each slice is a horizontal strip with its own texture, drawn over the picture's full width at
  // its own height.
  for (int i = 0; i < picture->sliceCount; ++i) {
    const SpriteCache::Slice& slice = picture->slices[i];
    const float top = y + static_cast<float>(slice.y), bottom = top + static_cast<float>(slice.height);
    list_.SetTexture(slice.texture);
    const int a = list_.Vertex(x, top, white, 0, 0);
    const int b = list_.Vertex(x1, top, white, 1, 0);
    const int d = list_.Vertex(x1, bottom, white, 1, 1);
    const int e = list_.Vertex(x, bottom, white, 0, 1);
    list_.Triangle(a, b, d);
    list_.Triangle(a, d, e);
  }
  return true;
}

}  // namespace corvanta
