#include "engine/anim/TwoBoneIK.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-5f;

Vector3 Perpendicular(const Vector3& v, const Vector3& axis) {
  return v - axis * Vector3::Dot(v, axis);
}
}  // namespace

void SolveTwoBoneIK(Transform* upper, Transform* lower, Transform* end, const Vector3& target,
                    float weight, const Vector3* hint, Quaternion* lowerRotation) {
  if (lowerRotation && lower) *lowerRotation = lower->rotation();
  if (!upper || !lower || !end || weight <= 0) return;
  Vector3 a = upper->position(), b = lower->position(), c = end->position();
  float lenAB = (b - a).magnitude(), lenBC = (c - b).magnitude();
  if (lenAB < kTiny || lenBC < kTiny) return;

  Vector3 t = Vector3::LerpUnclamped(c, target, Mathf::Clamp01(weight));
  Vector3 toTarget = t - a;
  float dist = toTarget.magnitude();
  if (dist < kTiny) return;
  Vector3 u = toTarget / dist;
  // Keep a sliver of bend at full stretch so the bend direction survives.
  float reach = Mathf::Clamp(dist, std::fabs(lenAB - lenBC) + 1e-4f, lenAB + lenBC - 1e-4f);

  Vector3 bend = Perpendicular((hint ? *hint : b) - a, u);
  if (bend.sqrMagnitude() < 1e-8f) bend = Perpendicular(b - a, u);
  if (bend.sqrMagnitude() < 1e-8f) bend = Perpendicular(Vector3::up(), u);
  if (bend.sqrMagnitude() < 1e-8f) bend = Perpendicular(Vector3::forward(), u);
  bend.Normalize();

  // Law of cosines: where the middle joint sits along and off the line.
  float along = (lenAB * lenAB - lenBC * lenBC + reach * reach) / (2 * reach);
  float off = std::sqrt(Mathf::Max(0.0f, lenAB * lenAB - along * along));
  Vector3 middle = a + u * along + bend * off;

  Quaternion turnUpper = Quaternion::FromToRotation(b - a, middle - a);
  upper->SetRotation(turnUpper * upper->rotation());
  Vector3 reached = a + u * reach;
  if (lower->parent() != upper) {
    // Bones in between: let the hierarchy say where the joints went.
    Vector3 b1 = lower->position(), c1 = end->position();
    lower->SetRotation(Quaternion::FromToRotation(c1 - b1, reached - b1) * lower->rotation());
    if (lowerRotation) *lowerRotation = lower->rotation();
    return;
  }
  // The joints below turned with the upper bone about its root; working the
  // new poses out here spares redoing the world pose of every bone below.
  Vector3 b1 = a + turnUpper * (b - a), c1 = a + turnUpper * (c - a);
  const Transform* above = upper->parent();
  Quaternion upperNow = above ? above->rotation() * upper->localRotation() : upper->localRotation();
  Quaternion lowerNow = upperNow * lower->localRotation();
  Quaternion lowerGoal = Quaternion::FromToRotation(c1 - b1, reached - b1) * lowerNow;
  lower->SetLocalRotation(Quaternion::Inverse(upperNow) * lowerGoal);
  if (lowerRotation) *lowerRotation = upperNow * lower->localRotation();
}

}  // namespace engine
