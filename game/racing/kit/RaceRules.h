#pragma once

#include <memory>

#include "game/state/GameEnums.h"

class RaceManager;
class RacerStatistics;

// What one race type decides, in one place: how racers are ranked, what a
// checkpoint and a lap line do, who goes out and when, what the results show
// and what a knock-out is called. The race manager chooses one when the race
// starts and runs every type through it; the base is a plain race of laps.
class RaceRules {
 public:
  virtual ~RaceRules() = default;
  // A fresh set of rules for one race of `type`.
  static std::unique_ptr<RaceRules> For(RaceType type);

  virtual RaceType type() const = 0;

  // Ranking: a scoring type ranks its riders by score before distance.
  virtual bool ranksByScore() const { return false; }
  // Higher is better; 0 for the types that do not score.
  virtual float Score(const RacerStatistics&, float /*raceDistance*/) const { return 0; }

  // Each racer's own clock, which runs down while it rides and knocks it out at
  // 0; a clocked race ends for each racer by its clock, not by the finish closing.
  virtual bool clocked() const { return false; }
  // Drift races score the slide and their AI riders slide the bends.
  virtual bool drifts() const { return false; }

  // The race is about to start: set up the race's schedule and each racer.
  virtual void Begin(const RaceManager&) {}
  virtual void BeginRacer(const RaceManager&, RacerStatistics&) const {}
  // One physics step of a racer still in the race.
  virtual void Ride(RacerStatistics&, float /*dt*/) const {}
  // A racer passes a checkpoint or the lap line.
  virtual void Gate(const RaceManager&, RacerStatistics&) const {}
  // A racer completed a lap and rides on.
  virtual void LapDone(RaceManager&, const RacerStatistics&) {}
  // Once a physics step, after every racer moved.
  virtual void Step(RaceManager&) {}

  // What a knock-out is called: the fail panel's title and message, and what
  // follows a racer's name in the race info.
  virtual const char* knockOutTitle() const { return "TIMED OUT"; }
  virtual const char* knockOutMessage() const { return "You ran out of time."; }
  virtual const char* knockOutNotice() const { return " timed out."; }
};
