#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Tweens of a transform. Each targets the transform, so destroying its
// object ends the tween, and Tween::Kill(transform) stops them. A null
// transform gives a tween that is already dead.
std::shared_ptr<Tweener> DOMove(Transform* t, const Vector3& to, float duration);
std::shared_ptr<Tweener> DOLocalMove(Transform* t, const Vector3& to, float duration);
std::shared_ptr<Tweener> DOScale(Transform* t, const Vector3& to, float duration);
std::shared_ptr<Tweener> DOScale(Transform* t, float to, float duration);
// Turns to the rotation of `euler` (degrees) along the shortest arc.
std::shared_ptr<Tweener> DORotate(Transform* t, const Vector3& euler, float duration);
std::shared_ptr<Tweener> DOLocalRotate(Transform* t, const Vector3& euler, float duration);

}  // namespace engine
