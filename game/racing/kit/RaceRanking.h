#pragma once

#include <vector>

#include "game/state/GameEnums.h"

class RacerStatistics;

// The order of a race, by its type: finished racers by their finish (or by
// score where the type scores), then those still riding by distance (or by
// their score as it stands, extended over the whole race), then the
// knocked-out in reverse order of going out.
namespace RaceRanking {

// Score of a racer that ranks by score, higher is better; 0 for the others.
float Score(const RacerStatistics& r, RaceType type, float raceDistance);
bool RanksByScore(RaceType type);
// true when `a` ranks ahead of `b`.
bool Ahead(const RacerStatistics& a, const RacerStatistics& b, RaceType type, float raceDistance);
// Writes rank 1..n into every racer.
void Assign(std::vector<RacerStatistics*>& racers, RaceType type, float raceDistance);

}  // namespace RaceRanking
