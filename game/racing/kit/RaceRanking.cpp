/*
 * Sorts racers into standing order with one pairwise comparison and writes the ranks back into
 * them; both forms of Assign share that sort, which also reorders the caller's vector.
 */
#include "game/racing/kit/RaceRanking.h"

#include <algorithm>

#include "game/racing/kit/RaceRules.h"
#include "game/racing/kit/RacerStatistics.h"

namespace RaceRanking {

bool Ahead(const RacerStatistics& a, const RacerStatistics& b, const RaceRules& rules,
           float raceDistance) {
  if (a.knockedOut != b.knockedOut) return b.knockedOut;
  // The larger knockOutOrder ranks ahead, so 3 stands before 1.
  if (a.knockedOut) return a.knockOutOrder > b.knockOutOrder;
  if (rules.ranksByScore()) {
    float sa = rules.Score(a, raceDistance), sb = rules.Score(b, raceDistance);
    // Equal scores fall through to finish order and then progress.
    if (sa != sb) return sa > sb;
  }
  if (a.finished != b.finished) return a.finished;
  if (a.finished) return a.finishOrder < b.finishOrder;
  return a.progress > b.progress;
}

void Assign(std::vector<RacerStatistics*>& racers, const RaceRules& rules, float raceDistance) {
  // Stable, so racers equal on every test keep their incoming order and still get different ranks.
  std::stable_sort(racers.begin(), racers.end(),
                   [&](const RacerStatistics* a, const RacerStatistics* b) {
                     return Ahead(*a, *b, rules, raceDistance);
                   });
  for (size_t i = 0; i < racers.size(); ++i)
    racers[i]->rank = static_cast<int>(i) + 1;
}

void Assign(std::vector<RacerStatistics*>& racers, RaceType type, float raceDistance) {
  Assign(racers, *RaceRules::For(type), raceDistance);
}

}  // namespace RaceRanking
