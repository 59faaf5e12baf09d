#pragma once

#include <vector>

#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace content::ui {

// Draws smooth shapes into a texture, for the pictures the interface makes
// in code. Pixel coordinates with y up (row 0 at the bottom, as the texture
// stores them); every shape is blended over what is there, with soft edges.
class Painter {
 public:
  explicit Painter(engine::Texture2D& texture) : t_(texture) {}

  void Clear(engine::Color c);
  // Top to bottom.
  void VerticalGradient(engine::Color top, engine::Color bottom);
  void Circle(engine::Vector2 centre, float radius, engine::Color c);
  void Ring(engine::Vector2 centre, float radius, float width, engine::Color c);
  void RoundRect(float x, float y, float w, float h, float radius, engine::Color c);
  // Any simple polygon, corners in order.
  void Polygon(const std::vector<engine::Vector2>& points, engine::Color c);
  // A thick line with round ends.
  void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c);
  // A five-pointed star.
  // While on, shapes cut holes (clear what they cover) instead of painting.
  void SetErasing(bool erasing) { erasing_ = erasing; }
  static std::vector<engine::Vector2> StarPoints(engine::Vector2 centre, float outer, float inner);

 private:
  // Blends `c` with `coverage` (0..1) over the pixel.
  void Blend(int x, int y, engine::Color c, float coverage);
  template <class Distance>
  void Shape(float x0, float y0, float x1, float y1, engine::Color c, Distance distance);

  engine::Texture2D& t_;
  bool erasing_ = false;
};

}  // namespace content::ui
