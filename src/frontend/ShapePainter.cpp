/*
 * Turns rectangles, circles, polygons, lines, pies and shadows into untextured triangles appended
 * to the draw list. Curved shapes first become an outline in points_; Prepare then copies it into
 * clean_ and works out a matching outward direction for each point in miters_, and FillConvex or
 * StrokeClosed builds the triangles from those two. Plain rectangles and partial pies skip that
 * path and write their vertices directly, with no soft edge. The point buffers are members reused
 * from shape to shape, so one shape must be finished before the next begins. Coordinates grow
 * downwards, so a positive area means clockwise on screen.
 */
#include "frontend/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvanta {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Does not clamp t: a caller that can leave the range 0 to 1 has to clamp it first, as
// VerticalGradient does.
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Colour by height between y0 and y1, held at the end colours beyond them. An empty range gives
// the top colour everywhere, which is how Line and SoftShadow ask for a plain fill by passing 0
// and 0.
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

// Number of flat bands a gradient of this height is drawn in: small steps of colour, and no colour
// interpolation across large areas (the software renderer fills a flat triangle ten times faster).
// Small shapes keep one interpolated fan: fewer triangles matter more there than flat ones.
int GradientBands(float height) {
  if (height <= 40) return 1;
  // A height of 100 gives 7 bands of about 14 pixels. Above 240 the count stays at 16 and the
  // bands grow taller instead.
  return std::clamp(static_cast<int>(std::ceil(height / 16.0f)), 2, 16);
}

// Expects x0 <= x1 and y0 <= y1. The comparisons are strict, so a shape that just touches the
// clip's edge is still drawn.
bool Outside(const DrawList& list, float x0, float y0, float x1, float y1) {
  const Rect clip = list.CurrentClip();
  return x1 < clip.x || x0 > clip.XMax() || y1 < clip.y || y0 > clip.YMax();
}

// The part of a convex polygon between two horizontal lines.
void ClipToBand(const std::vector<Vector2>& polygon, float y0, float y1, std::vector<Vector2>& out,
                std::vector<Vector2>& scratch) {
  // Walks the edges, keeps the points on the wanted side and adds a point where an edge crosses
  // the line. Points exactly on the line count as inside for both directions, so neighbouring
  // bands share their border and leave no gap.
  auto clip = [](const std::vector<Vector2>& in, std::vector<Vector2>& result, float y, bool keepBelow) {
    result.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2& a = in[i];
      const Vector2& b = in[(i + 1) % n];
      const bool aIn = keepBelow ? a.y >= y : a.y <= y;
      const bool bIn = keepBelow ? b.y >= y : b.y <= y;
      if (aIn) result.push_back(a);
      if (aIn != bIn) {
        // Cannot divide by zero: one end is inside and the other is not, so their heights differ.
        const float t = (y - a.y) / (b.y - a.y);
        result.push_back({a.x + (b.x - a.x) * t, y});
      }
    }
  };
  // Two passes through the scratch buffer: first everything from y0 down, then of that everything
  // up to y1. The polygon, scratch and out must be three different vectors, because each pass
  // clears its result before reading its input.
  clip(polygon, scratch, y0, true);
  clip(scratch, out, y1, false);
}

}  // namespace

int ShapePainter::CircleSegments(float radius) {
  // Written as a negated comparison so that NaN also ends here, not only tiny radii.
  if (!(radius > 0.5f)) return 8;
  // Off by at most half a pixel: the anti-aliased edge hides the rest.
  const float step = std::acos(std::max(-1.0f, 1.0f - 0.5f / radius));
  // The step is half the angle one segment may span, hence Pi and not 2 Pi. A radius of 10 gives
  // acos(0.95) = 0.318 and 10 segments; a radius of 100 gives 32. Beyond a radius of about 930 the
  // limit of 96 takes over and the error grows past half a pixel.
  return std::clamp(static_cast<int>(std::ceil(Pi / step)), 8, 96);
}

