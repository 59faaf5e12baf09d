#pragma once

#include <limits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}
class RaceManager;
class RacerStatistics;

// Gets a racer going again: one that has fallen (or fallen through the
// ground), or (when no person rides it) crawls under 2 m/s for 2 s, goes back to its last
// checkpoint and blinks through a short grace period, in which it touches no other racer. A racer
// rescued again before it got anywhere is put further on each time, so it never lands in the same
// trap.
class RaceRescue : public engine::Behaviour {
 public:
  engine::Ref<RaceManager> manager;
  engine::Ref<RacerStatistics> stats;
  float slowSpeed = 2;  // m/s
  float slowSeconds = 2;
  float fallenSeconds = 1.5f;
  float graceSeconds = 1.5f;
  // Metres below its height at the start of the race that count as fallen.
  float fallDepth = 6;

  bool inGrace() const { return grace_ > 0; }

 protected:
  void FixedUpdate() override;

 private:
  bool RiddenByAI() const;
  void Rescue();
  void Blink(bool visible);

  float slow_ = 0;
  float fallen_ = 0;
  float grace_ = 0;
  float startHeight_ = std::numeric_limits<float>::quiet_NaN();
  float lastRescueTime_ = -100;
  float lastRescueProgress_ = -1e9f;
  int repeats_ = 0;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
};
