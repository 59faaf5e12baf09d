#pragma once

namespace engine {

// Game time is real time times `timeScale`; 0 freezes fixed steps and
// game-time waits while real-time waits go on. Written by the engine each
// frame; game code reads them and sets `timeScale`.
struct Time {
  static inline float time = 0;
  static inline float deltaTime = 0;
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float realtimeSinceStartup = 0;
  static inline float fixedTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;
};

}  // namespace engine
