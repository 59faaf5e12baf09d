#pragma once

#include "engine/render/Gl.h"

#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A linked vertex + fragment program with its uniform locations cached by
// name. A program that fails to build logs the driver's message once and
// stays invalid, so the frame goes on without it.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform);

  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Color& c) {
    glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
  }
  void Set(const char* uniform, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.data());
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
