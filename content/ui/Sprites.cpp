/*
 * Draws the interface's pictures in code, each on the first call of its function; later calls
 * return the same sprite. Make prepares an empty texture, runs the given drawing on it and keeps
 * the result for the rest of the run, since the functions hold only plain pointers. Shapes are
 * painted in order, later ones over or cut out of earlier ones. Apart from Coin and Backdrop they
 * are pure white, leaving the colour to whoever shows them, as the selection screens do with a
 * gold padlock.
 */
#include "content/ui/Sprites.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/Painter.h"

namespace content::ui::sprites {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kWhite = Color::white();
// White with no alpha, so smoothing between an edge pixel and an empty one brings in no dark
// fringe.
constexpr Color kClear = Color(1, 1, 1, 0);

struct Made {
  std::shared_ptr<engine::Texture2D> texture;
  std::shared_ptr<engine::Sprite> sprite;
};

engine::Sprite* Make(const std::string& name, int w, int h, float border,
                     const std::function<void(Painter&)>& draw) {
  auto texture = std::make_shared<engine::Texture2D>(w, h, name);
  Painter p(*texture);
  p.Clear(kClear);
  draw(p);
  auto sprite = std::make_shared<engine::Sprite>(
      texture.get(), engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), name);
  sprite->border = {border, border, border, border};
  // The sprite is given a plain pointer to its texture, so both are kept here together. Each call
  // adds an entry, which is why callers store the result in a static.
  static std::vector<Made> kept;
  kept.push_back({texture, sprite});
  return sprite.get();
}

}  // namespace

engine::Sprite* RoundedBox() {
  // The border of 36 is wider than the corner radius of 32, so stretching the middle leaves the
  // corners round.
  static engine::Sprite* s =
      Make("RoundedBox", 96, 96, 36, [](Painter& p) { p.RoundRect(0, 0, 96, 96, 32, kWhite); });
  return s;
}

engine::Sprite* Padlock() {
  static engine::Sprite* s = Make("Padlock", 96, 112, 0, [](Painter& p) {
    // The ring spans y 44 to 96 and the body, painted next, covers it up to 68, leaving only the
    // arch of the shackle.
    p.Ring({48, 70}, 26, 11, kWhite);
    p.RoundRect(10, 6, 76, 62, 12, kWhite);
    // The keyhole is cut through the body, a round hole with a slot below, so what lies behind the
    // icon shows.
    p.SetErasing(true);
    p.Circle({48, 42}, 8, kWhite);
    p.Polygon({{44, 18}, {52, 18}, {51, 40}, {45, 40}}, kWhite);
    p.SetErasing(false);
  });
  return s;
}

engine::Sprite* Arrow(bool left) {
  // Both directions are drawn on the first call, whichever one is asked for.
  static engine::Sprite* l = Make("ArrowLeft", 96, 96, 0, [](Painter& p) {
    p.Polygon({{84, 8}, {12, 48}, {84, 88}}, kWhite);
  });
  static engine::Sprite* r = Make("ArrowRight", 96, 96, 0, [](Painter& p) {
    p.Polygon({{12, 8}, {84, 48}, {12, 88}}, kWhite);
  });
  return left ? l : r;
}

engine::Sprite* Circle() {
  static engine::Sprite* s = Make("Circle", 128, 128, 0, [](Painter& p) {
    p.Circle({64, 64}, 63, kWhite);
  });
  return s;
}

engine::Sprite* Star() {
  static engine::Sprite* s = Make("Star", 128, 128, 0, [](Painter& p) {
    // The centre is at 60 rather than 64 because a star reaches further up than down: the top tip
    // is at 122, the lowest ones near 10.
    p.Polygon(Painter::StarPoints({64, 60}, 62, 26), kWhite);
  });
  return s;
}

engine::Sprite* StarOutline() {
  static engine::Sprite* s = Make("StarOutline", 128, 128, 0, [](Painter& p) {
    std::vector<Vector2> pts = Painter::StarPoints({64, 60}, 60, 25);
    // The remainder joins the last point back to the first, and the lines' round ends fill the
    // corners.
    for (size_t i = 0; i < pts.size(); ++i)
      p.Line(pts[i], pts[(i + 1) % pts.size()], 7, kWhite);
  });
  return s;
}

engine::Sprite* Coin() {
  static engine::Sprite* s = Make("Coin", 128, 128, 0, [](Painter& p) {
    p.Circle({64, 64}, 62, Color::FromBytes(230, 150, 0));
    // The face sits 2 above the rim's centre, so the rim shows 10 thick at the bottom and 6 at the
    // top, like a coin with some depth.
    p.Circle({64, 66}, 54, Color::FromBytes(255, 202, 40));
    p.Ring({64, 66}, 44, 6, Color::FromBytes(230, 150, 0));
    p.Polygon(Painter::StarPoints({64, 64}, 26, 11), Color::FromBytes(255, 236, 150));
  });
  return s;
}

engine::Sprite* Gear() {
  static engine::Sprite* s = Make("Gear", 128, 128, 0, [](Painter& p) {
    const Vector2 c(64, 64);
    for (int i = 0; i < 8; ++i) {
      float a = static_cast<float>(i) * 3.14159265f / 4;
      Vector2 dir(std::cos(a), std::sin(a));
      // Teeth start at 30, inside the disc of radius 40 that follows, so no gap opens at their
      // roots. The round ends reach 52 + 11 = 63, just within the 64 to the edge.
      p.Line(c + dir * 30, c + dir * 52, 22, kWhite);
    }
    p.Circle(c, 40, kWhite);
    p.SetErasing(true);
    p.Circle(c, 17, kWhite);
  });
  return s;
}

