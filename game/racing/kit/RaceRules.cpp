#include "game/racing/kit/RaceRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace {

class CircuitRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::Circuit; }
};

// The last racer to complete a lap goes out with it.
class LapKnockoutRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::LapKnockout; }
  void LapDone(RaceManager& m, const RacerStatistics& r) override {
    if (m.ActiveRacers() <= 1) return;
    RacerStatistics* last = nullptr;
    int behind = 0;
    for (const Ref<RacerStatistics>& o : m.racers())
      if (o && o->racing() && o->lapsCompleted < r.lapsCompleted) {
        ++behind;
        last = o.get();
      }
    if (behind == 1) m.KnockOut(*last);
  }
  const char* knockOutTitle() const override { return "KNOCKED OUT"; }
  const char* knockOutMessage() const override { return "You were knocked out of the race."; }
  const char* knockOutNotice() const override { return " knocked out."; }
};

// The whole race against a clock of easy laps.
class TimeTrialRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::TimeTrial; }
  bool clocked() const override { return true; }
  void BeginRacer(const RaceManager& m, RacerStatistics& r) const override {
    r.timeLeft = m.referenceLapTime * m.totalLaps;
  }
};

// Ranked by the mean speed through the traps: every checkpoint and the lap line.
class SpeedTrapRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::SpeedTrap; }
  bool ranksByScore() const override { return true; }
  float Score(const RacerStatistics& r, float) const override {
    return r.trapsPassed > 0 ? r.trapSpeedTotal / static_cast<float>(r.trapsPassed) : 0;
  }
  void Gate(const RaceManager&, RacerStatistics& r) const override {
    if (auto* bike = r.GetComponent<Bicycle_code>()) {
      r.trapSpeedTotal += bike->bikeSpeed;
      r.trapsPassed += 1;
    }
  }
};

// A short clock that every checkpoint tops up by its share of an easy lap.
class CheckpointsRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::Checkpoints; }
  bool clocked() const override { return true; }
  void BeginRacer(const RaceManager& m, RacerStatistics& r) const override {
    r.timeLeft = m.referenceLapTime / static_cast<float>(m.checkpoints.size()) * 1.6f;
  }
  void Gate(const RaceManager& m, RacerStatistics& r) const override {
    r.timeLeft += m.referenceLapTime / static_cast<float>(m.checkpoints.size());
  }
};

// The last racer goes out at even intervals over the race's easy time.
class EliminationRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::Elimination; }
  void Begin(const RaceManager& m) override { next_ = Interval(m); }
  void Step(RaceManager& m) override {
    if (m.raceTime() < next_) return;
    next_ += Interval(m);
    if (m.ActiveRacers() <= 1) return;
    RacerStatistics* last = nullptr;
    for (const Ref<RacerStatistics>& r : m.racers())
      if (r && r->racing() && (!last || r->rank > last->rank)) last = r.get();
    if (last) m.KnockOut(*last);
  }
  const char* knockOutTitle() const override { return "ELIMINATED"; }
  const char* knockOutMessage() const override { return "You were eliminated from the race."; }
  const char* knockOutNotice() const override { return " eliminated."; }

 private:
  static float Interval(const RaceManager& m) {
    return m.referenceLapTime * m.totalLaps / static_cast<float>(Mathf::Max(m.totalRacers, 2));
  }
  float next_ = 0;
};

// Points for sliding: the slip angle times the speed, while it is a slide and
// not a spin.
class DriftRules : public RaceRules {
 public:
  RaceType type() const override { return RaceType::Drift; }
  bool ranksByScore() const override { return true; }
  bool drifts() const override { return true; }
  float Score(const RacerStatistics& r, float raceDistance) const override {
    // Points per metre over the whole race, so a racer still out there is
    // compared fairly with one already home.
    float ridden = Mathf::Max(r.progress, 1.0f);
    return r.finished ? r.driftScore : r.driftScore * raceDistance / ridden;
  }
  void Ride(RacerStatistics& r, float dt) const override {
    auto* body = r.GetComponent<Rigidbody>();
    if (!body) return;
    Vector3 v = body->velocity();
    v.y = 0;
    Vector3 f = r.transform()->forward();
    f.y = 0;
    float speed = v.magnitude();
    if (speed > 4 && f.sqrMagnitude() > 0) {
      float slip = Vector3::Angle(v, f);
      if (slip > 8 && slip < 80) r.driftScore += slip * speed * dt * 0.1f;
    }
  }
};

}  // namespace

std::unique_ptr<RaceRules> RaceRules::For(RaceType type) {
  switch (type) {
    case RaceType::LapKnockout:
      return std::make_unique<LapKnockoutRules>();
    case RaceType::TimeTrial:
      return std::make_unique<TimeTrialRules>();
    case RaceType::SpeedTrap:
      return std::make_unique<SpeedTrapRules>();
    case RaceType::Checkpoints:
      return std::make_unique<CheckpointsRules>();
    case RaceType::Elimination:
      return std::make_unique<EliminationRules>();
    case RaceType::Drift:
      return std::make_unique<DriftRules>();
    case RaceType::Circuit:
      break;
  }
  return std::make_unique<CircuitRules>();
}
