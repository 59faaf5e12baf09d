/*
 * Builds the "replay" section of the diagnostics dump from the recorder, the player and the ghost
 * of the current ride. Only the function's address is registered, so the values are gathered when
 * the section is called for, not at registration.
 */
#include "game/gameplay/replay/ReplayAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "game/gameplay/replay/RideGhost.h"
#include "game/gameplay/replay/RidePlayer.h"
#include "game/gameplay/replay/RideRecorder.h"
#include "game/gameplay/replay/RideReplay.h"

using json = nlohmann::ordered_json;

namespace {

json ReplaySection() {
  // With no engine the whole section is null, not an object of nulls.
  if (!engine::Engine::HasCurrent()) return nullptr;
  // All three keys start as null, so a reader finds each of them even when its part is absent;
  // ordered_json keeps them in this order.
  json j = {{"recording", nullptr}, {"replay", nullptr}, {"ghost", nullptr}};
  if (RideRecorder* r = RideReplay::recorder()) {
    const RideRecording& ride = r->recording();
    j["recording"] = {{"steps", ride.inputs.size()},
                      {"events", ride.events.size()},
                      {"keyframes", ride.keyframes.size()},
                      {"finishTime", ride.header.finishTime},
                      {"splits", ride.header.splits}};
  }
  if (RidePlayer* p = RideReplay::player()) {
    std::string verdict;
    // The verdict text is filled through the reference, so this call has to come before the object
    // below copies it.
    bool matches = RideReplay::ReplayVerdict(verdict);
    j["replay"] = {{"step", p->step()},
                   {"steps", p->recording().header.steps},
                   {"done", p->done()},
                   {"keyframesChecked", p->keyframesChecked()},
                   {"firstMismatch", p->firstMismatch()},
                   {"finishTime", p->finishTime()},
                   {"recordedFinishTime", p->recording().header.finishTime},
                   {"matches", matches},
                   {"verdict", verdict}};
  }
  if (RideGhost* g = engine::FindObjectOfType<RideGhost>()) {
    json ghost = {{"riding", g->hasGhost()},
                  {"splitsShown", g->splitsShown()},
                  {"lastSplit", g->lastSplit()}};
    // Unlike the keys above, the finish time and position are left out altogether when there is no
    // recording or body to take them from.
    if (g->ghost()) ghost["finishTime"] = g->ghost()->header.finishTime;
    if (g->body()) {
      auto p = g->body()->transform()->position();
      ghost["position"] = {p.x, p.y, p.z};
    }
    j["ghost"] = ghost;
  }
  return j;
}

}  // namespace

void RegisterReplayAutomation() {
  engine::Diagnostics::AddSection("replay", &ReplaySection);
}
