#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline. A tween added to a sequence is run
// by it alone (it stops playing on its own); add it before the sequence
// starts. Delays and loops of a child count inside its slot. The sequence's
// own ease (Linear unless set) bends the whole timeline.
class Sequence final : public Tween {
 public:
  static std::shared_ptr<Sequence> Create();

  // After everything added so far.
  Sequence& Append(TweenHandle tween);
  // At the same start as the tween appended or inserted last.
  Sequence& Join(TweenHandle tween);
  Sequence& Insert(float atSeconds, TweenHandle tween);
  // The same, for the end of a setter chain: Append(To(...)->SetEase(e)).
  Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
  Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
  Sequence& Insert(float atSeconds, Tween& tween) {
    return Insert(atSeconds, tween.shared_from_this());
  }
  Sequence& AppendInterval(float seconds);
  // Shifts everything added so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback fn);
  Sequence& InsertCallback(float atSeconds, Callback fn);

  double PassDuration() const override { return duration_; }

 protected:
  void Startup() override;
  void ApplyAt(double position, long long pass) override;
  void Stopped() override;
  void Reset() override;

 private:
  struct Item {
    double start = 0;
    TweenHandle tween;
    Callback callback;
    double length() const;
  };
  Sequence();
  bool Accepts(const TweenHandle& tween) const;
  void Add(double at, TweenHandle tween);
  void Rewind();

  std::vector<Item> items_;
  double duration_ = 0;
  double lastStart_ = 0;
  double prevPos_ = -1;  // timeline position last applied; -1 before the first
  long long lastPass_ = 0;
};

}  // namespace engine
