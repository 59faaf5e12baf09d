/*
 * Hides two differences between desktop GL and GLES: how extensions are looked up and which GLSL
 * header a shader needs.
 */
#include "engine/render/Gl.h"

#include <cstring>

namespace engine {

bool HasGlExtension(const char* name) {
#if SPOKES_GLES
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
#else
  return epoxy_has_gl_extension(name);
#endif
}

// On GLES the result may point into storage, so storage must outlive its use and stay unchanged. A
// source not starting with the exact desktop version line comes back as it is.
const char* GlslForContext(const char* source, std::string& storage) {
#if SPOKES_GLES
  static constexpr const char* kDesktop = "#version 330 core";
  if (std::strncmp(source, kDesktop, std::strlen(kDesktop)) != 0) return source;
  storage =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2D;\n"
      "precision highp sampler2DShadow;\n";
  storage += source + std::strlen(kDesktop);
  return storage.c_str();
#else
  (void)storage;
  return source;
#endif
}

}  // namespace engine
