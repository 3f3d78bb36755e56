#include "frontend/SpriteCache.h"

#include <algorithm>
#include <vector>

#include "frontend/DrawList.h"

namespace corvanta {

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
  entries_.clear();
}

void SpriteCache::BeginFrame() {
  ++frame_;
  madeThisFrame_ = 0;
}

void SpriteCache::EvictOldest() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  }
  // Pictures used in this frame may still be waiting in a batch.
  if (oldest == entries_.end() || oldest->second.lastUsed == frame_) return;
  SDL_DestroyTexture(oldest->second.picture.texture);
  entries_.erase(oldest);
}

const SpriteCache::Picture* SpriteCache::Get(const std::string& key, int width, int height,
                                             const std::function<void(ShapePainter&, const Rect&)>& draw) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.picture;
  }
  if (!targetsWork_ || madeThisFrame_ >= MaxNewPerFrame || width < 2 || height < 2 || width > MaxSide || height > MaxSide) {
    return nullptr;
  }
  if (entries_.size() >= MaxEntries) EvictOldest();
  if (entries_.size() >= MaxEntries) return nullptr;
  Picture picture;
  ++madeThisFrame_;
  if (!Render(picture, width, height, draw)) return nullptr;
  Entry& entry = entries_[key];
  entry.picture = picture;
  entry.lastUsed = frame_;
  return &entry.picture;
}

bool SpriteCache::Render(Picture& picture, int width, int height,
                         const std::function<void(ShapePainter&, const Rect&)>& draw) {
  picture.pad = std::max(4, std::min(width, height) / 4);
  picture.width = width + 2 * picture.pad;
  picture.height = height + 2 * picture.pad;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          picture.width, picture.height);
  if (target == nullptr) {
    targetsWork_ = false;  // a renderer without render targets: draw everything directly
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  {
    DrawList list(renderer_);
    ShapePainter painter(list);
    list.SetBaseClip(Rect(0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)));
    draw(painter, Rect(static_cast<float>(picture.pad), static_cast<float>(picture.pad), static_cast<float>(width),
                       static_cast<float>(height)));
    list.Flush();
  }
  // Drawn over transparent black, the picture's colours came out multiplied by their coverage;
  // divided back out, it blends like the shapes would have.
  std::vector<Uint32> pixels(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), picture.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  if (!read) return false;
  for (Uint32& p : pixels) {
    const Uint32 a = p >> 24;
    if (a == 0) {
      p = 0;
    } else if (a < 255) {
      const Uint32 r = std::min<Uint32>(255, ((p >> 16) & 0xFF) * 255 / a);
      const Uint32 g = std::min<Uint32>(255, ((p >> 8) & 0xFF) * 255 / a);
      const Uint32 b = std::min<Uint32>(255, (p & 0xFF) * 255 / a);
      p = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                      picture.height);
  if (picture.texture == nullptr) return false;
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(picture.texture, nullptr, pixels.data(), picture.width * 4);
  return true;
}

}  // namespace corvanta
