#include "frontend/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvanta {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

struct VerticalGradient {
  Color top;
  Color bottom;
  float y0;
  float y1;
  Color At(float y) const {
    if (y1 <= y0) return top;
    return Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
  }
};

}  // namespace

int ShapePainter::CircleSegments(float radius) {
  if (!(radius > 0.5f)) return 8;
  const float step = std::acos(std::max(-1.0f, 1.0f - 0.25f / radius));
  return std::clamp(static_cast<int>(std::ceil(Pi / step)), 8, 128);
}

void ShapePainter::RoundedRectPoints(const Rect& rect, float radius, std::vector<Vector2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (radius < 0.5f) {
    out.push_back({rect.x, rect.y});
    out.push_back({rect.XMax(), rect.y});
    out.push_back({rect.XMax(), rect.YMax()});
    out.push_back({rect.x, rect.YMax()});
    return;
  }
  const int perCorner = std::max(2, CircleSegments(radius) / 4);
  const Vector2 centers[4] = {{rect.XMax() - radius, rect.y + radius},
                              {rect.XMax() - radius, rect.YMax() - radius},
                              {rect.x + radius, rect.YMax() - radius},
                              {rect.x + radius, rect.y + radius}};
  // Clockwise on screen from the top-right corner; each corner sweeps a quarter turn.
  const float starts[4] = {-Pi * 0.5f, 0.0f, Pi * 0.5f, Pi};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= perCorner; ++i) {
      const float a = starts[corner] + (Pi * 0.5f) * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
    }
  }
}

void ShapePainter::EllipsePoints(Vector2 center, Vector2 radii, std::vector<Vector2>& out) {
  out.clear();
  const int n = CircleSegments(std::max(radii.x, radii.y));
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y});
  }
}

bool ShapePainter::Prepare(std::span<const Vector2> points) {
  clean_.clear();
  for (const Vector2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (!clean_.empty() && (p - clean_.back()).SqrMagnitude() < 1e-6f) continue;
    clean_.push_back(p);
  }
  while (clean_.size() > 1 && (clean_.front() - clean_.back()).SqrMagnitude() < 1e-6f) clean_.pop_back();
  const std::size_t n = clean_.size();
  if (n < 3) return false;
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& a = clean_[i];
    const Vector2& b = clean_[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-4f) return false;
  const float side = area > 0 ? 1.0f : -1.0f;
  miters_.assign(n, Vector2{});
  auto edgeNormal = [&](std::size_t i) {
    const Vector2 d = (clean_[(i + 1) % n] - clean_[i]).Normalized();
    return Vector2{d.y * side, -d.x * side};
  };
  Vector2 previous = edgeNormal(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 next = edgeNormal(i);
    Vector2 m = (previous + next).Normalized();
    const float cosHalf = Vector2::Dot(m, next);
    // Keeps the ring's width even at corners, within reason at sharp ones.
    m = m * (1.0f / std::max(cosHalf, 0.5f));
    miters_[i] = m;
    previous = next;
  }
  return true;
}

void ShapePainter::FillConvex(std::span<const Vector2> points, Color top, Color bottom, float y0, float y1,
                              float feather) {
  if (!Prepare(points)) return;
  const std::size_t n = clean_.size();
  float minX = clean_[0].x, maxX = minX, minY = clean_[0].y, maxY = minY;
  Vector2 center{};
  for (const Vector2& p : clean_) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    center += p;
  }
  center = center / static_cast<float>(n);
  feather = std::min(feather, 0.5f * std::min(maxX - minX, maxY - minY));
  const VerticalGradient gradient{top, bottom, y0, y1};
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int c = list.Vertex(center.x, center.y, gradient.At(center.y));
  const int first = list.VertexCount();
  const float half = feather * 0.5f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 p = clean_[i] - miters_[i] * half;
    list.Vertex(p.x, p.y, gradient.At(p.y));
  }
  for (std::size_t i = 0; i < n; ++i) {
    list.Triangle(c, first + static_cast<int>(i), first + static_cast<int>((i + 1) % n));
  }
  if (feather <= 0.05f) return;
  const int outer = list.VertexCount();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 p = clean_[i] + miters_[i] * half;
    const Color col = gradient.At(p.y);
    list.Vertex(p.x, p.y, WithAlpha(col, 0));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int j = static_cast<int>((i + 1) % n);
    const int ii = static_cast<int>(i);
    list.Triangle(first + ii, outer + ii, outer + j);
    list.Triangle(first + ii, outer + j, first + j);
  }
}

void ShapePainter::StrokeClosed(std::span<const Vector2> points, float thickness, Color color) {
  if (!Prepare(points)) return;
  const std::size_t n = clean_.size();
  float alpha = color.a;
  const float f = feather_;
  if (thickness < f) {
    // Thinner than the feather: as wide as the feather, proportionally fainter.
    alpha *= thickness / std::max(f, 1e-3f);
    thickness = f;
  }
  const float offsets[4] = {-thickness * 0.5f - f * 0.5f, -thickness * 0.5f + f * 0.5f, thickness * 0.5f - f * 0.5f,
                            thickness * 0.5f + f * 0.5f};
  const float alphas[4] = {0, alpha, alpha, 0};
  const int rings = f > 0.05f ? 4 : 2;
  const int ringStart = f > 0.05f ? 0 : 1;
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int base = list.VertexCount();
  for (int r = 0; r < rings; ++r) {
    const int k = ringStart + r;
    const float offset = f > 0.05f ? offsets[k] : (k == 1 ? -thickness * 0.5f : thickness * 0.5f);
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = clean_[i] + miters_[i] * offset;
      list.Vertex(p.x, p.y, WithAlpha(color, f > 0.05f ? alphas[k] : alpha));
    }
  }
  for (int r = 0; r + 1 < rings; ++r) {
    const int a = base + r * static_cast<int>(n);
    const int b = a + static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const int ii = static_cast<int>(i);
      const int j = static_cast<int>((i + 1) % n);
      list.Triangle(a + ii, b + ii, b + j);
      list.Triangle(a + ii, b + j, a + j);
    }
  }
}

