/*
 * Sorts racers into race order and numbers them. Assign sorts with Ahead as its comparison, and
 * Ahead calls Score when the type ranks by score. Nothing is stored between calls, so ranks are as
 * fresh as the last Assign.
 */
#include "game/racing/kit/RaceRanking.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/racing/kit/RacerStatistics.h"

namespace RaceRanking {

bool RanksByScore(RaceType type) {
  return type == RaceType::SpeedTrap || type == RaceType::Drift;
}

float Score(const RacerStatistics& r, RaceType type, float raceDistance) {
  if (type == RaceType::SpeedTrap)
    return r.trapsPassed > 0 ? r.trapSpeedTotal / static_cast<float>(r.trapsPassed) : 0;
  if (type == RaceType::Drift) {
    // Points per metre over the whole race, so a racer still out there is
    // compared fairly with one already home.
    float ridden = engine::Mathf::Max(r.progress, 1.0f);
    // With 200 points after 500 m of a 1000 m race, a rider compares as 400. The 1 m floor keeps
    // grid positions, at or below 0, from dividing by zero or flipping the sign.
    return r.finished ? r.driftScore : r.driftScore * raceDistance / ridden;
  }
  return 0;
}

bool Ahead(const RacerStatistics& a, const RacerStatistics& b, RaceType type, float raceDistance) {
  if (a.knockedOut != b.knockedOut) return b.knockedOut;
  if (a.knockedOut) return a.knockOutOrder > b.knockOutOrder;
  if (RanksByScore(type)) {
    float sa = Score(a, type, raceDistance), sb = Score(b, type, raceDistance);
    // Equal scores fall through to finish and distance.
    if (sa != sb) return sa > sb;
  }
  if (a.finished != b.finished) return a.finished;
  if (a.finished) return a.finishOrder < b.finishOrder;
  return a.progress > b.progress;
}

void Assign(std::vector<RacerStatistics*>& racers, RaceType type, float raceDistance) {
  // Reorders the caller's vector itself; ties keep their earlier order.
  std::stable_sort(racers.begin(), racers.end(),
                   [&](const RacerStatistics* a, const RacerStatistics* b) {
                     return Ahead(*a, *b, type, raceDistance);
                   });
  for (size_t i = 0; i < racers.size(); ++i)
    racers[i]->rank = static_cast<int>(i) + 1;
}

}  // namespace RaceRanking
