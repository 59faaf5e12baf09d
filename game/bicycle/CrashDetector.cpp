#include "game/bicycle/CrashDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using engine::Vector3;

bool CrashDetector::IsObstacle(const engine::Collider* other) const {
  if (!other || other->isTrigger) return false;
  return !other->transform()->IsChildOf(transform());
}

void CrashDetector::Report(const std::string& why) {
  // Stored before the callback runs, so the callback can already read lastReason.
  lastReason_ = why;
  if (crash) crash();
}

bool CrashDetector::Lying() const {
  const engine::Transform* t = transform();
  bool onSide = std::fabs(t->right().y) > 0.8f;  // rolled past about 53 degrees
  bool onBack = t->up().y < 0;
  return onSide || onBack;
}

bool CrashDetector::NearGround() const {
  // The ray starts half a metre up and is that much longer, so it still reaches groundDistance
  // below the origin. All hits are examined because the bicycle's own colliders may come first.
  Vector3 from = transform()->position() + Vector3::up() * 0.5f;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(from, Vector3::down(), 0.5f + groundDistance))
    if (IsObstacle(hit.collider)) return true;
  return false;
}

void CrashDetector::WatchLanding() {
  Bicycle_code* bike = GetComponent<Bicycle_code>();
  engine::WheelCollider* front = bike ? bike->coll_frontWheel.get() : nullptr;
  engine::WheelCollider* rear = bike ? bike->coll_rearWheel.get() : nullptr;
  if (!front || !rear || bike->crashed) {
    airborne_ = 0;
    return;
  }
  engine::WheelHit hit;
  bool frontFirst = front->GetGroundHit(hit);
  bool down = frontFirst || rear->GetGroundHit(hit);
  if (!down) {
    airborne_ += engine::Time::fixedDeltaTime;
    return;
  }
  if (airborne_ >= landingAirSeconds) JudgeLanding(hit.normal, frontFirst);
  airborne_ = 0;
}

void CrashDetector::JudgeLanding(const Vector3& n, bool frontFirst) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  Vector3 along = body->velocity() - n * Vector3::Dot(body->velocity(), n);
  if (along.magnitude() < landingSpeed) return;
  Vector3 fwd = transform()->forward();
  Vector3 heading = fwd - n * Vector3::Dot(fwd, n);
  // A heading straight into the ground has no direction on it: that is the
  // nose-first case below.
  if (heading.magnitude() > 0.2f && Vector3::Angle(heading, along) > landingSlipDegrees) {
    Report("landed sideways");
    return;
  }
  // Only the front wheel can stab: a rear wheel coming down first (a cased
  // landing, its probe caught on the landing's edge) is not a nose-first one.
  if (!frontFirst) return;
  float noseDown =
      std::asin(std::clamp(-Vector3::Dot(fwd, n), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
  if (noseDown > landingNoseDownDegrees) Report("landed nose first");
}

void CrashDetector::FixedUpdate() {
  WatchLanding();
  // Braking, tipped past the point of no return over the front wheel: over
  // the bars. (Coming down nose first from a jump is the landing's to judge.)
  if (Bicycle_code* bike = GetComponent<Bicycle_code>();
      bike && bike->comHeight > 0 && !bike->crashed && bike->controlHub &&
      bike->controlHub->Vertical < 0 && bike->coll_rearWheel &&
      !bike->coll_rearWheel->isGrounded() && bike->NoseDown() > bike->overBarsDegrees) {
    Report("over the bars");
    return;
  }
  if (!Lying() || !NearGround()) {
    lying_ = 0;
    return;
  }
  lying_ += engine::Time::fixedDeltaTime;
  if (lying_ >= lieSeconds) {
    lying_ = 0;
    Report("lying on the ground");
  }
}

void CrashDetector::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsObstacle(collision.collider) || collision.contacts.empty()) return;
  Vector3 normal;
  for (const engine::ContactPoint& c : collision.contacts)
    normal += c.normal;
  normal = normal.normalized();
  if (std::fabs(normal.y) >= uprightNormal) return;  // ground or a ramp, not a wall
  // Only the speed along the normal counts: scraping a wall at 10 m/s while closing on it at 2 is
  // no crash.
  float closing = std::fabs(Vector3::Dot(collision.relativeVelocity, normal));
  if (closing >= impactSpeed) Report("hit " + collision.gameObject->name);
}
