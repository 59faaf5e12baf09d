#pragma once

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "tests/support/EngineTest.h"

namespace spokes::test {

// An RGB picture read back from a PNG, with the statistics the desktop
// tests judge screenshots by.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  bool Load(const std::string& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    stbi_image_free(data);
    return true;
  }
  // Share of pixels in the box (fractions of the picture, y from the top)
  // for which `pred(r, g, b)` holds.
  template <class F>
  double Share(double x0, double y0, double x1, double y1, F pred) const {
    int ax = static_cast<int>(x0 * width), bx = static_cast<int>(x1 * width);
    int ay = static_cast<int>(y0 * height), by = static_cast<int>(y1 * height);
    long hit = 0, all = 0;
    for (int y = ay; y < by; ++y)
      for (int x = ax; x < bx; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        hit += pred(p[0], p[1], p[2]) ? 1 : 0;
        ++all;
      }
    return all ? static_cast<double>(hit) / static_cast<double>(all) : 0;
  }
};

// A real window (under Xvfb in CI) around the test's engine.
class DesktopFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs these under Xvfb";
    desktop::DesktopOptions o;
    o.sound = false;
    o.vsync = false;
    o.frameStep = 1.0 / 30.0;
    ASSERT_TRUE(app.Open(o)) << "the window did not open";
  }
  void TearDown() override {
    app.Close();
    EngineTest::TearDown();
  }
  // Draws one frame and returns the path of its picture.
  std::string Shot(const char* name) {
    // SPOKES_SHOT_DIR keeps the pictures for a person to look at.
    const char* keep = std::getenv("SPOKES_SHOT_DIR");
    std::string path = (keep ? std::string(keep) : data_->str()) + "/" + name;
    app.RequestScreenshot(path);
    app.Frame();
    EXPECT_TRUE(app.lastScreenshotOk());
    return path;
  }

  desktop::DesktopApp app;
};

}  // namespace spokes::test
