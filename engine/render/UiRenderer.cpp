/*
 * Turns the UI tree into one list of screen-space triangles each frame and draws it in batches.
 * Walk goes through the canvases and appends vertices, while SetClip and Use close a batch through
 * Flush whenever the clip or texture changes. Render then compares the finished list with earlier
 * frames: triangles that stayed the same can be drawn once into a layer texture, which is laid
 * down first, with the changing triangles drawn after it. That split must keep the painting order,
 * which is what Classify works out. Text goes through Layout, which places the glyphs and also
 * finds the caret.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Positions arrive in pixels with the origin at the bottom left: on an 800 pixel wide screen x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 1 is for glyphs, whose cover is read from the red channel and scales the alpha alone. Mode
// 0 multiplies the whole texel by the vertex colour.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUv);
  oColor = vMode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Rectangles that do not meet give one of zero width or height, never a negative size, so a clip
// nested outside its parent hides everything in it.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Where a ray from `p` (inside the unit square) at `deg` leaves the square.
Vector2 SquareExit(Vector2 p, float deg) {
  float dx = std::cos(deg * Mathf::Deg2Rad), dy = std::sin(deg * Mathf::Deg2Rad);
  // The nearest edge ahead wins. Directions within 1e-6 of an axis skip the other axis's edges: at
  // 90 degrees the cosine comes out as a tiny negative number, and from a pivot at x = 0 the left
  // edge would otherwise stop the ray at length 0.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -p.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -p.y / dy);
  return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

// The key changes when the same texture gets a new version, even though its GL name may stay the
// same. The product wraps in 64 bits, which is well defined for unsigned numbers.
uint64_t ContentKey(const Texture2D& t) {
  return t.GetInstanceID() * 0x9E3779B97F4A7C15ull ^ t.version;
}

}  // namespace

// The result tells only whether the shader built; a font that fails to load does not change it.
// Needs a current GL context.
bool UiRenderer::Init(const std::string& regularFont, const std::string& boldFont) {
  bool ok = program_.Build("ui", kUiVertex, kUiFragment);
  regular_.Load(regularFont);
  // Without a bold file, bold runs are drawn with the regular face.
  if (!bold_.Load(boldFont)) bold_.Load(regularFont);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  // Position, texture coordinate, colour and mode: nine floats, starting at floats 0, 2, 4 and 8.
  // Vertex must keep this order, and the attribute locations in the shader must match.
  const int sizes[4] = {2, 2, 4, 1};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter wants mipmaps, and this texture has a single level, so it would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return ok;
}

void UiRenderer::Render(int width, int height, GpuTextureCache& textures, int64_t frame) {
  drawCalls_ = 0;
  keptVertices_ = 0;
  if (!program_.valid() || !Engine::HasCurrent()) return;
  auto* events = Engine::Current().FindSystem<EventSystem>();
  if (!events) return;
  textures_ = &textures;
  frame_ = frame;
  width_ = width;
  height_ = height;
  // Everything that describes the batch being built starts over here. The previous frame's
  // vertices live on in lastVertices_, and the layer's in its own copies.
  vertices_.clear();
  batches_.clear();
  batchStart_ = 0;
  bound_ = 0;
  boundContent_ = 0;
  boundLive_ = false;
  clipOn_ = false;
  const Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
  {
    RectTransform::LayoutPass pass;
    for (Canvas* c : events->SortedCanvases()) {
      if (c->renderMode == RenderMode::WorldSpace) continue;
      Walk(c->gameObject(), screen, false);
    }
  }
  // Closes the last batch, which no later change of state would close.
  Flush();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that it adds up as cover: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75. The layer relies on that when it is laid over the picture.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Location("uScreen"), static_cast<float>(width), static_cast<float>(height));
  program_.Set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glDisable(GL_SCISSOR_TEST);

  // What stayed the same since the last frame is drawn into the layer once;
  // from then on, the layer is laid over the picture and only what changes
  // (with whatever is drawn over it) is drawn afresh, for as long as the
  // rest stays as the layer holds it.
  bool layered = false;
  // An existing layer is reused only if exactly the triangles it holds are still the ones that may
  // be drawn beneath the rest. One triangle more or fewer in the set means the layer no longer
  // fits.
  if (keepStillLayer && !layerFailed_) {
    if (layerCount_ > 0 && layerWidth_ == width && layerHeight_ == height &&
        SameLayout(batches_, layerBatches_)) {
      Classify(layerVertices_, &layerStill_, 0, still_);
      layered = still_ == layerStill_;
    }
    if (!layered) {
      // Forgets the layer's contents but keeps its texture and framebuffer for the next DrawLayer
      // at this size.
      layerCount_ = 0;
      // Room around what moves, so a small motion stays clear of the layer.
      constexpr float kRoom = 12;
      // A new layer is tried only when two frames in a row share a layout. Otherwise vertices at
      // equal positions in the lists could belong to different elements.
      if (SameLayout(batches_, lastBatches_)) {
        Classify(lastVertices_, nullptr, kRoom, still_);
        layered = DrawLayer(still_);
      }
    }
  }
  if (layered) {
    LayOverLayer();
    // The layer already shows the still triangles, so just the others are drawn, in their original
    // order.
    Select(layerStill_, false);
    DrawRange(picked_, pickedBatches_, 0, picked_.size());
    keptVertices_ = layerCount_;
  } else {
    DrawRange(vertices_, batches_, 0, vertices_.size());
  }
  // This frame becomes the one the next is compared with. Swapping instead of copying also hands
  // the old buffers back for reuse.
  lastVertices_.swap(vertices_);
  lastBatches_.swap(batches_);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Equal layouts give both vertex lists the same length, because the batches cover them without
// gaps. Classify depends on this when it reads the earlier list at the same index.
bool UiRenderer::SameLayout(const std::vector<Batch>& a, const std::vector<Batch>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].SameState(b[i]) || a[i].first != b[i].first || a[i].count != b[i].count) return false;
  return true;
}

namespace {
// Boxes that merely share an edge do not overlap, so neighbouring elements do not drag each other
// into the fresh set.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
}  // namespace

// Marks in `still` the triangles that may go into the layer. Batches are visited in drawing order,
// so `fresh` holds what is drawn afresh beneath the current triangle, and an unchanged triangle
// that overlaps it has to be drawn afresh too. `before` must have the same layout as the current
// list. With `keptStill`, a triangle the layer lacks counts as changed.
void UiRenderer::Classify(const std::vector<Vertex>& before, const std::vector<char>* keptStill,
                          float room, std::vector<char>& still) const {
  const size_t triangles = vertices_.size() / 3;
  still.assign(triangles, 0);
  // What is drawn afresh, in screen boxes; a few, then one box round them.
  constexpr size_t kMostBoxes = 12;
  std::vector<Box> fresh;
  auto add = [&](Box b) {
    // Past the limit the last box grows to take in the new one. That may cover too much, which
    // costs some extra drawing but never the order: a 13th box is merged into the 12th.
    if (fresh.size() < kMostBoxes) {
      fresh.push_back(b);
      return;
    }
    Box& all = fresh.back();
    all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
           std::max(all.y1, b.y1)};
  };
  for (const Batch& batch : batches_) {
    for (size_t v = batch.first; v + 2 < batch.first + batch.count; v += 3) {
      // Batch starts are multiples of three, since Quad adds six vertices and Triangle three, so
      // this index is unique across the whole list.
      const size_t t = v / 3;
      const Vertex* p = &vertices_[v];
      Box box{std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}),
              std::max({p[0].x, p[1].x, p[2].x}), std::max({p[0].y, p[1].y, p[2].y})};
      // Only the visible part counts, so content scrolled out of a mask neither moves into the
      // layer's way nor covers anything.
      if (batch.clipOn)
        box = {std::max(box.x0, batch.clip.xMin()), std::max(box.y0, batch.clip.yMin()),
               std::min(box.x1, batch.clip.xMax()), std::min(box.y1, batch.clip.yMax())};
      if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        still[t] = 1;  // clipped away: draws nothing wherever it goes
        continue;
      }
      // A live texture can change its picture while its vertices stay equal, so comparing bytes is
      // not enough for it.
      const bool changed = batch.live || (keptStill && !(*keptStill)[t]) ||
                           std::memcmp(p, &before[v], 3 * sizeof(Vertex)) != 0;
      if (changed) {
        add({box.x0 - room, box.y0 - room, box.x1 + room, box.y1 + room});
        continue;
      }
      bool under = false;
      for (const Box& f : fresh)
        if (f.Overlaps(box)) {
          under = true;
          break;
        }
      // Drawn over something drawn afresh, so it must be drawn after it.
      if (under)
        add(box);
      else
        still[t] = 1;
    }
  }
}

// Copies the triangles whose mark equals `want`, keeping their order. Each batch keeps its state
// but gets a new start: if a first batch of 6 vertices keeps 3, the second begins at 3. Batches
// left empty are dropped.
void UiRenderer::Select(const std::vector<char>& still, bool want) {
  picked_.clear();
  pickedBatches_.clear();
  for (const Batch& batch : batches_) {
    Batch out = batch;
    out.first = picked_.size();
    for (size_t v = batch.first; v + 2 < batch.first + batch.count; v += 3)
      if ((still[v / 3] != 0) == want)
        picked_.insert(picked_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(v),
                       vertices_.begin() + static_cast<std::ptrdiff_t>(v + 3));
    out.count = picked_.size() - out.first;
    if (out.count > 0) pickedBatches_.push_back(out);
  }
}

// Uploads just the vertices from `from` up to `to`, so the draw calls count from `from`. It
// expects the scissor test to be off on entry, as its own tracking starts from there, and leaves
// it off.
void UiRenderer::DrawRange(const std::vector<Vertex>& v, const std::vector<Batch>& batches,
                           size_t from, size_t to) {
  if (to <= from) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((to - from) * sizeof(Vertex)),
               v.data() + from, GL_STREAM_DRAW);
  bool scissor = false;
  Rect scissorRect;
  for (const Batch& b : batches) {
    const size_t begin = std::max(b.first, from), end = std::min(b.first + b.count, to);
    if (end <= begin) continue;
    // The scissor is touched only when it differs from the last batch's; the rectangle does not
    // matter between two unclipped batches.
    if (b.clipOn != scissor || (b.clipOn && !(b.clip == scissorRect))) {
      scissor = b.clipOn;
      scissorRect = b.clip;
      if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(b.clip.x)),
                  static_cast<GLint>(std::floor(b.clip.y)),
                  static_cast<GLsizei>(std::ceil(b.clip.width)),
                  static_cast<GLsizei>(std::ceil(b.clip.height)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : white_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(begin - from), static_cast<GLsizei>(end - begin));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
}

bool UiRenderer::DrawLayer(const std::vector<char>& still) {
  // Kept only where it saves filling: the layer's pixels must be covered,
  // summed over its triangles, well over once, or laying it over the
  // picture costs more than drawing its elements would.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  double covered = 0;
  size_t count = 0;
  for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
    if (!still[i / 3]) continue;
    count += 3;
    const Vertex &a = vertices_[i], &b = vertices_[i + 1], &c = vertices_[i + 2];
    // Half the cross product of two edges is the triangle's area; the absolute value makes the
    // winding irrelevant.
    covered += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    for (const Vertex* p : {&a, &b, &c}) {
      x0 = std::min(x0, p->x);
      y0 = std::min(y0, p->y);
      x1 = std::max(x1, p->x);
      y1 = std::max(y1, p->y);
    }
  }
  if (count == 0) return false;
  const Rect layerBox =
      Intersect(Rect(std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0),
                     std::ceil(y1) - std::floor(y0)),
                Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
  const double box = static_cast<double>(layerBox.width) * layerBox.height;
  // A box of 100 by 100 pixels needs at least 12500 covered pixels, for instance a full background
  // with a quarter of it covered again.
  if (box <= 0 || covered < 1.25 * box) return false;

  // The texture has the full window size, so a vertex lands on the same pixel in the layer as on
  // the screen and the drawing code needs no offset.
  if (!layerFbo_ || layerWidth_ != width_ || layerHeight_ != height_) {
    ReleaseLayer();
    glGenTextures(1, &layerTexture_);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &layerFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      ReleaseLayer();
      layerFailed_ = true;  // every element drawn each frame, as it always could be
      return false;
    }
    layerWidth_ = width_;
    layerHeight_ = height_;
  }
  GLint screenFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
  // Transparent black, so that pixels no element touches leave the picture beneath as it is.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // Blended as on the screen, the layer holds its colours premultiplied by
  // their cover, which is what laying it over the picture needs.
  Select(still, true);
  DrawRange(picked_, pickedBatches_, 0, picked_.size());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
  // Copies, because Render swaps vertices_ and batches_ away at the end of the frame while the
  // layer may be reused for many frames.
  layerVertices_ = vertices_;
  layerBatches_ = batches_;
  layerStill_ = still;
  layerCount_ = count;
  layerBox_ = layerBox;
  return true;
}

// Draws just the box the layer's triangles occupy. Texture coordinates are pixel positions divided
// by the window size, so each texel falls on its own pixel: x = 100 of 800 reads u = 0.125.
void UiRenderer::LayOverLayer() {
  const Rect& r = layerBox_;
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const Vertex corners[4] = {{r.xMin(), r.yMin(), r.xMin() / w, r.yMin() / h, 1, 1, 1, 1, 0},
                             {r.xMin(), r.yMax(), r.xMin() / w, r.yMax() / h, 1, 1, 1, 1, 0},
                             {r.xMax(), r.yMax(), r.xMax() / w, r.yMax() / h, 1, 1, 1, 1, 0},
                             {r.xMax(), r.yMin(), r.xMax() / w, r.yMin() / h, 1, 1, 1, 1, 0}};
  const Vertex quad[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
  // The layer's colours already carry their alpha. White at half alpha is stored as 0.5, and over
  // black it must stay 0.5; the usual source factor would make it 0.25.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, layerTexture_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++drawCalls_;
  // The fresh triangles drawn next have plain colours and need the usual factors back.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Also run before the layer is made at another size. The names go back to 0, so a second call
// deletes nothing.
void UiRenderer::ReleaseLayer() {
  if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
  if (layerTexture_) glDeleteTextures(1, &layerTexture_);
  layerFbo_ = layerTexture_ = 0;
  layerWidth_ = layerHeight_ = 0;
  layerCount_ = 0;
}

// Paints depth first: an object's own graphics, then its children over them, then the caret on
// top. The clip is passed by value, so a mask narrows it for its own subtree and not for its
// siblings. An inactive object hides its whole subtree.
void UiRenderer::Walk(GameObject* g, Rect clip, bool clipping) {
  if (!g->activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(g->transform());
  Mask* mask = g->GetComponent<Mask>();
  RectMask2D* rectMask = g->GetComponent<RectMask2D>();
  bool masks = (mask && mask->enabled()) || (rectMask && rectMask->enabled());
  if (rt) {
    SetClip(clip, clipping);
    if (auto* image = g->GetComponent<Image>(); image && image->enabled()) {
      // A mask can hide its own image and still clip its children.
      if (!(mask && mask->enabled() && !mask->showMaskGraphic)) DrawImage(*image);
    }
    if (auto* raw = g->GetComponent<RawImage>(); raw && raw->enabled()) DrawRawImage(*raw);
    if (auto* text = g->GetComponent<Text>(); text && text->enabled()) DrawText(*text);
    // Narrowed after the object's own graphics are added, so a mask does not clip itself. Both
    // kinds of mask clip to the rectangle on screen, not to the image's shape.
    if (masks) {
      clip = Intersect(clip, rt->ScreenRect());
      clipping = true;
    }
  }
  for (Transform* child : g->transform()->children())
    Walk(child->gameObject(), clip, clipping);
  if (auto* field = g->GetComponent<InputField>(); field && field->isFocused()) {
    // The children may have left another clip in place, so it is set again for the caret.
    SetClip(clip, clipping);
    DrawCaret(*field);
  }
}

void UiRenderer::SetClip(const Rect& clip, bool on) {
  if (on == clipOn_ && (!on || clip == clip_)) return;
  // Flush stamps the open batch with clip_, so the old vertices must be closed off before the new
  // clip is stored. Use follows the same order for the texture.
  Flush();
  clipOn_ = on;
  clip_ = clip;
}

// Call before adding vertices. Texture 0 stands for the white pixel, which leaves the vertex
// colour as it is.
void UiRenderer::Use(GLuint texture, uint64_t content, bool live) {
  if (!texture) texture = white_;
  if (texture == bound_ && content == boundContent_ && live == boundLive_) return;
  Flush();
  bound_ = texture;
  boundContent_ = content;
  boundLive_ = live;
}

// Closes the batch drawn so far; the list is drawn once it is complete.
void UiRenderer::Flush() {
  // Without new vertices there is no batch, so changing state several times in a row costs
  // nothing. Each batch starts where the last one ended.
  if (vertices_.size() <= batchStart_) return;
  Batch b;
  b.texture = bound_ ? bound_ : white_;
  b.content = boundContent_;
  b.live = boundLive_;
  b.clipOn = clipOn_;
  b.clip = clip_;
  b.first = batchStart_;
  b.count = vertices_.size() - batchStart_;
  batches_.push_back(b);
  batchStart_ = vertices_.size();
}

// The corners are transformed one by one, so a rotated or skewed element keeps its shape. They go
// round from the lower left and are split along the diagonal from corner 0 to corner 2.
void UiRenderer::Quad(const UiMatrix& m, Rect p, Rect uv, const Color& c, float mode) {
  Vector2 corners[4] = {
      {p.xMin(), p.yMin()}, {p.xMin(), p.yMax()}, {p.xMax(), p.yMax()}, {p.xMax(), p.yMin()}};
  Vector2 uvs[4] = {{uv.xMin(), uv.yMin()},
                    {uv.xMin(), uv.yMax()},
                    {uv.xMax(), uv.yMax()},
                    {uv.xMax(), uv.yMin()}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    Vector2 s = m.Apply(corners[i]);
    vertices_.push_back({s.x, s.y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a, mode});
  }
}

void UiRenderer::Triangle(const UiMatrix& m, Vector2 a, Vector2 b, Vector2 c, Vector2 ua,
                          Vector2 ub, Vector2 uc, const Color& col) {
  for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
    Vector2 s = m.Apply(p);
    vertices_.push_back({s.x, s.y, uv.x, uv.y, col.r, col.g, col.b, col.a, 0});
  }
}

void UiRenderer::DrawImage(const Image& image) {
  Color col = image.DrawColor();
  if (col.a <= 0.001f) return;
  RectTransform* rt = image.rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  UiMatrix m = rt->LocalToScreenMatrix();
  Rect uv(0, 0, 1, 1);
  GLuint tex = 0;
  uint64_t content = 0;
  Sprite* sprite = image.sprite.get();
  Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
  if (texture && texture->width > 0 && texture->height > 0) {
    tex = textures_->Texture(*texture, frame_);
    content = ContentKey(*texture);
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // Sprite rectangles are in texture pixels: x = 64 in a texture 256 wide becomes 0.25.
    uv = Rect(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw,
              sprite->rect.height / th);
    // Shrinks the longer side about the centre: a square sprite in a 200 by 100 rect is drawn 100
    // by 100, starting 50 in from the left.
    if (image.preserveAspect && sprite->rect.height > 0 && r.height > 0) {
      float want = sprite->rect.width / sprite->rect.height;
      if (r.width / r.height > want) {
        float w = r.height * want;
        r = Rect(r.center().x - w * 0.5f, r.y, w, r.height);
      } else {
        float h = r.width / want;
        r = Rect(r.x, r.center().y - h * 0.5f, r.width, h);
      }
    }
  }
  Use(tex, content);

  if (image.type == Image::Type::Sliced && sprite && texture) {
    const SpriteBorder& b = sprite->border;
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // Borders keep their size unless the rect is too small for both.
    float sx = std::min(1.0f, r.width / std::max(1e-3f, b.left + b.right));
    // Borders of 20 and 20 in a rect 30 high scale by 0.75 to 15 each, leaving no middle. The
    // texture cuts below stay unscaled, so a squeezed border still shows its whole artwork.
    float sy = std::min(1.0f, r.height / std::max(1e-3f, b.bottom + b.top));
    float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !image.fillCenter) continue;
        Quad(m, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
             Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), col, 0);
      }
    return;
  }
  if (image.type != Image::Type::Filled) {
    Quad(m, r, uv, col, 0);
    return;
  }

  const float fill = image.fillAmount();
  if (fill <= 0) return;
  auto at = [&](Vector2 n) { return Vector2(r.x + n.x * r.width, r.y + n.y * r.height); };
  auto uvAt = [&](Vector2 n) { return Vector2(uv.x + n.x * uv.width, uv.y + n.y * uv.height); };
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      bool fromRight = image.fillOrigin == static_cast<int>(Image::OriginHorizontal::Right);
      // A fill of 0.25 from the right covers 0.75 to 1. The texture is cut by the same shares, so
      // the picture is uncovered rather than squeezed.
      float x0 = fromRight ? 1 - fill : 0, x1 = fromRight ? 1 : fill;
      Quad(m, Rect(r.x + x0 * r.width, r.y, (x1 - x0) * r.width, r.height),
           Rect(uv.x + x0 * uv.width, uv.y, (x1 - x0) * uv.width, uv.height), col, 0);
      return;
    }
    case Image::FillMethod::Vertical: {
      bool fromTop = image.fillOrigin == static_cast<int>(Image::OriginVertical::Top);
      float y0 = fromTop ? 1 - fill : 0, y1 = fromTop ? 1 : fill;
      Quad(m, Rect(r.x, r.y + y0 * r.height, r.width, (y1 - y0) * r.height),
           Rect(uv.x, uv.y + y0 * uv.height, uv.width, (y1 - y0) * uv.height), col, 0);
      return;
    }
    default:
      break;
  }
  // Radial fills: a fan around a pivot (centre, edge middle or corner),
  // sweeping from the origin side; split at the square's corners so each
  // slice's outer edge is straight.
  Vector2 pivot;
  float lo = 0, span = 360;
  // Keeps the origin within the four entries of the tables below.
  int o = image.fillOrigin & 3;
  if (image.fillMethod == Image::FillMethod::Radial90) {
    const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Start angles in degrees, counter-clockwise from the right, chosen so that the span stays
    // inside the square: from the upper left corner, -90 to 0.
    const float los[4] = {0, -90, 180, 90};
    pivot = pivots[o];
    lo = los[o];
    span = 90;
  } else if (image.fillMethod == Image::FillMethod::Radial180) {
    const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float los[4] = {0, -90, 180, 90};
    pivot = pivots[o];
    lo = los[o];
    span = 180;
  } else {
    const float starts[4] = {-90, 0, 90, 180};
    pivot = {0.5f, 0.5f};
    // Taking off a full turn makes `from` below come out at the origin's own angle. Origin 2,
    // clockwise, at a fill of 0.25 runs from 90 to 0, the upper right quarter.
    lo = image.fillClockwise ? starts[o] - 360 : starts[o];
  }
  float from = image.fillClockwise ? lo + span : lo;
  float sweep = (image.fillClockwise ? -span : span) * fill;
  std::vector<float> angles = {from, from + sweep};
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    Vector2 d = corner - pivot;
    // A corner that is the pivot itself has no direction.
    if (d.x * d.x + d.y * d.y < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // The arctangent lies between -180 and 180 while the sweep may run beyond that, so each corner
    // is tried at whole turns away. The product is negative only strictly between the two ends.
    for (float k = -720; k <= 720; k += 360) {
      float c = a + k;
      if ((c - from) * (c - (from + sweep)) < 0) angles.push_back(c);
    }
  }
  // Sorting puts clockwise and counter-clockwise sweeps in the same rising order, so neighbours in
  // the list bound one slice.
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    Vector2 a = SquareExit(pivot, angles[i]), b = SquareExit(pivot, angles[i + 1]);
    Triangle(m, at(pivot), at(a), at(b), uvAt(pivot), uvAt(a), uvAt(b), col);
  }
}

void UiRenderer::DrawRawImage(const RawImage& image) {
  Color col = image.DrawColor();
  RectTransform* rt = image.rectTransform();
  if (col.a <= 0.001f || !rt) return;
  GLuint tex = 0;
  uint64_t content = 0;
  bool live = false;
  if (RenderTexture* target = image.renderTexture()) {
    tex = textures_->TargetColor(*target);
    // A render target has no content key, so it is marked live and Classify keeps it out of the
    // layer.
    live = true;
  } else if (Texture2D* t = image.texture2D()) {
    tex = textures_->Texture(*t, frame_);
    content = ContentKey(*t);
  }
  if (!tex && image.texture) return;  // nothing drawn into it yet
  Use(tex, content, live);
  Quad(rt->LocalToScreenMatrix(), rt->rect(), image.uvRect, col, 0);
}

// Flattens the rich text into characters, breaks them into lines, picks a size for best fit and
// then places the glyphs in the rect's own space, y upwards. `caret` counts characters without
// markup. When the regular font is not loaded it returns nothing and leaves the caret outputs
// untouched.
std::vector<TextQuad> UiRenderer::Layout(const Text& text, const Rect& rect, int caret,
                                         Vector2* caretPos, float* caretHeight) const {
  struct Char {
    uint32_t cp;
    float size;
    Color color;
    bool bold;
    int index;  // character index in the plain text
  };
  std::vector<TextRun> runs = text.ParseRichText();
  // At least 1, as the best-fit scale divides by it.
  const float base = static_cast<float>(std::max(1, text.fontSize));
  std::vector<Char> chars;
  int index = 0;
  for (const TextRun& run : runs) {
    float size = static_cast<float>(run.size > 0 ? run.size : text.fontSize);
    for (size_t i = 0; i < run.text.size();)
      chars.push_back({FontAtlas::NextCodepoint(run.text, i), size, run.color, run.bold, index++});
  }
  const FontAtlas& font = regular_;
  if (!font.loaded()) return {};
  const float px = font.pixelSize();
  auto advance = [&](const Char& c, float k) {
    const FontAtlas& f = c.bold && bold_.loaded() ? bold_ : regular_;
    // Glyph metrics are in atlas pixels: an advance of 24 in a 48 pixel atlas is 8 at size 16.
    return f.Find(c.cp).advance * c.size * k / px;
  };

  struct Line {
    size_t begin, end;
    float width, size;
  };
  auto breakLines = [&](float k) {
    std::vector<Line> lines;
    size_t start = 0;
    // The `<=` gives an empty text one line, and a text ending in a line break an empty last line
    // where the caret can sit.
    while (start <= chars.size()) {
      float x = 0, size = base * k;
      size_t i = start, lastSpace = std::string::npos;
      float widthAtSpace = 0;
      for (; i < chars.size() && chars[i].cp != '\n'; ++i) {
        float a = advance(chars[i], k);
        if (chars[i].cp == ' ') {
          lastSpace = i;
          widthAtSpace = x;
        }
        // Requiring i > start puts at least one character on each line; otherwise a rect narrower
        // than a glyph would loop for ever. Spaces may hang over the edge.
        if (x + a > rect.width + 0.5f && i > start && chars[i].cp != ' ') {
          if (lastSpace != std::string::npos) {
            lines.push_back({start, lastSpace, widthAtSpace, size});
            // The space at the break is dropped. With characters 10 wide in a rect of 50, "abcd
            // efg" gives a line of width 40, and the next starts at "e".
            start = lastSpace + 1;
          } else {
            lines.push_back({start, i, x, size});
            start = i;
          }
          goto next;
        }
        x += a;
        size = std::max(size, chars[i].size * k);
      }
      lines.push_back({start, i, x, size});
      start = i + 1;  // past the line break (or the end)
      if (i >= chars.size()) break;
    next:;
    }
    return lines;
  };
  auto lineHeight = [&](const Line& l) { return font.lineGap() * l.size / px * text.lineSpacing; };

  float k = 1;
  std::vector<Line> lines = breakLines(k);
  if (text.resizeTextForBestFit) {
    // The largest size in the allowed range that fits the rect.
    for (int s = text.resizeTextMaxSize; s >= text.resizeTextMinSize; --s) {
      // Scales runs with their own size by the same factor, so their proportions hold. If no size
      // fits, the smallest one tried remains.
      k = static_cast<float>(s) / base;
      lines = breakLines(k);
      float h = 0, w = 0;
      for (const Line& l : lines) {
        h += lineHeight(l);
        w = std::max(w, l.width);
      }
      if (h <= rect.height + 0.5f && w <= rect.width + 0.5f) break;
    }
  }
  float total = 0;
  for (const Line& l : lines)
    total += lineHeight(l);
  // Values run row by row from the upper left: 4 gives column 1 and row 1, the centre.
  int a = static_cast<int>(text.alignment);
  int col = a % 3, row = a / 3;
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + total * 0.5f
                         : rect.yMin() + total;

  std::vector<TextQuad> quads;
  bool caretFound = false;
  for (const Line& l : lines) {
    float lh = lineHeight(l);
    float baseline = top - font.ascent() * l.size / px;
    float x = rect.x + (rect.width - l.width) * (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f);
    for (size_t i = l.begin; i < l.end; ++i) {
      const Char& c = chars[i];
      if (caretPos && !caretFound && c.index == caret) {
        *caretPos = Vector2(x, baseline);
        caretFound = true;
      }
      const FontAtlas& f = c.bold && bold_.loaded() ? bold_ : regular_;
      const Glyph& g = f.Find(c.cp);
      float s = c.size * k / px;
      // Glyphs without width, such as a space, add no quad but still move x. Glyph y runs
      // downwards from the baseline, hence the subtraction and the swapped v0 and v1.
      if (g.x1 > g.x0)
        quads.push_back({x + g.x0 * s, baseline - g.y1 * s, x + g.x1 * s, baseline - g.y0 * s, g.u0,
                         g.v1, g.u1, g.v0, c.color, c.bold && bold_.loaded()});
      x += g.advance * s;
    }
    // A caret before a line break, or after the last character, sits at
    // the end of its line.
    bool atBreak = l.end < chars.size() && chars[l.end].index == caret;
    // A caret beyond the text is treated as being at its end.
    bool atEnd = &l == &lines.back() && caret >= static_cast<int>(chars.size());
    if (caretPos && !caretFound && (atBreak || atEnd)) {
      *caretPos = Vector2(x, baseline);
      caretFound = true;
    }
    if (caretHeight) *caretHeight = lh;
    top -= lh;
  }
  // Reached for an index that matches no position, such as a negative one; the caret then follows
  // the alignment alone.
  if (caretPos && !caretFound) {
    float h = font.lineGap() * base / px;
    float x = rect.x + rect.width * (col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f);
    float y = row == 0 ? rect.yMax() - h : row == 1 ? rect.center().y - h * 0.3f : rect.yMin();
    *caretPos = Vector2(x, y + h * 0.2f);
    if (caretHeight) *caretHeight = h;
  }
  return quads;
}

void UiRenderer::DrawText(const Text& text) {
  Color col = text.DrawColor();
  RectTransform* rt = text.rectTransform();
  if (col.a <= 0.001f || !rt || text.text.empty()) return;
  UiMatrix m = rt->LocalToScreenMatrix();
  // Canvas-group fades and button tints reach coloured runs as well.
  Color tintAlpha = text.color.a > 0 ? Color(1, 1, 1, col.a / text.color.a) : Color::white();
  // The tint applies to all runs, whereas text.color contributes just its fade above: a drawn
  // alpha of 0.4 from a colour alpha of 0.8 halves each run's alpha.
  Color tintRgb = text.tint;
  for (const TextQuad& q : Layout(text, rt->rect())) {
    Use(q.bold ? bold_.texture() : regular_.texture());
    Color c = q.color * tintRgb * tintAlpha;
    Quad(m, Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0), Rect(q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0),
         c, 1);
  }
}

void UiRenderer::DrawCaret(const InputField& field) {
  // Half a second on, half off, in real time so a paused game still blinks.
  if (std::fmod(Time::unscaledTime, 1.0f) >= 0.5f) return;
  Text* text = field.textComponent.get();
  if (!text || !text->isActiveAndEnabled()) return;
  RectTransform* rt = text->rectTransform();
  if (!rt) return;
  Vector2 pos;
  float height = text->fontSize * 1.2f;
  // Uses the same layout as DrawText, so the caret lines up with the glyphs. The height set above
  // stands if the font is not loaded.
  Layout(*text, rt->rect(), field.caretPosition(), &pos, &height);
  Use(0);
  // Layout gives the baseline, so the bar starts a little lower: at height 24 it runs from 6 below
  // to 16.8 above.
  float descent = height * 0.25f;
  Color c = text->DrawColor();
  Quad(rt->LocalToScreenMatrix(), Rect(pos.x, pos.y - descent, 2.5f, height * 0.95f),
       Rect(0, 0, 1, 1), c, 0);
}

}  // namespace engine
