#include "game/racing/kit/RaceAITuning.h"

RaceAITuning RaceAITuning::For(AIDifficulty difficulty, const RaceAITuning& custom) {
  switch (difficulty) {
    case AIDifficulty::Easy:
      return {24, 2.4f, 2.2f, 0.28f, 0.55f, 0.08f};
    case AIDifficulty::Meduim:
      return {29, 2.9f, 2.8f, 0.18f, 0.35f, 0.04f};
    case AIDifficulty::Hard:
      return {34, 3.4f, 3.4f, 0.1f, 0.15f, 0};
    case AIDifficulty::Custom:
      break;
  }
  return custom;
}
