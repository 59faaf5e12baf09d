#include "game/racing/kit/RaceRescue.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceRetirement.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

bool RaceRescue::RiddenByAI() const {
  if (!stats->isPlayer) return true;
  auto* driver = GetComponent<RaceAIDriver>();
  auto* pilot = GetComponent<RideAutopilot>();
  return (driver && driver->enabled()) || (pilot && pilot->enabled());
}

void RaceRescue::FixedUpdate() {
  if (!manager || !stats || !manager->started() || !stats->racing()) {
    if (grace_ > 0) {
      Blink(true);
      // One out of the race keeps clear of the others for good.
      if (manager && stats && !stats->knockedOut)
        RaceRetirement::MoveLayer(transform(), manager->outLayer, manager->racerLayer);
    }
    grace_ = 0;
    return;
  }
  float dt = Time::fixedDeltaTime;
  if (grace_ > 0) {
    grace_ -= dt;
    Blink(grace_ <= 0 || std::fmod(grace_, 0.3f) > 0.15f);
    if (grace_ <= 0) RaceRetirement::MoveLayer(transform(), manager->outLayer, manager->racerLayer);
    return;
  }
  auto* bike = GetComponent<Bicycle_code>();
  if (!bike) return;
  float roll = Mathf::DeltaAngle(0, transform()->eulerAngles().z);
  float pitch = Mathf::DeltaAngle(0, transform()->eulerAngles().x);
  // Pushed through the ground (two racers squeezed together can be): it
  // falls for ever, neither crashed nor slow, unless its depth counts too.
  const float y = transform()->position().y;
  if (!std::isfinite(startHeight_)) startHeight_ = y;
  bool below = y < startHeight_ - fallDepth;
  bool down = bike->crashed || std::fabs(roll) > 60 || std::fabs(pitch) > 70 || below;
  fallen_ = down ? fallen_ + dt : 0;
  bool slow = RiddenByAI() && std::fabs(bike->bikeSpeed) / 3.6f < slowSpeed;
  slow_ = slow ? slow_ + dt : 0;
  if (fallen_ >= fallenSeconds || slow_ >= slowSeconds) Rescue();
}

void RaceRescue::Rescue() {
  // Rescued again without having got anywhere: the spot is a trap.
  bool again =
      stats->progress - lastRescueProgress_ < 20 && manager->raceTime() - lastRescueTime_ < 15;
  repeats_ = again ? repeats_ + 1 : 0;
  manager->Respawn(*stats, 10.0f * static_cast<float>(repeats_));
  lastRescueTime_ = manager->raceTime();
  lastRescueProgress_ = stats->progress;
  slow_ = fallen_ = 0;
  grace_ = graceSeconds;
  // Through the grace it rides clear of the others, as one out of the race
  // does: two racers rescued together land on the same spot.
  RaceRetirement::MoveLayer(transform(), manager->racerLayer, manager->outLayer);
  renderers_.clear();
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>())
    renderers_.push_back(r);
}

void RaceRescue::Blink(bool visible) {
  for (const Ref<MeshRenderer>& r : renderers_)
    if (r) r->SetEnabled(visible);
}
