#include "game/bicycle/CrashDetector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

bool CrashDetector::IsObstacle(const engine::Collider* other) const {
  if (!other || other->isTrigger) return false;
  return !other->transform()->IsChildOf(transform());
}

void CrashDetector::Report(const std::string& why) {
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
  Vector3 from = transform()->position() + Vector3::up() * 0.5f;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(from, Vector3::down(), 0.5f + groundDistance))
    if (IsObstacle(hit.collider)) return true;
  return false;
}

void CrashDetector::FixedUpdate() {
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
  float closing = std::fabs(Vector3::Dot(collision.relativeVelocity, normal));
  if (closing >= impactSpeed) Report("hit " + collision.gameObject->name);
}
