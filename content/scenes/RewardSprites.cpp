/*
 * Paints the reward and card pictures pixel by pixel into square textures and wraps them as
 * sprites. Each public function holds its result in a static local, so painting runs once and
 * later calls return the same pointer. Ownership stays here, in a static list inside Draw, and
 * callers must not free what they get. In these drawings y grows upward.
 */
#include "content/scenes/RewardSprites.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/Painter.h"

namespace content::reward_sprites {

namespace {

using engine::Color;
using engine::Vector2;
using ui::Painter;

constexpr Color kWhite = Color::white();

engine::Sprite* Draw(const std::string& name, int size, float border,
                     const std::function<void(Painter&)>& draw) {
  // The sprite is built from a plain texture pointer, so both are stored together to outlive the
  // callers. The list may grow and move its entries, but the objects themselves stay put, and the
  // returned pointer remains valid.
  struct Kept {
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::Sprite> sprite;
  };
  static std::vector<Kept> kept;
  auto texture = std::make_shared<engine::Texture2D>(size, size, name);
  Painter p(*texture);
  // Fully transparent but white, so smoothed edges do not pick up a dark fringe.
  p.Clear(Color(1, 1, 1, 0));
  draw(p);
  const float s = static_cast<float>(size);
  auto sprite = std::make_shared<engine::Sprite>(texture.get(), engine::Rect(0, 0, s, s), name);
  sprite->border = {border, border, border, border};
  kept.push_back({texture, sprite});
  return sprite.get();
}

// The rim is painted first and the face over it, inset by 5 on each side (5 + 86 = 91 of 96). The
// border of 36 is wider than the corner radius of 32, so slicing never stretches the rounded
// corners.
engine::Sprite* Card(const std::string& name, Color face, Color rim) {
  return Draw(name, 96, 36, [face, rim](Painter& p) {
    p.RoundRect(0, 0, 96, 96, 32, rim);
    p.RoundRect(5, 5, 86, 86, 28, face);
  });
}

}  // namespace

engine::Sprite* CardAhead() {
  static engine::Sprite* s =
      Card("CardAhead", Color::FromBytes(40, 54, 84), Color::FromBytes(70, 88, 122));
  return s;
}

engine::Sprite* CardClaimed() {
  static engine::Sprite* s =
      Card("CardClaimed", Color::FromBytes(46, 104, 60), Color::FromBytes(102, 187, 106));
  return s;
}

engine::Sprite* CardNext() {
  static engine::Sprite* s =
      Card("CardNext", Color::FromBytes(196, 110, 0), Color::FromBytes(255, 213, 79));
  return s;
}

engine::Sprite* Bicycle() {
  static engine::Sprite* s = Draw("RewardBicycle", 128, 0, [](Painter& p) {
    p.Ring({32, 44}, 24, 7, kWhite);
    p.Ring({96, 44}, 24, 7, kWhite);
    p.Line({32, 44}, {58, 44}, 7, kWhite);
    p.Line({58, 44}, {84, 82}, 7, kWhite);
    p.Line({44, 82}, {84, 82}, 7, kWhite);
    p.Line({32, 44}, {50, 82}, 7, kWhite);
    p.Line({96, 44}, {84, 82}, 7, kWhite);
    p.Line({84, 82}, {80, 98}, 7, kWhite);
    p.Line({72, 100}, {90, 100}, 7, kWhite);
    p.Line({40, 92}, {58, 92}, 7, kWhite);
  });
  return s;
}

engine::Sprite* NoAds() {
  static engine::Sprite* s = Draw("RewardNoAds", 128, 0, [](Painter& p) {
    p.RoundRect(22, 38, 84, 52, 10, kWhite);
    // Cuts the inside out of the plate, leaving a frame 8 thick. Erasing must end before the red
    // ring and bar are drawn, or they would remove pixels instead of adding them.
    p.SetErasing(true);
    p.RoundRect(30, 46, 68, 36, 6, kWhite);
    p.SetErasing(false);
    p.Ring({64, 64}, 56, 9, Color::FromBytes(239, 83, 80));
    p.Line({25, 103}, {103, 25}, 9, Color::FromBytes(239, 83, 80));
  });
  return s;
}

engine::Sprite* Trophy() {
  static engine::Sprite* s = Draw("RewardTrophy", 128, 0, [](Painter& p) {
    p.Polygon({{34, 112}, {94, 112}, {86, 66}, {64, 54}, {42, 66}}, kWhite);
    p.Ring({30, 92}, 14, 6, kWhite);
    p.Ring({98, 92}, 14, 6, kWhite);
    p.Line({64, 56}, {64, 34}, 10, kWhite);
    p.RoundRect(40, 16, 48, 16, 4, kWhite);
  });
  return s;
}

engine::Sprite* Video() {
  static engine::Sprite* s = Draw("RewardVideo", 128, 0, [](Painter& p) {
    p.RoundRect(8, 24, 112, 80, 18, kWhite);
    p.SetErasing(true);
    // The triangle is a hole, so whatever lies behind the icon shows through as the play mark.
    p.Polygon({{50, 44}, {50, 84}, {86, 64}}, kWhite);
    p.SetErasing(false);
  });
  return s;
}

}  // namespace content::reward_sprites
