/*
 * Hands out ready-made textures by key and builds missing ones within a per-frame and a memory
 * budget. A request first looks for a kept picture, then asks for room, which may drop the least
 * recently used ones; after that the pixels are drawn or supplied, cropped and split into
 * textures, and stored. The use-ordered list owns the entries, while the map points into it, so
 * both change together. BeginFrame has to run once a frame: it renews the allowance for new
 * pictures and lets those of earlier frames be evicted.
 */
#include "frontend/SpriteCache.h"

#include <algorithm>

#include "frontend/DrawList.h"

namespace corvanta {

SpriteCache::~SpriteCache() { Clear(); }

// The slices own the textures; picture.texture is only an alias of the first one and is not
// destroyed separately.
void SpriteCache::Destroy(Picture& picture) {
  for (int i = 0; i < picture.sliceCount; ++i) SDL_DestroyTexture(picture.slices[i].texture);
  picture.sliceCount = 0;
  picture.texture = nullptr;
}

// Pointers handed out earlier by Get or GetPixels dangle after this.
void SpriteCache::Clear() {
  for (Entry& entry : order_) Destroy(entry.picture);
  order_.clear();
  entries_.clear();
  bytes_ = 0;
}

// Counted from the slices, so a picture without ink costs nothing.
std::size_t SpriteCache::BytesOf(const Picture& picture) {
  std::size_t bytes = 0;
  for (int i = 0; i < picture.sliceCount; ++i)
    bytes += static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.slices[i].height) * 4;
  return bytes;
}

const SpriteCache::Picture* SpriteCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  UseOrder::iterator entry = it->second;
  entry->lastUsed = frame_;
  // Splicing relinks the node without moving it, so the map's iterator and pictures already handed
  // out stay valid.
  order_.splice(order_.begin(), order_, entry);
  return &entry->picture;
}

const SpriteCache::Picture* SpriteCache::Keep(const std::string& key, const Picture& picture) {
  const std::size_t bytes = BytesOf(picture);
  order_.push_front(Entry{picture, frame_, bytes, nullptr});
  auto [it, inserted] = entries_.emplace(key, order_.begin());
  if (!inserted) {
    // Only after a lookup that found nothing: the one kept already stays.
    Destroy(order_.front().picture);
    order_.pop_front();
    return &it->second->picture;
  }
  // The map keeps its keys at fixed addresses even when it rehashes, so eviction can get from a
  // list entry back to its map entry.
  order_.front().key = &it->first;
  bytes_ += bytes;
  return &order_.front().picture;
}

void SpriteCache::BeginFrame() {
  ++frame_;
  madeThisFrame_ = 0;
}

bool SpriteCache::EvictOldest() {
  if (order_.empty()) return false;
  Entry& oldest = order_.back();
  // Pictures used in this frame may still be waiting in a batch; the oldest being one of them,
  // so is every other.
  if (oldest.lastUsed == frame_) return false;
  Destroy(oldest.picture);
  bytes_ -= oldest.bytes;
  // The map entry goes first: the key is reached through the list node that pop_back frees.
  entries_.erase(*oldest.key);
  order_.pop_back();
  return true;
}

// The place is used up before the picture is made, so an attempt that fails later still counts
// against this frame. Entries may have been evicted even when the answer is false.
bool SpriteCache::Admit(std::size_t bytes) {
  if (madeThisFrame_ >= MaxNewPerFrame) return false;
  if (entries_.size() >= MaxEntries && !EvictOldest()) return false;
  while (bytes_ + bytes > MaxBytes) {
    if (!EvictOldest()) return false;
  }
  ++madeThisFrame_;
  ++made_;
  return true;
}

