#pragma once

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The display the game is shown on. The desktop app keeps width and height
// in step with its window; headless runs keep the reference size.
struct Screen {
  static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  static inline int sleepTimeout = SleepTimeout::SystemSetting;
  static inline int width = 1920;
  static inline int height = 1080;
  static inline float dpi = 96;

  static void Reset() {
    orientation = ScreenOrientation::LandscapeLeft;
    sleepTimeout = SleepTimeout::SystemSetting;
    width = 1920;
    height = 1080;
    dpi = 96;
  }
};

}  // namespace engine
