/*
 * Keeps a task's leaf on the innermost routine of a nested chain: awaiting a child moves it down,
 * the child's end moves it back up, and a wait records on the task what it waits for.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::HandOver Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
#if SPOKES_SYMMETRIC_TRANSFER
    return p.continuation;
#else
    // Nothing of this frame is touched after the parent resumes: it may
    // destroy this routine on the way.
    std::coroutine_handle<> parent = p.continuation;
    parent.resume();
    return;
#endif
  }
#if SPOKES_SYMMETRIC_TRANSFER
  return std::noop_coroutine();
#endif
}

Routine::HandOver Routine::await_suspend(Handle parent) {
  promise_type& p = handle_.promise();
  p.continuation = parent;
  p.task = parent.promise().task;
  // Set before the child runs, because the child may finish at once and move the leaf back to the
  // parent.
  if (p.task) p.task->leaf = handle_;
#if SPOKES_SYMMETRIC_TRANSFER
  return handle_;
#else
  handle_.resume();
#endif
}

void Routine::await_resume() {
  // A child's exception is held in its promise until here, where it surfaces in the parent that
  // awaited it.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->wait = kind;
  task->frame = Time::frameCount;
  if (Engine::HasCurrent()) {
    Engine& e = Engine::Current();
    // Other waits carry id 0, which drops any predicate left from an earlier wait.
    task->predicate = predicateId ? e.TakePredicate(predicateId) : nullptr;
    task->fixedStep = e.fixedStepCount();
    // With gameTime() at 12.5, Seconds(2) gives 14.5.
    task->until = (kind == WaitKind::RealTime ? e.realTime() : e.gameTime()) + seconds;
  }
}

uint64_t detail::ParkPredicate(std::function<bool()> predicate) {
  return Engine::HasCurrent() ? Engine::Current().ParkPredicate(std::move(predicate)) : 0;
}

}  // namespace engine
