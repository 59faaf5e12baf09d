// The engine's routine scheduler and timed calls.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

using detail::Guarded;

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine, std::string name) {
  // A null, inactive or destroy-queued owner gets an empty handle, and nothing is added to tasks_.
  if (!owner || !owner->gameObject_->activeInHierarchy_ || owner->destroyQueued_) {
    Log::Warning("Routine couldn't be started because \"" +
                 (owner ? owner->gameObject_->name : std::string("?")) + "\" is inactive");
    return {};
  }
  // The task owns the coroutine frame from here on, and Resume or StopRoutine destroys it.
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextRoutineId_++;
  task->owner = owner;
  task->name = std::move(name);
  task->root = h;
  task->leaf = h;
  h.promise().task = task.get();
  RoutineTask* raw = task.get();
  // Listed before the first Resume, because the body runs inside that call up to its first
  // suspension and may already stop itself by handle or name.
  tasks_.push_back(std::move(task));
  Resume(*raw);
  return {raw->id};
}

// Continues the leaf but tests the root for completion, so the task ends only when the outermost
// coroutine does. The wait state is cleared first, leaving None, which ResumeRoutines treats as a
// wait for the next frame.
void Engine::Resume(RoutineTask& task) {
  if (task.finished || task.stopped) return;
  task.wait = WaitKind::None;
  task.predicate = nullptr;
  task.running = true;
  std::coroutine_handle<> leaf = task.leaf;
  leaf.resume();
  task.running = false;
  if (task.root.done()) {
    // The stored exception is rethrown inside Guarded so that it is logged under the owner's name
    // and goes no further.
    if (auto ex = task.root.promise().exception) {
      Guarded(task.owner, "routine", [&] { std::rethrow_exception(ex); });
    }
    task.finished = true;
  }
  // A routine stopped from its own body was only flagged; its frame can be destroyed now that
  // control has come back.
  if (task.finished || task.stopped) {
    task.finished = true;
    if (task.root) task.root.destroy();
    task.root = nullptr;
  }
}

// The count is taken up front, so routines started during the pass aren't visited: StartRoutine
// has already run their first stretch.
void Engine::ResumeRoutines(bool fixedPass) {
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->finished || t->stopped || t->running) continue;
    bool ready = false;
    switch (t->wait) {
      case WaitKind::FixedStep:
        // A task that recorded step 7 resumes once the counter reaches 8.
        ready = fixedPass && fixedSteps_ > t->fixedStep;
        break;
      case WaitKind::GameTime:
        // The frame test makes even a zero wait last until a later frame. The small tolerance
        // absorbs rounding: with until at 2.0, a clock of 1.9999999995 counts as due.
        ready = !fixedPass && Time::frameCount > t->frame && time_ >= t->until - 1e-9;
        break;
      case WaitKind::RealTime:
        ready = !fixedPass && Time::frameCount > t->frame && unscaledTime_ >= t->until - 1e-9;
        break;
      case WaitKind::Frame:
      case WaitKind::None:
        ready = !fixedPass && Time::frameCount > t->frame;
        break;
      case WaitKind::Predicate:
        if (!fixedPass && Time::frameCount > t->frame) {
          // If the predicate throws, ready stays false and it is asked again next frame; an empty
          // one counts as satisfied.
          Guarded(t->owner, "Until", [&] { ready = !t->predicate || t->predicate(); });
        }
        break;
    }
    if (ready) Resume(*t);
  }
}

uint64_t Engine::ParkPredicate(std::function<bool()> predicate) {
  uint64_t id = nextPredicateId_++;
  parkedPredicates_.emplace(id, std::move(predicate));
  return id;
}

// Each id can be redeemed once; an unknown or already taken id yields an empty function.
std::function<bool()> Engine::TakePredicate(uint64_t id) {
  auto it = parkedPredicates_.find(id);
  if (it == parkedPredicates_.end()) return nullptr;
  std::function<bool()> fn = std::move(it->second);
  parkedPredicates_.erase(it);
  return fn;
}

void Engine::StopRoutine(Behaviour* owner, RoutineHandle handle) {
  for (auto& t : tasks_)
    if (t->id == handle.id && t->owner == owner && !t->finished) {
      t->stopped = true;
      // Destroying a coroutine while it executes is undefined behaviour, so a running one keeps
      // its frame until Resume regains control.
      if (!t->running) {
        t->finished = true;
        if (t->root) t->root.destroy();
        t->root = nullptr;
      }
    }
}

// Stops all of the owner's unfinished routines with this name, not just the first.
void Engine::StopRoutine(Behaviour* owner, const std::string& name) {
  for (auto& t : tasks_)
    if (t->owner == owner && !t->finished && t->name == name)
      StopRoutine(owner, RoutineHandle{t->id});
}

void Engine::StopRoutines(Behaviour* owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->owner == owner && !t->finished) StopRoutine(owner, RoutineHandle{t->id});
  }
}

// ---------------------------------------------------------------- timed calls

void Engine::AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn,
                       float delay, float period) {
  TimedCall c;
  c.owner = owner;
  // The raw pointer serves only for comparison in CancelInvoke and IsInvoking; RunTimedCalls goes
  // through `owner` to learn whether the behaviour still exists.
  c.ownerRaw = owner;
  c.name = name;
  c.fn = std::move(fn);
  c.due = time_ + std::max(0.0f, delay);
  // A negative period marks a one-shot call; zero or more repeats, at least 0.0001 apart.
  c.period = period;
  timedCalls_.push_back(std::move(c));
}

void Engine::RunTimedCalls() {
  const size_t n = timedCalls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timedCalls_[i].cancelled) continue;
    Behaviour* owner = timedCalls_[i].owner.get();
    if (!owner || owner->destroyQueued_) {
      timedCalls_[i].cancelled = true;
      continue;
    }
    if (time_ + 1e-9 < timedCalls_[i].due) continue;
    // Copied out because the callback may add timed calls and grow the list while it runs.
    std::function<void()> fn = timedCalls_[i].fn;
    // Settled before the callback, so a CancelInvoke made inside it sticks. The next due time
    // counts from the old one, not from now: due 1.0 with period 0.5, run at 1.2, comes due again
    // at 1.5. A late call runs once per pass until it catches up.
    if (timedCalls_[i].period >= 0)
      timedCalls_[i].due += std::max(timedCalls_[i].period, 1e-4f);
    else
      timedCalls_[i].cancelled = true;
    Guarded(owner, "Invoke", fn);
  }
}

void Engine::CancelInvoke(Behaviour* owner, const std::string* name) {
  // Entries are flagged rather than erased, which keeps the indices of a RunTimedCalls pass in
  // progress valid. A null name matches all of the owner's calls.
  for (TimedCall& c : timedCalls_)
    if (c.ownerRaw == owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string* name) const {
  for (const TimedCall& c : timedCalls_)
    if (!c.cancelled && c.ownerRaw == owner && (!name || c.name == *name)) return true;
  return false;
}

}  // namespace engine
