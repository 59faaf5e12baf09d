#include "game/bicycle/RideAutopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/GroundHeading.h"
#include "game/bicycle/PedalControls.h"

using namespace engine;

namespace {

using ground_heading::Flat;
using ground_heading::SignedYaw;

// Seconds of riding, at the speed it has, by which a stop ends short of its point.
constexpr float kBrakeLeadSeconds = 0.6f;

// Another bicycle close ahead: the nearest thing a ray along our heading
// meets that belongs to a bicycle other than ours.
const Bicycle_code* BicycleAhead(const Transform& self, float metres) {
  Vector3 fwd = Flat(self.forward()).normalized();
  for (float height : {0.5f, 1.0f}) {
    Vector3 from = self.position() + Vector3::up() * height;
    for (const RaycastHit& hit : Physics::RaycastAll(from, fwd, metres)) {
      if (!hit.collider || hit.collider->isTrigger || !hit.transform) continue;
      if (hit.transform->IsChildOf(&self)) continue;
      if (auto* other = hit.transform->gameObject()->GetComponentInParent<Bicycle_code>())
        return other;
      break;  // something else is nearer: not a rider to go round
    }
  }
  return nullptr;
}

}  // namespace

void RideAutopilot::OnEnable() {
  flipArmed_ = false;
  airTime_ = 0;
  flying_ = 0;
  sinceLanding_ = 1;
  laps_ = 0;
  if (!bike || waypoints.empty()) return;
  // Join the route at the nearest point ahead rather than riding back to the first.
  Vector3 p = bike->transform()->position();
  Vector3 fwd = Flat(bike->transform()->forward());
  float best = Mathf::Infinity;
  for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
    Vector3 to = Flat(waypoints[i].position - p);
    if (Vector3::Dot(to, fwd) < 0 || to.magnitude() < arriveRadius) continue;
    float d = to.magnitude();
    if (d < best) {
      best = d;
      index_ = i;
    }
  }
}

float RideAutopilot::SpeedFor(int i) const {
  const Waypoint& w = waypoints[i];
  float cruise = w.speed > 0 ? w.speed : targetSpeed;
  if (w.flip) return w.speed > 0 ? w.speed : Mathf::Max(cruise, 80.0f);  // flat out unless told
  int n = static_cast<int>(waypoints.size());
  bool hasNext = loop || i + 1 < n;
  bool hasPrev = loop || i > 0;
  if (!hasNext || !hasPrev) return cruise;
  Vector3 in = Flat(w.position - waypoints[(i - 1 + n) % n].position);
  Vector3 out = Flat(waypoints[(i + 1) % n].position - w.position);
  float turn = std::fabs(SignedYaw(in, out));
  // Full cruise up to a gentle bend, corner speed at a right angle, slower beyond.
  float t = Mathf::InverseLerp(20.0f, 90.0f, turn);
  float speed = Mathf::Lerp(cruise, cornerSpeed, t);
  if (turn > 90) speed *= Mathf::Lerp(1.0f, 0.6f, (turn - 90) / 90);
  return Mathf::Min(speed, cruise);
}

void RideAutopilot::Advance(const Vector3& position) {
  int n = static_cast<int>(waypoints.size());
  for (int guard = 0; guard < n; ++guard) {
    Vector3 to = Flat(waypoints[index_].position - position);
    bool reached = to.magnitude() < arriveRadius;
    // Past the point already (it lies behind us on the way to the next one).
    if (!reached && (loop || index_ + 1 < n)) {
      Vector3 next = Flat(waypoints[(index_ + 1) % n].position - waypoints[index_].position);
      reached = Vector3::Dot(-to, next) > 0 && to.magnitude() < arriveRadius * 3;
    }
    if (!reached) return;
    if (waypoints[index_].flip) {
      flipArmed_ = true;
      armedTime_ = 0;
    }
    if (index_ + 1 < n) {
      ++index_;
    } else if (loop) {
      index_ = 0;
      ++laps_;
    } else {
      return;
    }
  }
}

