/*
 * Paints six rider portraits into square textures and hands them out as sprites. The first call to
 * Avatars() runs through a table of colour sets, draws each one with the same routine and wraps
 * the texture in a sprite; later calls return the same list. The list holds plain pointers, so
 * static vectors own the textures and sprites behind them.
 */
#include "content/assets/Avatars.h"

#include <memory>
#include <string>

#include "content/ui/Painter.h"

namespace content::assets {

namespace {

using engine::Color;
using engine::Vector2;

struct Look {
  Color background;
  Color helmet;
  Color stripe;
  Color skin;
  bool goggles;
  bool beard;
};

// Side of the square picture in pixels. Draw places everything around its centre, but with offsets
// in fixed pixels, so a different size would not scale the figure.
constexpr int kSize = 160;

// Paints from back to front, with y growing upwards, so the order of the calls decides what shows.
// The beard covers the lower face and the mouth comes after it to stay visible; the helmet comes
// last and overlaps the top of the goggles.
void Draw(ui::Painter& p, const Look& look) {
  const float c = kSize / 2.0f;
  p.Circle({c, c}, c - 1, look.background);
  // The lighter disc is 9 pixels smaller in radius than the one below, which leaves a ring of the
  // plain background colour as a border.
  p.Circle({c, c}, c - 10, Color::Lerp(look.background, Color::white(), 0.15f));
  // Shoulders in the helmet's colour: the team jersey.
  // Kept off the bottom row: the picture is sampled with wrap-around.
  p.RoundRect(c - 58, 3, 116, 40, 18, look.helmet);
  p.RoundRect(c - 12, 10, 24, 26, 8, look.skin);
  p.Circle({c, c + 6}, 36, look.skin);
  if (look.beard) p.RoundRect(c - 30, c - 32, 60, 30, 14, Color::FromBytes(92, 60, 40));
  // Eyes, or goggles over them.
  if (look.goggles) {
    p.RoundRect(c - 34, c + 4, 68, 22, 10, Color::FromBytes(40, 40, 48));
    p.RoundRect(c - 29, c + 8, 26, 14, 6, Color::FromBytes(120, 220, 255));
    p.RoundRect(c + 3, c + 8, 26, 14, 6, Color::FromBytes(120, 220, 255));
  } else {
    p.Circle({c - 13, c + 12}, 5, Color::FromBytes(40, 30, 30));
    p.Circle({c + 13, c + 12}, 5, Color::FromBytes(40, 30, 30));
  }
  p.Line({c - 12, c - 12}, {c + 12, c - 12}, 5, Color::FromBytes(150, 60, 60));
  // The helmet: a dome with a stripe and a peak.
  p.Polygon({{c - 44, c + 22},
             {c - 40, c + 44},
             {c - 24, c + 60},
             {c, c + 66},
             {c + 24, c + 60},
             {c + 40, c + 44},
             {c + 44, c + 22}},
            look.helmet);
  p.Line({c, c + 28}, {c, c + 64}, 10, look.stripe);
  // The brim runs 46 pixels to the left but 50 to the right, and that extra length is the peak.
  p.Line({c - 46, c + 22}, {c + 50, c + 22}, 8, look.stripe);
}

}  // namespace

const std::vector<engine::Sprite*>& Avatars() {
  static const std::vector<engine::Sprite*> sprites = [] {
    const Look looks[] = {
        {Color::FromBytes(0, 137, 123), Color::FromBytes(255, 143, 0), Color::white(),
         Color::FromBytes(241, 194, 160), false, false},
        {Color::FromBytes(30, 136, 229), Color::FromBytes(229, 57, 53),
         Color::FromBytes(255, 235, 59), Color::FromBytes(198, 134, 94), true, false},
        {Color::FromBytes(142, 36, 170), Color::FromBytes(255, 235, 59),
         Color::FromBytes(33, 33, 33), Color::FromBytes(255, 219, 186), false, true},
        {Color::FromBytes(255, 112, 67), Color::FromBytes(38, 50, 56),
         Color::FromBytes(0, 230, 118), Color::FromBytes(141, 85, 36), true, false},
        {Color::FromBytes(67, 160, 71), Color::FromBytes(250, 250, 250),
         Color::FromBytes(30, 136, 229), Color::FromBytes(224, 172, 105), false, false},
        {Color::FromBytes(233, 30, 99), Color::FromBytes(0, 188, 212), Color::white(),
         Color::FromBytes(255, 205, 148), true, true},
    };
    // The sprite is given only a raw texture pointer, so both objects must be kept here. Statics
    // are destroyed in reverse order, so this pair's sprites go before their textures.
    static std::vector<std::shared_ptr<engine::Texture2D>> textures;
    static std::vector<std::shared_ptr<engine::Sprite>> kept;
    std::vector<engine::Sprite*> out;
    int i = 0;
    for (const Look& look : looks) {
      std::string name = "Avatar" + std::to_string(i++);
      auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, name);
      ui::Painter painter(*texture);
      // Transparent, so the corners outside the round badge stay empty.
      painter.Clear(Color(1, 1, 1, 0));
      Draw(painter, look);
      auto sprite = std::make_shared<engine::Sprite>(
          texture.get(), engine::Rect(0, 0, static_cast<float>(kSize), static_cast<float>(kSize)),
          name);
      textures.push_back(texture);
      kept.push_back(sprite);
      out.push_back(sprite.get());
    }
    return out;
  }();
  return sprites;
}

}  // namespace content::assets
