#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value over a fixed time. The start value is read from the
// getter when the delay has passed, so chained tweens start where the last
// one left off.
class Tweener : public Tween {
 public:
  double PassDuration() const override { return duration_; }

 protected:
  explicit Tweener(float duration) : duration_(duration > 0 ? duration : 0) {}

 private:
  double duration_;
};

// The Tweener of a value type T; `Lerp` blends unclamped, since Back and
// Elastic eases overshoot.
template <class T>
class ValueTweener final : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  using Lerp = T (*)(const T&, const T&, float);

  static std::shared_ptr<ValueTweener> Make(Getter getter, Setter setter, T endValue,
                                            float duration, Lerp lerp) {
    std::shared_ptr<ValueTweener> t(
        new ValueTweener(std::move(getter), std::move(setter), endValue, duration, lerp));
    t->Launch();
    return t;
  }

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (getter_) start_ = getter_();
  }
  void ApplyAt(double position, long long) override {
    if (!setter_) return;
    const double d = PassDuration();
    if (position >= d) {
      setter_(end_);
    } else if (position <= 0) {
      setter_(start_);
    } else {
      setter_(lerp_(start_, end_, Eased(static_cast<float>(position / d))));
    }
  }

 private:
  ValueTweener(Getter getter, Setter setter, T endValue, float duration, Lerp lerp)
      : Tweener(duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(endValue),
        lerp_(lerp) {}

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  Lerp lerp_;
};

}  // namespace engine
