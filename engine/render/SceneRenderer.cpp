/*
 * Draws every camera's view of the scene with OpenGL, then calls the overlay on the window. Init
 * must come first, with a GL context current; until it succeeds, Render only clears the window and
 * runs the overlay. Cameras with a target texture go first, then the window's, whose picture may
 * pass through a multisampled buffer, a smaller one, or both. For each camera RenderCamera culls
 * and sorts, fills the shadow maps, then draws opaque meshes, sky, water, blended meshes and
 * particles. These passes share farThisCamera_ and the shadow fields, which hold for the current
 * camera alone.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SkyMaterial.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Shaders.h"
#include "engine/render/WaterShader.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The light named in RenderSettings wins only while it is active and directional; otherwise the
// first directional light in the list is taken. The result is null when there is none, and each
// caller here tests for that.
Light* FindSun() {
  Light* sun = RenderSettings::sun.get();
  if (sun && sun->isActiveAndEnabled() && sun->type == LightType::Directional) return sun;
  for (Light* l : Light::allLights())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

Vector3 RgbTimes(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}

// These numbers go to the shaders as uFogMode, so a change here needs the same change there. Fog
// switched off and a mode outside the enum both give 0.
int FogModeIndex() {
  if (!RenderSettings::fog) return 0;
  switch (RenderSettings::fogMode) {
    case FogMode::Linear:
      return 1;
    case FogMode::Exponential:
      return 2;
    case FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Needs the GL context still current. The cache members free their own GL objects afterwards, in
// their destructors.
SceneRenderer::~SceneRenderer() {
  ReleaseMultisample();
  ReleaseScaled();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (whiteTex_) glDeleteTextures(1, &whiteTex_);
}

namespace {
// A browser's canvas has no alpha channel, and WebGL resolves samples only
// into a buffer of the very same format.
#if SPOKES_GLES
constexpr GLenum kMsaaColour = GL_RGB8;
#else
constexpr GLenum kMsaaColour = GL_RGBA8;
#endif
}  // namespace

bool SceneRenderer::Init() {
  // A rasterizer in software pays for every extra sample, texture tap and
  // depth pass on the CPU, four or five times over at 1280×720: there
  // smoothing and anisotropic filtering start off, textures read one mip
  // level, and the sun draws one shadow map read with one tap (a caller
  // may still turn each back on).
#if SPOKES_GLES
  // In a browser, most likely a phone's: one shadow map and no smoothing
  // unless a caller asks for them.
  msaaSamples = 1;
  shadowCascades = 1;
#endif
  // This has to run before the programs are built, because BuildMeshProgram reads
  // filterTexelsInShader. glGetString can return null, hence the test.
  const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (gpu && IsSoftwareRasterizer(gpu)) {
    msaaSamples = 1;
    textures_.trilinear = false;
    shadowCascades = 1;
    shadowTaps = 1;
    filterTexelsInShader = true;
    Log::Info(std::string("render: ") + gpu +
              " draws in software; no smoothing or anisotropy, one shadow map, textures "
              "filtered in the shader");
  }
  bool ok = BuildMeshProgram();
  // Build stands to the left of && so that it runs even after an earlier program has failed; the
  // other way round, the first failure would skip all the rest.
  ok = shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) && ok;
  ok = skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && ok;
  ok = particleProgram_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment) &&
       ok;
  ok = waterProgram_.Build("water", shaders::kMeshVertex, shaders::kWaterFragment) && ok;
  // A core profile refuses to draw without a vertex array bound, even when no attribute is read.
  // DrawSky binds this one.
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  // The vertex array remembers the buffer and layout set here, so DrawParticles only binds it and
  // refills the buffer.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // One vertex is 13 floats: position at 0, corner and size at 3, colour at 6, streak axis at 10.
  // DrawParticles writes them in this order and divides by 13 to count vertices, so all three
  // places change together.
  const GLsizei stride = 13 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(10 * sizeof(float)));
  glBindVertexArray(0);

  // One opaque white texel, which TextureFor hands out when a material has no usable image.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ready_ = ok;
  return ok;
}

// The flag is compiled into the shader, so changing filterTexelsInShader later has no effect until
// this runs again.
bool SceneRenderer::BuildMeshProgram() {
  std::string fragment = shaders::kMeshFragment;
  if (filterTexelsInShader) {
    // Right after the #version line, which must stay first.
    fragment.insert(fragment.find('\n') + 1, "#define FETCH_TEXELS\n");
  }
  return meshProgram_.Build("mesh", shaders::kMeshVertex, fragment.c_str());
}

// Matches any part of the name and minds upper and lower case: "llvmpipe (LLVM)" is found,
// "LLVMPIPE" is not.
bool SceneRenderer::IsSoftwareRasterizer(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(name) != std::string_view::npos) return true;
  return false;
}

// Takes the window's size in pixels. Both parameters are overwritten with the scaled size while
// the cameras draw and put back before the overlay runs.
void SceneRenderer::Render(int width, int height) {
  auto t0 = Clock::now();
  // Counted up before anything is drawn, as this number stamps each mesh and texture used below
  // and decides at the end which ones are stale.
  ++frame_;
  stats_ = RenderStats();
  renderers_ = MeshRenderer::enabledRenderers();
  // Physics blends the bodies at the end of each frame once this exists.
  poses_ = &Engine::Current().GetSystem<RenderPoses>();

  // Cameras that draw into textures go first, so a RawImage shows this
  // frame's picture.
  if (ready_) {
    for (Camera* cam : Camera::allCameras()) {
      RenderTexture* target = cam->targetTexture.get();
      // RenderCamera draws into whatever framebuffer is bound, so the bind comes directly before
      // it. A target that cannot be made skips its camera.
      if (!target || !textures_.BindTarget(*target, frame_)) continue;
      RenderCamera(*cam, 0, 0, target->width, target->height);
    }
  }

  const int windowWidth = width, windowHeight = height;
  // At 0.5 a 1280×720 window is drawn at 640×360; anything under 0.25 is raised to 0.25. From
  // 0.999 up the picture counts as full size and needs no extra buffer.
  const float scale = std::clamp(renderScale, 0.25f, 1.0f);
  if (scale < 0.999f) {
    width = std::max(1, static_cast<int>(std::lround(windowWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(windowHeight * scale)));
  }
  // Only a camera's picture is drawn smaller: a screen of UI alone stays as it is.
  bool onScreen = false;
  for (Camera* cam : Camera::allCameras())
    onScreen = onScreen || !DrawsToTexture(*cam);
  // BindScaled stands last, so the buffer is only allocated once the other conditions hold. If it
  // fails, the size goes back to the window's below.
  const bool scaled = ready_ && onScreen && scale < 0.999f && BindScaled(width, height);
  if (!scaled) {
    width = windowWidth;
    height = windowHeight;
  }
  // Comes after the scaled size is settled, because the multisampled buffer must have the same
  // size as the one it resolves into. Its bind takes over from the scaled buffer, which is then
  // filled by the resolve.
  const bool multisampled = ready_ && BindMultisample(width, height);
  if (!multisampled) glBindFramebuffer(GL_FRAMEBUFFER, scaled ? scaledFbo_ : 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask, so both are opened first; otherwise part of
  // the old picture or depth would remain.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (ready_) {
    for (Camera* cam : Camera::allCameras()) {
      if (DrawsToTexture(*cam)) continue;
      // The camera's rectangle is in fractions of the picture, measured from the bottom left as GL
      // does: rectX 0.5 of 1280 gives 640. At least one pixel is kept, since RenderCamera divides
      // by the height.
      int x = static_cast<int>(std::lround(cam->rectX * width));
      int y = static_cast<int>(std::lround(cam->rectY * height));
      int w = std::max(1, static_cast<int>(std::lround(cam->rectWidth * width)));
      int h = std::max(1, static_cast<int>(std::lround(cam->rectHeight * height)));
      RenderCamera(*cam, x, y, w, h);
    }
  }
  // Two steps, as GL cannot stretch while resolving samples: first into a buffer of equal size,
  // then the smaller picture is stretched over the window.
  if (multisampled) ResolveMultisample(width, height, scaled ? scaledFbo_ : 0);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else if (scaledFbo_ && scale >= 0.999f) {
    // Freed only once the scale is back at full size. A frame that merely has no camera on the
    // window keeps the buffer, so it need not be rebuilt when one returns.
    ReleaseScaled();
  }
  width = windowWidth;
  height = windowHeight;
  // Runs after all cameras have drawn, so whatever this frame used already carries its stamp.
  meshes_.ReleaseUnused(frame_);
  textures_.ReleaseUnused(frame_);
  // The time spent issuing commands, texture cameras included and overlay excluded; the GPU may
  // still be working on them.
  stats_.submitMs = MsSince(t0);

  // The overlay gets the window's own framebuffer and full size, so the UI stays sharp at any
  // renderScale.
  if (overlay) {
    auto t1 = Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    overlay(width, height);
    stats_.uiMs = MsSince(t1);
  }
}

// The correction multiplies from the left, so it acts in world space, after the object's own
// placement. Collect and RenderShadowMap both come here, which keeps a body and its shadow
// together.
Matrix4x4 SceneRenderer::ModelMatrix(const MeshRenderer& r) {
  Matrix4x4 model = r.transform()->localToWorldMatrix();
  const Matrix4x4* correction = poses_ ? poses_->CorrectionFor(r.transform()) : nullptr;
  return correction ? *correction * model : model;
}

// Appends the visible renderers to the two lists and sorts them. Reads farThisCamera_, so that
// must be set first.
void SceneRenderer::Collect(const Camera& camera, float aspect, std::vector<Item>& opaque,
                            std::vector<Item>& transparent) {
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Vector3 camPos = camera.transform()->position();
  for (MeshRenderer* r : renderers_) {
    // The mask has one bit per layer: layer 3 is seen when bit 8 is set. The & 31 keeps the shift
    // within 32 bits.
    if (!(camera.cullingMask & (1 << (r->gameObject()->layer & 31)))) continue;
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh() || !r->sharedMaterial()) continue;
    const Mesh& mesh = *filter->mesh();
    Matrix4x4 model = ModelMatrix(*r);
    Vector3 centre = model.MultiplyPoint3x4(mesh.bounds.center);
    Vector3 s = r->transform()->lossyScale();
    // The length of the extents reaches the box's corners, and the largest scale covers any
    // rotation: extents (1, 2, 2) have length 3, and a scale of (1, -2, 1) makes the radius 6.
    // fabs is there for mirrored objects.
    float radius = mesh.bounds.extents.magnitude() *
                   std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // Sphere against the view frustum, in camera space.
    Vector3 v = view.MultiplyPoint3x4(centre);
    // Half the view's height at distance 1, so 90 degrees gives 1; tx is the same for the width.
    float ty = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float tx = ty * aspect;
    if (v.z + radius < camera.nearClipPlane || v.z - radius > farThisCamera_) continue;
    // The square root turns the radius, measured square to the slanted side plane, into a distance
    // along x. With tx 1, depth 10 and radius 1, a sphere is dropped once |x| passes about 11.41.
    if (std::fabs(v.x) - radius * std::sqrt(1 + tx * tx) > v.z * tx) continue;
    if (std::fabs(v.y) - radius * std::sqrt(1 + ty * ty) > v.z * ty) continue;
    // Asked for only after culling, so a mesh no pass needs is not fetched or stamped as used.
    const GpuMesh* gpu = meshes_.Get(mesh, frame_);
    if (!gpu) continue;
    Item item{r, r->sharedMaterial(), gpu, model, Vector3::Distance(centre, camPos)};
    if (r->sharedMaterial()->renderingMode == RenderingMode::Transparent)
      transparent.push_back(item);
    else
      opaque.push_back(item);
  }
  // Nearest first, so the depth test can reject hidden pixels before they are shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.distance < b.distance; });
  // renderQueue decides first and distance only breaks ties: queue 1 at 5 units is drawn before
  // queue 2 at 50. Within a queue the farthest goes first, because blending lays each surface over
  // what is already there.
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    int qa = a.material->renderQueue, qb = b.material->renderQueue;
    if (qa != qb) return qa < qb;
    return a.distance > b.distance;
  });
}

void SceneRenderer::RenderShadowMap(const Camera& camera) {
  Light* sun = FindSun();
  // Cleared before any early return, so that no camera reads the maps fitted to the one before it.
  shadowsThisCamera_ = false;
  if (!shadows || !sun || sun->shadows == LightShadows::None || !shadowProgram_.valid()) return;
  // The camera's target, to go back to once the maps are drawn.
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  if (!shadows_.Ensure(shadowMapSize)) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return;
  }
  const int maps = std::clamp(shadowCascades, 1, ShadowCascades::kCount);
  // Radii are half the distances: 40 gives 20. When only one map is drawn it uses
  // singleShadowDistance and the second entry goes unread.
  const float radii[ShadowCascades::kCount] = {
      (maps > 1 ? nearShadowDistance : singleShadowDistance) * 0.5f, shadowDistance * 0.5f};
  for (int i = 0; i < maps; ++i)
    shadows_.Fit(i, camera, *sun, radii[i]);
  mapsThisCamera_ = maps;

  // Casters once, with their bounds; each map then takes those it covers.
  struct Caster {
    Item item;
    Vector3 centre;
    float radius;
  };
  std::vector<Caster> all;
  // The camera's frustum is deliberately not tested here: an object behind the viewer can still
  // throw its shadow into view.
  for (MeshRenderer* r : renderers_) {
    if (!r->castShadows) continue;
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh() || !r->sharedMaterial()) continue;
    if (r->sharedMaterial()->renderingMode == RenderingMode::Transparent) continue;
    Matrix4x4 model = ModelMatrix(*r);
    Vector3 c = model.MultiplyPoint3x4(filter->mesh()->bounds.center);
    Vector3 s = r->transform()->lossyScale();
    float rad = filter->mesh()->bounds.extents.magnitude() *
                std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // The last map is used as the outer limit. What it does not cover is dropped before its mesh
    // is fetched; nearer maps are tested one by one below.
    if (!shadows_.Covers(maps - 1, c, rad)) continue;
    const GpuMesh* gpu = meshes_.Get(*filter->mesh(), frame_);
    if (!gpu) continue;
    // Depth alone: every material of a mesh casts the same shadow.
    all.push_back({{r, nullptr, gpu, model, 0}, c, rad});
  }

  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides of a triangle cast, so a single-sided sheet throws a shadow whichever way it faces
  // the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep slopes. Without it lit
  // surfaces would shadow themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  shadowProgram_.Use();
  for (int i = 0; i < maps; ++i) {
    shadows_.Bind(i);
    glClear(GL_DEPTH_BUFFER_BIT);
    shadowProgram_.Set("uLightViewProj", shadows_.map(i).viewProj);
    // A member rather than a local, so its memory is reused. A caster covered by both maps is
    // drawn once into each.
    casters_.clear();
    for (const Caster& c : all)
      if (shadows_.Covers(i, c.centre, c.radius)) casters_.push_back(c.item);
    shadowInstances_.Build(casters_, true);
    for (const DrawBatch& b : shadowInstances_.batches()) {
      shadowInstances_.Bind(b);
      glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
      // Shadow draws count as calls only; stats_.triangles leaves them out.
      ++stats_.drawCalls;
    }
  }
  // Left on, the offset would shift the camera's own meshes too. Viewport, scissor and depth state
  // are not restored here, as RenderCamera sets them right after.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // Set only at the very end, once the maps really hold this camera's shadows. The lighting
  // uniforms and texture binds go by it.
  shadowsThisCamera_ = true;
}

// Fills the uniforms that the mesh and water programs share. Uniforms go to the program in use, so
// the caller must call Use first.
void SceneRenderer::SetLightingUniforms(GlProgram& p, const Vector3& camPos) {
  Light* sun = FindSun();
  const SkyMaterial* sky = RenderSettings::skybox.get();
  Color amb = sky ? sky->ambientSky : RenderSettings::ambientLight;
  // Without a sky of its own the ground throws back half the light.
  Color ground = sky ? sky->ambientGround : RenderSettings::ambientLight * 0.5f;
  p.Set("uAmbientSky", Vector3(amb.r, amb.g, amb.b));
  p.Set("uAmbientGround", Vector3(ground.r, ground.g, ground.b));
  if (sun) {
    p.Set("uSunDir", sun->transform()->forward().normalized());
    p.Set("uSunColor", RgbTimes(sun->color, sun->intensity));
    p.Set("uShadowStrength", Mathf::Clamp01(sun->shadowStrength));
  } else {
    // Without a sun the colour is black, and the direction still has length 1, so normalising it
    // in a shader cannot divide by zero.
    p.Set("uSunDir", Vector3(0, -1, 0));
    p.Set("uSunColor", Vector3());
  }
  p.Set("uShadowOn", shadowsThisCamera_ ? 1 : 0);
  p.Set("uShadowMaps", mapsThisCamera_);
  // Anything above 1 becomes 4 taps, so 2 also gives 4, while 0 gives 1.
  p.Set("uShadowTaps", shadowTaps > 1 ? 4 : 1);
  const float texel = shadowsThisCamera_ ? 1.0f / static_cast<float>(shadows_.map(0).size) : 0;
  // A texel of each map in its own units: the far map's is as many times
  // wider as its box.
  glUniform2f(p.Location("uShadowTexel"), texel,
              texel * shadows_.map(1).radius / std::max(shadows_.map(0).radius, 1e-3f));
  // Both matrices go up in one call that reads on from the first one's data. This works only while
  // Matrix4x4 holds nothing but its 16 floats.
  Matrix4x4 lvp[2] = {shadows_.map(0).viewProj, shadows_.map(1).viewProj};
  glUniformMatrix4fv(p.Location("uLightViewProj"), 2, GL_FALSE, lvp[0].data());

  // The four point lights nearest the camera.
  std::vector<Light*> points;
  for (Light* l : Light::allLights())
    if (l->type == LightType::Point && l->range > 0) points.push_back(l);
  std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
    return Vector3::Distance(a->transform()->position(), camPos) <
           Vector3::Distance(b->transform()->position(), camPos);
  });
  // With six point lights in the scene the two farthest are left out. Raising the 4 needs larger
  // arrays in the shaders.
  int count = std::min<int>(4, static_cast<int>(points.size()));
  p.Set("uPointCount", count);
  for (int i = 0; i < count; ++i) {
    std::string idx = "[" + std::to_string(i) + "]";
    p.Set(("uPointPos" + idx).c_str(), points[i]->transform()->position());
    p.Set(("uPointColor" + idx).c_str(), RgbTimes(points[i]->color, points[i]->intensity));
    p.Set(("uPointRange" + idx).c_str(), points[i]->range);
  }
  p.Set("uFogMode", FogModeIndex());
  Color fc = RenderSettings::fogColor;
  p.Set("uFogColor", Vector3(fc.r, fc.g, fc.b));
  // A quarter of the sun's colour, no longer growing past intensity 1: intensity 0.5 gives a
  // factor of 0.125, while 1 and 3 both give 0.25.
  Vector3 fogSun = sun ? RgbTimes(sun->color, 0.25f * std::min(1.0f, sun->intensity)) : Vector3();
  p.Set("uFogSunColor", fogSun);
  float fogStart = RenderSettings::fogStartDistance, fogEnd = RenderSettings::fogEndDistance;
  // Pulls the fog in when the view ends before it does, so linear fog hides the cut. With the view
  // ending at 100 and fog from 50 to 300, the end becomes 100 and the start 40.
  if (drawDistance > 0 && farThisCamera_ < fogEnd) {
    fogEnd = farThisCamera_;
    fogStart = std::min(fogStart, fogEnd * 0.4f);
  }
  p.Set("uFogParams", Vector3(fogStart, fogEnd, RenderSettings::fogDensity));
  p.Set("uCamPos", camPos);
  // Texture units, not texture ids: the shadow maps sit on 1 and 2 and the material's image on 0,
  // matching the binds in DrawItems.
  p.Set("uShadowMap0", 1);
  p.Set("uShadowMap1", 2);
  p.Set("uTex", 0);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, const Matrix4x4& viewProj,
                              const Vector3& camPos, bool transparent) {
  if (items.empty()) return;
  meshProgram_.Use();
  meshProgram_.Set("uViewProj", viewProj);
  SetLightingUniforms(meshProgram_, camPos);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsThisCamera_ ? shadows_.map(0).tex : 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadowsThisCamera_ ? shadows_.map(1).tex : 0);
  // Unit 0 must be active again before the loop. TextureFor may upload an image, which binds it to
  // the active unit and would otherwise push out a shadow map.
  glActiveTexture(GL_TEXTURE0);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they cannot
    // hide one another. Culling is off so that their back faces show too.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise triangles face the viewer
  }
  // Blended surfaces keep their back-to-front order, one draw each.
  instances_.Build(items, !transparent);
  for (const DrawBatch& b : instances_.batches()) {
    const Material& m = *b.material;
    meshProgram_.Set("uColor", m.color);
    meshProgram_.Set("uEmission", m.emission);
    meshProgram_.Set("uWorldUv", m.worldUv ? 1 : 0);
    glUniform4f(meshProgram_.Location("uUvScaleOffset"), m.mainTextureScale.x, m.mainTextureScale.y,
                m.mainTextureOffset.x, m.mainTextureOffset.y);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m));
    if (m.decal) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the decal towards the viewer, so it wins over the surface it lies on
      // instead of flickering with it.
      glPolygonOffset(-1.0f, -4.0f);
    }
    instances_.Bind(b);
    glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    if (m.decal) glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    // A mesh of 300 indices drawn 10 times counts as 1000 triangles.
    stats_.triangles += b.gpu->indexCount / 3 * b.count;
  }
  // Needs to be on again before the next camera, as glClear leaves depth alone while the mask is
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Takes the blended items whose material is marked as water, already sorted back to front, and
// draws them with their own program but the same lighting as the meshes.
void SceneRenderer::DrawWater(const std::vector<Item>& items, const Matrix4x4& viewProj,
                              const Vector3& camPos) {
  if (items.empty() || !waterProgram_.valid()) return;
  waterProgram_.Use();
  waterProgram_.Set("uViewProj", viewProj);
  SetLightingUniforms(waterProgram_, camPos);
  // Picks the sky colours by the same rule as DrawSky, so water and sky agree.
  const SkyMaterial* sky = RenderSettings::skybox.get();
  const Color& top = sky ? sky->topColor : RenderSettings::skyTopColor;
  const Color& hor = sky ? sky->horizonColor : RenderSettings::skyHorizonColor;
  waterProgram_.Set("uSkyTop", Vector3(top.r, top.g, top.b));
  waterProgram_.Set("uSkyHorizon", Vector3(hor.r, hor.g, hor.b));
  waterProgram_.Set("uTime", Time::realtimeSinceStartup);
  // The program shares its vertex shader with the meshes, so these uniforms need values too. Scale
  // 1 and offset 0 leave the mesh's coordinates as they are; the material's own tiling is not
  // used.
  glUniform4f(waterProgram_.Location("uUvScaleOffset"), 1, 1, 0, 0);
  waterProgram_.Set("uWorldUv", 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // No merging: grouping by mesh could move a far surface after a near one and blend them in the
  // wrong order.
  instances_.Build(items, false);
  for (const DrawBatch& b : instances_.batches()) {
    waterProgram_.Set("uColor", b.material->color);
    instances_.Bind(b);
    glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++stats_.drawCalls;
    stats_.triangles += b.gpu->indexCount / 3 * b.count;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Uses the inverse of the camera's matrix so that the shader can turn a point on the screen back
// into a direction in the world.
void SceneRenderer::DrawSky(const Matrix4x4& viewProj, const Vector3& camPos) {
  if (!skyProgram_.valid()) return;
  skyProgram_.Use();
  skyProgram_.Set("uInvViewProj", viewProj.inverse());
  skyProgram_.Set("uCamPos", camPos);
  const SkyMaterial* sky = RenderSettings::skybox.get();
  const Color& top = sky ? sky->topColor : RenderSettings::skyTopColor;
  const Color& hor = sky ? sky->horizonColor : RenderSettings::skyHorizonColor;
  // Held by value because the fallback is a fresh colour, the horizon at 80 percent: 0.5 becomes
  // 0.4.
  const Color ground = sky ? sky->groundColor : hor * 0.8f;
  skyProgram_.Set("uTop", Vector3(top.r, top.g, top.b));
  skyProgram_.Set("uHorizon", Vector3(hor.r, hor.g, hor.b));
  skyProgram_.Set("uGround", Vector3(ground.r, ground.g, ground.b));
  skyProgram_.Set("uSunSize", sky ? sky->sunSize : 1.0f);
  skyProgram_.Set("uSunGlow", sky ? sky->sunGlow : 1.0f);
  // No skybox means no cover, which is why the cloud colour, scale and offset are set only when
  // there is one.
  skyProgram_.Set("uCloudCover", sky ? Mathf::Clamp01(sky->cloudCover) : 0.0f);
  if (sky) {
    skyProgram_.Set("uCloudColor",
                    Vector3(sky->cloudColor.r, sky->cloudColor.g, sky->cloudColor.b));
    skyProgram_.Set("uCloudScale", sky->cloudScale);
    // Drift with real time, so the clouds move on a paused screen too, and
    // wrap before the noise runs out of float precision.
    float drift = std::fmod(Time::realtimeSinceStartup * sky->cloudSpeed, 1000.0f);
    // The second axis drifts at 0.35 of the first, so the clouds move at a slant. After 600
    // seconds at speed 2 the drift is 1200, wrapped to 200, and the offset is (200, 70).
    glUniform2f(skyProgram_.Location("uCloudOffset"), drift, drift * 0.35f);
  }
  Light* sun = FindSun();
  skyProgram_.Set("uSunOn", sun ? 1 : 0);
  if (sun) {
    skyProgram_.Set("uSunDir", sun->transform()->forward().normalized());
    // Capped at intensity 1 here, unlike the light on the meshes, which takes the full value.
    skyProgram_.Set("uSunColor", RgbTimes(sun->color, std::min(1.0f, sun->intensity)));
  }
  skyProgram_.Set("uFogOn", RenderSettings::fog ? 1 : 0);
  const Color& fc = RenderSettings::fogColor;
  skyProgram_.Set("uFogColor", Vector3(fc.r, fc.g, fc.b));
  // Drawn after the opaque meshes at the far plane, so only uncovered pixels
  // pay for it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  // No buffer feeds these three vertices, so the vertex shader has to place them itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  // The sky needed LEQUAL because it lies exactly at the cleared depth, which LESS would reject;
  // the passes after it expect LESS.
  glDepthFunc(GL_LESS);
}

// Builds six vertices per particle on the CPU and draws all systems with one call, in the order
// they are listed and without sorting. A hundred particles make 600 vertices, or 7800 floats.
void SceneRenderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProj) {
  auto* sim = Engine::Current().FindSystem<ParticleSimulation>();
  if (!sim || !particleProgram_.valid()) return;
  particleData_.clear();
  for (ParticleSystem* ps : sim->Live()) {
    if (!(camera.cullingMask & (1 << (ps->gameObject()->layer & 31)))) continue;
    const float stretch = ps->velocityStretch;
    for (const Particle& p : ps->particles()) {
      // Two triangles sharing a diagonal, centred on the particle, so currentSize is the full
      // width of the square.
      static const float corners[6][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f},
                                          {-0.5f, -0.5f}, {0.5f, 0.5f},  {0.5f, -0.5f}};
      // A streak: its long side along the flight, its short side square to
      // the eye. A zero axis makes the shader face the camera.
      Vector3 axis;
      if (stretch > 0) {
        axis = p.velocity * stretch;
        // An axis shorter than 0.0001 gives no dependable direction, so the particle falls back to
        // facing the camera. The limit is squared because the length is.
        if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::zero();
      }
      for (const auto& c : corners) {
        const Color& col = p.currentColor;
        particleData_.insert(particleData_.end(),
                             {p.position.x, p.position.y, p.position.z, c[0], c[1], p.currentSize,
                              col.r, col.g, col.b, col.a, axis.x, axis.y, axis.z});
      }
      ++stats_.particles;
    }
  }
  if (particleData_.empty()) return;
  particleProgram_.Use();
  particleProgram_.Set("uViewProj", viewProj);
  particleProgram_.Set("uCamRight", camera.transform()->right());
  particleProgram_.Set("uCamUp", camera.transform()->up());
  particleProgram_.Set("uCamPos", camera.transform()->position());
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // Giving the buffer new storage each time lets the driver finish an earlier camera's draw from
  // the old one without waiting.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleData_.size() / 13));
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// With near 0.3 and far 1000, a drawDistance of 200 gives 200, and one of 1 gives 1.3. Staying at
// least one unit beyond the near plane keeps the projection from dividing by zero; 0 or less
// switches the limit off.
float SceneRenderer::FarPlane(const Camera& camera) const {
  if (drawDistance <= 0) return camera.farClipPlane;
  return std::max(camera.nearClipPlane + 1, std::min(camera.farClipPlane, drawDistance));
}

// Stays true when the target's framebuffer could not be made, so such a camera is skipped rather
// than drawn on the window.
bool SceneRenderer::DrawsToTexture(const Camera& camera) const {
  return camera.targetTexture.get() != nullptr;
}

GLuint SceneRenderer::TextureFor(const Material& material) {
  Texture2D* tex = material.mainTexture.get();
  GLuint id = tex ? textures_.Texture(*tex, frame_) : 0;
  return id ? id : whiteTex_;
}

// Draws one camera into the bound framebuffer, inside the given rectangle in pixels. The height
// must not be 0.
void SceneRenderer::RenderCamera(const Camera& camera, int x, int y, int width, int height) {
  ++stats_.cameras;
  std::vector<Item> opaque, transparent;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // Set first, because culling, the fog and the projection all read it and have to agree on where
  // the view ends.
  farThisCamera_ = FarPlane(camera);
  Collect(camera, aspect, opaque, transparent);
  RenderShadowMap(camera);

  glViewport(x, y, width, height);
  // The viewport does not limit glClear, but the scissor box does. Without it a camera with a
  // small rectangle would wipe the whole picture. It is set after the shadow pass, which turns the
  // test off.
  glScissor(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Color& bg = camera.backgroundColor;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      glClearColor(RenderSettings::skyHorizonColor.r, RenderSettings::skyHorizonColor.g,
                   RenderSettings::skyHorizonColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours already drawn but not their depth, so this camera's objects always land on
    // top of an earlier camera's.
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);

  Matrix4x4 proj =
      Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, farThisCamera_);
  Matrix4x4 viewProj = proj * camera.worldToCameraMatrix();
  Vector3 camPos = camera.transform()->position();

  // Opaque meshes come first, since the depth they write is what the sky and every blended pass
  // are tested against.
  DrawItems(opaque, viewProj, camPos, false);
  if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(viewProj, camPos);
  // Water first among the blended surfaces: what floats on it or splashes
  // over it is drawn after.
  auto water = std::stable_partition(transparent.begin(), transparent.end(),
                                     [](const Item& i) { return i.material->water; });
  // Both halves keep their sorted order: from A, W1, B, W2, with W the water, this list gets W1,
  // W2 and the other keeps A, B. The copy must precede the erase, which invalidates the iterator.
  std::vector<Item> pools(transparent.begin(), water);
  transparent.erase(transparent.begin(), water);
  DrawWater(pools, viewProj, camPos);
  DrawItems(transparent, viewProj, camPos, true);
  DrawParticles(camera, viewProj);
  glBindVertexArray(0);
  // Left on, it would clip the next clear and the final copies to this camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
}

// Makes the multisampled buffer when needed and binds it. False means the caller has to bind a
// target itself. With smoothing off the buffer is freed at once, and after one failure it is not
// tried again.
bool SceneRenderer::BindMultisample(int width, int height) {
  if (msaaSamples <= 1 || msFailed_) {
    ReleaseMultisample();
    return false;
  }
  if (msFbo_ && (msWidth_ != width || msHeight_ != height || msSamples_ != msaaSamples))
    ReleaseMultisample();
  if (!msFbo_) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Stores the count asked for, not the one the driver allows. With 8 asked and 4 allowed,
    // storing 4 would never match the check above and the buffer would be rebuilt every frame.
    msSamples_ = msaaSamples;
    const GLsizei samples = std::min<GLsizei>(msaaSamples, std::max(1, maxSamples));
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kMsaaColour, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    msWidth_ = width;
    msHeight_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("render: no multisampled picture on this driver; edges stay hard");
      msFailed_ = true;
      ReleaseMultisample();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  return true;
}

// Averages the samples into a framebuffer of the same size, colour only. Framebuffer 0 is bound
// afterwards, whatever was bound before.
void SceneRenderer::ResolveMultisample(int width, int height, GLuint into) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::ReleaseMultisample() {
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  // Zeroed names make a repeated call harmless, which matters because BindMultisample calls this
  // every frame while smoothing is off.
  msFbo_ = msColor_ = msDepth_ = 0;
  msWidth_ = msHeight_ = msSamples_ = 0;
}

// Binds the smaller picture's buffer, rebuilding it when the size changes. False leaves Render to
// draw at window size, and a failure is remembered so the warning appears once.
bool SceneRenderer::BindScaled(int width, int height) {
  if (scaledFailed_) return false;
  if (scaledFbo_ && (scaledWidth_ != width || scaledHeight_ != height)) ReleaseScaled();
  if (!scaledFbo_) {
    glGenFramebuffers(1, &scaledFbo_);
    // Renderbuffers are enough, as the picture is only copied and never sampled. It has depth as
    // well, because the cameras draw straight into it when multisampling is off.
    glGenRenderbuffers(1, &scaledColor_);
    glGenRenderbuffers(1, &scaledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    scaledWidth_ = width;
    scaledHeight_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("render: no smaller picture on this driver; the 3D view is drawn at full size");
      scaledFailed_ = true;
      ReleaseScaled();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
  return true;
}

// Also called when the size changes, so the stored size is cleared along with the names and
// BindScaled starts afresh.
void SceneRenderer::ReleaseScaled() {
  if (scaledFbo_) glDeleteFramebuffers(1, &scaledFbo_);
  if (scaledColor_) glDeleteRenderbuffers(1, &scaledColor_);
  if (scaledDepth_) glDeleteRenderbuffers(1, &scaledDepth_);
  scaledFbo_ = scaledColor_ = scaledDepth_ = 0;
  scaledWidth_ = scaledHeight_ = 0;
}

}  // namespace engine
