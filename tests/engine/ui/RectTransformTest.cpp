#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public spokes::test::UiFixture {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(RectTransformTest, AnchorsPlaceRectsAtReferenceAndSmallerScreens) {
  // Top-right corner button 20 px in; a strip over the bottom half with 10 px
  // margins; a centred box.
  GameObject* corner = Element("corner", canvas, {-20, -20}, {200, 100});
  // With the pivot in the same corner as the anchors, the position is the gap between the two
  // corners.
  Rt(corner)->anchorMin = Rt(corner)->anchorMax = Rt(corner)->pivot = {1, 1};
  GameObject* strip = Element("strip", canvas, {}, {});
  Rt(strip)->anchorMin = {0, 0};
  Rt(strip)->anchorMax = {1, 0.5f};
  Rt(strip)->SetOffsetMin({10, 10});
  Rt(strip)->SetOffsetMax({-10, -10});
  GameObject* box = Element("box", canvas, {100, 0}, {100, 100});

  struct Case {
    int w, h;
    float scale;
  } cases[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    Screen::width = c.w;
    Screen::height = c.h;
    float s = c.scale;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    // The left edge is 20 + 200 = 220 units from the right side. At 1280 wide that gives 1280 -
    // 220 * 2/3 = 1133.3.
    ExpectRect(Rt(corner)->ScreenRect(), c.w - 220 * s, c.h - 120 * s, 200 * s, 100 * s);
    ExpectRect(Rt(strip)->ScreenRect(), 10 * s, 10 * s, c.w - 20 * s, c.h / 2.0f - 20 * s);
    Vector2 centre = Rt(box)->ScreenCenter();
    EXPECT_NEAR(centre.x, c.w / 2.0f + 100 * s, 0.01f);
    EXPECT_NEAR(centre.y, c.h / 2.0f, 0.01f);
    EXPECT_TRUE(Rt(box)->ContainsScreenPoint(centre));
    // The box reaches 50 units from its centre, so 60 is outside.
    EXPECT_FALSE(Rt(box)->ContainsScreenPoint(centre + Vector2{60 * s, 0}));
  }
  // A wide screen scales between its width and height ratios.
  Screen::width = 2560;
  Screen::height = 1080;
  // The square root of the product of both ratios: 1.333 for the width and 1 for the height give
  // about 1.155.
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), std::sqrt(2560.0f / 1920.0f), 1e-4f);
}

TEST_F(RectTransformTest, ParentScaleAndPivotCarryToChildren) {
  GameObject* parent = Element("parent", canvas, {0, 0}, {400, 200});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = Element("child", parent, {}, {});
  Rt(child)->anchorMin = {0, 0};
  Rt(child)->anchorMax = {0.5f, 1};
  Rt(child)->pivot = {0, 0};
  // The parent covers 800 x 400 screen pixels around the centre; the child
  // its left half.
  ExpectRect(Rt(child)->ScreenRect(), 960 - 400, 540 - 200, 400, 400);
  Vector2 local;
  // Local points count from the child's pivot, its lower left corner, in units before the parent's
  // scale: 400 / 2 = 200 and 200 / 2 = 100.
  ASSERT_TRUE(Rt(child)->ScreenToLocal({960, 540}, local));
  EXPECT_NEAR(local.x, 200, 0.01f);  // the parent's centre is the child's right edge
  EXPECT_NEAR(local.y, 100, 0.01f);
}

TEST_F(RectTransformTest, CanvasOnAPlainTransformStillScalesItsChildren) {
  Screen::width = 1280;
  Screen::height = 720;
  GameObject* plain = GameObject::Create("plainCanvas");
  plain->AddComponent<Canvas>();
  GameObject* box = Element("box", plain, {300, 0}, {300, 150});
  // The scale is 2/3, so the centre moves 200 px right to 840 and the 200 px wide box starts at
  // 740.
  ExpectRect(Rt(box)->ScreenRect(), 640 + 150 / 1.5f, 360 - 50, 200, 100);
}

// Inside a layout pass each rect is worked out once and agrees with the
// figures outside it; a change made after the pass is seen at once.
TEST_F(RectTransformTest, LayoutPassKeepsFiguresUntilItEnds) {
  GameObject* panel = Element("panel", canvas, {200, 100}, {600, 400});
  GameObject* child = Element("child", panel, {50, -20}, {100, 80});
  Rt(child)->anchorMin = {0, 0};
  Rt(child)->anchorMax = {1, 0};
  const Rect before = Rt(child)->ScreenRect();
  {
    RectTransform::LayoutPass pass;
    ExpectRect(Rt(child)->ScreenRect(), before.x, before.y, before.width, before.height);
    {
      RectTransform::LayoutPass nested;
      ExpectRect(Rt(child)->ScreenRect(), before.x, before.y, before.width, before.height);
    }
    ExpectRect(Rt(child)->ScreenRect(), before.x, before.y, before.width, before.height);
  }
  Rt(panel)->sizeDelta = {800, 400};
  const Rect after = Rt(child)->ScreenRect();
  EXPECT_GT(after.width, before.width + 100) << "the panel's new width reaches the child";
  RectTransform::LayoutPass pass;
  ExpectRect(Rt(child)->ScreenRect(), after.x, after.y, after.width, after.height);
}

}  // namespace
