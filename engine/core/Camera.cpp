#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Roster.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Asked for several times a frame (the renderer, the weather, the HUD), so
// kept as a list rather than found by a scan of the scene.
Roster<Camera>& Cameras() {
  static Roster<Camera> roster;
  return roster;
}
}  // namespace

Camera::Camera() {
  Cameras().SignIn(this);
}

Camera::~Camera() {
  Cameras().SignOut(this);
}

Camera* Camera::main() {
  return Cameras().First([](const Camera* c) { return c->CompareTag("MainCamera"); });
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams = Cameras().All();
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

int Camera::pixelWidth() const {
  if (RenderTexture* t = targetTexture.get()) return std::max(1, t->width);
  // Adding 0.5 rounds to the nearest pixel: 1281 × 0.5 = 640.5 becomes 641. The minimum of 1 keeps
  // aspect() from dividing by zero.
  return std::max(1, static_cast<int>(Screen::width * rectWidth + 0.5f));
}

int Camera::pixelHeight() const {
  if (RenderTexture* t = targetTexture.get()) return std::max(1, t->height);
  return std::max(1, static_cast<int>(Screen::height * rectHeight + 0.5f));
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 proj = projectionMatrix();
  // A point behind the camera still gets a finite (mirrored) position, as
  // callers test z to decide whether it is visible.
  float w = view.z != 0 ? view.z : 1e-6f;
  float cx = proj.at(0, 0) * view.x / w;
  float cy = proj.at(1, 1) * view.y / w;
  // Maps -1..1 to 0..1, so a point on the view axis lands at 0.5. The z returned is the distance
  // along that axis, which ScreenToWorldPoint expects back.
  return {cx * 0.5f + 0.5f, cy * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {rectX * Screen::width + v.x * pixelWidth(), rectY * Screen::height + v.y * pixelHeight(),
          v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Matrix4x4 proj = projectionMatrix();
  float vx = (screen.x - rectX * Screen::width) / pixelWidth();
  float vy = (screen.y - rectY * Screen::height) / pixelHeight();
  // Undoes the perspective division: vx 0.75 at depth 10 gives 0.5 × 10 = 5 when the projection
  // term is 1.
  float x = (vx * 2 - 1) * screen.z / proj.at(0, 0);
  float y = (vy * 2 - 1) * screen.z / proj.at(1, 1);
  // Camera scale never distorts its frustum.
  return transform()->position() + transform()->rotation() * Vector3(x, y, screen.z);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
  Vector3 origin = transform()->position();
  // The ray starts on the near plane and points away from the camera. It needs a near plane above
  // 0, since at 0 both points coincide and no direction is left.
  return Ray(nearPoint, nearPoint - origin);
}

}  // namespace engine
