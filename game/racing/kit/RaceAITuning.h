#pragma once

#include "game/state/GameEnums.h"

// How an AI rider rides at one difficulty. Harder riders go faster, take
// corners closer to the grip limit and react sooner; help to catch up is
// for the easier ones only.
struct RaceAITuning {
  float topSpeed = 26;      // km/h on the straights
  float cornerGrip = 2.6f;  // m/s² of sideways pull they allow in a bend
  float braking = 2.5f;     // m/s² they plan to slow down at
  float reaction = 0.22f;   // seconds for the steering to follow the line
  float startDelay = 0.5f;  // seconds after "GO!"
  float catchUp = 0.06f;    // at most this fraction more top speed when far behind
  // How hard they pedal, on the player's pedal axis: with the legs pushing
  // by their power, an easier rider is a weaker one, slower off the line and
  // out of the bends.
  float legs = 0.85f;

  static RaceAITuning For(AIDifficulty difficulty, const RaceAITuning& custom);
};
