/*
 * Moves the object in a straight flat line toward its destination, one step per Update, with no
 * search for a way round obstacles. A downward ray may then set the height, and the velocity is
 * worked out from the resulting move. Once reached, the agent stays idle until SetDestination is
 * called again, while Stop and Resume leave the destination alone.
 */
#include "engine/physics/WaypointAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

void WaypointAgent::SetDestination(const Vector3& target) {
  destination_ = target;
  hasDestination_ = true;
  reached_ = false;
}

float WaypointAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  Vector3 d = destination_ - transform()->position();
  d.y = 0;
  return d.magnitude();
}

void WaypointAgent::Update() {
  velocity_ = {};
  if (!hasDestination_ || stopped_ || reached_) return;
  float dt = Time::deltaTime;
  if (dt <= 0) return;
  Transform* t = transform();
  Vector3 pos = t->position();
  Vector3 to = destination_ - pos;
  to.y = 0;
  float left = to.magnitude();
  if (left <= std::max(stoppingDistance, 1e-4f)) {
    reached_ = true;
    return;
  }
  // Capped by the distance left so the agent cannot overshoot: 3.5 m/s for 0.02 s is 0.07 m, but
  // with 0.05 m left it moves 0.05 m.
  float step = std::min(left, std::max(0.0f, speed) * dt);
  Vector3 dir = to / left;
  Vector3 next = pos + dir * step;
  if (followGround) {
    // The first thing below that is not part of this agent is the ground.
    Vector3 from = next + Vector3::up() * groundProbe;
    // Taking the first foreign hit relies on the hits coming nearest first. With no such hit, the
    // current height is kept.
    for (const RaycastHit& h :
         Physics::RaycastAll(from, Vector3::down(), groundProbe * 2, Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore)) {
      if (h.collider->transform()->IsChildOf(t)) continue;
      next.y = h.point.y;
      break;
    }
  }
  velocity_ = (next - pos) / dt;
  if (updateRotation) {
    Quaternion want = Quaternion::LookRotation(dir, Vector3::up());
    t->SetPositionAndRotation(next,
                              Quaternion::RotateTowards(t->rotation(), want, angularSpeed * dt));
  } else {
    t->SetPosition(next);
  }
  if (left - step <= std::max(stoppingDistance, 1e-4f)) reached_ = true;
}

}  // namespace engine
