/*
 * Picks a rider's numbers for a difficulty: three fixed presets, listed in the struct's field
 * order, while Custom returns the caller's own set.
 */
#include "game/racing/kit/RaceAITuning.h"

RaceAITuning RaceAITuning::For(AIDifficulty difficulty, const RaceAITuning& custom) {
  switch (difficulty) {
    case AIDifficulty::Easy:
      return {22, 2.2f, 2.2f, 0.28f, 0.55f, 0.08f, 0.6f};
    case AIDifficulty::Meduim:
      return {26.5f, 2.65f, 2.8f, 0.18f, 0.35f, 0.04f, 0.72f};
    case AIDifficulty::Hard:
      return {31, 3.1f, 3.4f, 0.1f, 0.15f, 0, 0.85f};
    case AIDifficulty::Custom:
      break;
  }
  return custom;
}
