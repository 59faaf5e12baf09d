// The three clocks of a ride: the minute/second countdown of time-based
// levels, the time trial's count-up and the off-road countdown.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/FullScreenAdPause.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

// "00" number format: at least two digits, a minus in front of them.
std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
  return text;
}

}  // namespace

Routine Tovra_GameController::TimeManager() {
  GameManager& gm = GameManager::Instance();
  while (totalMinutes > 0 || totalSeconds > 0) {
    if (gm.showStats) co_return;
    co_await RealSeconds(1);
    if (!timerPaused && !FullScreenAdPause::Holding()) {
      if (soundProps.countDownSFX) soundProps.countDownSFX->Play();
      totalSeconds -= 1;
      SetTime();
    }
  }
  const Gameplay_Level_Props* level = normalLevel();
  if (level && level->failOnTimeUp) {
    gm.showStats = true;
    LevelFailed(FailReason::TimeUp);
  }
}

void Tovra_GameController::SetTime() {
  if (totalSeconds == 0 && totalMinutes > 0) {
    totalMinutes -= 1;
    totalSeconds = 60;
  }
  ShowMinuteClock();
}

void Tovra_GameController::ShowMinuteClock() {
  _Minutes = ClockPart(totalMinutes);
  _Seconds = ClockPart(totalSeconds);
  levelTime = _Minutes + _Colon + _Seconds;
  SetText(gameplay_UI.levelTime, levelTime);
}

Routine Tovra_GameController::PlayTimeManager() {
  GameManager& gm = GameManager::Instance();
  for (;;) {
    co_await RealSeconds(1);
    // The trial's time is taken at the finish line, not after the
    // celebration that follows it.
    if (gm.showStats || isCompleteCalled) co_return;
    if (timerPaused || FullScreenAdPause::Holding()) continue;
    if (soundProps.countDownSFX) soundProps.countDownSFX->Play();
    SetPlayTime();
  }
}

void Tovra_GameController::SetPlayTime() {
  // A minute carries at its sixtieth second, so the clock and the saved best
  // time agree with a watch.
  totalSeconds += 1;
  if (totalSeconds >= 60) {
    totalMinutes += 1;
    totalSeconds = 0;
  }
  ShowMinuteClock();
}

void Tovra_GameController::GameTimer() {
  if (isCompleteCalled) return;
  GameManager& gm = GameManager::Instance();
  const bool lost = gm.GameStatus == "Loose";
  if (LevelTime >= 0 && !lost) LevelTime -= 1;
  int s = static_cast<int>(std::trunc(LevelTime));
  totalMinutes = s / 60;
  totalSeconds = s % 60;
  levelTime = TwoDigits(totalMinutes) + ":" + TwoDigits(totalSeconds);
  SetText(gameplay_UI.levelTime, levelTime);
  if (LevelTime > 0 && LevelTime <= 15) {
    if (gameplay_UI.levelTime) gameplay_UI.levelTime->color = Color(1, 0, 0, 1);
    Show(soundProps.CountDown, true);
  } else if (LevelTime == 0 && !lost) {
    Show(soundProps.CountDown, false);
    Show(Controlls, false);
    LevelFailed(FailReason::TimeUp);
  }
}
