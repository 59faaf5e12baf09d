#pragma once

#include "engine/render/Gl.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class RenderTexture;
class Texture2D;

// GL textures for the game's images and framebuffers for its render
// textures, keyed by object id. The game objects are never written to:
// what the renderer made for them lives here.
class GpuTextureCache {
 public:
  ~GpuTextureCache();
  // 0 when the texture has no pixels (callers fall back to white).
  GLuint Texture(const Texture2D& texture, int64_t frame);
  // Binds the render texture's framebuffer (made or resized as needed);
  // false when it cannot be made.
  bool BindTarget(const RenderTexture& target, int64_t frame);
  // The colour texture of a render texture drawn this or an earlier frame.
  GLuint TargetColor(const RenderTexture& target) const;
  void ReleaseUnused(int64_t frame, int64_t keepFrames = 120);

 public:
  // Upper bound on anisotropic filtering for textures uploaded from now on
  // (1 turns it off).
  float maxAnisotropy = 8;
  // Sets the bound above on the textures already uploaded as well.
  void SetMaxAnisotropy(float most);
  // Blends the two nearest mip levels as well as the texels in each; off,
  // each pixel reads one level, half the taps for a barely visible seam.
  bool trilinear = true;

 private:
  // The sharpest anisotropic filtering the driver offers, up to 8; 0 where
  // it offers none. Looked up on the first upload.
  float Anisotropy();
  float anisotropy_ = -1;
  struct Tex {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    bool complete = false;
  };
  static void Release(Target& t);
  std::unordered_map<uint64_t, Tex> textures_;
  std::unordered_map<uint64_t, Target> targets_;
};

}  // namespace engine
