/*
 * Plays child tweens and callbacks on one shared timeline. The builder methods place items until
 * the sequence starts, Startup sorts them, and ApplyAt then moves the playhead and seeks each
 * child to its local time. The previous position and pass number carry over between calls to
 * decide which callbacks were crossed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() {
  // Linear, so the children's own easing is not bent a second time.
  ease_ = Ease::Linear;
}

std::shared_ptr<Sequence> Sequence::Create() {
  std::shared_ptr<Sequence> s(new Sequence());
  s->Launch();
  return s;
}

double Sequence::Item::length() const {
  if (!tween) return 0;
  return tween->delay_ + tween->TotalDuration();
}

bool Sequence::Accepts(const TweenHandle& tween) const {
  // A running, already nested or self-containing tween would be driven twice.
  return !started_ && tween && tween.get() != this && tween->active_ && !tween->started_ &&
         !tween->nested_;
}

void Sequence::Add(double at, TweenHandle tween) {
  tween->nested_ = true;
  // A forever-looping child would never hand over to the next one.
  if (tween->loops_ < 0) tween->loops_ = 1;
  Item item;
  item.start = std::max(at, 0.0);
  item.tween = std::move(tween);
  // Join reads this to start alongside the latest added tween; callbacks leave it alone.
  lastStart_ = item.start;
  duration_ = std::max(duration_, item.start + item.length());
  items_.push_back(std::move(item));
}

Sequence& Sequence::Append(TweenHandle tween) {
  // A refused tween is dropped silently and the chain goes on.
  if (Accepts(tween)) Add(duration_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  if (Accepts(tween)) Add(lastStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  if (Accepts(tween)) Add(atSeconds, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Adds no item; moving the end makes the next Append start later.
  if (!started_ && seconds > 0) duration_ += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (started_ || !(seconds > 0)) return *this;
  for (Item& i : items_)
    i.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
  return InsertCallback(static_cast<float>(duration_), std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
  if (started_ || !fn) return *this;
  Item item;
  item.start = std::max(static_cast<double>(atSeconds), 0.0);
  item.callback = std::move(fn);
  duration_ = std::max(duration_, item.start);
  items_.push_back(std::move(item));
  return *this;
}

void Sequence::Startup() {
  // Stable, so items with equal starts keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::Rewind() {
  // Latest first, so where two children move one value the earliest wins.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween && it->tween->started_) it->tween->Goto(0);
  // Below any start time, so a callback at 0 fires again on the next forward step.
  prevPos_ = -1;
}

void Sequence::ApplyAt(double position, long long pass) {
  double pos = duration_ > 0 ? Eased(static_cast<float>(position / duration_)) * duration_ : 0;
  // Lands exactly on the end despite rounding in the easing.
  if (position >= duration_) pos = duration_;
  if (pass != lastPass_) {
    if (loopType_ == LoopType::Restart) Rewind();
    lastPass_ = pass;
  }
  const double prev = prevPos_;
  prevPos_ = pos;
  if (pos >= prev) {
    for (size_t i = 0; i < items_.size() && active_; ++i) {
      Item& item = items_[i];
      if (item.callback) {
        // Excluding prev and including pos fires a callback once per crossing: one at 1.5 fires on
        // the step 1.0 to 1.5, not on the step after.
        if (item.start > prev && item.start <= pos) Fire(item.callback);
        continue;
      }
      Tween& t = *item.tween;
      if (!t.active_) continue;
      if (t.TargetLost()) {
        t.Deactivate(true);
        continue;
      }
      const double local = pos - item.start;
      // Skips children not yet reached and those already finished.
      if (local < 0 || (t.completed_ && local >= item.length())) continue;
      t.Goto(std::min(local, item.length()));
    }
  } else {
    // Backwards runs latest first, so the earliest child has the last word on a shared value.
    for (size_t i = items_.size(); i-- > 0 && active_;) {
      Item& item = items_[i];
      if (item.callback) {
        if (item.start < prev && item.start >= pos) Fire(item.callback);
        continue;
      }
      Tween& t = *item.tween;
      if (!t.active_ || !t.started_) continue;
      if (t.TargetLost()) {
        t.Deactivate(true);
        continue;
      }
      const double local = std::clamp(pos - item.start, 0.0, item.length());
      // The child was at its end before this step and still is.
      if (local >= item.length() && prev - item.start >= item.length()) continue;
      t.Goto(local);
    }
  }
}

void Sequence::Reset() {
  Rewind();
  lastPass_ = 0;
}

void Sequence::Stopped() {
  for (Item& i : items_)
    if (i.tween) i.tween->Deactivate(true);
}

}  // namespace engine
