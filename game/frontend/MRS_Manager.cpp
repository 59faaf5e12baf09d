/*
 * Records the object's position, angles and scale once in Awake, and treats them as the rest pose
 * from then on. Play starts one tween for each enabled motion out of that pose, and the three run
 * independently. Both a replay and a disable go through StopAndRestore, so offsets are never added
 * to a half-finished motion and don't build up.
 */
#include "game/frontend/MRS_Manager.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

void Configure(engine::Tween& tween, const MRS_Manager::Props& p, float delay) {
  tween.SetEase(p.ease).SetLoops(p.loops, p.loopType).SetDelay(delay).SetUpdate(true);
}

void KillTween(engine::TweenHandle& tween) {
  if (tween && tween->IsActive()) tween->Kill();
  tween.reset();
}

}  // namespace

void MRS_Manager::Awake() {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
    startPosition_ = engine::Vector3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0);
  else
    startPosition_ = transform()->localPosition();
  startAngles_ = transform()->localEulerAngles();
  startScale_ = transform()->localScale();
}

// While isOnEnable stays false, a disable ends this play for good, because OnEnable then starts
// nothing.
void MRS_Manager::Start() {
  if (!isOnEnable) Play();
}

void MRS_Manager::OnEnable() {
  if (isOnEnable) Play();
}

void MRS_Manager::OnDisable() {
  StopAndRestore();
}

bool MRS_Manager::playing() const {
  for (const engine::TweenHandle& t : {moveTween_, rotateTween_, scaleTween_})
    if (t && t->IsActive()) return true;
  return false;
}

void MRS_Manager::Play() {
  StopAndRestore();
  engine::Transform* t = transform();
  if (canMove) {
    // Start (10, 5) with a value of (0, 20) ends at (10, 25).
    engine::Vector3 end = startPosition_ + movement.value;
    // A UI element is placed by its anchored position.
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    auto tween = rt ? engine::DOAnchorPos(rt, {end.x, end.y}, movement.duration)
                    : engine::DOLocalMove(t, end, movement.duration);
    Configure(*tween, movement, setMoveDelay);
    moveTween_ = tween;
  }
  if (canRorate) {
    // Through the angles, not the shortest arc, so a full turn spins.
    engine::Vector3 from = startAngles_;
    engine::Vector3 by = rotation.value;
    // The tween drives a plain 0 to 1 factor: from 0 with 360 to add, a factor of 0.5 sets 180.
    auto tween = engine::Tween::To(
        [] { return 0.0f; }, [t, from, by](float k) { t->SetLocalEulerAngles(from + by * k); },
        1.0f, rotation.duration);
    tween->SetTarget(t);
    Configure(*tween, rotation, setRotationDelay);
    rotateTween_ = tween;
  }
  if (canScale) {
    auto tween = engine::DOScale(t, scale.value, scale.duration);
    Configure(*tween, scale, setScaleDelay);
    scaleTween_ = tween;
  }
}

// Tweens are killed before the pose is written, so none is left running to overwrite it.
void MRS_Manager::StopAndRestore() {
  KillTween(moveTween_);
  KillTween(rotateTween_);
  KillTween(scaleTween_);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
    rt->anchoredPosition = {startPosition_.x, startPosition_.y};
  else
    transform()->SetLocalPosition(startPosition_);
  transform()->SetLocalEulerAngles(startAngles_);
  transform()->SetLocalScale(startScale_);
}