void ShapePainter::FillRect(const Rect& rect, Color top, Color bottom) {
  if (rect.width <= 0 || rect.height <= 0) return;
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int a = list.Vertex(rect.x, rect.y, top);
  const int b = list.Vertex(rect.XMax(), rect.y, top);
  const int c = list.Vertex(rect.XMax(), rect.YMax(), bottom);
  const int d = list.Vertex(rect.x, rect.YMax(), bottom);
  list.Triangle(a, b, c);
  list.Triangle(a, c, d);
}

void ShapePainter::FillRoundedRect(const Rect& rect, float radius, Color top, Color bottom) {
  if (rect.width <= 0 || rect.height <= 0) return;
  RoundedRectPoints(rect, radius, points_);
  FillConvex(points_, top, bottom, rect.y, rect.YMax(), feather_);
}

void ShapePainter::StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
  if (rect.width <= 0 || rect.height <= 0 || thickness <= 0) return;
  RoundedRectPoints(rect, radius, points_);
  StrokeClosed(points_, thickness, color);
}

void ShapePainter::FillEllipse(Vector2 center, Vector2 radii, Color top, Color bottom) {
  if (radii.x <= 0 || radii.y <= 0) return;
  EllipsePoints(center, radii, points_);
  FillConvex(points_, top, bottom, center.y - radii.y, center.y + radii.y, feather_);
}

void ShapePainter::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
  if (radius <= 0 || thickness <= 0) return;
  EllipsePoints(center, {radius, radius}, points_);
  StrokeClosed(points_, thickness, color);
}

void ShapePainter::FillPolygon(std::span<const Vector2> points, Color top, Color bottom) {
  if (points.size() < 3) return;
  float y0 = points[0].y, y1 = y0;
  for (const Vector2& p : points) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  FillConvex(points, top, bottom, y0, y1, feather_);
}

void ShapePainter::Line(Vector2 from, Vector2 to, float width, Color color) {
  const float r = width * 0.5f;
  if (r <= 0) return;
  const Vector2 d = to - from;
  const float length = d.Magnitude();
  if (length < 1e-3f) {
    FillCircle(from, r, color);
    return;
  }
  const float angle = std::atan2(d.y, d.x);
  const int perCap = std::max(3, CircleSegments(r) / 2);
  points_.clear();
  for (int i = 0; i <= perCap; ++i) {
    const float a = angle - Pi * 0.5f + Pi * static_cast<float>(i) / static_cast<float>(perCap);
    points_.push_back({to.x + std::cos(a) * r, to.y + std::sin(a) * r});
  }
  for (int i = 0; i <= perCap; ++i) {
    const float a = angle + Pi * 0.5f + Pi * static_cast<float>(i) / static_cast<float>(perCap);
    points_.push_back({from.x + std::cos(a) * r, from.y + std::sin(a) * r});
  }
  FillConvex(points_, color, color, 0, 0, feather_);
}

void ShapePainter::FillPie(Vector2 center, float radius, float startAngle, float fraction, Color color) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (radius <= 0 || fraction <= 0) return;
  if (fraction >= 1) {
    FillCircle(center, radius, color);
    return;
  }
  const int n = std::max(2, static_cast<int>(std::ceil(static_cast<float>(CircleSegments(radius)) * fraction)));
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int c = list.Vertex(center.x, center.y, color);
  const int first = list.VertexCount();
  for (int i = 0; i <= n; ++i) {
    const float a = startAngle + 2.0f * Pi * fraction * static_cast<float>(i) / static_cast<float>(n);
    list.Vertex(center.x + std::sin(a) * radius, center.y - std::cos(a) * radius, color);
  }
  for (int i = 0; i < n; ++i) list.Triangle(c, first + i, first + i + 1);
}

void ShapePainter::FillRadial(Vector2 center, float radius, Color inner, Color outer) {
  if (radius <= 0) return;
  EllipsePoints(center, {radius, radius}, points_);
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int c = list.Vertex(center.x, center.y, inner);
  const int first = list.VertexCount();
  const int n = static_cast<int>(points_.size());
  for (const Vector2& p : points_) list.Vertex(p.x, p.y, outer);
  for (int i = 0; i < n; ++i) list.Triangle(c, first + i, first + (i + 1) % n);
}

void ShapePainter::SoftShadow(const Rect& rect, float radius, float blur, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  blur = std::max(blur, 1.0f);
  const Rect grown(rect.x - blur * 0.5f, rect.y - blur * 0.5f, rect.width + blur, rect.height + blur);
  RoundedRectPoints(grown, radius + blur * 0.5f, points_);
  FillConvex(points_, color, color, 0, 0, blur);
}

}  // namespace corvanta