void ShapePainter::RoundedRectPoints(const Rect& rect, float radius, std::vector<Vector2>& out) {
  out.clear();
  // The width and height must not be negative, or the clamp's upper bound falls below its lower
  // one; the callers here return early for empty rectangles. A radius that is too large ends as
  // half the shorter side, which makes a pill or a circle.
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (radius < 0.5f) {
    out.push_back({rect.x, rect.y});
    out.push_back({rect.XMax(), rect.y});
    out.push_back({rect.XMax(), rect.YMax()});
    out.push_back({rect.x, rect.YMax()});
    return;
  }
  // A radius of 40 has 20 segments, so 5 steps and 6 points a corner, 24 in all.
  const int perCorner = std::max(2, CircleSegments(radius) / 4);
  const Vector2 centers[4] = {{rect.XMax() - radius, rect.y + radius},
                              {rect.XMax() - radius, rect.YMax() - radius},
                              {rect.x + radius, rect.YMax() - radius},
                              {rect.x + radius, rect.y + radius}};
  // Clockwise on screen from the top-right corner; each corner sweeps a quarter turn.
  const float starts[4] = {-Pi * 0.5f, 0.0f, Pi * 0.5f, Pi};
  for (int corner = 0; corner < 4; ++corner) {
    // Both ends of the quarter turn are included. When the radius is half a side, two corners meet
    // in the same point, and Prepare drops the duplicate.
    for (int i = 0; i <= perCorner; ++i) {
      const float a = starts[corner] + (Pi * 0.5f) * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
    }
  }
}

void ShapePainter::EllipsePoints(Vector2 center, Vector2 radii, std::vector<Vector2>& out) {
  out.clear();
  // The larger radius sets the count, so the long side of a flat ellipse stays smooth. The first
  // point is not repeated at the end; the code that uses the outline closes it by wrapping the
  // index.
  const int n = CircleSegments(std::max(radii.x, radii.y));
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y});
  }
}

// Fills clean_ and miters_, index for index, or returns false for an outline that cannot be drawn:
// a coordinate that is not finite, fewer than three distinct points, or next to no area. After
// false the two buffers may not match, so callers must stop.
bool ShapePainter::Prepare(std::span<const Vector2> points) {
  clean_.clear();
  for (const Vector2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // The distance is squared, so this drops points closer than a thousandth of a pixel to the one
    // before. An edge that short has no dependable direction to take a normal from.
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
    // Sums twice the signed area. Only its size and sign matter, so it is not halved.
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-4f) return false;
  // Outlines may run either way round: the sign turns the normals so that they point outwards. For
  // a clockwise square the top edge runs along (1, 0) and its normal is (0, -1), which is up.
  const float side = area > 0 ? 1.0f : -1.0f;
  miters_.assign(n, Vector2{});
  auto edgeNormal = [&](std::size_t i) {
    const Vector2 d = (clean_[(i + 1) % n] - clean_[i]).Normalized();
    return Vector2{d.y * side, -d.x * side};
  };
  // Starts with the closing edge, so that point 0 also lies between its two real neighbours.
  Vector2 previous = edgeNormal(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 next = edgeNormal(i);
    Vector2 m = (previous + next).Normalized();
    const float cosHalf = Vector2::Dot(m, next);
    // Keeps the ring's width even at corners, within reason at sharp ones.
    m = m * (1.0f / std::max(cosHalf, 0.5f));
    // Moving a point by its miter times d moves both its edges outwards by d. At a right angle the
    // miter is 1.41 long; the floor of 0.5 keeps it from exceeding 2, where a sharp corner would
    // otherwise shoot far out.
    miters_[i] = m;
    previous = next;
  }
  return true;
}

