#pragma once

#include "engine/render/Gl.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/ShadowCascades.h"

namespace engine {

class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderPoses;

// What the last frame cost, for the frame-time overlay and the benchmark.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int particles = 0;
  double submitMs = 0;  // CPU time spent walking the scene and issuing GL calls
  double uiMs = 0;
};

// Draws the scene graph with OpenGL 3.3: every enabled camera in depth
// order, each with sky, lit meshes, the sun's shadow, fog, transparent
// surfaces and particles, then whatever overlay is attached (the UI).
// It only reads components; nothing in the game changes because of it.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current GL 3.3 context. False (logged) when the shaders fail.
  bool Init();
  // Whether the driver's renderer string names a rasterizer that runs on
  // the CPU (Mesa's llvmpipe and softpipe, SwiftShader).
  static bool IsSoftwareRasterizer(std::string_view renderer);
  // One frame into the default framebuffer of `width` × `height` pixels.
  void Render(int width, int height);
  // Draws one camera into the bound framebuffer's viewport (also used for
  // cameras that draw into textures).
  void RenderCamera(const Camera& camera, int x, int y, int width, int height);

  // Drawn over the cameras each frame, e.g. the UI canvases.
  std::function<void(int width, int height)> overlay;
  // Textures and render targets, shared with the UI drawing.
  GpuTextureCache& textures() { return textures_; }

  // The sun's shadow; off, nothing draws a depth pass.
  bool shadows = true;
  int shadowMapSize = 1024;
  float shadowDistance = 70;      // metres in front of the camera the sun's shadow covers
  float nearShadowDistance = 14;  // of which the sharp map near the eye covers this much
  // How many of the sun's maps are drawn (1 or 2). One map costs half the
  // depth passes; it then spans `singleShadowDistance` metres in front.
  int shadowCascades = 2;
  float singleShadowDistance = 40;
  // Shadow-map lookups a pixel blends (1 or 4), each already comparing the
  // four nearest texels.
  int shadowTaps = 4;
  // Samples per pixel of the window's picture (1 turns smoothing off); read
  // at the next frame. Falls back to 1 where the driver refuses.
  int msaaSamples = 4;
  // Whether the mesh shader picks the mip level and blends the texels
  // itself. Init turns it on for software rasterizers, where the driver's
  // own filtering costs most of a full level's frame; a change takes effect
  // at the next BuildMeshProgram.
  bool filterTexelsInShader = false;
  // Metres to the far edge of every camera's view, nearer than its own far
  // plane (0: the camera's). Linear fog closes in with it, so what is cut
  // off fades out rather than pops.
  float drawDistance = 0;
  // Share of the window's width and height the 3D picture is drawn at, then
  // stretched over the window; the UI is drawn over it at full size, so
  // text stays sharp. A software rasterizer's frame is mostly filling
  // pixels: a half-size picture costs about a quarter.
  float renderScale = 1;
  float FarPlane(const Camera& camera) const;
  bool BuildMeshProgram();
  const RenderStats& stats() const { return stats_; }
  int64_t frame() const { return frame_; }

 private:
  using Item = DrawItem;
  void Collect(const Camera& camera, float aspect, std::vector<Item>& opaque,
               std::vector<Item>& transparent);
  bool DrawsToTexture(const Camera& camera) const;
  GLuint TextureFor(const Material& material);
  void RenderShadowMap(const Camera& camera);
  void DrawSky(const Matrix4x4& viewProj, const Vector3& camPos);
  void DrawWater(const std::vector<Item>& items, const Matrix4x4& viewProj, const Vector3& camPos);
  void DrawItems(const std::vector<Item>& items, const Matrix4x4& viewProj, const Vector3& camPos,
                 bool transparent);
  // The multisampled picture the cameras draw into; false draws straight
  // into the window.
  bool BindMultisample(int width, int height);
  void ResolveMultisample(int width, int height, GLuint into);
  void ReleaseMultisample();
  // The smaller picture under renderScale; false draws at the window's size.
  bool BindScaled(int width, int height);
  void ReleaseScaled();
  void DrawParticles(const Camera& camera, const Matrix4x4& viewProj);
  void SetLightingUniforms(GlProgram& p, const Vector3& camPos);
  // Where to draw the renderer: its transform, moved to the blended pose
  // of an interpolating rigid body that carries it.
  Matrix4x4 ModelMatrix(const MeshRenderer& r);
  RenderPoses* poses_ = nullptr;  // this frame's

  GlProgram meshProgram_, shadowProgram_, skyProgram_, particleProgram_, waterProgram_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  ShadowCascades shadows_;
  InstanceBuffer instances_, shadowInstances_;
  std::vector<Item> casters_;
  bool shadowsThisCamera_ = false;
  float farThisCamera_ = 1000;
  int mapsThisCamera_ = ShadowCascades::kCount;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int msWidth_ = 0, msHeight_ = 0, msSamples_ = 0;
  bool msFailed_ = false;
  GLuint scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  bool scaledFailed_ = false;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  GLuint whiteTex_ = 0;
  std::vector<float> particleData_;
  std::vector<MeshRenderer*> renderers_;
  RenderStats stats_;
  int64_t frame_ = 0;
  bool ready_ = false;
};

}  // namespace engine
