#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "frontend/ColorMath.h"
#include "frontend/EffectArt.h"
#include "presentation/FloorCloud.h"
#include "presentation/ShopStreet.h"
#include "presentation/TapHints.h"

namespace corvanta {

using namespace colors;

namespace {

// How long a figure keeps its walk cycle after its last move, so frames in which the game did not
// move it do not make it twitch.
constexpr double WalkHoldSeconds = 0.15;
constexpr float PressedScale = 0.96f;

bool Intersects(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

Rect ScaledAbout(const Rect& r, Vector2 center, float scale) {
  return {center.x + (r.x - center.x) * scale, center.y + (r.y - center.y) * scale, r.width * scale, r.height * scale};
}

bool IsFigure(SpriteKind kind) {
  return kind == SpriteKind::Worker || kind == SpriteKind::Customer || kind == SpriteKind::Manager ||
         kind == SpriteKind::Pilot;
}

// The control a graphic belongs to: a Selectable on its object or the nearest one above it.
const Selectable* OwningSelectable(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const auto* s = o->GetComponent<Selectable>()) return s;
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

// The part of the screen a scroll view shows its content in, for every scroll view above.
std::optional<Rect> ScrollClipOf(const SceneObject& object) {
  std::optional<Rect> clip;
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
    const auto* scroll = p->GetComponent<ScrollRect>();
    if (scroll == nullptr || !scroll->Enabled()) continue;
    const SceneObject* view = scroll->Viewport() != nullptr ? &scroll->Viewport()->Object() : p;
    if (&object == view || !object.IsChildOf(*view)) continue;
    const Rect r = RectTransform::ScreenRectOf(*view);
    if (!clip) {
      clip = r;
    } else {
      const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
      const float x1 = std::min(clip->XMax(), r.XMax()), y1 = std::min(clip->YMax(), r.YMax());
      clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
  }
  return clip;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer),
      list_(renderer),
      painter_(list_),
      art_(painter_),
      text_(fonts, list_),
      fonts_(fonts),
      cache_(renderer) {
  text_.SetCache(&cache_);
  cache_.SetFrameList(&list_);
}

namespace {

void AppendNumber(std::string& out, long long value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, ec == std::errc() ? end : digits);
  out.push_back('|');
}

}  // namespace

void SceneRenderer::DrawPicture(const SpriteCache::Picture& picture, const Rect& at) {
  if (picture.texture == nullptr) return;
  // Pixel for pixel at a whole-pixel place: a copy the software renderer does not have to scale.
  const float x0 = std::round(at.x) + static_cast<float>(picture.offsetX);
  const float y0 = std::round(at.y) + static_cast<float>(picture.offsetY);
  const float x1 = x0 + static_cast<float>(picture.width);
  const Rect clip = list_.CurrentClip();
  if (x1 < clip.x || x0 > clip.XMax() || y0 + static_cast<float>(picture.height) < clip.y || y0 > clip.YMax()) return;
  const Color white = Color::White();
  for (int i = 0; i < picture.sliceCount; ++i) {
    const SpriteCache::Slice& slice = picture.slices[i];
    const float top = y0 + static_cast<float>(slice.y);
    const float bottom = top + static_cast<float>(slice.height);
    if (bottom < clip.y || top > clip.YMax()) continue;
    list_.SetTexture(slice.texture);
    const int a = list_.Vertex(x0, top, white, 0, 0);
    const int b = list_.Vertex(x1, top, white, 1, 0);
    const int c = list_.Vertex(x1, bottom, white, 1, 1);
    const int d = list_.Vertex(x0, bottom, white, 0, 1);
    list_.Triangle(a, b, c);
    list_.Triangle(a, c, d);
  }
}

bool SceneRenderer::DrawTiled(const SpriteDraw& sprite, SpriteKind kind, bool ui) {
  const float period = SpriteArt::TilePeriod(kind, art_.FlagsOf(sprite.id, ui), sprite.rect);
  if (period < 1) return false;
  // A tile of a few hundred pixels, a whole number of periods, repeated down the sprite.
  const float tile = period * std::ceil(256.0f / period);
  if (sprite.rect.height < tile * 2) return false;
  const int w = static_cast<int>(std::lround(sprite.rect.width));
  const int h = static_cast<int>(std::lround(tile));
  const SDL_Color tint = DrawList::ToSdl(sprite.tint);
  cacheKey_.assign(sprite.id);
  cacheKey_ += ui ? "|tile-u|" : "|tile-w|";
  AppendNumber(cacheKey_, w);
  AppendNumber(cacheKey_, h);
  AppendNumber(cacheKey_, (static_cast<long long>(tint.r) << 24) | (tint.g << 16) | (tint.b << 8) | tint.a);
  AppendNumber(cacheKey_, static_cast<long long>(palette_.hue));
  const SpriteCache::Picture* picture = cache_.Get(cacheKey_, w, h, 0, [&](ShapePainter& into, const Rect& at) {
    SpriteDraw piece = sprite;
    piece.rect = at;
    art_.DrawWith(into, piece, SpriteArt::Pass::All);
  });
  if (picture == nullptr) return false;
  list_.PushClip(sprite.rect);
  const Rect clip = list_.CurrentClip();
  const float top = std::round(sprite.rect.y);
  const int count = static_cast<int>(std::ceil(sprite.rect.height / tile));
  const int first = std::max(0, static_cast<int>(std::floor((clip.y - top) / tile)));
  const int last = std::min(count - 1, static_cast<int>(std::floor((clip.YMax() - top) / tile)));
  for (int k = first; k <= last; ++k) {
    DrawPicture(*picture, Rect(sprite.rect.x, top + static_cast<float>(k) * tile, sprite.rect.width, tile));
  }
  list_.PopClip();
  return true;
}

void SceneRenderer::DrawArt(const SpriteDraw& sprite, bool ui) {
  const SpriteKind kind = art_.KindOf(sprite.id, ui);
  if (DrawTiled(sprite, kind, ui)) return;
  SpriteDraw still;
  std::uint32_t step = 0;
  if (SpriteArt::Pictured(kind, sprite, still, step)) {
    const int w = static_cast<int>(std::lround(sprite.rect.width));
    const int h = static_cast<int>(std::lround(sprite.rect.height));
    const SDL_Color tint = DrawList::ToSdl(sprite.tint);
    cacheKey_.assign(sprite.id);
    cacheKey_ += ui ? "|u|" : "|w|";
    AppendNumber(cacheKey_, w);
    AppendNumber(cacheKey_, h);
    AppendNumber(cacheKey_, (static_cast<long long>(tint.r) << 24) | (tint.g << 16) | (tint.b << 8) | tint.a);
    AppendNumber(cacheKey_, sprite.flipX ? 1 : 0);
    AppendNumber(cacheKey_, static_cast<long long>(palette_.hue));
    AppendNumber(cacheKey_, step);
    if (SpriteArt::SeedMatters(kind)) AppendNumber(cacheKey_, static_cast<long long>(sprite.seed));
    const int pad = std::max(4, std::min(w, h) / 4);
    // Drawn opaque and faded as a whole: a half-seen cloud is one soft shape, not three discs.
    const float opacity = SpriteArt::HasMovingPart(kind) ? 1.0f : still.tint.a;
    const SpriteCache::Picture* picture = cache_.Get(
        cacheKey_, w, h, pad,
        [&](ShapePainter& into, const Rect& at) {
          SpriteDraw inPicture = still;
          inPicture.rect = at;
          if (!SpriteArt::HasMovingPart(kind)) inPicture.tint.a = 1;
          art_.DrawWith(into, inPicture, SpriteArt::HasMovingPart(kind) ? SpriteArt::Pass::Still : SpriteArt::Pass::All);
        },
        opacity);
    if (picture != nullptr) {
      DrawPicture(*picture, sprite.rect);
      if (SpriteArt::HasMovingPart(kind)) art_.Draw(sprite, SpriteArt::Pass::Moving);
      return;
    }
  }
  art_.Draw(sprite);
}

const DrawnItem* SceneRenderer::FindDrawn(SceneObject::Id object) const {
  // The last one drawn is the one on top.
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (it->object == object) return &*it;
  }
  return nullptr;
}

void SceneRenderer::AddTapRipple(Vector2 logical, double now) {
  if (ripples_.size() >= 16) ripples_.erase(ripples_.begin());
  ripples_.push_back({logical, now});
}

void SceneRenderer::ChoosePalette(Engine& engine) {
  Scene* scene = engine.GetSceneManager().GetActiveScene();
  const std::string name = scene != nullptr ? scene->Name() : std::string();
  if (name == paletteScene_) return;
  paletteScene_ = name;
  palette_ = Palette::ForScene(name);
  art_.SetPalette(palette_);
}

void SceneRenderer::Render(Engine& engine, const Letterbox& box, double now) {
  ++frame_;
  fonts_.BeginFrame();
  cache_.BeginFrame();
  list_.ResetStats();
  drawn_.clear();
  ChoosePalette(engine);

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  DrawBars(box);
  list_.SetBaseClip(box.Viewport());
  // Anti-aliasing of about one output pixel, whatever the scale.
  painter_.SetFeather(1.0f);

  Camera* camera = Camera::Main();
  DrawBackground(box, camera);
  if (camera != nullptr) DrawWorld(engine, box, *camera, now);
  engine.CollectCanvases(canvases_);
  for (const Canvas* canvas : canvases_) DrawCanvas(engine, *canvas, box, now);
  DrawEffects(engine, box, camera);
  DrawRipples(box, now);
  DrawNotice(box, now);
  list_.Flush();
  lastDrawCalls_ = list_.DrawCalls();
  lastTriangles_ = list_.Triangles();
  SDL_RenderSetClipRect(renderer_, nullptr);

  if (frame_ % 120 == 0) {
    for (auto it = motion_.begin(); it != motion_.end();) {
      if (it->second.seenFrame < frame_ - 120) it = motion_.erase(it);
      else ++it;
    }
  }
}

void SceneRenderer::DrawBars(const Letterbox& box) {
  // The game's area is painted over completely every frame; only the bars beside it need a colour
  // (clearing the whole frame first would touch every pixel once more for nothing).
  const SDL_Color bars = DrawList::ToSdl(palette_.bars);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  const Rect view = box.Viewport();
  const int x0 = static_cast<int>(std::lround(view.x)), y0 = static_cast<int>(std::lround(view.y));
  const int x1 = static_cast<int>(std::lround(view.XMax())), y1 = static_cast<int>(std::lround(view.YMax()));
  const int w = box.DrawableWidth(), h = box.DrawableHeight();
  const SDL_Rect rects[4] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
  for (const SDL_Rect& r : rects) {
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawSky(const Rect& view, Color top, Color bottom) {
  // Flat bands a colour step apart: no visible banding, and filling without blending is the
  // cheapest way to cover the whole area (cheaper than copying a picture of it).
  painter_.FillRectSmooth(view, top, bottom);
}

void SceneRenderer::DrawBackground(const Letterbox& box, const Camera* camera) {
  if (camera != nullptr) {
    const Color c = camera->BackgroundColor();
    const Rect view = box.Viewport();
    DrawSky(view, Lighter(c, 0.1f), Darker(c, 0.12f));
    // A few soft clouds far away: they drift a quarter as fast as the camera moves, so a scroll
    // through the column reads as height. Pure decoration: nothing of the game is there.
    const float pixelsPerUnit = static_cast<float>(camera->PixelHeight()) / (2 * camera->OrthographicSize());
    const float tile = view.height * 1.6f;
    const float drift = camera->GetTransform().Position().y * pixelsPerUnit * box.Scale() * 0.25f;
    struct Puff {
      float x, y, w;
    };
    static constexpr Puff Puffs[] = {{0.12f, 0.08f, 0.34f}, {0.7f, 0.3f, 0.42f}, {0.3f, 0.55f, 0.3f}, {0.82f, 0.78f, 0.36f},
                                     {0.05f, 0.92f, 0.28f}};
    for (const Puff& puff : Puffs) {
      float y = std::fmod(puff.y * tile + drift, tile);
      if (y < 0) y += tile;
      const float w = puff.w * view.width;
      const Rect r(view.x + puff.x * view.width - w * 0.5f, view.y + y - tile * 0.15f, w, w * 0.45f);
      if (!Intersects(r, view)) continue;
      SpriteDraw d;
      d.id = "cloud";
      d.rect = r;
      d.tint = Color(1, 1, 1, 0.45f);
      DrawArt(d, false);
    }
  } else {
    DrawSky(box.Viewport(), palette_.skyTop, palette_.skyBottom);
  }
}

bool SceneRenderer::IsHeld(const SceneObject& object) const {
  if (heldWorldObject_ == 0) return false;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o->GetId() == heldWorldObject_) return true;
  }
  return false;
}

Rect SceneRenderer::WorldToDrawable(const Rect& bounds, const Letterbox& box, const Camera& camera) const {
  const Vector3 topLeft = camera.WorldToScreenPoint({bounds.x, bounds.YMax(), 0});
  const Vector3 bottomRight = camera.WorldToScreenPoint({bounds.XMax(), bounds.y, 0});
  return box.ToDrawable(Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

void SceneRenderer::DressLocation(Engine& engine, const Letterbox& box, const Camera& camera, double now) {
  // The factory's floors not bought yet: the next one stands empty, waiting for its buyer; the
  // ones above it are still in the clouds. Their number plates and slabs wait with them.
  hidden_.clear();
  const Rect view = box.Viewport();
  for (const FloorCloud* floor : engine.LiveComponents<FloorCloud>()) {
    const FloorLook look = floor->Look();
    if (look == FloorLook::Open) continue;
    const bool forSale = look == FloorLook::ForSale;
    standIns_.clear();
    floor->HiddenSprites(standIns_);
    hidden_.insert(standIns_.begin(), standIns_.end());
    Rect room = WorldToDrawable(floor->RoomBounds(), box, camera);
    if (!forSale) {
      // The cloud bank spans the whole floor, the shaft's side included, and a little more so
      // neighbouring banks merge.
      room = Rect(view.x - view.width * 0.02f, room.y - room.height * 0.1f, view.width * 1.04f, room.height * 1.2f);
    }
    if (!Intersects(room, view)) continue;
    SpriteDraw d;
    d.id = forSale ? "vacant_room" : "fog_bank";
    d.rect = room;
    d.seed = floor->Variant();
    d.time = static_cast<float>(now);
    DrawArt(d, false);
  }
  // The street in front of the shop, from its floor down past the bottom of the screen.
  for (const ShopStreet* street : engine.LiveComponents<ShopStreet>()) {
    const std::optional<Rect> floor = street->FloorBounds();
    if (!floor) continue;
    const Rect slab = WorldToDrawable(*floor, box, camera);
    const float top = slab.y + slab.height;
    if (top >= view.YMax()) continue;
    const Rect ground(view.x, top, view.width, view.YMax() - top + 1);
    const float unit = box.Scale();
    painter_.FillRect(Rect(ground.x, ground.y, ground.width, std::round(26 * unit)), Hex(0xB9B3A8), Hex(0xA39C90));
    painter_.FillRect(Rect(ground.x, ground.y + std::round(26 * unit), ground.width, std::round(8 * unit)), Hex(0x7D776D));
    const float roadTop = ground.y + std::round(34 * unit);
    painter_.FillRect(Rect(ground.x, roadTop, ground.width, std::max(0.0f, ground.YMax() - roadTop)), Hex(0x55595F), Hex(0x3E4247));
    for (float x = ground.x + 40 * unit; x < ground.XMax(); x += 180 * unit) {
      painter_.FillRect(Rect(std::round(x), std::round(roadTop + 60 * unit), std::round(90 * unit), std::round(10 * unit)), Hex(0xE8E2C8));
    }
  }
}

void SceneRenderer::DrawHints(Engine& engine, const Letterbox& box, double now) {
  // Where play waits for a tap (nobody manages that stage yet), a hand bobs over it: the idle
  // workers of a line, the idle lift, a customer waiting at the counter (with a coin bubble).
  const float size = 84.0f * box.Scale();
  const auto hint = [&](SceneObject::Id object, bool coin) {
    const DrawnItem* at = FindDrawn(object);
    if (at == nullptr) return;
    const float bob = std::fabs(std::sin(static_cast<float>(now) * 4.0f)) * size * 0.18f;
    SpriteDraw d;
    // The finger presses on the middle of the object (labels above it stay readable); the coin
    // bubble floats over the customer's head.
    d.rect = coin ? Rect(at->rect.Center().x - size * 0.5f, at->rect.y - size * 1.05f - bob, size, size)
                  : Rect(at->rect.Center().x - size * 0.3f, at->rect.Center().y + bob, size, size);
    d.time = 0;
    if (coin) {
      d.id = "hint_coin_bubble";
      painter_.FillCircle(d.rect.Center(), size * 0.5f, Color(1, 1, 1, 0.95f), Color(0.9f, 0.92f, 0.95f, 0.95f));
      const std::array<Vector2, 3> tail{Vector2{d.rect.Center().x - size * 0.12f, d.rect.YMax() - size * 0.08f},
                                        Vector2{d.rect.Center().x + size * 0.12f, d.rect.YMax() - size * 0.08f},
                                        Vector2{d.rect.Center().x, d.rect.YMax() + size * 0.16f}};
      painter_.FillPolygon(tail, Color(0.9f, 0.92f, 0.95f, 0.95f));
      d.id = "coin";
      d.rect = Rect(d.rect.x + size * 0.2f, d.rect.y + size * 0.2f, size * 0.6f, size * 0.6f);
    } else {
      d.id = "hand";
    }
    DrawArt(d, true);
  };
  for (const TapHints* hints : engine.LiveComponents<TapHints>()) {
    hints->Collect(tapHints_);
    for (const TapHint& at : tapHints_) hint(at.object->GetId(), at.coin);
  }
}

void SceneRenderer::DrawWorld(Engine& engine, const Letterbox& box, const Camera& camera, double now) {
  DressLocation(engine, box, camera, now);
  // Only what the camera shows: a sprite or text outside the view costs its place and nothing more.
  const Rect view = box.Viewport();
  worldSprites_.clear();
  for (const SpriteRenderer* sprite : engine.LiveComponents<SpriteRenderer>()) {
    if (sprite->Sprite().empty() || hidden_.count(sprite) != 0) continue;
    const Transform& place = sprite->GetTransform();
    const Vector3 position = place.Position();
    const Vector3 scale = place.LossyScale();
    const Vector2 size = sprite->Size();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    const Rect bounds(position.x - w * 0.5f, position.y - h * 0.5f, w, h);
    const Rect r = WorldToDrawable(bounds, box, camera);
    if (culling_ && !Intersects(r, view)) continue;
    worldSprites_.push_back({sprite, bounds, r, position, scale.x < 0, position.z, Engine::CreationOrder(*sprite)});
  }
  // Back to front, as the engine orders them: sorting order, then farther first, then creation.
  std::sort(worldSprites_.begin(), worldSprites_.end(), [](const WorldSprite& a, const WorldSprite& b) {
    const int oa = a.sprite->SortingOrder(), ob = b.sprite->SortingOrder();
    if (oa != ob) return oa < ob;
    if (a.z != b.z) return a.z > b.z;
    return a.creation < b.creation;
  });
  for (const WorldSprite& sprite : worldSprites_) DrawSprite(sprite, box, now);
  // Texts standing in the world are labels: they draw over the sprites, in the order of the sprite
  // they belong to (the nearest one above them), so a panel's caption still covers a floor's.
  worldTexts_.clear();
  const float pixelsPerUnit = static_cast<float>(camera.PixelHeight()) / (2 * camera.OrthographicSize());
  for (const Text* text : engine.LiveComponents<Text>()) {
    const SceneObject& object = text->Object();
    if (text->GetColor().a <= 0.004f || text->GetText().empty() || RectTransform::CanvasOf(object) != nullptr) continue;
    const Transform& place = object.GetTransform();
    const float pixels = static_cast<float>(text->FontSize()) * 0.01f * pixelsPerUnit * std::fabs(place.LossyScale().y) * box.Scale();
    const Vector2 at = box.ToDrawable(camera.WorldToScreenPoint(place.Position()).XY());
    const float margin = pixels * 8;
    if (culling_ && (at.x < view.x - margin || at.x > view.XMax() + margin || at.y < view.y - margin || at.y > view.YMax() + margin)) {
      continue;
    }
    const SpriteRenderer* owner = object.GetComponentInParent<SpriteRenderer>();
    worldTexts_.push_back({text, at, pixels, owner != nullptr ? owner->SortingOrder() : 0});
  }
  std::stable_sort(worldTexts_.begin(), worldTexts_.end(), [](const WorldText& a, const WorldText& b) { return a.order < b.order; });
  for (const WorldText& text : worldTexts_) DrawWorldText(text, box);
  DrawHints(engine, box, now);
}

void SceneRenderer::DrawSprite(const WorldSprite& placed, const Letterbox& box, double now) {
  const SpriteRenderer& sprite = *placed.sprite;
  const SceneObject& object = sprite.Object();
  const Rect& bounds = placed.bounds;
  Rect r = placed.rect;
  const SpriteKind kind = art_.KindOf(sprite.Sprite(), false);
  SpriteDraw d;
  d.id = sprite.Sprite();
  d.tint = sprite.GetColor();
  d.flipX = sprite.FlipX() != placed.mirrored;
  d.seed = static_cast<std::uint64_t>(object.GetId());
  d.time = static_cast<float>(now);
  if (IsFigure(kind)) {
    // Legs move with the distance the game moved the figure, measured in the world so that
    // scrolling the camera does not make anyone walk.
    const Vector2 at = placed.position.XY();
    const float pixelsPerUnit = bounds.width > 0 ? r.width / bounds.width : 0;
    auto [it, fresh] = motion_.try_emplace(object.GetId(), Motion{at, 0, -1, frame_});
    Motion& m = it->second;
    const float moved = Vector2::Distance(at, m.last);
    if (!fresh && moved > 1e-4f) {
      m.stride += moved * pixelsPerUnit;
      m.movedAt = now;
      // Facing the way it walks, unless the game says otherwise.
      if (std::fabs(at.x - m.last.x) > 1e-4f && !sprite.FlipX()) m.facingLeft = at.x < m.last.x;
    }
    m.last = at;
    m.seenFrame = frame_;
    d.stride = m.stride;
    d.walking = m.movedAt >= 0 && now - m.movedAt <= WalkHoldSeconds;
    if (!sprite.FlipX()) d.flipX = m.facingLeft != placed.mirrored;
  }
  if (!Intersects(r, box.Viewport())) return;
  if (IsHeld(object)) {
    r = ScaledAbout(r, r.Center(), PressedScale);
    d.tint = Multiply(d.tint, Color(0.8f, 0.8f, 0.8f, 1));
  }
  d.rect = r;
  DrawArt(d, false);
  drawn_.push_back({object.GetId(), r, false});
}

void SceneRenderer::DrawWorldText(const WorldText& placed, const Letterbox& box) {
  // A world text's font size is in hundredths of a world unit: at the location's scale of 100
  // pixels a unit, the same size as on the UI.
  const Text& text = *placed.text;
  const SceneObject& object = text.Object();
  const Color color = text.GetColor();
  const float pixels = placed.pixels;
  const Vector2 at = placed.at;
  const Rect viewport = box.Viewport();
  const float margin = pixels * 8;
  if (at.x < viewport.x - margin || at.x > viewport.XMax() + margin || at.y < viewport.y - margin ||
      at.y > viewport.YMax() + margin) {
    return;
  }
  TextStyle style;
  style.pixelSize = pixels;
  style.bold = true;  // small texts over busy art read better bold
  style.color = color;
  style.anchor = text.Alignment();
  style.wrap = false;
  style.shrinkToFit = false;
  style.shadow = true;
  style.glyphs = KeepsChanging(text);
  const Rect point(at.x, at.y, 0, 0);
  if (!text_.Draw(text.GetText(), point, style) && !reportedNoFont_) {
    reportedNoFont_ = true;
    CustomDebug::Error("no font to draw texts with; install fonts-dejavu-core or set CORVANTA_FONT_DIR");
  }
  drawn_.push_back({object.GetId(), Rect(at.x - pixels, at.y - pixels * 0.5f, pixels * 2, pixels), false});
}

void SceneRenderer::DrawCanvas(Engine& engine, const Canvas& canvas, const Letterbox& box, double now) {
  engine.CollectGraphics(canvas, graphics_);
  for (const Graphic* graphic : graphics_) {
    const SceneObject& object = graphic->Object();
    Color color = graphic->GetColor();
    if (color.a <= 0.004f) continue;
    Rect r = box.ToDrawable(graphic->ScreenRect());
    if (r.width <= 0 || r.height <= 0) continue;
    // A slider draws its own fill (up to its value); its "Fill" child is only where it takes the colour.
    if (object.Parent() != nullptr && object.Parent()->GetComponent<Slider>() != nullptr &&
        object.GetComponent<Slider>() == nullptr && dynamic_cast<const Image*>(graphic) != nullptr) {
      continue;
    }
    if (const Selectable* control = OwningSelectable(object)) {
      const auto* toggle = dynamic_cast<const Toggle*>(control);
      if (toggle != nullptr && &control->Object() == &object) {
        // The chosen tab stands out in the positive colour; the others recede.
        color = toggle->IsOn() ? Lighter(Mix(color, palette_.positive, 0.75f), 0.05f) : Darker(Desaturate(color, 0.3f), 0.1f);
      }
      if (!control->IsInteractableNow()) {
        color = Desaturate(Darker(color, 0.12f), 0.6f);
      } else if (control->IsPressed()) {
        // The whole control sinks a little and darkens while held: immediate feedback.
        const Rect controlRect = box.ToDrawable(RectTransform::ScreenRectOf(control->Object()));
        r = ScaledAbout(r, controlRect.Center(), PressedScale);
        color = Multiply(color, Color(0.82f, 0.82f, 0.82f, 1));
      }
    }
    const std::optional<Rect> clip = ScrollClipOf(object);
    if (clip) list_.PushClip(box.ToDrawable(*clip));
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image, r, color, now);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      DrawText(*text, canvas, r, color, box);
    } else {
      painter_.FillRect(r, color);
    }
    if (clip) list_.PopClip();
    drawn_.push_back({object.GetId(), r, true});
  }
}

void SceneRenderer::DrawImage(const Image& image, const Rect& r, Color color, double now) {
  const Slider* slider = image.Object().GetComponent<Slider>();
  if (slider != nullptr) {
    // A slider drawn from its own image: a sunken track, the fill up to the value in its "Fill"
    // child's colour, and a knob only where the player can drag it.
    const float radius = r.height * 0.5f;
    const Color track = Luminance(color) < 0.2f ? WithAlpha(color, std::max(color.a, 0.6f)) : Darker(Desaturate(color, 0.5f), 0.45f);
    painter_.FillRoundedRect(r, radius, Darker(track, 0.2f), Lighter(track, 0.08f));
    Color fillColor = palette_.positive;
    for (const SceneObject* child : image.Object().Children()) {
      if (const auto* part = child->GetComponent<Image>(); part != nullptr && child->ActiveInHierarchy() && part->Enabled()) {
        fillColor = part->GetColor();
        break;
      }
    }
    const float t = slider->NormalizedValue();
    if (t > 0.001f) {
      const float inset = std::max(1.0f, r.height * 0.12f);
      const Rect inner(r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset);
      const Rect fill(inner.x, inner.y, std::max(inner.height, inner.width * t), inner.height);
      painter_.FillRoundedRect(fill, inner.height * 0.5f, Lighter(fillColor, 0.18f), Darker(fillColor, 0.12f));
      if (fill.height > 5) {
        painter_.FillRoundedRect(Rect(fill.x + fill.height * 0.3f, fill.y + fill.height * 0.15f, std::max(0.0f, fill.width - fill.height * 0.6f),
                                      fill.height * 0.3f),
                                 fill.height * 0.15f, WithAlpha(Color::White(), 0.3f * fillColor.a));
      }
    }
    if (slider->IsInteractableNow()) {
      const Vector2 knob{r.x + radius + (r.width - 2 * radius) * t, r.y + radius};
      painter_.FillCircle({knob.x, knob.y + radius * 0.12f}, radius * 1.35f, WithAlpha(Color::Black(), 0.25f * color.a));
      painter_.FillCircle(knob, radius * 1.3f, Color(1, 1, 1, color.a), Color(0.88f, 0.88f, 0.9f, color.a));
    }
    return;
  }
  bool clipped = false;
  if (image.Type() == ImageType::Filled) {
    const float amount = image.FillAmount();
    if (amount <= 0) return;
    switch (image.GetFillMethod()) {
      case FillMethod::Horizontal:
        list_.PushClip(Rect(r.x, r.y, r.width * amount, r.height));
        clipped = true;
        break;
      case FillMethod::Vertical:
        list_.PushClip(Rect(r.x, r.YMax() - r.height * amount, r.width, r.height * amount));
        clipped = true;
        break;
      case FillMethod::Radial360:
        painter_.FillPie(r.Center(), std::min(r.width, r.height) * 0.5f, 0, amount, color);
        return;
    }
  }
  if (image.Sprite().empty()) {
    // No picture yet: an icon of what its place stands for ("Workers/Icon"), or nothing at all
    // rather than a white square.
    const SceneObject* parent = image.Object().Parent();
    iconId_.assign(parent != nullptr ? parent->Name() : std::string());
    iconId_ += "_";
    iconId_ += image.Object().Name();
    const SpriteKind kind = art_.KindOf(iconId_, true);
    const bool white = color.r > 0.99f && color.g > 0.99f && color.b > 0.99f;
    if (!white || (kind == SpriteKind::Plain && image.Object().GetComponent<Selectable>() != nullptr)) {
      painter_.FillRect(r, color);
    } else if (kind != SpriteKind::Plain) {
      SpriteDraw d;
      d.id = iconId_;
      d.rect = r;
      d.tint = color;
      d.ui = true;
      d.time = static_cast<float>(now);
      DrawArt(d, true);
    }
  } else {
    SpriteDraw d;
    d.id = image.Sprite();
    d.rect = r;
    d.tint = color;
    d.ui = true;
    d.seed = static_cast<std::uint64_t>(image.Object().GetId());
    d.time = static_cast<float>(now);
    DrawArt(d, true);
  }
  if (clipped) list_.PopClip();
}

bool SceneRenderer::KeepsChanging(const Text& text) {
  // A text is a counter while it changed within the last second and a half; one that settles goes
  // back to a cached picture. Texts of objects that are gone are forgotten now and then.
  constexpr std::int64_t SettleFrames = 90;
  if (textChanges_.size() > 4096) textChanges_.clear();
  const std::size_t hash = std::hash<std::string_view>{}(text.GetText());
  auto [entry, first] = textChanges_.try_emplace(&text);
  if (first) {
    entry->second.hash = hash;
  } else if (entry->second.hash != hash) {
    entry->second.hash = hash;
    entry->second.frame = frame_;
  }
  return frame_ - entry->second.frame < SettleFrames;
}

void SceneRenderer::DrawText(const Text& text, const Canvas& /*canvas*/, const Rect& r, Color color, const Letterbox& box) {
  TextStyle style;
  // The canvas's scale with the local scales of the objects the text stands in (a banner popping up);
  // shrunk to nothing, it is not drawn.
  const float scale = RectTransform::ScreenScaleOf(text.Object());
  if (!(scale > 0)) return;
  style.pixelSize = static_cast<float>(text.FontSize()) * scale * box.Scale();
  style.bold = text.Bold();
  style.color = color;
  style.anchor = text.Alignment();
  style.shadow = Luminance(color) > 0.8f;
  style.glyphs = KeepsChanging(text);
  if (!text_.Draw(text.GetText(), r, style) && !reportedNoFont_) {
    reportedNoFont_ = true;
    CustomDebug::Error("no font to draw texts with; install fonts-dejavu-core or set CORVANTA_FONT_DIR");
  }
  DrawCaret(text, r, style);
}

void SceneRenderer::DrawCaret(const Text& text, const Rect& r, const TextStyle& style) {
  const SceneObject* parent = text.Object().Parent();
  const InputField* field = parent != nullptr ? parent->GetComponent<InputField>() : nullptr;
  if (field == nullptr || field->textComponent != &text || !field->CaretVisible()) return;
  // A bar right after the typed text (the field's text is one line).
  const TextLayout layout = text_.Layout(text.GetText(), style.pixelSize, style.bold, 0);
  const float width = std::min(text.GetText().empty() ? 0.0f : layout.width, r.width);
  const float factor = style.anchor == TextAnchor::MiddleCenter || style.anchor == TextAnchor::UpperCenter ||
                               style.anchor == TextAnchor::LowerCenter
                           ? 0.5f
                           : style.anchor == TextAnchor::MiddleRight || style.anchor == TextAnchor::UpperRight ||
                                     style.anchor == TextAnchor::LowerRight
                                 ? 1.0f
                                 : 0.0f;
  const float x = r.x + (r.width - width) * factor + width + style.pixelSize * 0.06f;
  const float height = style.pixelSize * 1.1f;
  painter_.FillRect(Rect(x, r.y + (r.height - height) * 0.5f, std::max(2.0f, style.pixelSize * 0.07f), height), style.color);
}

void SceneRenderer::DrawEffects(Engine& engine, const Letterbox& box, const Camera* camera) {
  for (const ParticleEffect* effect : engine.LiveComponents<ParticleEffect>()) {
    if (!effect->IsPlaying()) continue;
    const SceneObject& object = effect->Object();
    Vector2 logical;
    Vector2 origin;
    float departedAt = -1;
    if (RectTransform::CanvasOf(object) != nullptr) {
      logical = RectTransform::ScreenRectOf(object).Center();
      origin = logical;
    } else if (camera != nullptr) {
      logical = camera->WorldToScreenPoint(object.GetTransform().Position()).XY();
      // Particles in the world: the way from where the effect was played to where it is now.
      origin = camera->WorldToScreenPoint(effect->Origin()).XY();
      departedAt = effect->DepartedAt();
    } else {
      continue;
    }
    const float scale = std::clamp(std::fabs(object.GetTransform().LossyScale().x), 0.1f, 10.0f);
    EffectDraw d;
    d.id = effect->Effect();
    d.center = box.ToDrawable(logical);
    d.origin = box.ToDrawable(origin);
    d.departedAt = departedAt;
    d.size = 180.0f * scale * box.Scale();
    d.elapsed = effect->Elapsed();
    d.duration = effect->Duration();
    d.loop = effect->Loop();
    d.seed = static_cast<std::uint64_t>(object.GetId()) * 131 + effect->PlayCount();
    DrawEffect(painter_, art_, palette_, d);
  }
}

void SceneRenderer::DrawRipples(const Letterbox& box, double now) {
  std::erase_if(ripples_, [&](const Ripple& r) { return now - r.start > TapRippleSeconds || now < r.start; });
  for (const Ripple& ripple : ripples_) {
    DrawTapRipple(painter_, box.ToDrawable(ripple.at), 110.0f * box.Scale(), static_cast<float>(now - ripple.start));
  }
}

void SceneRenderer::ShowNotice(std::string title, std::string detail, double now) {
  notice_ = Notice{std::move(title), std::move(detail), now};
}

std::string SceneRenderer::NoticeAt(double now) const {
  if (!notice_ || now < notice_->start || now - notice_->start > NoticeSeconds) return {};
  return notice_->title;
}

void SceneRenderer::DrawNotice(const Letterbox& box, double now) {
  if (!notice_) return;
  const double age = now - notice_->start;
  if (age < 0 || age > NoticeSeconds) {
    if (age > NoticeSeconds) notice_.reset();
    return;
  }
  // In quickly, out slowly; just under the location's name, clear of the counters and the factory's
  // buttons, in the colours of the top bar.
  const float fade = static_cast<float>(std::min({1.0, age / 0.2, (NoticeSeconds - age) / 0.5}));
  const float s = box.Scale();
  const Rect card = box.ToDrawable(Rect(90, 236, 900, 150));
  painter_.SoftShadow(card, 36 * s, 18 * s, Color(0, 0, 0, 0.35f * fade));
  painter_.FillRoundedRect(card, 36 * s, Color(0.1f, 0.12f, 0.18f, 0.92f * fade));
  const Vector2 badge{card.x + 78 * s, card.y + card.height / 2};
  painter_.FillCircle(badge, 40 * s, WithAlpha(palette_.danger, fade));
  TextStyle mark;
  mark.pixelSize = 56 * s;
  mark.bold = true;
  mark.color = WithAlpha(Color::White(), fade);
  text_.Draw("!", Rect(badge.x - 40 * s, badge.y - 40 * s, 80 * s, 80 * s), mark);
  const float textX = card.x + 144 * s;
  const float textWidth = card.XMax() - 36 * s - textX;
  TextStyle title;
  title.pixelSize = 44 * s;
  title.bold = true;
  title.color = WithAlpha(Color::White(), fade);
  title.anchor = TextAnchor::MiddleLeft;
  TextStyle detail = title;
  detail.pixelSize = 36 * s;
  detail.bold = false;
  detail.color = WithAlpha(Color(0.85f, 0.88f, 0.95f), fade);
  if (notice_->detail.empty()) {
    text_.Draw(notice_->title, Rect(textX, card.y, textWidth, card.height), title);
    return;
  }
  text_.Draw(notice_->title, Rect(textX, card.y + 18 * s, textWidth, 60 * s), title);
  text_.Draw(notice_->detail, Rect(textX, card.y + 76 * s, textWidth, 56 * s), detail);
}

}  // namespace corvanta
