#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenSystem::~TweenSystem() {
  // Handles may outlive the engine; they must read inactive, with no
  // callbacks into a world that is gone.
  for (auto& t : tweens_)
    t->Deactivate(true);
}

void TweenSystem::Add(TweenHandle tween) {
  tweens_.push_back(std::move(tween));
}

void TweenSystem::Update() {
  // Tweens made by callbacks during the pass land past `n` and wait a frame.
  const size_t n = tweens_.size();
  bool dropped = false;
  for (size_t i = 0; i < n; ++i) {
    TweenHandle t = tweens_[i];
    if (!t->Step()) dropped = true;
  }
  if (dropped || tweens_.size() != n)
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t->active_ || t->nested_; });
}

int TweenSystem::Kill(Object* target, bool complete) {
  if (!target) return 0;
  std::vector<TweenHandle> hit;
  for (auto& t : tweens_)
    if (t->active_ && !t->nested_ && t->target_.get() == target) hit.push_back(t);
  for (auto& t : hit)
    t->Kill(complete);
  return static_cast<int>(hit.size());
}

int TweenSystem::KillAll(bool complete) {
  std::vector<TweenHandle> hit;
  for (auto& t : tweens_)
    if (t->active_ && !t->nested_) hit.push_back(t);
  for (auto& t : hit)
    t->Kill(complete);
  return static_cast<int>(hit.size());
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) {
    return t->active_ && !t->nested_;
  }));
}

}  // namespace engine
