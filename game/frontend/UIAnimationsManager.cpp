/*
 * Opening the panel gives each item a delay and hands it to Animate, which sets the starting pose
 * at once and launches tweens towards the end pose. Their handles gather in running_, so that
 * closing the panel can stop whatever still plays and start the next opening with an empty list.
 */
#include "game/frontend/UIAnimationsManager.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// An item resting at x = 100 starts its slide from x = -300.
constexpr float kSlideDistance = 400;

}  // namespace

engine::Ease UIAnimationsManager::ToEase(ScaleType type) {
  switch (type) {
    case ScaleType::linear:
      return engine::Ease::Linear;
    case ScaleType::easeOutBack:
      return engine::Ease::OutBack;
    case ScaleType::easeInBack:
      return engine::Ease::InBack;
    case ScaleType::easeInBounce:
      return engine::Ease::InBounce;
    case ScaleType::easeOutBounce:
      return engine::Ease::OutBounce;
    case ScaleType::easeOutElastic:
      return engine::Ease::OutElastic;
    case ScaleType::easeInElastic:
      return engine::Ease::InElastic;
  }
  // Reached only by a value outside the enum.
  return engine::Ease::Linear;
}

float UIAnimationsManager::StartDelay(size_t index) const {
  return (isInitialDelay ? initialDelay : 0) + static_cast<float>(index) * nextScaleDelay;
}

void UIAnimationsManager::OnEnable() {
  // An empty slot is skipped but keeps its turn, leaving a gap in the timing.
  for (size_t i = 0; i < scaleAbleItems.size(); ++i)
    if (engine::GameObject* g = scaleAbleItems[i].get()) Animate(g, StartDelay(i), true);
  // The fixed items fade in behind the first popped one.
  for (const engine::Ref<engine::GameObject>& g : nonScaleAbleItems)
    if (g) Animate(g.get(), StartDelay(0), false);
}

void UIAnimationsManager::Animate(engine::GameObject* item, float delay, bool scaled) {
  engine::Transform* t = item->transform();
  const engine::Ease ease = ToEase(scaleType);
  auto launch = [&](std::shared_ptr<engine::Tweener> tween, float wait) {
    tween->SetDelay(wait).SetUpdate(ignoreTime);
    running_.push_back(tween);
    return tween;
  };
  // Unscaled items get no other tween, so they fade whatever the settings say.
  bool fade = alphaChange || animationType == AnimationType::forthAnimType || !scaled;
  if (fade) {
    auto* group = item->GetComponent<engine::CanvasGroup>();
    // Added once and found again at later openings.
    if (!group) group = item->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    launch(engine::DOFade(group, 1, appearTime), delay)->SetEase(engine::Ease::Linear);
  }
  if (!scaled || animationType == AnimationType::forthAnimType) return;
  if (animationType == AnimationType::thirdAnimType) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
      // The item's present position is taken as the end, so it must be at rest here; the
      // completing kill in OnDisable sees to that while reFresh is on.
      engine::Vector2 end = rt->anchoredPosition;
      rt->anchoredPosition = end - engine::Vector2(kSlideDistance, 0);
      launch(engine::DOAnchorPos(rt, end, scaleTime), delay)->SetEase(ease);
    }
    return;
  }
  t->SetLocalScale(fromTo ? scaleFrom : engine::Vector3::zero());
  launch(engine::DOScale(t, scaleTo, scaleTime), delay)->SetEase(ease);
  if (animationType == AnimationType::secondAnimType && noOfRotations > 0) {
    // Whole turns end where they began; the tween spins through them.
    auto spin = engine::Tween::To([t] { return t->localEulerAngles().z; },
                                  [t](float z) {
                                    t->SetLocalEulerAngles({0, 0, z});
                                  },
                                  360.0f * static_cast<float>(noOfRotations), scaleTime);
    spin->SetTarget(t);
    launch(spin, delay)->SetEase(engine::Ease::OutCubic);
  }
}

void UIAnimationsManager::OnDisable() {
  // Closing midway: jump to the end, so a panel never reopens half grown.
  for (engine::TweenHandle& tween : running_)
    if (tween && tween->IsActive()) tween->Kill(reFresh);
  running_.clear();
}
