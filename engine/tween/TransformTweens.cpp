/*
 * Builds tweens that drive a transform's position, scale or rotation. Each public function picks a
 * getter, a setter and a blend function and passes them to Make, which wires them into a
 * ValueTweener and ties the tween to the transform. The tween reads its start value when its delay
 * has passed, not when the function is called.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}

template <class T, class Get, class Set>
std::shared_ptr<Tweener> Make(Transform* t, const T& to, float duration,
                              T (*lerp)(const T&, const T&, float), Get get, Set set) {
  // Both lambdas hold this Ref instead of the raw pointer, so a transform destroyed mid-tween is
  // neither read nor written.
  Ref<Transform> ref(t);
  auto tween = ValueTweener<T>::Make([ref, get]() { return ref ? get(*ref) : T{}; },
                                     [ref, set](T v) {
                                       if (ref) set(*ref, v);
                                     },
                                     to, duration, lerp);
  // ValueTweener::Make has already launched the tween, so a null transform needs a Kill. The
  // caller still gets a valid pointer and can chain setters on it.
  if (t)
    tween->SetTarget(t);
  else
    tween->Kill();
  return tween;
}
}  // namespace

std::shared_ptr<Tweener> DOMove(Transform* t, const Vector3& to, float duration) {
  return Make<Vector3>(
      t, to, duration, Lerp, [](Transform& x) { return x.position(); },
      [](Transform& x, Vector3 v) { x.SetPosition(v); });
}

std::shared_ptr<Tweener> DOLocalMove(Transform* t, const Vector3& to, float duration) {
  return Make<Vector3>(
      t, to, duration, Lerp, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}

std::shared_ptr<Tweener> DOScale(Transform* t, const Vector3& to, float duration) {
  return Make<Vector3>(
      t, to, duration, Lerp, [](Transform& x) { return x.localScale(); },
      [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}

std::shared_ptr<Tweener> DOScale(Transform* t, float to, float duration) {
  return DOScale(t, Vector3(to, to, to), duration);
}

std::shared_ptr<Tweener> DORotate(Transform* t, const Vector3& euler, float duration) {
  // The angles become a quaternion at once, so whole turns are lost: 360 degrees names the same
  // rotation as 0.
  return Make<Quaternion>(
      t, Quaternion::Euler(euler), duration, Slerp, [](Transform& x) { return x.rotation(); },
      [](Transform& x, Quaternion q) { x.SetRotation(q); });
}

std::shared_ptr<Tweener> DOLocalRotate(Transform* t, const Vector3& euler, float duration) {
  return Make<Quaternion>(
      t, Quaternion::Euler(euler), duration, Slerp, [](Transform& x) { return x.localRotation(); },
      [](Transform& x, Quaternion q) { x.SetLocalRotation(q); });
}

}  // namespace engine
