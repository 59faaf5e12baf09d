/*
 * Keeps a depth texture and framebuffer for each of the sun's maps and works out the light's view
 * of each one. Ensure comes first: it creates the textures and records the size from which Fit
 * derives its texel grid and Bind its viewport. Fit then stores a box's radius, light rotation and
 * centre, and Covers tests spheres against those stored values. A failed framebuffer check is
 * remembered, so later calls to Ensure return at once.
 */
#include "engine/render/ShadowCascades.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Light.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// How far behind the box the sun's eye sits, so tall things upwind still cast.
constexpr float kBack = 120;
}  // namespace

ShadowCascades::~ShadowCascades() {
  for (Map& m : maps_) {
    if (m.tex) glDeleteTextures(1, &m.tex);
    if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
  }
}

bool ShadowCascades::Ensure(int size) {
  if (failed_ || size <= 0) return false;
  for (Map& m : maps_) {
    if (m.size == size) continue;
    if (!m.tex) {
      glGenTextures(1, &m.tex);
      glGenFramebuffers(1, &m.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, m.tex);
    // Unsigned ints: the one type OpenGL ES takes for 24-bit depth.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering together with the compare mode below makes a lookup return a blend of depth
    // comparisons rather than a depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.tex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("render: shadow map framebuffer incomplete; shadows off");
      failed_ = true;
      return false;
    }
    // Recorded last, so a map counts as sized only once its framebuffer is complete.
    m.size = size;
  }
  return true;
}

void ShadowCascades::Fit(int i, const Camera& camera, const Light& sun, float radius) {
  Map& m = maps_[i];
  m.radius = radius;
  m.lightRotation = sun.transform()->rotation();
  Vector3 centre = camera.transform()->position() + camera.transform()->forward() * radius * 0.8f;
  Matrix4x4 toLight = Matrix4x4::Rotate(Quaternion::Inverse(m.lightRotation));
  Vector3 lc = toLight.MultiplyPoint3x4(centre);
  // With radius 14 and size 1024 a texel is about 0.027 metres; the centre moves in steps of that.
  float texel = 2 * radius / static_cast<float>(m.size > 0 ? m.size : 1);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  m.lightCentre = lc;
  Vector3 snapped = m.lightRotation * lc;
  Matrix4x4 view =
      Matrix4x4::View(snapped - (m.lightRotation * Vector3::forward()) * kBack, m.lightRotation);
  Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.5f, kBack + radius * 2);
  m.viewProj = proj * view;
}

// Depth along the light is ignored, so a caster far towards the sun still counts. Each axis is
// widened by the sphere's radius.
bool ShadowCascades::Covers(int i, const Vector3& centre, float sphereRadius) const {
  const Map& m = maps_[i];
  Vector3 lp = Quaternion::Inverse(m.lightRotation) * centre - m.lightCentre;
  return std::fabs(lp.x) - sphereRadius <= m.radius && std::fabs(lp.y) - sphereRadius <= m.radius;
}

void ShadowCascades::Bind(int i) const {
  glBindFramebuffer(GL_FRAMEBUFFER, maps_[i].fbo);
  glViewport(0, 0, maps_[i].size, maps_[i].size);
}

}  // namespace engine
