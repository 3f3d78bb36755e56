#pragma once
// The game's drawing vocabulary in drawable pixels: rectangles, rounded rectangles, circles,
// ellipses, convex polygons, capsules, rings, pies and soft shadows, with vertical gradients.
// Edges are anti-aliased by a thin ring of vertices fading to transparent, so shapes look smooth
// with any renderer, including the software one.

#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "frontend/DrawList.h"

namespace corvanta {

class ShapePainter {
 public:
  explicit ShapePainter(DrawList& list) : list_(list) {}

  DrawList& List() { return list_; }

  void FillRect(const Rect& rect, Color color) { FillRect(rect, color, color); }
  // Crisp axis-aligned rectangle (no feathering), top colour to bottom colour.
  void FillRect(const Rect& rect, Color top, Color bottom);
  // The same in as many bands as the colours need for steps of one level (a large sky).
  void FillRectSmooth(const Rect& rect, Color top, Color bottom);
  void FillRoundedRect(const Rect& rect, float radius, Color color) { FillRoundedRect(rect, radius, color, color); }
  void FillRoundedRect(const Rect& rect, float radius, Color top, Color bottom);
  void StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color);
  void FillCircle(Vector2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color, color); }
  void FillCircle(Vector2 center, float radius, Color top, Color bottom) {
    FillEllipse(center, {radius, radius}, top, bottom);
  }
  void FillEllipse(Vector2 center, Vector2 radii, Color top, Color bottom);
  void StrokeCircle(Vector2 center, float radius, float thickness, Color color);
  // A convex polygon, points in either winding.
  void FillPolygon(std::span<const Vector2> points, Color color) { FillPolygon(points, color, color); }
  void FillPolygon(std::span<const Vector2> points, Color top, Color bottom);
  // A thick line with round ends.
  void Line(Vector2 from, Vector2 to, float width, Color color);
  // A disc sector from `startAngle` (radians, 0 = up, clockwise) covering `fraction` of the turn.
  void FillPie(Vector2 center, float radius, float startAngle, float fraction, Color color);
  // A disc fading from `inner` at the centre to `outer` at the rim.
  void FillRadial(Vector2 center, float radius, Color inner, Color outer);
  // A blurred rounded rectangle, for shadows under cards and buttons.
  void SoftShadow(const Rect& rect, float radius, float blur, Color color);

  // Anti-aliasing ring width in pixels (0 turns it off).
  void SetFeather(float pixels) { feather_ = pixels < 0 ? 0 : pixels; }
  float Feather() const { return feather_; }

  // Segments for a full circle of this radius, so the outline is off by at most a quarter pixel.
  static int CircleSegments(float radius);
  static void RoundedRectPoints(const Rect& rect, float radius, std::vector<Vector2>& out);
  static void EllipsePoints(Vector2 center, Vector2 radii, std::vector<Vector2>& out);

 private:
  void FillBands(const Rect& rect, Color top, Color bottom, int bands);
  void FillConvex(std::span<const Vector2> points, Color top, Color bottom, float y0, float y1, float feather);
  void StrokeClosed(std::span<const Vector2> points, float thickness, Color color);
  // Drops repeated points and computes the outward miter vector of every vertex.
  bool Prepare(std::span<const Vector2> points);

  DrawList& list_;
  float feather_ = 1.0f;
  std::vector<Vector2> points_;
  std::vector<Vector2> clean_;
  std::vector<Vector2> miters_;
  std::vector<Vector2> band_;
  std::vector<Vector2> bandScratch_;
};

}  // namespace corvanta
