/*
 * Keeps a list of weak entries to animators and evaluates the active ones with the same frame
 * time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::current() {
  return Engine::Current().GetSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator* animator) {
  // Adding twice must not list an animator twice, or it would advance two steps a frame.
  for (const Ref<Animator>& a : animators_)
    if (a.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  std::erase_if(animators_,
                [animator](const Ref<Animator>& a) { return !a || a.get() == animator; });
}

void AnimatorSystem::Animate() {
  // A copy: IK callbacks may enable or disable animators.
  std::vector<Ref<Animator>> list = animators_;
  float dt = Time::deltaTime;
  for (const Ref<Animator>& ref : list) {
    Animator* a = ref.get();
    // An earlier animator's callback may have destroyed or disabled this one since the copy was
    // taken.
    if (!a || !a->isActiveAndEnabled()) continue;
    Engine::Guard(a, "Animate", [a, dt] { a->Evaluate(dt); });
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
