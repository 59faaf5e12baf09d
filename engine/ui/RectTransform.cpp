/*
 * Works out where UI rects lie: anchors, pivot and size delta give a size and a pivot point in the
 * parent's space, and a chain of 2D matrices takes that to screen pixels. Both steps climb through
 * the parents until they reach a screen-space root canvas or run out of rects. While a LayoutPass
 * lives, each rect keeps its first result, so changes made to a rect already worked out go unseen
 * until the pass ends. Outside a pass every call computes afresh.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Inverts x' = a*x + c*y + tx, y' = b*x + d*y + ty. `out` must not be this matrix, as its fields
// are written while ours are still read. Scale 2 with offset (960, 540) inverts to scale 0.5 with
// offset (-480, -270).
bool UiMatrix::Invert(UiMatrix& out) const {
  float det = a * d - b * c;
  // A rect scaled to zero on an axis has no inverse; `out` is left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

namespace {

// The canvas that owns this rect's layout directly, if the rect is a root
// canvas in screen space.
const Canvas* ScreenCanvasOn(const RectTransform* rt) {
  const Canvas* c = rt->gameObject() ? rt->gameObject()->GetComponent<Canvas>() : nullptr;
  if (!c || c->renderMode == RenderMode::WorldSpace) return nullptr;
  if (rt->parentRect() && rt->parentRect()->canvas()) return nullptr;  // nested canvas
  return c;
}

// Canvas space has its origin at the screen centre: at scale 2 on a 3840x2160 screen, (100, 0)
// lands on pixel (2120, 1080).
UiMatrix ScreenCanvasMatrix(const Canvas* c) {
  float s = c->scaleFactor();
  UiMatrix m;
  m.a = m.d = s;
  m.tx = Screen::width * 0.5f;
  m.ty = Screen::height * 0.5f;
  return m;
}

// A plain transform carrying a screen-space root canvas still gives its rect
// children the canvas space, so a canvas made without a RectTransform works.
bool PlainCanvasSpace(const Transform* t, Rect& r, UiMatrix& m) {
  // Rects are turned away because ScreenCanvasOn deals with them; `r` and `m` are written only on
  // success.
  if (!t || dynamic_cast<const RectTransform*>(t)) return false;
  const Canvas* c = t->gameObject()->GetComponent<Canvas>();
  if (!c || c->renderMode == RenderMode::WorldSpace || !c->isRootCanvas()) return false;
  float s = c->scaleFactor();
  r = {-Screen::width * 0.5f / s, -Screen::height * 0.5f / s, Screen::width / s,
       Screen::height / s};
  m = ScreenCanvasMatrix(c);
  return true;
}

// Scales, then turns about z, then moves to the pivot point. The transform's local position and
// its x and y angles play no part.
UiMatrix LocalMatrix(const Transform* t, Vector2 pivotInParent) {
  Vector3 s = t->localScale();
  float angle = t->localEulerAngles().z * Mathf::Deg2Rad;
  float cs = std::cos(angle), sn = std::sin(angle);
  UiMatrix m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = pivotInParent.x;
  m.ty = pivotInParent.y;
  return m;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
  return dynamic_cast<RectTransform*>(parent());
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The climb doesn't stop at the first canvas, so the topmost one wins over nested ones.
  for (const Transform* t = this; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

// The number of the running pass; 0 means none, and nothing is cached.
uint64_t RectTransform::pass_ = 0;

namespace {
// Only ever counts up, so stamps left in rects by earlier passes never match and need no clearing.
uint64_t g_lastPass = 0;
}  // namespace

RectTransform::LayoutPass::LayoutPass() : outer_(pass_) {
  // A pass inside another keeps the outer one's figures: nothing changed.
  if (!pass_) pass_ = ++g_lastPass;
}

RectTransform::LayoutPass::~LayoutPass() {
  // An inner pass puts back the same number; the outermost puts back 0, which ends caching.
  pass_ = outer_;
}

void RectTransform::Layout(Vector2& pivotInParent, Vector2& size) const {
  if (pass_ && layoutPass_ == pass_) {
    pivotInParent = passPivot_;
    size = passSize_;
    return;
  }
  LayoutNow(pivotInParent, size);
  if (pass_) {
    layoutPass_ = pass_;
    passPivot_ = pivotInParent;
    passSize_ = size;
  }
}

void RectTransform::LayoutNow(Vector2& pivotInParent, Vector2& size) const {
  if (const Canvas* c = ScreenCanvasOn(this)) {
    float s = c->scaleFactor();
    size = {Screen::width / s, Screen::height / s};
    pivotInParent = {};
    return;
  }
  Rect parent;
  UiMatrix unused;
  if (RectTransform* p = parentRect()) {
    parent = p->rect();
  } else if (PlainCanvasSpace(this->parent(), parent, unused)) {
    // laid out inside the canvas like any other child
  } else {
    // A rect with no rect above it lays out against the screen.
    parent = {-Screen::width * 0.5f, -Screen::height * 0.5f, static_cast<float>(Screen::width),
              static_cast<float>(Screen::height)};
  }
  // Example: in a parent spanning -960 to 960, anchors 0 and 1 with sizeDelta.x -40 and pivot 0.5
  // give width 1880 and pivot x 0, a margin of 20 on each side.
  Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  size = (hi - lo) + sizeDelta;
  pivotInParent = {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                   lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
}

Vector2 RectTransform::Size() const {
  Vector2 p, s;
  Layout(p, s);
  return s;
}

Rect RectTransform::rect() const {
  Vector2 s = Size();
  // A root canvas ignores its own pivot, to agree with ScreenCanvasMatrix, which puts the origin
  // at the centre.
  Vector2 pv = ScreenCanvasOn(this) ? Vector2{0.5f, 0.5f} : pivot;
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

UiMatrix RectTransform::LocalToScreenMatrix() const {
  // The matrix has its own stamp because a pass may have asked for a rect's layout but not yet its
  // matrix.
  if (pass_ && matrixPass_ == pass_) return passMatrix_;
  UiMatrix m = LocalToScreenMatrixNow();
  if (pass_) {
    matrixPass_ = pass_;
    passMatrix_ = m;
  }
  return m;
}

UiMatrix RectTransform::LocalToScreenMatrixNow() const {
  if (const Canvas* c = ScreenCanvasOn(this)) return ScreenCanvasMatrix(c);
  Vector2 p, s;
  Layout(p, s);
  if (RectTransform* parent = parentRect())
    return parent->LocalToScreenMatrix() * LocalMatrix(this, p);
  Rect canvasRect;
  UiMatrix canvasMatrix;
  if (PlainCanvasSpace(parent(), canvasRect, canvasMatrix))
    return canvasMatrix * LocalMatrix(this, p);
  // Outside any rect: the parent space is the screen, centred.
  UiMatrix screen;
  screen.tx = Screen::width * 0.5f;
  screen.ty = Screen::height * 0.5f;
  return screen * LocalMatrix(this, p);
}

// Corners run bottom-left, top-left, top-right, bottom-right: in world units under a world-space
// canvas, otherwise in screen pixels with z 0.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const Canvas* c = canvas();
  Rect r = rect();
  Vector2 local[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  if (c && c->renderMode == RenderMode::WorldSpace) {
    for (int i = 0; i < 4; ++i)
      corners[i] = TransformPoint(Vector3(local[i].x, local[i].y, 0));
    return;
  }
  UiMatrix m = LocalToScreenMatrix();
  for (int i = 0; i < 4; ++i) {
    Vector2 p = m.Apply(local[i]);
    corners[i] = {p.x, p.y, 0};
  }
}

// The upright box around the corners, so a turned rect gets a box larger than itself.
Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
    hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenCenter() const {
  return LocalToScreen(rect().center());
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
  UiMatrix inv;
  if (!LocalToScreenMatrix().Invert(inv)) return false;
  local = inv.Apply(screenPoint);
  return true;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  return LocalToScreenMatrix().Apply(local);
}

// Testing in local space keeps turned rects exact. Points on the edges count as inside, and a rect
// with no inverse matrix contains nothing.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenToLocal(screenPoint, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Distance from the lower anchor point to the rect's lower-left corner; the anchor span cancels
// out.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right fixed. With pivot 0.25 and a delta of 10,
// sizeDelta drops 10 and the position gains 7.5, so offsetMax changes by 7.5 - 7.5 = 0.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 delta = v - offsetMin();
  sizeDelta -= delta;
  anchoredPosition += Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 delta = v - offsetMax();
  sizeDelta += delta;
  anchoredPosition += Vector2{delta.x * pivot.x, delta.y * pivot.y};
}

// Reverses the size sum in LayoutNow: a width of 300 in a 1000-wide parent with anchors 0.25 and
// 0.75 needs sizeDelta.x = 300 - 500 = -200.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize =
      parentRect() ? parentRect()->rect().size()
                   : Vector2{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

// Fills the parent's rect whatever the pivot, which is kept along with rotation and scale.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {};
  anchoredPosition = {};
}

}  // namespace engine