// The points must form a convex outline, since the inside is filled as fans. They may be points_
// itself: Prepare copies them to clean_ before points_ is overwritten further down. The feather is
// centred on the outline, half inside and half outside.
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
  // Growing by the whole feather is enough: the edge goes out by half of it, and a miter at most
  // doubles that.
  if (Outside(list_, minX - feather, minY - feather, maxX + feather, maxY + feather)) return;
  // A shape a few pixels across shows no stairs worth an extra ring of triangles.
  if (std::min(maxX - minX, maxY - minY) < 8) feather = 0;
  // Keeps the inward half of the fade from reaching across a thin shape and turning its inner
  // outline inside out.
  feather = std::min(feather, 0.5f * std::min(maxX - minX, maxY - minY));
  const VerticalGradient gradient{top, bottom, y0, y1};
  DrawList& list = list_;
  // The list may still have a picture's texture selected, and these vertices carry colour alone.
  list.SetTexture(nullptr);
  const float half = feather * 0.5f;
  const int bands = top == bottom ? 1 : GradientBands(maxY - minY);
  int first = -1;
  if (bands == 1) {
    // The mean of the points lies inside a convex outline, so a fan around it covers the shape
    // without overlaps.
    const int c = list.Vertex(center.x, center.y, gradient.At(center.y));
    first = list.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = clean_[i] - miters_[i] * half;
      list.Vertex(p.x, p.y, gradient.At(p.y));
    }
    for (std::size_t i = 0; i < n; ++i) {
      list.Triangle(c, first + static_cast<int>(i), first + static_cast<int>((i + 1) % n));
    }
  } else {
    // Flat bands of the gradient, each a convex slice of the shape.
    points_.clear();
    for (std::size_t i = 0; i < n; ++i) points_.push_back(clean_[i] - miters_[i] * half);
    const float step = (maxY - minY) / static_cast<float>(bands);
    for (int b = 0; b < bands; ++b) {
      const float ya = minY + step * static_cast<float>(b);
      // The last band ends at maxY itself, so that rounding in the repeated steps cannot leave a
      // sliver unfilled.
      const float yb = b + 1 == bands ? maxY : ya + step;
      ClipToBand(points_, ya, yb, band_, bandScratch_);
      // The bands divide the full height, but the outline being cut is drawn in by half the
      // feather, so a band at either end may catch only a point or nothing.
      if (band_.size() < 3) continue;
      const Color col = gradient.At((ya + yb) * 0.5f);
      const int base = list.VertexCount();
      for (const Vector2& p : band_) list.Vertex(p.x, p.y, col);
      for (int k = 1; k + 1 < static_cast<int>(band_.size()); ++k) list.Triangle(base, base + k, base + k + 1);
    }
    // The ring below needs the inner outline as vertices of its own.
    first = list.VertexCount();
    for (const Vector2& p : points_) list.Vertex(p.x, p.y, gradient.At(p.y));
  }
  if (feather <= 0.05f) return;
  // The edge fades out in a few flat steps rather than one interpolated ring: the same look at a
  // pixel's width, and flat triangles are what a software renderer fills fast.
  const int steps = feather <= 1.5f ? 1 : std::clamp(static_cast<int>(std::ceil(feather / 3.0f)), 2, 3);
  int inner = first;
  for (int k = 0; k < steps; ++k) {
    const float offset = -half + feather * static_cast<float>(k + 1) / static_cast<float>(steps);
    // Each step takes the fade's value at its own middle. A feather of 12 makes 3 steps, ending 2
    // inside, 2 outside and 6 outside the outline, with 0.83, 0.5 and 0.17 of the alpha.
    const float alpha = 1.0f - (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
    const int outer = list.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = clean_[i] + miters_[i] * offset;
      const Color col = gradient.At(p.y);
      list.Vertex(p.x, p.y, WithAlpha(col, col.a * alpha));
    }
    // Each step's inner edge takes the step's colour too, so the step is flat.
    const int innerFlat = list.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = k == 0 ? clean_[i] - miters_[i] * half : clean_[i] + miters_[i] * (-half + feather * static_cast<float>(k) / static_cast<float>(steps));
      const Color col = gradient.At(p.y);
      list.Vertex(p.x, p.y, WithAlpha(col, col.a * alpha));
    }
    for (std::size_t i = 0; i < n; ++i) {
      const int j = static_cast<int>((i + 1) % n);
      const int ii = static_cast<int>(i);
      list.Triangle(innerFlat + ii, outer + ii, outer + j);
      list.Triangle(innerFlat + ii, outer + j, innerFlat + j);
    }
    inner = outer;
  }
  (void)inner;
}

