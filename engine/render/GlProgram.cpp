/*
 * Compiles and links shader pairs and caches uniform locations; a failed build logs the driver's
 * message and leaves any earlier program in use.
 */
#include "engine/render/GlProgram.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* desktopSource) {
  // Must live until glShaderSource has copied the text, since source may point into it.
  std::string storage;
  const char* source = GlslForContext(desktopSource, storage);
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    Log::Error(std::string("render: shader ") + name +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this check, so one build logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The program keeps attached shaders alive; deleting them here lets them go with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    Log::Error(std::string("render: program ") + name + " does not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  // Built again (another variant of its shaders): the old one goes.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program, so the old ones may be wrong for the new.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  // A missing uniform's -1 is cached too; glUniform calls ignore that location, so a variant may
  // lack a uniform.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine
