/*
 * Collects vertices and triangle indices and hands them to SDL in batches that share one texture
 * and one clip. Setting another texture or changing the clip flushes first, and a flush empties
 * both arrays, so vertex indices count from 0 again and must not be kept across such a call.
 * Callers therefore set texture and clip before adding a shape's vertices. The software renderer
 * gets a batch split into rectangle fills, texture copies and the triangles left between them;
 * other renderers get it in one SDL_RenderGeometry call.
 */
#include "frontend/DrawList.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

Uint8 Channel(float value) {
  // Clamping first keeps the cast within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  return static_cast<Uint8>(std::lround(clamped * 255.0f));
}

}  // namespace

DrawList::DrawList(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Color DrawList::ToSdl(Color color) {
  return SDL_Color{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void DrawList::SetTexture(SDL_Texture* texture) {
  // The same texture again keeps the batch open, and vertex indices stay valid.
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void DrawList::SetBaseClip(const Rect& clip) {
  Flush();
  baseClip_ = clip;
  clips_.clear();
  ApplyClip();
}

void DrawList::PushClip(const Rect& clip) {
  Flush();
  const Rect current = CurrentClip();
  // Intersects the edges: a clip from 80 to 130 inside a current one from 0 to 100 leaves 80 to
  // 100. Areas that do not meet give size 0, and that empty clip is still pushed so that the
  // matching pop removes the right one.
  const float x0 = std::max(current.x, clip.x);
  const float y0 = std::max(current.y, clip.y);
  const float x1 = std::min(current.XMax(), clip.XMax());
  const float y1 = std::min(current.YMax(), clip.YMax());
  clips_.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
  ApplyClip();
}

void DrawList::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void DrawList::ApplyClip() {
  const Rect area = CurrentClip();
  // Whole pixels that the area covers at least half of.
  const int x0 = static_cast<int>(std::lround(area.x));
  const int y0 = static_cast<int>(std::lround(area.y));
  // The width comes from the rounded edges, not from a rounded width: 10.4 to 20.6 becomes 10 to
  // 21, 11 pixels.
  const SDL_Rect rect{x0, y0, std::max(0, static_cast<int>(std::lround(area.XMax())) - x0),
                      std::max(0, static_cast<int>(std::lround(area.YMax())) - y0)};
  clipEmpty_ = rect.w == 0 || rect.h == 0;
  SDL_RenderSetClipRect(renderer_, &rect);
}

int DrawList::Vertex(float x, float y, Color color, float u, float v) {
  const SDL_Color c = ToSdl(color);
  vertices_.push_back(SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}});
  return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::Triangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

bool DrawList::AsRect(std::size_t t, SDL_FRect& rect) const {
  // The two triangles (a, b, c) (a, c, d) of an axis-aligned quad, as FillRect and Quad make them.
  if (t + 6 > indices_.size()) return false;
  // t is a position in the index array, not a triangle number; the six indices from there must
  // read a, b, c, a, c, d.
  const int* i = indices_.data() + t;
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const SDL_Vertex& a = vertices_[static_cast<std::size_t>(i[0])];
  const SDL_Vertex& b = vertices_[static_cast<std::size_t>(i[1])];
  const SDL_Vertex& c = vertices_[static_cast<std::size_t>(i[2])];
  const SDL_Vertex& d = vertices_[static_cast<std::size_t>(i[5])];
  // Exact comparisons, with a at the top left, b at the top right and so on round; a rotated,
  // mirrored or empty quad fails and stays two triangles.
  if (a.position.y != b.position.y || b.position.x != c.position.x || c.position.y != d.position.y ||
      d.position.x != a.position.x || a.position.x >= b.position.x || a.position.y >= d.position.y) {
    return false;
  }
  const auto same = [](const SDL_Color& x, const SDL_Color& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
  // One fill call has one colour, so a gradient quad cannot go out as a rectangle.
  if (!same(a.color, b.color) || !same(a.color, c.color) || !same(a.color, d.color)) return false;
  if (texture_ != nullptr && (a.tex_coord.y != b.tex_coord.y || b.tex_coord.x != c.tex_coord.x ||
                              c.tex_coord.y != d.tex_coord.y || d.tex_coord.x != a.tex_coord.x)) {
    return false;
  }
  rect = SDL_FRect{a.position.x, a.position.y, b.position.x - a.position.x, d.position.y - a.position.y};
  return true;
}

void DrawList::SendGeometry(std::size_t from, std::size_t to) {
  if (to <= from) return;
  if (texture_ != nullptr) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data() + from,
                       static_cast<int>(to - from));
    return;
  }
  // Runs of opaque triangles go without blending, the rest with it, in their order.
  const auto opaque = [&](std::size_t t) {
    return vertices_[static_cast<std::size_t>(indices_[t])].color.a == 255 &&
           vertices_[static_cast<std::size_t>(indices_[t + 1])].color.a == 255 &&
           vertices_[static_cast<std::size_t>(indices_[t + 2])].color.a == 255;
  };
  std::size_t start = from;
  while (start < to) {
    const bool solid = opaque(start);
    std::size_t end = start + 3;
    while (end < to && opaque(end) == solid) end += 3;
    if (solid) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data() + start,
                       static_cast<int>(end - start));
    // Translucent runs expect the renderer to be blending already, so that mode is put back after
    // an opaque run.
    if (solid) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    start = end;
  }
}

void DrawList::SendSoftware() {
  // The software renderer fills a rectangle and copies a picture far faster through its own calls
  // than as two triangles (and only those honour "no blending"), so quads go out as such.
  int textureW = 0, textureH = 0;
  if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &textureW, &textureH);
  // Triangles from pending up to t are not yet sent. With a lone triangle at 0 to 2 and a quad at
  // 3 to 8, the triangle goes out when t is 3, then the quad, and both positions move to 9, which
  // keeps submission order.
  std::size_t pending = 0;
  std::size_t t = 0;
  while (t < indices_.size()) {
    SDL_FRect rect;
    if (!AsRect(t, rect)) {
      t += 3;
      continue;
    }
    SendGeometry(pending, t);
    const SDL_Vertex& a = vertices_[static_cast<std::size_t>(indices_[t])];
    if (texture_ == nullptr) {
      SDL_SetRenderDrawBlendMode(renderer_, a.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
      // Edges rounded the same way on both sides, so bands that touch leave no gap between them.
      const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
      // A band from 0.4 to 10.6 fills 0 to 11, and its neighbour starting at 10.6 begins at 11.
      const SDL_Rect whole{x0, y0, static_cast<int>(std::lround(rect.x + rect.w)) - x0, static_cast<int>(std::lround(rect.y + rect.h)) - y0};
      if (whole.w > 0 && whole.h > 0) SDL_RenderFillRect(renderer_, &whole);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
      const SDL_Vertex& c = vertices_[static_cast<std::size_t>(indices_[t + 2])];
      // Texture coordinates are fractions of the texture: 0.25 to 0.5 of a 256 pixel width gives a
      // source that starts at 64 and is 64 pixels wide.
      const SDL_Rect source{static_cast<int>(std::lround(a.tex_coord.x * static_cast<float>(textureW))),
                            static_cast<int>(std::lround(a.tex_coord.y * static_cast<float>(textureH))),
                            static_cast<int>(std::lround((c.tex_coord.x - a.tex_coord.x) * static_cast<float>(textureW))),
                            static_cast<int>(std::lround((c.tex_coord.y - a.tex_coord.y) * static_cast<float>(textureH)))};
      const bool tinted = a.color.r != 255 || a.color.g != 255 || a.color.b != 255 || a.color.a != 255;
      if (tinted) {
        SDL_SetTextureColorMod(texture_, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(texture_, a.color.a);
      }
      const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
      const SDL_Rect whole{x0, y0, static_cast<int>(std::lround(rect.x + rect.w)) - x0, static_cast<int>(std::lround(rect.y + rect.h)) - y0};
      if (whole.w > 0 && whole.h > 0) SDL_RenderCopy(renderer_, texture_, &source, &whole);
      if (tinted) {
        // The tint is stored in the texture itself, so it is set back to white or later untinted
        // copies would take it on.
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
      }
    }
    t += 6;
    pending = t;
  }
  SendGeometry(pending, indices_.size());
}

void DrawList::Flush() {
  if (!indices_.empty() && !clipEmpty_) {
    if (software_) {
      SendSoftware();
    } else {
      SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    }
    ++drawCalls_;
    triangles_ += static_cast<int>(indices_.size() / 3);
  }
  vertices_.clear();
  indices_.clear();
}
}  // namespace corvanta
