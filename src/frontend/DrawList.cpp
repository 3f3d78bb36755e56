#include "frontend/DrawList.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

Uint8 Channel(float value) {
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

void DrawList::Flush() {
  if (!indices_.empty() && !clipEmpty_) {
    if (!software_ || texture_ != nullptr) {
      SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    } else {
      // Runs of opaque triangles go without blending, the rest with it, in their order.
      const auto opaque = [&](std::size_t t) {
        return vertices_[static_cast<std::size_t>(indices_[t])].color.a == 255 &&
               vertices_[static_cast<std::size_t>(indices_[t + 1])].color.a == 255 &&
               vertices_[static_cast<std::size_t>(indices_[t + 2])].color.a == 255;
      };
      std::size_t start = 0;
      while (start < indices_.size()) {
        const bool solid = opaque(start);
        std::size_t end = start + 3;
        while (end < indices_.size() && opaque(end) == solid) end += 3;
        if (solid) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data() + start,
                           static_cast<int>(end - start));
        if (solid) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        start = end;
      }
    }
    ++drawCalls_;
    triangles_ += static_cast<int>(indices_.size() / 3);
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace corvanta
