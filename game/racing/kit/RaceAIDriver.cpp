#include "game/racing/kit/RaceAIDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceRetirement.h"
#include "game/racing/kit/RaceRules.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace {

// A slide, as a player rides one: a bend worth it (degrees of turn over the
// stretch a few metres ahead, to start and to keep on), taken fast enough to
// score; a flick of the bars away from the bend first, then full lock into
// it on the rear brake, let go past this slip angle before the bicycle spins.
constexpr float kSlideAhead = 3;
constexpr float kSlideSpan = 10;
constexpr float kSlideFrom = 20;
constexpr float kSlideUntil = 10;
constexpr float kSlideSpeed = 5;     // m/s
constexpr float kSlideFlick = 0.3f;  // seconds
constexpr float kSlideMaxSlip = 50;

float Yaw(const Vector3& v) {
  return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

}  // namespace

float RaceAIDriver::currentSpeed() const {
  return bike ? bike->bikeSpeed : 0.0f;
}

void RaceAIDriver::OnEnable() {
  steer_ = 0;
  sinceStart_ = 0;
}

float RaceAIDriver::PlanSpeed(float along, float top) const {
  const RacingLine& line = manager->line;
  RaceAITuning t = manager->Tuning();
  float desired = top;
  // The bends over the next stretch, each as the speed it allows and the
  // room left to brake for it.
  const float span = 8;
  bool slide = SlidesBends();
  for (float d = 2; d <= 42; d += 5) {
    // A slide is planned on the bend itself, not on each kink of the line.
    float turn =
        (slide ? std::fabs(line.BendOver(along + d, span)) : line.TurnOver(along + d, span)) *
        Mathf::Deg2Rad;
    if (turn < 0.05f) continue;
    float radius = span / turn;
    float corner = std::sqrt(t.cornerGrip * radius);
    float reachable = std::sqrt(corner * corner + 2 * t.braking * d);
    desired = Mathf::Min(desired, reachable);
  }
  return desired;
}

// Per opponent and staggered, so the field does not bunch all at once:
// a rider far behind the player finds a little more speed, one far ahead
// eases off a little. None at all when the tuning gives none.
float RaceAIDriver::CatchUp() const {
  RaceAITuning t = manager->Tuning();
  RacerStatistics* player = manager->player();
  if (t.catchUp <= 0 || !player || !player->racing()) return 1;
  float gap = player->progress - stats->progress;
  float behindFrom = 25 + 15 * static_cast<float>(slot);
  float aheadFrom = 40 + 15 * static_cast<float>(slot);
  if (gap > behindFrom) return 1 + t.catchUp * Mathf::Clamp01((gap - behindFrom) / 80);
  if (-gap > aheadFrom) return 1 - t.catchUp * Mathf::Clamp01((-gap - aheadFrom) / 80);
  return 1;
}

float RaceAIDriver::OvertakeOffset(float halfRoad) const {
  for (const Ref<RacerStatistics>& o : manager->racers()) {
    // One out of the race is on its way off the road and touches nobody.
    if (!o || o.get() == stats.get() || o->knockedOut) continue;
    float ahead = o->progress - stats->progress;
    if (ahead <= 0 || ahead > 9 || std::fabs(o->lateral - offset_) > 1.4f) continue;
    // Round the side with more road.
    float side = o->lateral > 0 ? -1.0f : 1.0f;
    return Mathf::Clamp(o->lateral + side * 1.8f, -halfRoad, halfRoad);
  }
  return 0;
}

float RaceAIDriver::Steer(float speed, float dt) {
  const RacingLine& line = manager->line;
  RaceAITuning t = manager->Tuning();
  Transform* tr = bike->transform();
  float along = stats->along;
  float look = 3 + 0.5f * speed;
  Vector3 target = line.PointAt(along + look) + line.RightAt(along + look) * offset_;
  Vector3 to = target - tr->position();
  float yawError = Mathf::DeltaAngle(Yaw(tr->forward()), Yaw(to));
  float lock = Mathf::Max(bike->tempMaxWheelAngle(), 1.0f);
  float steer = Mathf::Clamp(yawError * 1.5f / lock, -1.0f, 1.0f);
  // Reaction: the hands follow the wanted steer over the tuning's time.
  steer_ += (steer - steer_) * Mathf::Min(1.0f, dt / Mathf::Max(t.reaction, dt));
  controlHub->Horizontal = steer_;
  return yawError;
}

