#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include "engine/core/Coroutine.h"

namespace engine {

struct RoutineTask;

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A delayed routine: a C++20 coroutine that waits with co_await on
// Seconds, RealSeconds, NextFrame, NextFixedStep, Until or another Routine.
// Write routines as member functions taking their arguments by value; a
// lambda coroutine that captures would leave its captures dangling.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  // A routine hands over to its child or its parent by returning it from
  // await_suspend, which compiles to a tail call. The browser build, whose
  // frame loop cannot unwind through tail calls, resumes it in place instead
  // (routines nest a few levels at most, so the stack stays shallow).
#if SPOKES_SYMMETRIC_TRANSFER
  using HandOver = std::coroutine_handle<>;
#else
  using HandOver = void;
#endif

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    HandOver await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::coroutine_handle<> continuation;  // the routine that awaits this one
    RoutineTask* task = nullptr;
    std::exception_ptr exception;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) {
    o.handle_ = nullptr;
  }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const {
    return static_cast<bool>(handle_);
  }
  bool done() const {
    return !handle_ || handle_.done();
  }

  // Awaiting a routine runs it as a child: the parent resumes when it ends.
  bool await_ready() const noexcept {
    return done();
  }
  HandOver await_suspend(Handle parent);
  void await_resume();

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

enum class WaitKind { None, GameTime, RealTime, Frame, FixedStep, Predicate };

// Scheduler state of one started routine; owned by the engine.
struct RoutineTask {
  uint64_t id = 0;
  class Behaviour* owner = nullptr;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int frame = 0;
  int64_t fixedStep = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

namespace detail {
// Kept trivially destructible on purpose: g++ 12 can destroy the temporary
// operand of a co_await twice, so the awaiter owns nothing. A predicate waits
// in the engine under `predicateId` until the routine suspends on it.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  uint64_t predicateId = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
uint64_t ParkPredicate(std::function<bool()> predicate);
}  // namespace detail

// Waits `s` seconds of game time (frozen while the time scale is 0).
inline detail::WaitAwaiter Seconds(double s) {
  return {WaitKind::GameTime, s, {}};
}
// Waits `s` seconds of real time, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(double s) {
  return {WaitKind::RealTime, s, {}};
}
// Resumes in the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() {
  return {WaitKind::Frame, 0, {}};
}
// Resumes after the next physics step.
inline detail::WaitAwaiter NextFixedStep() {
  return {WaitKind::FixedStep, 0, {}};
}
// Resumes in the first frame's routine pass (from the next frame) where it holds.
// g++ 12 destroys a lambda temporary in a co_await operand twice, so a lambda
// written inline may capture only trivially destructible values (this,
// pointers, numbers). To wait on a predicate that owns something, build it
// first: `std::function<bool()> ready = [p] {...}; co_await Until(std::move(ready));`
template <class F>
detail::WaitAwaiter Until(F predicate) {
  if constexpr (!std::is_same_v<F, std::function<bool()>>) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "Until: capture only this, pointers or plain values in an inline lambda "
                  "(see the comment above Until)");
  }
  return {WaitKind::Predicate, 0,
          detail::ParkPredicate(std::function<bool()>(std::move(predicate)))};
}

}  // namespace engine
