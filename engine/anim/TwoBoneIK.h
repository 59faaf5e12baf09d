#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Turns `upper` and `lower` so that `end` reaches `target` (blended from where
// it is by `weight`), or gets as close as the chain's length allows. The chain
// bends in the plane through `hint` when one is given, else in the plane it
// already bends in, so a knee never flips backwards between frames.
// `lowerRotation`, when given, receives the lower bone's world rotation
// after the solve, so a caller turning `end` need not work it out again.
void SolveTwoBoneIK(Transform* upper, Transform* lower, Transform* end, const Vector3& target,
                    float weight, const Vector3* hint = nullptr,
                    Quaternion* lowerRotation = nullptr);

}  // namespace engine
