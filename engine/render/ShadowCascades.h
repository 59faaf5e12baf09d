#pragma once

#include "engine/render/Gl.h"

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Light;

// The sun's two depth maps: a small one around the eye that keeps the
// rider's and the bicycle's shadows sharp, and a wide one for the rest of
// the view. Each box snaps to whole texels so edges do not crawl.
class ShadowCascades {
 public:
  static constexpr int kCount = 2;
  struct Map {
    GLuint tex = 0, fbo = 0;
    int size = 0;
    float radius = 0;
    Matrix4x4 viewProj;
    Quaternion lightRotation;
    Vector3 lightCentre;  // box centre in light space
  };

  ShadowCascades() = default;
  ~ShadowCascades();
  ShadowCascades(const ShadowCascades&) = delete;
  ShadowCascades& operator=(const ShadowCascades&) = delete;

  // Makes or resizes the textures; false (logged once) when the driver
  // cannot draw depth into a texture, and shadows stay off.
  bool Ensure(int size);
  // Fits map `i`, `radius` metres across half its side, in front of the camera.
  void Fit(int i, const Camera& camera, const Light& sun, float radius);
  // Whether a sphere lies inside map `i`'s box seen from the sun.
  bool Covers(int i, const Vector3& centre, float sphereRadius) const;
  void Bind(int i) const;

  const Map& map(int i) const { return maps_[i]; }

 private:
  Map maps_[kCount];
  bool failed_ = false;
};

}  // namespace engine
