#pragma once
// Batches triangles for SDL_RenderGeometry: consecutive shapes with the same texture and clip go
// out in one call. Changing the texture or the clip sends what is batched first, so draw order is
// exactly submission order.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"

namespace corvanta {

class DrawList {
 public:
  explicit DrawList(SDL_Renderer* renderer);
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }

  // Null draws untextured (vertex colours only).
  void SetTexture(SDL_Texture* texture);
  SDL_Texture* Texture() const { return texture_; }
  // The area everything is clipped to (the game's viewport); pushed clips narrow it. Clears the
  // stack of pushed clips.
  void SetBaseClip(const Rect& clip);
  // Narrows drawing to the intersection of `clip` and the current clip, until the matching pop.
  void PushClip(const Rect& clip);
  void PopClip();
  // The area drawing is currently limited to.
  Rect CurrentClip() const { return clips_.empty() ? baseClip_ : clips_.back(); }

  // Index of the new vertex, for Triangle.
  int Vertex(float x, float y, Color color, float u = 0, float v = 0);
  void Triangle(int a, int b, int c);
  int VertexCount() const { return static_cast<int>(vertices_.size()); }

  // Sends the batch to the renderer.
  void Flush();
  // Sets the renderer's clip again (after something else drew with the renderer, e.g. into a
  // texture).
  void Reapply() { ApplyClip(); }
  // Render calls made since the last ResetStats (for the benchmark).
  int DrawCalls() const { return drawCalls_; }
  int Triangles() const { return triangles_; }
  void ResetStats() {
    drawCalls_ = 0;
    triangles_ = 0;
  }

  static SDL_Color ToSdl(Color color);

 private:
  void ApplyClip();
  // Whether triangles t and t + 1 are a flat axis-aligned quad, and its rectangle.
  bool AsRect(std::size_t t, SDL_FRect& rect) const;
  void SendGeometry(std::size_t from, std::size_t to);
  void SendSoftware();

  SDL_Renderer* renderer_;
  // The software renderer fills opaque triangles without blending several times faster, so its
  // batches go out in runs split where opacity changes.
  bool software_ = false;
  SDL_Texture* texture_ = nullptr;
  Rect baseClip_{0, 0, 1e9f, 1e9f};
  std::vector<Rect> clips_;  // each already intersected with the one below
  bool clipEmpty_ = false;  // nothing would show: batches are dropped
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace corvanta