// Draws a closed line centred on the outline, half its thickness to each side. The bounds are
// tested before Prepare, so hidden outlines cost no normals.
void ShapePainter::StrokeClosed(std::span<const Vector2> points, float thickness, Color color) {
  if (points.empty()) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float reach = thickness + feather_;
  if (Outside(list_, x0 - reach, y0 - reach, x1 + reach, y1 + reach)) return;
  if (!Prepare(points)) return;
  const std::size_t n = clean_.size();
  float alpha = color.a;
  const float f = feather_;
  if (thickness < f) {
    // Thinner than the feather: as wide as the feather, proportionally fainter.
    alpha *= thickness / std::max(f, 1e-3f);
    thickness = f;
  }
  // Bands across the line, each flat: faint edge, solid middle, faint edge.
  struct Band {
    float from, to, alpha;
  };
  Band bands[3];
  int count = 0;
  if (f > 0.05f) {
    // With a feather of 1, a thickness of 4 becomes a half-faint band from -2.5 to -1.5, a solid
    // one to 1.5 and a half-faint one to 2.5.
    bands[count++] = {-thickness * 0.5f - f * 0.5f, -thickness * 0.5f + f * 0.5f, alpha * 0.5f};
    bands[count++] = {-thickness * 0.5f + f * 0.5f, thickness * 0.5f - f * 0.5f, alpha};
    bands[count++] = {thickness * 0.5f - f * 0.5f, thickness * 0.5f + f * 0.5f, alpha * 0.5f};
  } else {
    bands[count++] = {-thickness * 0.5f, thickness * 0.5f, alpha};
  }
  DrawList& list = list_;
  list.SetTexture(nullptr);
  for (int b = 0; b < count; ++b) {
    // A line no thicker than the feather has no solid middle, and its empty band is skipped here.
    // A thickness of 0.5 at feather 1 leaves two bands, each 1 wide at a quarter of the alpha:
    // together the same ink as 0.5 at full.
    if (bands[b].to - bands[b].from <= 0.01f) continue;
    const Color col = WithAlpha(color, bands[b].alpha);
    const int a = list.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = clean_[i] + miters_[i] * bands[b].from;
      list.Vertex(p.x, p.y, col);
    }
    const int o = list.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 p = clean_[i] + miters_[i] * bands[b].to;
      list.Vertex(p.x, p.y, col);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const int ii = static_cast<int>(i);
      const int j = static_cast<int>((i + 1) % n);
      // Two triangles for each stretch between neighbouring points; the wrapped index joins the
      // last stretch to the first.
      list.Triangle(a + ii, o + ii, o + j);
      list.Triangle(a + ii, o + j, a + j);
    }
  }
}

void ShapePainter::FillRect(const Rect& rect, Color top, Color bottom) {
  FillBands(rect, top, bottom, top == bottom ? 1 : GradientBands(rect.height));
}

void ShapePainter::FillRectSmooth(const Rect& rect, Color top, Color bottom) {
  const float spread = std::max({std::fabs(top.r - bottom.r), std::fabs(top.g - bottom.g), std::fabs(top.b - bottom.b),
                                 std::fabs(top.a - bottom.a)});
  // One band for each step of an 8-bit channel, so neighbours differ by no visible jump, but none
  // thinner than about 2 pixels. A spread of 0.1 asks for 26 bands; a height of 40 allows 20.
  // Equal colours give one.
  const int bands = std::clamp(static_cast<int>(std::ceil(spread * 255.0f)), 1, std::max(1, static_cast<int>(rect.height / 2)));
  FillBands(rect, top, bottom, bands);
}

