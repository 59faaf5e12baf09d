/*
 * Drives the alpha of one image through a tween that ends in a callback. FadeIn and FadeOut only
 * fix the direction and pass on to DoFade, while FadeInOut starts the InOut routine, which chains
 * two DoFade calls around the caller's action. Awake has to run first, as it caches the image they
 * all work on.
 */
#include "game/boot/ScreenFader.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

void ScreenFader::Awake() {
  if (!Instance) {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
  }
  _image = GetComponent<engine::Image>();
  if (_image) _image->SetEnabled(false);
}

void ScreenFader::OnDestroy() {
  // A second fader never took the slot, so destroying it leaves the first one registered.
  if (Instance == this) Instance = nullptr;
}

void ScreenFader::DoFade(float from, float to, float duration, std::function<void()> onEnd,
                         bool disableFaderOnEnd) {
  engine::Image* img = _image.get();
  if (!img) {
    // With no image the callback still runs, at once, so a caller that continues from it is not
    // left waiting.
    if (onEnd) onEnd();
    return;
  }
  img->SetEnabled(true);
  engine::Color c = img->color;
  c.a = from;
  img->color = c;
  engine::Ref<engine::Image> target = img;
  engine::DOFade(img, to, duration)
      ->SetUpdate(true)
      .OnComplete([target, disableFaderOnEnd, end = std::move(onEnd)] {
        if (disableFaderOnEnd && target) target->SetEnabled(false);
        if (end) end();
      });
}

void ScreenFader::FadeIn(float duration, std::function<void()> onEnd, bool disableFaderOnEnd) {
  DoFade(0, 1, duration, std::move(onEnd), disableFaderOnEnd);
}

void ScreenFader::FadeOut(float duration, std::function<void()> onEnd, bool disableFaderOnEnd) {
  DoFade(1, 0, duration, std::move(onEnd), disableFaderOnEnd);
}

void ScreenFader::FadeInOut(float duration, float inBwDelay, std::function<void()> inBwAction,
                            std::function<void()> onEnd) {
  StartRoutine(InOut(duration, inBwDelay, std::move(inBwAction), std::move(onEnd)));
}

engine::Routine ScreenFader::InOut(float duration, float inBwDelay,
                                   std::function<void()> inBwAction, std::function<void()> onEnd) {
  float half = duration / 2;
  engine::Ref<engine::Image> target = _image;
  // The screen stays dark between the two fades.
  DoFade(
      0, 1, half,
      [target] {
        // DoFade switches the image off just before it calls this, so it is switched on again
        // within the same callback.
        if (target) target->SetEnabled(true);
      },
      true);
  // A duration of 3 with no delay waits 1.5 s here, the length of the first fade.
  co_await engine::Seconds(inBwDelay + half);
  if (inBwAction) inBwAction();
  DoFade(1, 0, half, std::move(onEnd), true);
}
