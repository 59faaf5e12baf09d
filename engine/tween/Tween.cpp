/*
 * Turns elapsed time into tween positions and decides when callbacks run. Launch registers a new
 * tween with the tween system, whose Update calls Step; Step adds the frame time to time_ and
 * passes it to Goto. Goto takes off the delay, finds the pass and the position in it, and hands
 * both to the subclass through ApplyAt. Setters and callbacks may kill the tween while it runs, so
 * Goto checks active_ again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {
// Frame times summed in double land a hair short of or past a round
// duration; a tween this close to its end is at its end.
constexpr double kEndSlack = 1e-5;

// Unclamped, so an overshooting ease carries through: from 0 to 10 at t = 1.1 gives 11.
float LerpFloat(const float& a, const float& b, float t) {
  return a + (b - a) * t;
}
Vector2 LerpVector2(const Vector2& a, const Vector2& b, float t) {
  return a + (b - a) * t;
}
Vector3 LerpVector3(const Vector3& a, const Vector3& b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}
Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

Tween::Tween() = default;
Tween::~Tween() = default;

// Needs a shared_ptr to own the tween already, because of shared_from_this, so it can't be called
// from a constructor. With no engine the tween is inactive from the start.
void Tween::Launch() {
  if (!Engine::HasCurrent()) {
    active_ = playing_ = false;
    return;
  }
  Engine& e = Engine::Current();
  // Step skips a tween while this equals the current frame; -1 lets one made outside a frame
  // advance at its first step.
  createdFrame_ = e.inFrame() ? Time::frameCount : -1;
  e.GetSystem<TweenSystem>().Add(shared_from_this());
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Eased prefers a curve when there is one, so a named ease must drop it.
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  curve_ = std::make_shared<AnimationCurve>(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Goto subtracts the delay from the total time, so changing it after the start would make the
  // tween jump.
  if (!started_) delay_ = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means forever, and 0 is raised to 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  // Lets TargetLost tell a destroyed target from one that was never set.
  hasTarget_ = target != nullptr;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::OnStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Callback fn) {
  onKill_ = std::move(fn);
  return *this;
}

float Tween::Eased(float t) const {
  if (curve_)
    return t <= 0 ? curve_->Evaluate(0) : t >= 1 ? curve_->Evaluate(1) : curve_->Evaluate(t);
  return EaseValue(ease_, t);
}

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return PassDuration() * loops_;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(elapsed_);
  // With 2-second passes and 5 seconds elapsed, pass_ is 2 and the result is 1.
  return static_cast<float>(elapsed_ - static_cast<double>(pass_) * PassDuration());
}

float Tween::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? TotalDuration() : PassDuration());
}

void Tween::Fire(const Callback& fn) {
  if (fn) Engine::Guard(nullptr, "tween callback", fn);
}

void Tween::Deactivate(bool silently) {
  if (!active_) return;
  // Cleared before the hooks run, so a Kill from inside onKill_ returns at once.
  active_ = false;
  playing_ = false;
  Stopped();
  if (!silently) Fire(onKill_);
}

void Tween::Pause() {
  playing_ = false;
}
void Tween::Play() {
  if (active_) playing_ = true;
}

void Tween::Restart(bool includeDelay) {
  Rewind();
  if (!active_) return;
  // Starts the clock where the delay ends, so the next Goto begins at position 0.
  if (!includeDelay) time_ = delay_;
  playing_ = true;
}

void Tween::Rewind() {
  if (!active_) return;
  // Before the start no start value has been read, so there is nothing to put back. started_ stays
  // true, which keeps Startup and onStart_ from running again on a replay.
  if (started_) Reset();
  time_ = elapsed_ = 0;
  pass_ = 0;
  completed_ = false;
  playing_ = false;
  // Like a new tween: the frame that asked spends none of its time on it.
  createdFrame_ = Engine::HasCurrent() && Engine::Current().inFrame() ? Time::frameCount : -1;
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete && !completed_) {
    // An endless tween has no end to jump to; killed in pass 3, it gets 4 loops and so a finite
    // total.
    if (loops_ < 0) loops_ = pass_ + 1;  // finish the pass under way
    Goto(delay_ + TotalDuration());
  }
  Deactivate(false);
}

bool Tween::Step() {
  // False makes the tween system drop the tween; a nested one is driven by its sequence instead.
  if (!active_ || nested_) return false;
  if (TargetLost()) {
    Deactivate(true);
    return false;
  }
  if (!playing_ || createdFrame_ == Time::frameCount) return true;
  time_ += unscaled_ ? Time::unscaledDeltaTime : Time::deltaTime;
  if (Goto(time_)) {
    if (autoKill_) {
      Deactivate(false);
      return false;
    }
    // Without auto-kill the tween stays registered, paused at its end, ready for Restart.
    playing_ = false;
  }
  return active_;
}

bool Tween::Goto(double time) {
  if (!active_) return false;
  double local = time - delay_;
  if (!started_) {
    // Still in the delay: no start value is read and no callback runs.
    if (local < 0) return false;
    started_ = true;
    Startup();
    Fire(onStart_);
    if (!active_) return false;
  }
  const double pass = PassDuration();
  const double total = TotalDuration();
  // An endless tween has an infinite total and never gets here as complete; a zero-length one with
  // finite loops completes on its first call.
  const bool complete = local >= total - kEndSlack;
  const long long previousPass = pass_;
  double position;
  if (complete) {
    local = total;
    // The end belongs to the last pass, not to a new one: three 2-second loops end in pass 2 at
    // position 2, where dividing would give pass 3 at 0.
    pass_ = loops_ > 0 ? loops_ - 1 : 0;
    position = pass;
  } else {
    local = std::max(local, 0.0);
    // With 2-second passes, local 5 gives pass 2 and position 1. The test avoids dividing by a
    // zero-length pass.
    pass_ = pass > 0 ? static_cast<long long>(std::floor(local / pass)) : 0;
    position = std::clamp(local - static_cast<double>(pass_) * pass, 0.0, pass);
  }
  if (pass_ > previousPass) {
    // Close the pass being left, so a sequence's children and callbacks at
    // its end are not skipped by a long frame.
    const bool backward = loopType_ == LoopType::Yoyo && previousPass % 2 == 1;
    // A backward pass ends at 0, a forward one at its full length.
    ApplyAt(backward ? 0 : pass, previousPass);
    if (!active_) return false;
  }
  // Odd passes are mirrored: 0.5 into a 2-second pass becomes 1.5. Two Yoyo loops therefore finish
  // back at the start value.
  if (loopType_ == LoopType::Yoyo && pass_ % 2 == 1) position = pass - position;
  elapsed_ = local;
  ApplyAt(position, pass_);
  if (!active_) return false;
  Fire(onUpdate_);
  if (!complete) {
    // Moving back before the end arms onComplete_ again; staying at the end doesn't repeat it.
    completed_ = false;
    return false;
  }
  if (!completed_) {
    completed_ = true;
    Fire(onComplete_);
  }
  return true;
}

int Tween::Kill(Object* target, bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* s = Engine::Current().FindSystem<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* s = Engine::Current().FindSystem<TweenSystem>();
  return s ? s->KillAll(complete) : 0;
}

std::shared_ptr<Tweener> Tween::To(std::function<float()> getter, std::function<void(float)> setter,
                                   float endValue, float duration) {
  return ValueTweener<float>::Make(std::move(getter), std::move(setter), endValue, duration,
                                   LerpFloat);
}
std::shared_ptr<Tweener> Tween::To(std::function<Vector2()> getter,
                                   std::function<void(Vector2)> setter, Vector2 endValue,
                                   float duration) {
  return ValueTweener<Vector2>::Make(std::move(getter), std::move(setter), endValue, duration,
                                     LerpVector2);
}
std::shared_ptr<Tweener> Tween::To(std::function<Vector3()> getter,
                                   std::function<void(Vector3)> setter, Vector3 endValue,
                                   float duration) {
  return ValueTweener<Vector3>::Make(std::move(getter), std::move(setter), endValue, duration,
                                     LerpVector3);
}
std::shared_ptr<Tweener> Tween::To(std::function<Color()> getter, std::function<void(Color)> setter,
                                   Color endValue, float duration) {
  return ValueTweener<Color>::Make(std::move(getter), std::move(setter), endValue, duration,
                                   LerpColor);
}

std::shared_ptr<Tweener> Tween::Delay(float seconds) {
  // ValueTweener skips an empty getter and setter, so only the timing and the callbacks remain.
  return ValueTweener<float>::Make(nullptr, nullptr, 0, seconds, LerpFloat);
}

}  // namespace engine
