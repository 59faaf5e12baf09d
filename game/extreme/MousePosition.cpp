/*
 * Polls the pointer each frame and turns a held press into left or right events by the half of the
 * screen it is in. A press must last kTapDelay before firstTap_ lets it steer, and frames without
 * a press clear that flag and schedule pointerUp. Enabling the object also schedules raceStart
 * after kStartDelay.
 */
#include "game/extreme/MousePosition.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

void MousePosition::OnEnable() {
  StartRoutine(RaceStart());
}

engine::Routine MousePosition::RaceStart() {
  co_await engine::Seconds(kStartDelay);
  raceStart.Invoke();
}

engine::Routine MousePosition::PointerUpLater() {
  co_await engine::Seconds(kReleaseDelay);
  pointerUp.Invoke();
}

engine::Routine MousePosition::FirstTapLater() {
  co_await engine::Seconds(kTapDelay);
  firstTap_ = true;
}

void MousePosition::Update() {
  if (!engine::Input::GetButton("Fire1")) {
    StartRoutine(PointerUpLater());
    firstTap_ = false;
    return;
  }
  // A tap has to be held a moment before it steers.
  if (!firstTap_) {
    StartRoutine(FirstTapLater());
    return;
  }
  engine::Vector3 mouse = engine::Input::mousePosition();
  // A size of zero or less is replaced by 1 to keep the divisions below defined.
  float width = static_cast<float>(engine::Screen::width > 0 ? engine::Screen::width : 1);
  float height = static_cast<float>(engine::Screen::height > 0 ? engine::Screen::height : 1);
  pos_ = engine::Vector3(mouse.x / width, mouse.y / height, 0);
  // At x 600 on a screen 800 wide this is 0.75, a right turn; exactly 0.5 raises neither event.
  curntVal_ = pos_.x;
  if (curntVal_ > 0.5f) {
    engine::Log::Debug("pointer right of the middle");
    engine::Log::Debug("viewport x " + std::to_string(curntVal_));
    righTurn.Invoke();
  } else if (curntVal_ < 0.5f) {
    engine::Log::Debug("pointer left of the middle");
    engine::Log::Debug("viewport x " + std::to_string(curntVal_));
    leftTurn.Invoke();
  }
}
