#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class Tweener;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

// A running value animation: a Tweener moves one value, a Sequence runs
// tweens on a timeline. The tween system owns a tween while it plays; callers
// keep a TweenHandle (or a weak_ptr) to steer it, and a handle outliving the
// tween just reads inactive. A tween starts playing on the frame after it is
// made, so its first step never spends time that passed before it existed.
//
// Defaults: ease OutQuad for a Tweener and Linear for a Sequence, no delay,
// one loop, game time.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  // A curve over [0, 1] in place of a named ease.
  Tween& SetEase(const AnimationCurve& curve);
  // Seconds to wait before starting, counted in the tween's own time.
  Tween& SetDelay(float seconds);
  // True: advance by real time, so the tween runs while the game is frozen.
  Tween& SetUpdate(bool unscaledTime);
  // `loops` passes (-1: forever); Yoyo plays every second pass backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The tween dies silently once `target` is destroyed; Tween::Kill(target)
  // kills every tween that names it.
  Tween& SetTarget(Object* target);
  // False: on completion the tween holds its end and stays alive, so it can
  // be restarted (an animation set up once and replayed). Default true.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(Callback fn);
  Tween& OnUpdate(Callback fn);
  // Runs once, in the frame the tween reaches its end (end value already set).
  Tween& OnComplete(Callback fn);
  Tween& OnKill(Callback fn);

  // Stops the tween; with `complete` it first jumps to its end and completes.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Back to the start (start values kept from the first run), then plays;
  // the delay runs again unless `includeDelay` is false.
  void Restart(bool includeDelay = true);
  // Back to the start, paused.
  void Rewind();
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return completed_; }
  // Seconds played since the delay ended, or of the current pass only.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one pass, or of all loops (infinity when looping forever);
  // without the delay.
  float Duration(bool includeLoops = true) const;
  Object* target() const { return target_.get(); }
  bool unscaledTime() const { return unscaled_; }

  // Kills every active tween whose target is `target`; returns how many.
  static int Kill(Object* target, bool complete = false);
  static int KillAll(bool complete = false);

  // A tween of any value reached through a getter and a setter.
  static std::shared_ptr<Tweener> To(std::function<float()> getter,
                                     std::function<void(float)> setter, float endValue,
                                     float duration);
  static std::shared_ptr<Tweener> To(std::function<Vector2()> getter,
                                     std::function<void(Vector2)> setter, Vector2 endValue,
                                     float duration);
  static std::shared_ptr<Tweener> To(std::function<Vector3()> getter,
                                     std::function<void(Vector3)> setter, Vector3 endValue,
                                     float duration);
  static std::shared_ptr<Tweener> To(std::function<Color()> getter,
                                     std::function<void(Color)> setter, Color endValue,
                                     float duration);
  // A timer: nothing moves, the callbacks run. Handy for delayed actions that
  // must ignore the time scale.
  static std::shared_ptr<Tweener> Delay(float seconds);

 protected:
  Tween();
  // Registers a new tween with the current engine's tween system.
  void Launch();

  // Seconds of one pass.
  virtual double PassDuration() const = 0;
  // Reads start values; runs once, when the delay has passed.
  virtual void Startup() {}
  // Sets the tween `position` seconds into pass `pass` (already mirrored for
  // a backward Yoyo pass).
  virtual void ApplyAt(double position, long long pass) = 0;
  // The tween stopped for good (killed, completed or its target gone).
  virtual void Stopped() {}
  // Puts a started tween back on its start values for a replay.
  virtual void Reset() { ApplyAt(0, 0); }
  // Ease of the whole tween at `t` in [0, 1].
  float Eased(float t) const;

 private:
  friend class Sequence;
  friend class TweenSystem;

  // Advances by this frame's time; false once the tween should be dropped.
  bool Step();
  // Puts the tween `time` seconds past its creation (delay included). Used
  // by Step and by a sequence driving its children. True when complete.
  bool Goto(double time);
  bool TargetLost() const { return hasTarget_ && !target_; }
  void Fire(const Callback& fn);
  void Deactivate(bool silently);
  double TotalDuration() const;

  Ease ease_ = kDefaultEase;
  std::shared_ptr<AnimationCurve> curve_;
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool autoKill_ = true;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Callback onStart_, onUpdate_, onComplete_, onKill_;

  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool completed_ = false;
  bool nested_ = false;  // owned and driven by a sequence
  int createdFrame_ = -1;
  double time_ = 0;     // seconds since creation, delay included
  double elapsed_ = 0;  // seconds since the delay ended
  long long pass_ = 0;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace engine

// Tween::To hands back a Tweener; callers should not need a second include.
#include "engine/tween/Tweener.h"  // IWYU pragma: export
