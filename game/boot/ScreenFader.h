#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// Fades a full-screen image in and out, whatever the game's time scale. The
// first one made survives scene loads and serves every later scene.
class ScreenFader : public engine::Behaviour {
 public:
  static inline ScreenFader* Instance = nullptr;

  void DoFade(float from, float to, float duration, std::function<void()> onEnd = {},
              bool disableFaderOnEnd = false);
  void FadeIn(float duration, std::function<void()> onEnd = {}, bool disableFaderOnEnd = false);
  void FadeOut(float duration, std::function<void()> onEnd = {}, bool disableFaderOnEnd = false);
  // Fades in over half of `duration`, waits `inBwDelay` plus that half in
  // game time, runs `inBwAction`, and fades out over the other half.
  void FadeInOut(float duration, float inBwDelay, std::function<void()> inBwAction,
                 std::function<void()> onEnd = {});

  engine::Image* image() const { return _image.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine InOut(float duration, float inBwDelay, std::function<void()> inBwAction,
                        std::function<void()> onEnd);
  engine::Ref<engine::Image> _image;
};
