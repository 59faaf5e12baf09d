// The runner's view of a race: the "race" dump section.
#include "game/racing/kit/RaceDiagnostics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceCameraManager.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceReplay.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RaceRetirement.h"
#include "game/racing/kit/RaceRules.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

nlohmann::ordered_json RaceSection() {
  // The manager sets its instance in Awake and clears it in OnDestroy, so the section already has
  // content on the starting grid, before the count ends.
  if (!Engine::HasCurrent() || !RaceManager::instance) return nullptr;
  const RaceManager& m = *RaceManager::instance;
  nlohmann::ordered_json j;
  j["state"] = RaceStateName(m.state());
  j["type"] = std::string(EnumName(m.raceType));
  j["laps"] = m.totalLaps;
  j["difficulty"] = static_cast<int>(m.aiDifficulty);
  j["time"] = m.raceTime();
  j["countdown"] = m.countdownValue();
  // This is -1 until the first finisher sets the closing time, and again once the finish has
  // closed.
  j["closesIn"] = m.closesIn();
  j["length"] = m.line.length();
  if (auto* cameras = FindObjectOfType<RaceCameraManager>()) j["camera"] = cameras->activeName();
  j["racers"] = nlohmann::ordered_json::array();
  // Racers come in grid order with the player's slot last, not in order of rank; a reader who
  // wants the standings sorts by "rank".
  for (const Ref<RacerStatistics>& ref : m.racers()) {
    if (!ref) continue;
    const RacerStatistics& r = *ref;
    nlohmann::ordered_json o;
    o["name"] = r.racerName;
    o["player"] = r.isPlayer;
    o["rank"] = r.rank;
    o["lap"] = r.lap;
    o["checkpoint"] = r.checkpoint;
    o["lastLap"] = r.lastLapTime;
    o["bestLap"] = r.bestLapTime;
    o["respawns"] = r.respawns;
    o["finished"] = r.finished;
    o["knockedOut"] = r.knockedOut;
    // Written only when true, so a missing key means false; "sliding" below works the same way.
    if (r.didNotFinish) o["didNotFinish"] = true;
    o["progress"] = r.progress;
    // The clock and the drift score appear only under rules that use them.
    if (m.rules().clocked()) o["timeLeft"] = r.timeLeft;
    if (m.rules().drifts()) o["drift"] = r.driftScore;
    // Tells whether the driver is riding now: for the player it turns true once HandToAI has
    // switched the driver on.
    if (auto* driver = r.GetComponent<RaceAIDriver>()) {
      o["ai"] = driver->enabled();
      if (driver->sliding()) o["sliding"] = true;
    }
    if (auto* rescue = r.GetComponent<RaceRescue>()) o["grace"] = rescue->inGrace();
    j["racers"].push_back(o);
  }
  // Who is out of the race, first out first: where each stopped and how.
  std::vector<const RacerStatistics*> out;
  for (const Ref<RacerStatistics>& ref : m.racers())
    if (ref && ref->knockedOut) out.push_back(ref.get());
  // Knock-outs and racers left out when the finish closes draw their numbers from one running
  // count, so no two are equal and the unstable sort cannot shuffle them.
  std::sort(out.begin(), out.end(), [](const RacerStatistics* a, const RacerStatistics* b) {
    return a->knockOutOrder < b->knockOutOrder;
  });
  j["outOfRace"] = nlohmann::ordered_json::array();
  for (const RacerStatistics* r : out) {
    nlohmann::ordered_json o;
    o["name"] = r->racerName;
    o["player"] = r->isPlayer;
    o["rank"] = r->rank;
    o["progress"] = r->progress;
    if (auto* retirement = r->GetComponent<RaceRetirement>()) {
      o["place"] = retirement->place();
      o["phase"] = retirement->phaseName();
      // How far it stands beside the racing line, and how far it has to be.
      o["offLine"] = std::fabs(r->lateral);
      // Both distances drop their sign, so they compare directly, but the dump does not tell which
      // side of the line the racer is on.
      o["stopOffLine"] = std::fabs(retirement->stopOffset());
      o["contacts"] = retirement->contacts();
    }
    j["outOfRace"].push_back(o);
  }
  // The key is left out when no racer is the player.
  if (const RacerStatistics* p = m.player()) j["playerRank"] = p->rank;
  j["lastRewardTotal"] = m.lastRewardTotal;
  if (const RaceReplay* replay = m.replay) {
    j["replay"] = {{"recording", replay->recording()},
                   {"playing", replay->playing()},
                   {"seconds", replay->length()}};
  }
  return j;
}
