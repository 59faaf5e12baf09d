#pragma once

#include <vector>

#include "game/state/GameEnums.h"

class RaceRules;
class RacerStatistics;

// The order of a race, by its rules: finished racers by their finish (or by
// score where the type scores), then those still riding by distance (or by
// their score as it stands, extended over the whole race), then the
// knocked-out in reverse order of going out.
namespace RaceRanking {

// true when `a` ranks ahead of `b`.
bool Ahead(const RacerStatistics& a, const RacerStatistics& b, const RaceRules& rules,
           float raceDistance);
// Writes rank 1..n into every racer.
void Assign(std::vector<RacerStatistics*>& racers, const RaceRules& rules, float raceDistance);
// The same for a race type's own rules.
void Assign(std::vector<RacerStatistics*>& racers, RaceType type, float raceDistance);

}  // namespace RaceRanking
