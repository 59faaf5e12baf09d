#include "app/web/WebInput.h"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define SPOKES_PAGE_CALLS EMSCRIPTEN_KEEPALIVE
// clang-format off
EM_JS(int, spokes_touch_screen, (), {
  return typeof Module !== "undefined" && Module.spokesTouchScreen ? 1 : 0;
});
// clang-format on
#else
#define SPOKES_PAGE_CALLS
#endif

namespace {

bool hasTilt = false;
float tiltX = 0, tiltY = -1, tiltZ = 0;

}  // namespace

// Called by the page (shell.html) on every orientation event. A reading
// that is not a number or far from one g is a sensor in trouble; the last
// good one stands.
extern "C" SPOKES_PAGE_CALLS void spokes_tilt(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  const float g = std::sqrt(x * x + y * y + z * z);
  if (g < 0.5f || g > 1.5f) return;
  tiltX = x;
  tiltY = y;
  tiltZ = z;
  hasTilt = true;
}

namespace web {

bool DeviceTilt(float& x, float& y, float& z) {
  if (!hasTilt) return false;
  x = tiltX;
  y = tiltY;
  z = tiltZ;
  return true;
}

bool TouchScreenOnly() {
#ifdef __EMSCRIPTEN__
  return spokes_touch_screen() != 0;
#else
  return false;
#endif
}

}  // namespace web