// The number of bands must be at least 1, as both callers ensure, because the height is divided by
// it.
void ShapePainter::FillBands(const Rect& rect, Color top, Color bottom, int bands) {
  if (rect.width <= 0 || rect.height <= 0) return;
  if (Outside(list_, rect.x, rect.y, rect.XMax(), rect.YMax())) return;
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const float step = rect.height / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float y0 = rect.y + step * static_cast<float>(i);
    const float y1 = i + 1 == bands ? rect.YMax() : y0 + step;
    // Each band is coloured for its middle: four bands mix in 1/8, 3/8, 5/8 and 7/8 of the bottom
    // colour, so neither end colour appears pure.
    const Color col = bands == 1 ? top : Lerp(top, bottom, (static_cast<float>(i) + 0.5f) / static_cast<float>(bands));
    const int a = list.Vertex(rect.x, y0, col);
    const int b = list.Vertex(rect.XMax(), y0, col);
    const int c = list.Vertex(rect.XMax(), y1, col);
    const int d = list.Vertex(rect.x, y1, col);
    list.Triangle(a, b, c);
    list.Triangle(a, c, d);
  }
}

void ShapePainter::FillRoundedRect(const Rect& rect, float radius, Color top, Color bottom) {
  // Must come before the outline is built, which cannot take a negative size.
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
  // Tested before the outline is made, which spares the sines and cosines of everything out of
  // view.
  if (Outside(list_, center.x - radii.x - 1, center.y - radii.y - 1, center.x + radii.x + 1, center.y + radii.y + 1)) return;
  if (radii.x < 2.5f && radii.y < 2.5f) {
    // A dot: at this size a small square reads the same, for two triangles instead of twenty.
    const Color c = Lerp(top, bottom, 0.5f);
    // A square of side 1.8 r covers 3.24 r², close to the circle's 3.14 r², so the dot keeps its
    // weight.
    const float rx = radii.x * 0.9f, ry = radii.y * 0.9f;
    FillRect(Rect(center.x - rx, center.y - ry, rx * 2, ry * 2), c);
    return;
  }
  EllipsePoints(center, radii, points_);
  FillConvex(points_, top, bottom, center.y - radii.y, center.y + radii.y, feather_);
}

void ShapePainter::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
  if (radius <= 0 || thickness <= 0) return;
  EllipsePoints(center, {radius, radius}, points_);
  StrokeClosed(points_, thickness, color);
}

// Only for convex polygons, in either direction. The gradient spans the polygon's own height.
void ShapePainter::FillPolygon(std::span<const Vector2> points, Color top, Color bottom) {
  if (points.size() < 3) return;
  float y0 = points[0].y, y1 = y0;
  for (const Vector2& p : points) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  FillConvex(points, top, bottom, y0, y1, feather_);
}

// Builds one convex outline with round ends: a half turn around the end point, then one around the
// start. The straight sides come from joining the two, so nothing overlaps and a translucent line
// has an even tone.
void ShapePainter::Line(Vector2 from, Vector2 to, float width, Color color) {
  const float r = width * 0.5f;
  if (r <= 0) return;
  const Vector2 d = to - from;
  const float length = d.Magnitude();
  // Too short to have a direction, so only the round dot of its two caps is left.
  if (length < 1e-3f) {
    FillCircle(from, r, color);
    return;
  }
  const float angle = std::atan2(d.y, d.x);
  const int perCap = std::max(3, CircleSegments(r) / 2);
  points_.clear();
  for (int i = 0; i <= perCap; ++i) {
    // Sweeps from one side of the line through its direction to the other side. For a line to the
    // right it starts straight above the end point and finishes below it.
    const float a = angle - Pi * 0.5f + Pi * static_cast<float>(i) / static_cast<float>(perCap);
    points_.push_back({to.x + std::cos(a) * r, to.y + std::sin(a) * r});
  }
  for (int i = 0; i <= perCap; ++i) {
    const float a = angle + Pi * 0.5f + Pi * static_cast<float>(i) / static_cast<float>(perCap);
    points_.push_back({from.x + std::cos(a) * r, from.y + std::sin(a) * r});
  }
  FillConvex(points_, color, color, 0, 0, feather_);
}

