#pragma once

#include <string>

// OpenGL for the renderer: the desktop's 3.3 core profile through its loader,
// or WebGL 2 (OpenGL ES 3.0) in the browser build, which has the same calls
// for everything the renderer draws with.
#if SPOKES_GLES
#include <GLES3/gl3.h>
// Anisotropic filtering is an extension on both; its names come from here.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True when the context offers the named extension.
bool HasGlExtension(const char* name);

// A shader written for the desktop's GLSL 3.30 made readable by the context
// in use: unchanged on the desktop; in the browser its #version line becomes
// GLSL ES 3.00's, with the precisions that version asks for.
const char* GlslForContext(const char* source, std::string& storage);

}  // namespace engine