void RaceAIDriver::FixedUpdate() {
  if (!bike || !controlHub || !manager || !stats || manager->line.empty()) return;
  ControlHub& hub = *controlHub;
  hub.rearBrakeOn = false;
  if (!manager->started()) {
    hub.Vertical = 0;
    hub.Horizontal = 0;
    return;
  }
  float dt = Time::fixedDeltaTime;
  if (stats->knockedOut)
    if (auto* out = GetComponent<RaceRetirement>(); out && out->out()) {
      Retire(*out, dt);
      return;
    }
  RaceAITuning t = manager->Tuning();
  sinceStart_ += dt;
  if (sinceStart_ < t.startDelay) return;

  float speed = Mathf::Max(bike->bikeSpeed / 3.6f, 0.0f);
  float along = stats->along;

  float halfRoad = Mathf::Max(manager->roadWidth * 0.5f - 1.0f, 0.0f);
  float wanted = OvertakeOffset(halfRoad);
  offset_ = Mathf::MoveTowards(offset_, wanted, (wanted != 0 ? 1.5f : 0.8f) * dt);
  float yawError = Steer(speed, dt);

  float top = t.topSpeed / 3.6f * pace * CatchUp();
  desired_ = PlanSpeed(along, top);
  // Well off the line's heading: slow down to turn back to it.
  if (std::fabs(yawError) > 50) desired_ = Mathf::Min(desired_, 4.0f);
  if (speed < desired_ - 0.15f)
    hub.Vertical = t.legs;
  else if (speed > desired_ + 1.0f)
    hub.Vertical = -Mathf::Clamp01((speed - desired_) / 3.0f);
  else
    hub.Vertical = 0;
  if (Slide(along, speed, dt)) {
    // The flick sets the frame swinging; the rear brake loosens the rear
    // tyre so the back steps out, and the legs keep the speed up.
    float into = manager->line.BendOver(along + kSlideAhead, kSlideSpan) > 0 ? 1.0f : -1.0f;
    bool flick = slideTime_ < kSlideFlick;
    hub.Horizontal = flick ? -into : Mathf::Clamp(steer_ + into, -1.0f, 1.0f);
    hub.rearBrakeOn = !flick;
    hub.Vertical = t.legs;
  }
  desired_ *= 3.6f;
}

bool RaceAIDriver::SlidesBends() const {
  return slideBends && manager->rules().drifts();
}

bool RaceAIDriver::Slide(float along, float speed, float dt) {
  bool was = sliding_;
  sliding_ = false;
  if (!SlidesBends()) return false;
  float bend = std::fabs(manager->line.BendOver(along + kSlideAhead, kSlideSpan));
  Rigidbody* body = bike->cycleRB();
  Vector3 v = body ? body->velocity() : Vector3::zero();
  v.y = 0;
  Vector3 f = bike->transform()->forward();
  f.y = 0;
  float slip = v.sqrMagnitude() > 1 && f.sqrMagnitude() > 0 ? Vector3::Angle(v, f) : 0;
  if (!was)
    sliding_ = bend > kSlideFrom && speed > kSlideSpeed;
  else
    sliding_ = bend > kSlideUntil && speed > kSlideSpeed - 1 && slip < kSlideMaxSlip;
  slideTime_ = sliding_ && was ? slideTime_ + dt : 0;
  return sliding_;
}

// Eases off to a walking pace while it crosses to the side of the track,
// brakes to a stop at its place, and holds the brake there.
void RaceAIDriver::Retire(const RaceRetirement& out, float dt) {
  ControlHub& hub = *controlHub;
  if (!retiring_) {
    retiring_ = true;
    offset_ = stats->lateral;
  }
  if (out.phase() != RaceRetirement::Phase::PullingOff) {
    hub.Vertical = -1;
    hub.Horizontal = 0;
    desired_ = 0;
    return;
  }
  float speed = Mathf::Max(bike->bikeSpeed / 3.6f, 0.0f);
  offset_ = Mathf::MoveTowards(offset_, out.stopOffset(), 1.2f * dt);
  Steer(speed, dt);
  bool there = std::fabs(stats->lateral - out.stopOffset()) < 0.9f;
  float crossing = std::fabs(offset_ - out.stopOffset()) > 0.01f ? 3.5f : 2.5f;
  desired_ = there ? 0 : Mathf::Min(PlanSpeed(stats->along, crossing), crossing);
  if (speed < desired_ - 0.15f)
    hub.Vertical = 0.5f;
  else if (speed > desired_ + 0.3f)
    hub.Vertical = there ? -1.0f : -Mathf::Clamp01((speed - desired_) / 4.0f);
  else
    hub.Vertical = 0;
  desired_ *= 3.6f;
}
