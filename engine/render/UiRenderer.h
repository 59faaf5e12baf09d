#pragma once

#include "engine/render/Gl.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"

namespace engine {

class GameObject;
class GpuTextureCache;
class Image;
class InputField;
class RawImage;
class Text;
struct UiMatrix;

// A line of laid-out text: glyph quads in the text's local units.
struct TextQuad {
  float x0, y0, x1, y1;  // y up
  float u0, v0, u1, v1;
  Color color;
  bool bold;
};

// Draws the screen-space canvases over the 3D picture: images, sprites and
// their fills, raw images (render textures), text, and the caret of a
// focused input field, clipped by masks, in the event system's order so
// what is drawn on top is also what takes the pointer.
class UiRenderer {
 public:
  bool Init(const std::string& regularFont, const std::string& boldFont);
  void Render(int width, int height, GpuTextureCache& textures, int64_t frame);
  int drawCalls() const { return drawCalls_; }

  // Lays out `text`'s runs inside `rect` (local units, y up) with its
  // alignment, wrapping at spaces; also gives the caret's x and line at
  // character `caret` when asked.
  std::vector<TextQuad> Layout(const Text& text, const Rect& rect, int caret = -1,
                               Vector2* caretPos = nullptr, float* caretHeight = nullptr) const;

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, mode;
  };
  void Walk(GameObject* g, Rect clip, bool clipping);
  void DrawImage(const Image& image);
  void DrawRawImage(const RawImage& image);
  void DrawText(const Text& text);
  void DrawCaret(const InputField& field);
  void Quad(const UiMatrix& m, Rect pos, Rect uv, const Color& c, float mode);
  void Triangle(const UiMatrix& m, Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub,
                Vector2 uc, const Color& col);
  void Use(GLuint texture);
  void SetClip(const Rect& clip, bool on);
  void Flush();

  GlProgram program_;
  FontAtlas regular_, bold_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint bound_ = 0;
  std::vector<Vertex> vertices_;
  GpuTextureCache* textures_ = nullptr;
  int64_t frame_ = 0;
  int width_ = 0, height_ = 0;
  Rect clip_;
  bool clipOn_ = false;
  int drawCalls_ = 0;
};

}  // namespace engine