// Angles are in radians, from straight up and clockwise, and the fraction is the share of a full
// turn. The sector's rim and sides are hard; a full turn is passed on as a circle.
void ShapePainter::FillPie(Vector2 center, float radius, float startAngle, float fraction, Color color) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (radius <= 0 || fraction <= 0) return;
  if (fraction >= 1) {
    FillCircle(center, radius, color);
    return;
  }
  // The circle's segments are shared out by the fraction: a quarter of radius 10 takes 3 of its
  // 10, rounded up.
  const int n = std::max(2, static_cast<int>(std::ceil(static_cast<float>(CircleSegments(radius)) * fraction)));
  DrawList& list = list_;
  list.SetTexture(nullptr);
  const int c = list.Vertex(center.x, center.y, color);
  const int first = list.VertexCount();
  // One more rim point than segments, since an open sector does not wrap round to its start.
  for (int i = 0; i <= n; ++i) {
    const float a = startAngle + 2.0f * Pi * fraction * static_cast<float>(i) / static_cast<float>(n);
    list.Vertex(center.x + std::sin(a) * radius, center.y - std::cos(a) * radius, color);
  }
  for (int i = 0; i < n; ++i) list.Triangle(c, first + i, first + i + 1);
}

void ShapePainter::FillRadial(Vector2 center, float radius, Color inner, Color outer) {
  if (radius <= 0) return;
  // Concentric flat rings from the rim inwards, each over the last.
  const int rings = std::clamp(static_cast<int>(radius / 6.0f), 3, 8);
  // FillEllipse uses the member feather, so it is set to 0 to keep soft rims from blending twice
  // where the rings overlap. Nothing may return before it is restored below, or later shapes would
  // lose their soft edges.
  const float savedFeather = feather_;
  feather_ = 0;
  for (int k = 0; k < rings; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rings);
    // A radius of 30 gives 5 rings of radius 30, 24, 18, 12 and 6.
    const float r = radius * (1 - t);
    // The ring's own colour: what the gradient is at its middle, as much of it as shows through.
    const Color target = Lerp(outer, inner, t + 0.5f / static_cast<float>(rings));
    const float coverBefore = k == 0 ? 0 : Lerp(outer, inner, t).a;
    Color col = target;
    // Solves for the alpha that, painted over what is already there, adds up to the target. With
    // 0.2 below and 0.4 wanted it is 0.2 / 0.8 = 0.25, as 0.2 + 0.8 * 0.25 = 0.4.
    if (k > 0 && target.a > coverBefore && coverBefore < 1) col.a = (target.a - coverBefore) / (1 - coverBefore);
    else if (k > 0) col.a = 0;
    if (col.a > 0.002f) FillEllipse(center, {r, r}, col, col);
  }
  feather_ = savedFeather;
}

void ShapePainter::SoftShadow(const Rect& rect, float radius, float blur, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  blur = std::max(blur, 1.0f);
  // The outline moves out by half the blur, and the blur is then used as the feather around it.
  // The fade therefore starts at the rectangle's own edge and ends a full blur outside, unless
  // FillConvex has to shorten it for a small shape.
  const Rect grown(rect.x - blur * 0.5f, rect.y - blur * 0.5f, rect.width + blur, rect.height + blur);
  // A blurred outline needs no round corners of many segments: three a corner do.
  radius = std::clamp(radius + blur * 0.5f, 0.0f, std::min(grown.width, grown.height) * 0.5f);
  points_.clear();
  const Vector2 centers[4] = {{grown.XMax() - radius, grown.y + radius},
                              {grown.XMax() - radius, grown.YMax() - radius},
                              {grown.x + radius, grown.YMax() - radius},
                              {grown.x + radius, grown.y + radius}};
  const float starts[4] = {-Pi * 0.5f, 0.0f, Pi * 0.5f, Pi};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= 2; ++i) {
      // Three points a corner, at 0, 45 and 90 degrees of its quarter turn.
      const float a = starts[corner] + Pi * 0.25f * static_cast<float>(i);
      points_.push_back({centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
    }
  }
  FillConvex(points_, color, color, 0, 0, blur);
}

}  // namespace corvanta