void RideAutopilot::LateUpdate() {
  if (!bike || !controlHub || waypoints.empty()) return;
  ControlHub& hub = *controlHub;
  Transform* t = bike->transform();
  Vector3 position = t->position();
  Advance(position);

  const Waypoint& target = waypoints[index_];
  bool finished = !loop && index_ == static_cast<int>(waypoints.size()) - 1 &&
                  Flat(target.position - position).magnitude() < arriveRadius;

  float ahead = SpeedFor(index_);
  float cruise = target.speed > 0 ? target.speed : targetSpeed;
  if (target.flip) cruise = ahead;

  // Steering: aim at the point, in proportion to the lock the speed allows;
  // on a straight, a rider in the way slower than the cruise is passed on
  // the side it leaves open, until it has been out of sight for a moment.
  Vector3 right = Flat(t->right()).normalized();
  const Bicycle_code* other = BicycleAhead(*t, passLookahead);
  if (other && ahead >= cruise && other->bikeSpeed < cruise) {
    Vector3 at = other->transform()->position();
    passSide_ = Vector3::Dot(at - position, right) >= 0 ? -1.0f : 1.0f;
    passTime_ = 1.5f;
  } else {
    passTime_ = Mathf::Max(0.0f, passTime_ - Time::deltaTime);
  }
  Vector3 aim = target.position;
  if (passTime_ > 0) aim += right * (passSide_ * passOffset);
  float yawError = SignedYaw(Flat(t->forward()), Flat(aim - position));
  float lock = Mathf::Max(bike->tempMaxWheelAngle(), 1.0f);
  hub.Horizontal = Mathf::Clamp(yawError * 1.5f / lock, -1.0f, 1.0f);

  // Speed: brake late for the corner ahead, pedal up to what the route asks.
  float speed = bike->bikeSpeed;
  float distance = Flat(target.position - position).magnitude();
  // Room to slow down at about 3 m/s² from here to the corner, and to the
  // ones just after it: a bicycle brakes at well under 1 g, so a slow point
  // close behind the next must be braked for before it. The stop is planned
  // to end a reaction's ride short of the point, so the brake is off again
  // before the front wheel meets a step or a ledge there: a hard front brake
  // over an edge throws the rider over the bars.
  float lead = speed / 3.6f * kBrakeLeadSeconds;
  float reachable =
      std::sqrt(ahead / 3.6f * ahead / 3.6f + 2 * 3.0f * Mathf::Max(0.0f, distance - lead)) * 3.6f;
  int n = static_cast<int>(waypoints.size());
  float along = distance - lead;
  for (int k = 1; k <= 2 && (loop || index_ + k < n); ++k) {
    int i = (index_ + k) % n;
    // Over a flip ramp the bicycle flies: what lies beyond is braked for
    // after the landing, never on the run-up.
    if (waypoints[(i - 1 + n) % n].flip) break;
    along += Flat(waypoints[i].position - waypoints[(i - 1 + n) % n].position).magnitude();
    float v = SpeedFor(i) / 3.6f;
    reachable = Mathf::Min(reachable, std::sqrt(v * v + 2 * 3.0f * Mathf::Max(0.0f, along)) * 3.6f);
  }
  desired_ = finished ? 0 : Mathf::Min(cruise, reachable);
  if (std::fabs(yawError) > 60) desired_ = Mathf::Min(desired_, cornerSpeed);

  // A run-up asks more than the cruise: flat out there, as the keyboard's
  // full pedal, still just under the manual drive.
  bool runUp = target.flip || target.speed > targetSpeed;
  // No brake in the air nor while the bicycle settles from a landing: the
  // front brake as the front wheel comes down on a landing slope pitches
  // the rider over the bars.
  bool frontDown = bike->coll_frontWheel && bike->coll_frontWheel->isGrounded();
  bool rearDown = bike->coll_rearWheel && bike->coll_rearWheel->isGrounded();
  if (!frontDown && !rearDown) {
    flying_ += Time::deltaTime;
  } else {
    if (flying_ > 0.25f) sinceLanding_ = 0;
    flying_ = 0;
    sinceLanding_ += Time::deltaTime;
  }
  // Nor between a flip ramp's foot and the take-off: a brake on the ramp
  // sheds the pace the flip goes round on.
  bool mayBrake = frontDown && sinceLanding_ > 0.4f && !flipArmed_;
  if (speed < desired_ - 0.5f)
    hub.Vertical = runUp ? 0.899f : 0.85f;
  else if (speed > desired_ + 4 && mayBrake)
    hub.Vertical = -Mathf::Clamp01((speed - desired_) / 4);
  else
    hub.Vertical = 0;
  hub.rearBrakeOn = false;

  // The back flip goes off once both wheels have left the kicker for good,
  // not on a wheel skipping over its surface.
  PedalControls* stunts = bike->linkToStunt();
  if (flipArmed_) armedTime_ += Time::deltaTime;
  // A kicker we never left the ground from (too slow, or steered off it).
  if (armedTime_ > 3) flipArmed_ = false;
  if (flipArmed_ && stunts) {
    bool airborne = bike->coll_frontWheel && bike->coll_rearWheel &&
                    !bike->coll_frontWheel->isGrounded() && !bike->coll_rearWheel->isGrounded();
    airTime_ = airborne ? airTime_ + Time::deltaTime : 0;
    if (airTime_ > 0.2f && !stunts->inStunt) {
      stunts->BackFlip();
      ++flips_;
      flipArmed_ = false;
    }
  }
}
