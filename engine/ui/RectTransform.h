#pragma once

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// A 2D affine map (rotation, scale, translation) from a rect's local space to
// screen pixels.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  UiMatrix operator*(const UiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False when the map squashes everything to a line (a zero scale).
  bool Invert(UiMatrix& out) const;
};

// The transform of a UI element: a rect placed by anchors inside its parent's
// rect. Sizes and positions are in canvas units (reference pixels); the canvas
// maps them to screen pixels, origin bottom-left. The object's local scale and
// rotation about z apply on top, so scale and spin effects work on UI too.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition;

  // The rect in local space, relative to the pivot.
  Rect rect() const;
  // Corners in screen pixels for screen-space canvases (world space for a
  // world canvas): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Screen-space bounding rect, for hit tests and the renderer.
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // Screen pixels to a point relative to the pivot, in this rect's units.
  bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
  Vector2 LocalToScreen(Vector2 local) const;
  UiMatrix LocalToScreenMatrix() const;

  // Offsets of the rect's corners from its anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches the rect over its whole parent.
  void Stretch();

  // The canvas this element is drawn by (the outermost one above it).
  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // While one lives, nothing laid out may change (the UI is being drawn):
  // each rect's layout and screen matrix are then worked out once, not once
  // for every element below it.
  class LayoutPass {
   public:
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

   private:
    uint64_t outer_;
  };

 private:
  // Where the pivot sits in the parent's local space and the rect's size.
  void Layout(Vector2& pivotInParent, Vector2& size) const;
  void LayoutNow(Vector2& pivotInParent, Vector2& size) const;
  UiMatrix LocalToScreenMatrixNow() const;
  Vector2 Size() const;

  static uint64_t pass_;  // the running pass, 0 when none
  mutable uint64_t layoutPass_ = 0, matrixPass_ = 0;
  mutable Vector2 passPivot_, passSize_;
  mutable UiMatrix passMatrix_;
};

}  // namespace engine