// A hit returns before size, pad or opacity are looked at, so the key must tell these apart.
const SpriteCache::Picture* SpriteCache::Get(const std::string& key, int width, int height, int pad, const Painter& draw,
                                             float opacity) {
  if (const Picture* found = Find(key)) return found;
  pad = std::max(pad, 0);
  // The side limit includes the padding: a width of 2000 with a pad of 30 makes 2060 and is
  // refused.
  if (!targetsWork_ || width < 1 || height < 1 || width + 2 * pad > MaxSide || height + 2 * pad > MaxSide) return nullptr;
  // Cropped to its ink, the picture is at most this large.
  if (!Admit(static_cast<std::size_t>(width + 2 * pad) * static_cast<std::size_t>(height + 2 * pad) * 4)) return nullptr;
  Picture picture;
  if (!Render(picture, width, height, pad, draw, opacity)) return nullptr;
  return Keep(key, picture);
}

// `make` fills the pixels row by row, then sets width, height and the origin's x and y. It writes
// into a buffer shared with Get, so it must not request pictures from this cache itself. When it
// returns false nothing is kept, and the next request runs it again.
const SpriteCache::Picture* SpriteCache::GetPixels(
    const std::string& key, const std::function<bool(std::vector<Uint32>&, int&, int&, int&, int&)>& make) {
  if (const Picture* found = Find(key)) return found;
  if (!Admit(0)) return nullptr;
  int width = 0, height = 0, originX = 0, originY = 0;
  pixels_.clear();
  if (!make(pixels_, width, height, originX, originY)) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Room for what was made (a text's size is known only now).
  while (bytes_ + bytes > MaxBytes) {
    if (!EvictOldest()) return nullptr;
  }
  Picture picture;
  if (!Upload(picture, pixels_, width, height, originX, originY)) return nullptr;
  return Keep(key, picture);
}

void SpriteCache::Unblend(const std::vector<Uint32>& overBlack, const std::vector<Uint32>& overWhite, std::vector<Uint32>& out) {
  const std::size_t n = std::min(overBlack.size(), overWhite.size());
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Uint32 b = overBlack[i];
    const Uint32 w = overWhite[i];
    const int br = static_cast<int>((b >> 16) & 0xFF), bg = static_cast<int>((b >> 8) & 0xFF), bb = static_cast<int>(b & 0xFF);
    const int wr = static_cast<int>((w >> 16) & 0xFF), wg = static_cast<int>((w >> 8) & 0xFF), wb = static_cast<int>(w & 0xFF);
    // Over black a pixel is colour x coverage; over white the uncovered part adds white.
    const int gap = std::clamp(((wr - br) + (wg - bg) + (wb - bb) + 1) / 3, 0, 255);
    const int a = 255 - gap;
    if (a <= 0) {
      out[i] = 0;
      continue;
    }
    // Divides the coverage back out of the colour, rounded: 100 at alpha 128 gives 199. The cap
    // catches channels that rounding left above the alpha.
    const auto div = [a](int c) { return static_cast<Uint32>(std::min(255, (c * 255 + a / 2) / a)); };
    out[i] = (static_cast<Uint32>(a) << 24) | (div(br) << 16) | (div(bg) << 8) | div(bb);
  }
}

