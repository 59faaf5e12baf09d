/*
 * Paints a square icon for a key in memory and keeps the latest ones in a least-recently-used
 * cache. A miss hashes the key, and the hash picks both the tile's hue and the wheel's tilt. The
 * cache owns each texture and sprite while callers hold only a Ref, so eviction may empty a Ref
 * still in use. The cache is shared without a lock, so calls belong on one thread.
 */
#include "game/services/promotion/PromoIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/math/Color.h"

namespace {

constexpr int kSize = 128;

struct Icon {
  // Declared before the sprite so that it is destroyed after it: the sprite refers to this
  // texture.
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Sprite> sprite;
};

// HSV to RGB, with h as a fraction of a turn. For h 0.5, s 0.65, v 0.85: c and x are 0.5525, m is
// 0.2975, and case 3 gives (0.2975, 0.85, 0.85).
engine::Color Hue(float h, float s, float v) {
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h * 6) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

void Draw(engine::Texture2D& t, std::size_t seed) {
  const engine::Color base = Hue(static_cast<float>(seed % 360) / 360.0f, 0.65f, 0.85f);
  const engine::Color ring{1, 1, 1, 1};
  const float mid = kSize / 2.0f;
  const float corner = 22;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Rounded tile: transparent outside the corner arcs.
      const float cx = std::max({corner - x, x - (kSize - 1 - corner), 0.0f});
      const float cy = std::max({corner - y, y - (kSize - 1 - corner), 0.0f});
      if (cx * cx + cy * cy > corner * corner) {
        t.SetPixel(x, y, {0, 0, 0, 0});
        continue;
      }
      const float shade = 0.75f + 0.25f * static_cast<float>(y) / kSize;
      engine::Color c{base.r * shade, base.g * shade, base.b * shade, 1};
      // A wheel: rim, hub and spokes.
      const float dx = x - mid, dy = y - mid;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx) + static_cast<float>(seed % 7) * 0.1f;
      const bool rim = d > 38 && d < 46;
      const bool hub = d < 8;
      // sin(4a) crosses zero eight times a turn, giving eight spokes; multiplying by d keeps their
      // width even. Reaching 40 overlaps the rim, which starts past 38.
      const bool spoke = d < 40 && std::fabs(std::sin(a * 4)) * d < 2.2f;
      if (rim || hub || spoke) c = ring;
      t.SetPixel(x, y, c);
    }
  }
}

}  // namespace

engine::Ref<engine::Sprite> PromoIcon(const std::string& key) {
  // Most recently asked for first; a list read from outside can name any
  // number of games, and each icon holds a 64 KiB texture.
  static std::list<std::pair<std::string, Icon>> icons;
  static std::unordered_map<std::string, decltype(icons)::iterator> byKey;
  auto found = byKey.find(key);
  if (found != byKey.end()) {
    // Splicing relinks the node without invalidating the iterator held in byKey.
    icons.splice(icons.begin(), icons, found->second);
    return engine::Ref<engine::Sprite>(found->second->second.sprite.get());
  }
  if (icons.size() >= kMaxPromoIcons) {
    // The map entry goes first, while the list node still holds its key.
    byKey.erase(icons.back().first);
    icons.pop_back();
  }
  Icon icon;
  icon.texture = std::make_unique<engine::Texture2D>(kSize, kSize, "promo:" + key);
  Draw(*icon.texture, std::hash<std::string>{}(key));
  icon.sprite = std::make_unique<engine::Sprite>(engine::Ref<engine::Texture2D>(icon.texture.get()),
                                                 engine::Rect(0, 0, kSize, kSize), key);
  icons.emplace_front(key, std::move(icon));
  byKey[key] = icons.begin();
  return engine::Ref<engine::Sprite>(icons.front().second.sprite.get());
}
