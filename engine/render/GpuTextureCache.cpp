/*
 * Turns the game's pixel arrays into GL textures and its render textures into framebuffers, making
 * each on first use and handing back the same GL names afterwards. Both paths find their entry by
 * instance id, stamp it with the caller's frame number and rebuild when the size differs or, for
 * pixels, the version. ReleaseUnused later deletes entries whose stamp has grown too old. A GL
 * context must be current for these calls, and for the destructor while entries remain.
 */
#include "engine/render/GpuTextureCache.h"

#include <algorithm>

#include "engine/core/Texture.h"
#include "engine/platform/Log.h"

namespace engine {

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, t] : textures_)
    glDeleteTextures(1, &t.id);
  for (auto& [id, t] : targets_)
    Release(t);
}

void GpuTextureCache::Release(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target();
}

GLuint GpuTextureCache::Texture(const Texture2D& texture, int64_t frame) {
  const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  // Checked before the map lookup, so an image without enough pixels leaves no empty entry behind.
  if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < bytes) return 0;
  Tex& t = textures_[texture.GetInstanceID()];
  t.lastUsed = frame;
  if (t.id && t.version == texture.version && t.width == texture.width &&
      t.height == texture.height)
    return t.id;
  // A changed image keeps its GL name and only its storage is replaced, so ids handed out earlier
  // stay valid.
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.pixels.data());
  // Must follow the upload, since the smaller levels are computed from level 0; the mipmap filters
  // below need the whole chain.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Ground seen at a glancing angle stays crisp instead of smearing into
  // one colour a few metres ahead.
  if (float a = std::min(Anisotropy(), maxAnisotropy); a > 1)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
  t.version = texture.version;
  t.width = texture.width;
  t.height = texture.height;
  return t.id;
}

// Leaves the last texture bound on the active unit. With a driver limit of 16, asking for 4 sets
// 4, and asking for 0 sets 1, the lowest value GL accepts.
void GpuTextureCache::SetMaxAnisotropy(float most) {
  if (most == maxAnisotropy) return;
  maxAnisotropy = most;
  if (Anisotropy() <= 1) return;
  const float a = std::max(1.0f, std::min(Anisotropy(), most));
  for (auto& [id, t] : textures_) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
  }
}

// Returns the driver's own limit, uncapped; callers apply maxAnisotropy. Negative means not asked
// yet, and 0 is stored first so that a driver without the extension is asked only once.
float GpuTextureCache::Anisotropy() {
  if (anisotropy_ >= 0) return anisotropy_;
  anisotropy_ = 0;
  if (HasGlExtension("GL_EXT_texture_filter_anisotropic") ||
      HasGlExtension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat most = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    anisotropy_ = static_cast<float>(most);
  }
  return anisotropy_;
}

bool GpuTextureCache::BindTarget(const RenderTexture& target, int64_t frame) {
  if (target.width <= 0 || target.height <= 0) return false;
  Target& t = targets_[target.GetInstanceID()];
  t.lastUsed = frame;
  if (t.fbo && (t.width != target.width || t.height != target.height)) Release(t);
  if (!t.fbo) {
    t.width = target.width;
    t.height = target.height;
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Only one level is allocated, so the filter must not ask for mipmaps, as GL's default does.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The result is kept with the entry: a failed framebuffer is neither rebuilt nor warned about
    // again at the same size.
    t.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!t.complete)
      Log::Warning("render: render texture '" + target.name + "' cannot be drawn into");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  return t.complete;
}

// Does not stamp the entry, so reading a target's colour does not keep it alive; only BindTarget
// does.
GLuint GpuTextureCache::TargetColor(const RenderTexture& target) const {
  auto it = targets_.find(target.GetInstanceID());
  return it == targets_.end() || !it->second.complete ? 0 : it->second.color;
}

void GpuTextureCache::ReleaseUnused(int64_t frame, int64_t keepFrames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With keepFrames at 120, an entry last used in frame 10 survives frame 130 and goes in frame
    // 131.
    if (frame - it->second.lastUsed > keepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame - it->second.lastUsed > keepFrames) {
      Release(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
