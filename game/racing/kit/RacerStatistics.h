#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// One racer's race: laps, checkpoints, lap times, rank and what the race type
// scores. The race manager writes it every physics step; the screen, the
// dump and the game's hooks read it.
class RacerStatistics : public engine::Behaviour {
 public:
  std::string racerName = "Racer";
  bool isPlayer = false;

  int rank = 0;  // 1 leads
  int lap = 1;   // the lap being ridden, 1-based
  int lapsCompleted = 0;
  int checkpoint = 0;      // checkpoints passed on this lap; 0 is the lap line
  int lastCheckpoint = 0;  // index of the last checkpoint passed (0: the lap line)
  float lastLapTime = 0;   // seconds; 0 until a lap is done
  float bestLapTime = 0;
  std::vector<float> lapTimes;
  int respawns = 0;
  bool finished = false;
  bool knockedOut = false;
  // Still out on the track when the finish closed after the winner: out of
  // the race (knockedOut too), behind everyone who came home.
  bool didNotFinish = false;
  float finishTime = 0;   // race seconds at the finish (or the knock-out)
  int finishOrder = 0;    // 1 for the first racer over the line
  int knockOutOrder = 0;  // 1 for the first racer out

  // Distance ridden along the racing line since the start, in metres; the
  // grid lies before 0.
  float progress = 0;
  float along = 0;    // where on the loop, 0..length
  float lateral = 0;  // metres right of the line
  float lapStartTime = 0;

  // Race-type scores.
  float timeLeft = 0;        // checkpoint and time-trial clocks
  float trapSpeedTotal = 0;  // km/h summed over the traps passed
  int trapsPassed = 0;
  float driftScore = 0;

  bool racing() const { return !finished && !knockedOut; }
};
