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
//
// A software rasterizer spends a 2D screen's frame filling the same layered
// panels again and again. So the part of the UI that stays the same from
// frame to frame (the front of the draw list, up to the first thing that
// changed) is kept drawn in a texture of its own, laid over the picture in
// one pass, and only what follows it is drawn afresh.
class UiRenderer {
 public:
  bool Init(const std::string& regularFont, const std::string& boldFont);
  void Render(int width, int height, GpuTextureCache& textures, int64_t frame);
  int drawCalls() const { return drawCalls_; }
  // Off draws every element every frame, as before the kept layer.
  bool keepStillLayer = true;
  // Vertices of this frame's UI that came from the kept layer.
  size_t keptVertices() const { return keptVertices_; }
  size_t vertices() const { return lastVertices_.size(); }

  // Lays out `text`'s runs inside `rect` (local units, y up) with its
  // alignment, wrapping at spaces; also gives the caret's x and line at
  // character `caret` when asked.
  std::vector<TextQuad> Layout(const Text& text, const Rect& rect, int caret = -1,
                               Vector2* caretPos = nullptr, float* caretHeight = nullptr) const;

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, mode;
  };
  // A run of vertices drawn with one texture and one clip.
  struct Batch {
    GLuint texture = 0;
    // The image's object and pixel version: a GL name is reused once freed,
    // and an image can change its pixels under the same name.
    uint64_t content = 0;
    // Drawn by a camera, so it can change without the list changing.
    bool live = false;
    bool clipOn = false;
    Rect clip;
    size_t first = 0, count = 0;
    bool SameState(const Batch& o) const {
      return texture == o.texture && content == o.content && live == o.live && clipOn == o.clipOn &&
             (!clipOn || clip == o.clip);
    }
  };
  // The same batches with the same vertex counts: the lists can be
  // compared triangle by triangle.
  static bool SameLayout(const std::vector<Batch>& a, const std::vector<Batch>& b);
  // Marks this frame's triangles that can come from a layer drawn of
  // `before`: unchanged, not from a camera, not marked to be drawn afresh in
  // `keptStill` (when given), and not drawn over anything drawn afresh
  // (whose boxes grow by `room` pixels).
  void Classify(const std::vector<Vertex>& before, const std::vector<char>* keptStill, float room,
                std::vector<char>& still) const;
  // This frame's triangles whose mark in `still` is `want`, in their order,
  // into picked_.
  void Select(const std::vector<char>& still, bool want);
  void DrawRange(const std::vector<Vertex>& v, const std::vector<Batch>& b, size_t from, size_t to);
  bool DrawLayer(const std::vector<char>& still);
  void LayOverLayer();
  void ReleaseLayer();
  void Walk(GameObject* g, Rect clip, bool clipping);
  void DrawImage(const Image& image);
  void DrawRawImage(const RawImage& image);
  void DrawText(const Text& text);
  void DrawCaret(const InputField& field);
  void Quad(const UiMatrix& m, Rect pos, Rect uv, const Color& c, float mode);
  void Triangle(const UiMatrix& m, Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub,
                Vector2 uc, const Color& col);
  void Use(GLuint texture, uint64_t content = 0, bool live = false);
  void SetClip(const Rect& clip, bool on);
  void Flush();

  GlProgram program_;
  FontAtlas regular_, bold_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint bound_ = 0;
  uint64_t boundContent_ = 0;
  bool boundLive_ = false;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  size_t batchStart_ = 0;
  // Last frame's list, and the list the layer was drawn from with the
  // triangles it holds marked.
  std::vector<Vertex> lastVertices_, layerVertices_, picked_;
  std::vector<Batch> lastBatches_, layerBatches_, pickedBatches_;
  std::vector<char> layerStill_, still_;
  size_t layerCount_ = 0;  // vertices drawn in the layer; 0: none kept
  GLuint layerFbo_ = 0, layerTexture_ = 0;
  int layerWidth_ = 0, layerHeight_ = 0;
  Rect layerBox_;  // where the layer has anything, in screen pixels
  bool layerFailed_ = false;
  size_t keptVertices_ = 0;
  GpuTextureCache* textures_ = nullptr;
  int64_t frame_ = 0;
  int width_ = 0, height_ = 0;
  Rect clip_;
  bool clipOn_ = false;
  int drawCalls_ = 0;
};

}  // namespace engine