engine::Sprite* Speaker() {
  static engine::Sprite* s = Make("Speaker", 128, 128, 0, [](Painter& p) {
    p.Polygon({{14, 46}, {40, 46}, {72, 18}, {72, 110}, {40, 82}, {14, 82}}, kWhite);
    // Two sound waves in front of the cone.
    for (float r : {26.0f, 46.0f})
      for (int i = -5; i < 5; ++i) {
        // Ten short lines make up each arc, from -0.6 to 0.6 radians.
        float a0 = static_cast<float>(i) * 0.12f, a1 = a0 + 0.12f;
        p.Line({76 + r * std::cos(a0), 64 + r * std::sin(a0)},
               {76 + r * std::cos(a1), 64 + r * std::sin(a1)}, 8, kWhite);
      }
  });
  return s;
}

engine::Sprite* MusicNote() {
  static engine::Sprite* s = Make("MusicNote", 128, 128, 0, [](Painter& p) {
    p.Circle({36, 30}, 18, kWhite);
    p.Circle({96, 42}, 18, kWhite);
    p.Line({51, 32}, {51, 108}, 9, kWhite);
    p.Line({111, 44}, {111, 118}, 9, kWhite);
    // The slanted beam overlaps the tops of both stems, tying the two notes together.
    p.Polygon({{47, 96}, {115, 110}, {115, 124}, {47, 110}}, kWhite);
  });
  return s;
}

engine::Sprite* Vibrate() {
  static engine::Sprite* s = Make("Vibrate", 128, 128, 0, [](Painter& p) {
    p.RoundRect(40, 12, 48, 104, 10, kWhite);
    p.SetErasing(true);
    p.RoundRect(48, 26, 32, 74, 4, kWhite);
    // Must be off again before the zigzags, which would otherwise cut instead of paint.
    p.SetErasing(false);
    for (float side : {-1.0f, 1.0f}) {
      // side mirrors the marks: x is 26 or 102, and each zigzag bulges 8 away from the phone.
      float x = 64 + side * 38;
      p.Line({x, 40}, {x + side * 8, 52}, 6, kWhite);
      p.Line({x + side * 8, 52}, {x, 64}, 6, kWhite);
      p.Line({x, 64}, {x + side * 8, 76}, 6, kWhite);
      p.Line({x + side * 8, 76}, {x, 88}, 6, kWhite);
    }
  });
  return s;
}

engine::Sprite* Hand() {
  static engine::Sprite* s = Make("Hand", 128, 128, 0, [](Painter& p) {
    p.RoundRect(34, 10, 62, 62, 22, kWhite);
    for (int i = 0; i < 4; ++i) {
      // Fingers of width 12 stand 15 apart, leaving gaps of 3; the outer two are shorter.
      float x = 42 + static_cast<float>(i) * 15;
      p.Line({x, 50}, {x, i == 0 || i == 3 ? 96.0f : 108.0f}, 12, kWhite);
    }
    p.Line({36, 40}, {14, 70}, 13, kWhite);
  });
  return s;
}

engine::Sprite* Backdrop() {
  static engine::Sprite* s = Make("Backdrop", 480, 270, 0, [](Painter& p) {
    p.VerticalGradient(Color::FromBytes(24, 32, 72), Color::FromBytes(255, 140, 66));
    p.Circle({340, 96}, 44, Color::FromBytes(255, 214, 120, 235));
    auto hills = [&](float base, float height, float freq, float phase, Color c) {
      // The outline runs from the bottom left corner along the ridge to the bottom right, so the
      // area below the ridge is filled. The second, faster wave breaks up the repetition; together
      // they stay within 1.4 times the height of the base.
      std::vector<Vector2> pts{{0, 0}};
      for (int x = 0; x <= 480; x += 8) {
        float fx = static_cast<float>(x);
        pts.emplace_back(fx, base + height * std::sin(fx * freq + phase) +
                                 height * 0.4f * std::sin(fx * freq * 2.7f + phase * 1.3f));
      }
      pts.emplace_back(480, 0);
      p.Polygon(pts, c);
    };
    // Painted from far to near, each range lower and darker, with the first covering the lower
    // part of the sun.
    hills(110, 22, 0.013f, 0.5f, Color::FromBytes(86, 52, 110));
    hills(80, 18, 0.021f, 2.0f, Color::FromBytes(48, 34, 84));
    hills(46, 10, 0.03f, 4.0f, Color::FromBytes(26, 22, 52));
    // The road, sweeping towards the viewer.
    p.Polygon({{150, 0}, {330, 0}, {252, 46}, {232, 46}}, Color::FromBytes(44, 44, 60));
    for (int i = 0; i < 4; ++i) {
      // Dashes get thinner up the road: i = 0 is at y 4 with line width 4, i = 3 at y 37 with 1.6,
      // ending below the road's far edge at 46.
      float y = 4 + static_cast<float>(i) * 11;
      float half = 4 - static_cast<float>(i) * 0.8f;
      p.Line({242, y}, {242, y + 5}, half, Color::FromBytes(255, 214, 120));
    }
  });
  return s;
}

}  // namespace content::ui::sprites
