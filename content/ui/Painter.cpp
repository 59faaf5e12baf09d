/*
 * Draws each shape from a signed distance: the shape methods work out a bounding box and a
 * distance function, Shape turns the distance at each pixel centre into a coverage, and Blend
 * mixes the colour in or, while erasing, takes alpha away. Clear and VerticalGradient overwrite
 * pixels directly and take no notice of erasing. The painter only refers to its texture, which
 * must outlive it.
 */
#include "content/ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace content::ui {

using engine::Color;
using engine::Vector2;

namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest point between a and b, which is what rounds the ends of lines. From
  // (0,0) to (10,0), the point (13,4) gives k = 1 and distance 5. A segment of no length measures
  // from a.
  float k = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
  Vector2 d = ap - ab * k;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

void Painter::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= t_.width || y >= t_.height || coverage <= 0) return;
  Color under = t_.GetPixel(x, y);
  if (erasing_) {
    // Only the alpha shrinks and the given colour is ignored: coverage 0.25 over an opaque pixel
    // leaves 0.75.
    under.a *= 1 - Clamp01(coverage);
    t_.SetPixel(x, y, under);
    return;
  }
  float a = c.a * Clamp01(coverage);
  float outA = a + under.a * (1 - a);
  Color out(0, 0, 0, outA);
  // Colours are weighted by alpha and divided by the result, so white at half coverage over an
  // empty pixel stays pure white at alpha 0.5 instead of turning grey.
  if (outA > 0) {
    out.r = (c.r * a + under.r * under.a * (1 - a)) / outA;
    out.g = (c.g * a + under.g * under.a * (1 - a)) / outA;
    out.b = (c.b * a + under.b * under.a * (1 - a)) / outA;
  }
  t_.SetPixel(x, y, out);
}

// `distance` gives the signed distance (negative inside) of a pixel centre
// to the shape's edge; a one-pixel ramp across the edge smooths it.
template <class Distance>
void Painter::Shape(float x0, float y0, float x1, float y1, Color c, Distance distance) {
  // Widened by a pixel because the soft edge reaches half a pixel outside the shape, then cut to
  // the texture. A distance of -0.5 covers fully, 0 by half, 0.5 not at all.
  int xa = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  int ya = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int xb = std::min(t_.width - 1, static_cast<int>(std::ceil(x1)) + 1);
  int yb = std::min(t_.height - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x)
      Blend(x, y, c, Clamp01(0.5f - distance(Vector2(x + 0.5f, y + 0.5f))));
}

void Painter::Clear(Color c) {
  t_.Fill(c);
}

void Painter::VerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < t_.height; ++y) {
    // Row 0 is the bottom, so k climbs towards the top colour; a single row takes the bottom one.
    float k = t_.height > 1 ? static_cast<float>(y) / static_cast<float>(t_.height - 1) : 0;
    Color c = Color::Lerp(bottom, top, k);
    for (int x = 0; x < t_.width; ++x)
      t_.SetPixel(x, y, c);
  }
}

void Painter::Circle(Vector2 centre, float radius, Color c) {
  Shape(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
        [=](Vector2 p) {
          Vector2 d = p - centre;
          return std::sqrt(d.x * d.x + d.y * d.y) - radius;
        });
}

void Painter::Ring(Vector2 centre, float radius, float width, Color c) {
  Shape(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
        [=](Vector2 p) {
          Vector2 d = p - centre;
          // The radius is the outer edge: radius 26 and width 11 fill from 15 to 26.
          return std::fabs(std::sqrt(d.x * d.x + d.y * d.y) - (radius - width / 2)) - width / 2;
        });
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, Color c) {
  // Capped at half the shorter side so the inner rectangle never turns negative; a large radius
  // gives a pill.
  radius = std::min({radius, w / 2, h / 2});
  Vector2 centre(x + w / 2, y + h / 2);
  Vector2 half(w / 2 - radius, h / 2 - radius);
  Shape(x, y, x + w, y + h, c, [=](Vector2 p) {
    // Position relative to the rectangle through the corner centres: beyond it on both axes the
    // distance follows an arc, otherwise a straight side.
    Vector2 q(std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y);
    Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    float inside = std::min(std::max(q.x, q.y), 0.0f);
    return std::sqrt(outside.x * outside.x + outside.y * outside.y) + inside - radius;
  });
}

void Painter::Polygon(const std::vector<Vector2>& points, Color c) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  Shape(x0, y0, x1, y1, c, [&points](Vector2 p) {
    bool inside = false;
    float nearest = 1e9f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vector2 &a = points[i], &b = points[j];
      // Each edge crossed to the right of the point flips inside. The first test also rules out
      // level edges, so the division never meets zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
      nearest = std::min(nearest, SegmentDistance(p, a, b));
    }
    return inside ? -nearest : nearest;
  });
}

void Painter::Line(Vector2 a, Vector2 b, float width, Color c) {
  float r = width / 2;
  Shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r, c, [=](Vector2 p) { return SegmentDistance(p, a, b) - r; });
}

std::vector<Vector2> Painter::StarPoints(Vector2 centre, float outer, float inner) {
  std::vector<Vector2> out;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and steps 36 degrees, with tips at even i and notches at odd.
    float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
    float r = i % 2 == 0 ? outer : inner;
    out.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
  }
  return out;
}

}  // namespace content::ui
