/*
 * Paints the ground and prop textures pixel by pixel from hashes and layered noise. SurfaceTexture
 * makes a texture the first time its surface is asked for and keeps it for later calls; Make picks
 * the recipe and Paint runs it over the image. Recipes depend only on u and v, so the result is
 * the same on each run. The cache takes no lock, so keep the calls on one thread.
 */
#include "content/assets/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"

using engine::Color;
using engine::Texture2D;

namespace content {

namespace {

constexpr int kSize = 256;

float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles.
float Noise(float u, float v, int cells, int seed) {
  float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Wraps lattice indices so the far edge reads the same values as the near one: with 4 cells, 4
  // becomes 0. Adding cells before the second modulo handles negatives, so -1 becomes 3.
  auto at = [&](int i, int j) {
    return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
  };
  // Smoothstep weights have zero slope at the lattice points, which hides the creases plain linear
  // blending would leave.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = engine::Mathf::Lerp(at(x0, y0), at(x0 + 1, y0), sx);
  float b = engine::Mathf::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return engine::Mathf::Lerp(a, b, sy);
}

// Sums octaves of noise, each with twice the cells and half the weight of the last. Cell counts
// stay whole, so the sum still tiles, and dividing by the total weight (0.9375 for four octaves)
// keeps it within 0 to 1. The seed shift stops the octaves from lining up.
float Fbm(float u, float v, int cells, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(u, v, cells << o, seed + o * 17);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Clamps t, so recipes may pass weights that run below 0 or above 1.
Color Mix(Color a, Color b, float t) {
  Color c = Color::Lerp(a, b, engine::Mathf::Clamp01(t));
  c.a = 1;
  return c;
}

// Samples at pixel centres, so a recipe's static_cast<int>(u * kSize) gives back the exact pixel
// column for per-pixel grain.
std::shared_ptr<Texture2D> Paint(const char* name, const std::function<Color(float, float)>& fn) {
  auto tex = std::make_shared<Texture2D>(kSize, kSize, name);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      tex->SetPixel(
          x, y, fn((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize));
  return tex;
}

std::shared_ptr<Texture2D> Make(Surface s) {
  switch (s) {
    case Surface::Grass:
      return Paint("grass", [](float u, float v) {
        float patches = Fbm(u, v, 4, 1);
        float blades = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 2);
        Color c = Mix(Color(0.78f, 0.92f, 0.62f), Color(1.05f, 1.08f, 0.80f), patches);
        // About a fifth of the pixels take the full dark tone; the others go at most 24% of the
        // way.
        return Mix(c, c * 0.72f, blades > 0.8f ? 1.0f : blades * 0.3f);
      });
    case Surface::Rock:
      return Paint("rock", [](float u, float v) {
        float n = Fbm(u, v, 6, 3, 5);
        // Cracks follow the thin contour where the noise passes through 0.5; a wider band than
        // 0.02 makes them thicker.
        float crack = std::fabs(Fbm(u, v, 3, 4) - 0.5f) < 0.02f ? 0.6f : 1.0f;
        return Mix(Color(0.55f, 0.54f, 0.52f), Color(0.92f, 0.90f, 0.86f), n) * crack;
      });
    case Surface::Sand:
      return Paint("sand", [](float u, float v) {
        float warp = Fbm(u, v, 3, 5) * 2.5f;
        // Fourteen whole ripples fit in v, so they meet at the tile's edge; the warp tiles too and
        // shifts them by up to 2.5 ripples.
        float ripple = 0.5f + 0.5f * std::sin((v * 14 + warp) * 2 * engine::Mathf::PI);
        float grain = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 6);
        return Mix(Color(0.86f, 0.74f, 0.54f), Color(1.0f, 0.90f, 0.70f),
                   ripple * 0.6f + grain * 0.25f + Fbm(u, v, 4, 7) * 0.3f);
      });
    case Surface::Asphalt:
      return Paint("asphalt", [](float u, float v) {
        float grain = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 8);
        float stains = Fbm(u, v, 4, 9);
        Color c = Mix(Color(0.20f, 0.20f, 0.22f), Color(0.34f, 0.34f, 0.36f),
                      grain * 0.5f + stains * 0.5f);
        // A dashed lane mark along one edge: the tiles line up into streets.
        bool mark = u > 0.485f && u < 0.515f && std::fmod(v, 0.5f) < 0.25f;
        return mark ? Mix(Color(0.92f, 0.90f, 0.82f), c, grain * 0.25f) : c;
      });
    case Surface::Wood:
      return Paint("wood", [](float u, float v) {
        int plank = static_cast<int>(v * 8);
        float tone = Hash(plank, 0, 10);
        // Subtracting the plank number leaves the position within the plank, and the seed changes
        // with it, so grain does not run on from one plank to the next.
        float grain = Fbm(u * 1.0f, v * 8.0f - static_cast<float>(plank), 8, 11 + plank, 3);
        float gap = std::fmod(v * 8, 1.0f) < 0.06f ? 0.45f : 1.0f;
        // u * 40 half turns make 20 whole waves, so the streaks join up at the tile's edge.
        float streak = 0.85f + 0.3f * std::sin((u * 40 + grain * 6) * engine::Mathf::PI);
        Color c = Mix(Color(0.62f, 0.42f, 0.24f), Color(0.86f, 0.64f, 0.40f), tone * 0.7f + 0.2f);
        return c * (streak * gap);
      });
    case Surface::Concrete:
      return Paint("concrete", [](float u, float v) {
        float n = Fbm(u, v, 8, 12);
        // Joints are drawn at one edge only, about 3 pixels wide, as the neighbouring tile
        // supplies the other side.
        float joint = (u < 0.012f || std::fmod(v, 0.5f) < 0.012f) ? 0.6f : 1.0f;
        float pores = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 13) > 0.93f
                          ? 0.82f
                          : 1.0f;
        return Mix(Color(0.70f, 0.70f, 0.68f), Color(0.90f, 0.89f, 0.86f), n) * (joint * pores);
      });
    case Surface::Metal:
      return Paint("metal", [](float u, float v) {
        // Raised diamonds in rows, alternating direction.
        float cu = std::fmod(u * 8, 1.0f) - 0.5f, cv = std::fmod(v * 8, 1.0f) - 0.5f;
        // Flips the diagonal in a chessboard pattern; 8 cells is an even count, so the alternation
        // carries on across tiles. d measures the distance from the diagonal, and the 0.35 limits
        // keep the bars from touching.
        bool flip = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
        float d = flip ? std::fabs(cu + cv) : std::fabs(cu - cv);
        float bump = d < 0.12f && std::fabs(cu) < 0.35f && std::fabs(cv) < 0.35f ? 1.0f : 0.0f;
        float scuff = Fbm(u, v, 4, 14);
        return Mix(Color(0.55f, 0.57f, 0.60f), Color(0.86f, 0.88f, 0.90f),
                   bump * 0.7f + scuff * 0.3f);
      });
    case Surface::Dirt:
      return Paint("dirt", [](float u, float v) {
        float n = Fbm(u, v, 5, 15);
        float pebble = Noise(u, v, 40, 16);
        Color c = Mix(Color(0.45f, 0.32f, 0.20f), Color(0.70f, 0.54f, 0.36f), n);
        // Negative weights clamp to 0, so pebbles show only where the noise is above 0.72, rising
        // to 0.84 at its peak.
        return Mix(c, Color(0.80f, 0.76f, 0.70f), (pebble - 0.72f) * 3.0f);
      });
  }
  return Paint("white", [](float, float) { return Color::white(); });
}

}  // namespace

std::shared_ptr<Texture2D> SurfaceTexture(Surface surface) {
  // One slot for each of the eight surfaces, indexed by enum value. A new surface needs a larger
  // array here as well as a case in Make and in SurfaceTileMetres.
  static std::shared_ptr<Texture2D> made[8];
  auto& t = made[static_cast<int>(surface)];
  if (!t) t = Make(surface);
  return t;
}

// These lengths set the real size of the painted features: wood's 8 planks over 3 m are 0.375 m
// each, so a change to a recipe's counts may call for a change here.
float SurfaceTileMetres(Surface surface) {
  switch (surface) {
    case Surface::Grass:
      return 6;
    case Surface::Rock:
      return 8;
    case Surface::Sand:
      return 10;
    case Surface::Asphalt:
      return 14;
    case Surface::Wood:
      return 3;
    case Surface::Concrete:
      return 4;
    case Surface::Metal:
      return 2;
    case Surface::Dirt:
      return 5;
  }
  return 4;
}

}  // namespace content