bool SpriteCache::Upload(Picture& picture, std::vector<Uint32>& pixels, int width, int height, int originX, int originY) {
  // Cropped to the ink: the transparent margin would cost a blend for every pixel of it.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const Uint32* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  picture = Picture{};
  if (x1 < x0) return true;  // nothing to draw, and nothing to draw again next time
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  const auto rowOpaque = [&](int y) {
    const Uint32* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = x0; x <= x1; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
  };
  // The longest run of fully opaque rows.
  int bestStart = 0, bestLength = 0;
  // On equal lengths the upper run stays. A run of 3 ending at row 12 starts at row 10.
  for (int y = y0, run = 0; y <= y1; ++y) {
    run = rowOpaque(y) ? run + 1 : 0;
    if (run > bestLength) {
      bestLength = run;
      bestStart = y - run + 1;
    }
  }
  picture.width = w;
  picture.height = h;
  // Negative when ink reaches into the padding: first ink in column 5 with an origin of 8 gives
  // -3.
  picture.offsetX = x0 - originX;
  picture.offsetY = y0 - originY;
  picture.opaque = bestLength == h;
  struct Piece {
    int from, rows;
    bool opaque;
  };
  Piece pieces[3];
  int count = 0;
  // With 100 rows of ink and rows 20 to 79 opaque, the pieces are 20, 60 and 20 rows. A wholly
  // opaque picture takes this branch however short it is.
  if (bestLength >= MinOpaqueBand || bestLength == h) {
    if (bestStart > y0) pieces[count++] = {y0, bestStart - y0, false};
    pieces[count++] = {bestStart, bestLength, true};
    if (bestStart + bestLength <= y1) pieces[count++] = {bestStart + bestLength, y1 + 1 - bestStart - bestLength, false};
  } else {
    pieces[count++] = {y0, h, false};
  }
  for (int i = 0; i < count; ++i) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, pieces[i].rows);
    if (texture == nullptr) {
      Destroy(picture);
      return false;
    }
    SDL_SetTextureBlendMode(texture, pieces[i].opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The source starts at the crop's left column, but the pitch stays that of the uncropped row,
    // which skips the margins.
    SDL_UpdateTexture(texture, nullptr,
                      pixels.data() + static_cast<std::size_t>(pieces[i].from) * static_cast<std::size_t>(width) + x0, width * 4);
    picture.slices[i] = Slice{texture, pieces[i].from - y0, pieces[i].rows, pieces[i].opaque};
    // Raised after each texture, so a later failure destroys exactly those already made.
    picture.sliceCount = i + 1;
  }
  picture.texture = picture.slices[0].texture;
  return true;
}

// Calls `draw` twice, and both calls must produce the same shapes, since any difference between
// the passes is taken for transparency. The renderer's target and blend mode are restored even
// when reading fails.
bool SpriteCache::Render(Picture& picture, int width, int height, int pad, const Painter& draw, float opacity) {
  const int tw = width + 2 * pad;
  const int th = height + 2 * pad;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  if (target == nullptr) {
    // Nothing turns this back on, so later misses in Get return null at once; GetPixels needs no
    // target and carries on.
    targetsWork_ = false;  // a renderer without render targets: draw everything directly
    return false;
  }
  // What the frame has batched so far belongs to the frame, not to this picture.
  if (frameList_ != nullptr) frameList_->Flush();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode previousBlend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &previousBlend);
  SDL_SetRenderTarget(renderer_, target);
  bool read = true;
  const std::size_t count = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
  for (int pass = 0; pass < 2 && read; ++pass) {
    const Uint8 ground = pass == 0 ? 0 : 255;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ground, ground, ground, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    {
      DrawList list(renderer_);
      ShapePainter painter(list);
      list.SetBaseClip(Rect(0, 0, static_cast<float>(tw), static_cast<float>(th)));
      draw(painter, Rect(static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(width), static_cast<float>(height)));
      // The shapes have to reach the target before its pixels are read below.
      list.Flush();
    }
    std::vector<Uint32>& into = pass == 0 ? black_ : white_;
    into.resize(count);
    read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.data(), tw * 4) == 0;
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, previousBlend);
  SDL_DestroyTexture(target);
  if (frameList_ != nullptr) frameList_->Reapply();
  if (!read) return false;
  Unblend(black_, white_, pixels_);
  // Only alpha is scaled, as the colours are not multiplied by it: at 0.5 the scale is 128 and
  // alpha 255 becomes 127. Done before the upload, so a faded picture has no opaque band and
  // pixels faded to zero are cropped away.
  if (opacity < 0.999f) {
    const Uint32 scale = static_cast<Uint32>(std::clamp(opacity, 0.0f, 1.0f) * 256.0f);
    for (Uint32& p : pixels_) p = (((p >> 24) * scale >> 8) << 24) | (p & 0x00FFFFFFu);
  }
  return Upload(picture, pixels_, tw, th, pad, pad);
}

}  // namespace corvanta
