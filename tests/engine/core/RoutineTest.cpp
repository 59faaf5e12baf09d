/*
 * Checks coroutine routines and named timed calls on a Behaviour. Waiter's routines push strings
 * into events as they pass their co_await points, so a test starts one, steps the engine with
 * Frames or Advance, and reads the log to see how far it got. The fixture makes a new Waiter for
 * each test. A second Behaviour, SharedWaiter, shows how long a wait holds on to what its
 * predicate captured.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
 public:
  std::vector<std::string> events;
  // -1 means the wait has not ended. The unscaled clock is stored so that game and real waits can
  // be compared at any time scale.
  double resumedAtReal = -1;
  int fixedSeen = 0;

  Routine WaitGame(double s) {
    events.push_back("start");
    co_await Seconds(s);
    events.push_back("game");
    resumedAtReal = Time::unscaledTime;
  }
  Routine WaitReal(double s) {
    co_await RealSeconds(s);
    events.push_back("real");
    resumedAtReal = Time::unscaledTime;
  }
  Routine Child(std::string tag) {
    events.push_back(tag + ".in");
    co_await NextFrame();
    events.push_back(tag + ".out");
  }
  Routine Parent() {
    events.push_back("parent.in");
    co_await Child("child");
    events.push_back("parent.out");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      events.push_back("tick");
    }
  }
  // The predicate holds only a copy of the pointer, so the flag must outlive the wait.
  Routine WaitFlag(bool* flag) {
    co_await Until([flag] { return *flag; });
    events.push_back("flag");
  }
  Routine Fixed() {
    co_await NextFixedStep();
    // Stays 0 until a fixed step resumes the routine, then keeps the step count at that moment.
    fixedSeen = static_cast<int>(Engine::Current().fixedStepCount());
  }
  Routine StopSelf() {
    events.push_back("before");
    co_await NextFrame();
    // Stopping does not cut off the stretch that is running: the code goes on to the next
    // co_await, so "after-stop-call" is logged and "never" is not.
    StopAllRoutines();
    events.push_back("after-stop-call");
    co_await NextFrame();
    events.push_back("never");
  }
};

class RoutineTest : public spokes::test::EngineTest {
 protected:
  Waiter* w = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    w = GameObject::Create("w")->AddComponent<Waiter>();
  }
  // Counts exact matches in the log of whichever Waiter w points at now; one test points it at a
  // new one for each case.
  int Count(const std::string& e) {
    return static_cast<int>(std::count(w->events.begin(), w->events.end(), e));
  }
};

TEST_F(RoutineTest, RunsImmediatelyToFirstWait) {
  w->StartRoutine(w->WaitGame(1.0));
  // No frame has run yet, so StartRoutine itself must have run the body up to its first co_await.
  EXPECT_EQ(w->events, std::vector<std::string>{"start"});
}

TEST_F(RoutineTest, GameAndRealWaitsUnderTimeScale) {
  // One game second at scale 0.4 takes 1 / 0.4 = 2.5 real seconds; at scale 0 game time does not
  // move and the wait cannot end.
  struct Case {
    float scale;
    double gameResumeReal;  // real seconds until the game-time wait ends (-1: never)
  } cases[] = {{1.0f, 1.0}, {0.4f, 2.5}, {0.0f, -1}};
  for (const Case& c : cases) {
    // resumedAtReal is compared as an absolute time, so each case needs a clock that starts
    // afresh, and a w created after the restart.
    RestartEngine();
    w = GameObject::Create("w")->AddComponent<Waiter>();
    Waiter* other = GameObject::Create("o")->AddComponent<Waiter>();
    Time::timeScale = c.scale;
    w->StartRoutine(w->WaitGame(1.0));
    other->StartRoutine(other->WaitReal(1.0));
    // Four seconds cover the longest expected wait of 2.5, and steps of 0.01 keep a late resume
    // within the 0.02 tolerance.
    Advance(4.0f, 0.01f);
    EXPECT_NEAR(other->resumedAtReal, 1.0, 0.02) << "scale " << c.scale;
    if (c.gameResumeReal < 0)
      EXPECT_EQ(Count("game"), 0) << "scale " << c.scale;
    else
      EXPECT_NEAR(w->resumedAtReal, c.gameResumeReal, 0.02) << "scale " << c.scale;
  }
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenDone) {
  w->StartRoutine(w->Parent());
  EXPECT_EQ(w->events, (std::vector<std::string>{"parent.in", "child.in"}));
  // One frame is enough for both: the child's end resumes the parent in the same frame, not in the
  // next.
  Frames(1);
  EXPECT_EQ(w->events,
            (std::vector<std::string>{"parent.in", "child.in", "child.out", "parent.out"}));
}

TEST_F(RoutineTest, StopsWithItsObjectAndOnDeactivation) {
  w->StartRoutine(w->Forever());
  Frames(3);
  EXPECT_EQ(Count("tick"), 3);
  w->gameObject()->SetActive(false);
  Frames(3);
  w->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(Count("tick"), 3);  // deactivation stopped it for good

  w->StartRoutine(w->Forever());
  Frames(1);
  Destroy(w->gameObject());
  Frames(1);  // the frame of the destroy still runs it
  Frames(5);  // gone: nothing resumes into freed memory (asan checks this)
}

TEST_F(RoutineTest, StopByHandleAndName) {
  RoutineHandle h = w->StartRoutine(w->Forever());
  w->StartRoutine(w->WaitGame(0.5), "named");
  Frames(1);
  w->StopRoutine(h);
  w->StopRoutine(std::string("named"));
  Advance(1.0f);
  // The single tick is from the frame before the stop. The named wait of 0.5 s would have ended
  // within the second just advanced.
  EXPECT_EQ(Count("tick"), 1);
  EXPECT_EQ(Count("game"), 0);
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
  w->StartRoutine(w->StopSelf());
  Frames(4);
  EXPECT_EQ(w->events, (std::vector<std::string>{"before", "after-stop-call"}));
}

TEST_F(RoutineTest, UntilAndFixedStep) {
  bool flag = false;
  w->StartRoutine(w->WaitFlag(&flag));
  Frames(3);
  EXPECT_EQ(Count("flag"), 0);
  flag = true;
  Frames(1);
  EXPECT_EQ(Count("flag"), 1);

  w->StartRoutine(w->Fixed());
  // Read before the frames run. The routine must see before + 1, so the count has already gone up
  // when a fixed step resumes it.
  int64_t before = engine_->fixedStepCount();
  Frames(1, 0.005f);  // no fixed step in this frame
  EXPECT_EQ(w->fixedSeen, 0);
  Frames(1, 0.02f);
  EXPECT_EQ(w->fixedSeen, before + 1);
}

TEST_F(RoutineTest, TimedCallsByName) {
  int once = 0, repeated = 0;
  w->Invoke(
      "once", [&] { ++once; }, 0.5f);
  // The first call comes after 0.1 s and the rest 0.25 s apart, so a third would come at 0.6, just
  // past the 0.55 s advanced below.
  w->InvokeRepeating(
      "rep", [&] { ++repeated; }, 0.1f, 0.25f);
  EXPECT_TRUE(w->IsInvoking("once"));
  Advance(0.45f, 0.01f);
  EXPECT_EQ(once, 0);
  Advance(0.1f, 0.01f);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(w->IsInvoking("once"));
  EXPECT_EQ(repeated, 2);  // at 0.1 and 0.35
  Time::timeScale = 0;
  Advance(2.0f, 0.01f);
  EXPECT_EQ(repeated, 2);  // game time stands still
  // Game time has to run again here, or the count would stay at 2 even with the repeating call
  // still pending.
  Time::timeScale = 1;
  w->CancelInvoke("rep");
  Advance(1.0f, 0.01f);
  EXPECT_EQ(repeated, 2);
  EXPECT_FALSE(w->IsInvoking());
}

}  // namespace

namespace {

// A predicate that owns something: its captures must live exactly as long as
// the wait and be released once, whatever the compiler does with temporaries.
class SharedWaiter : public Behaviour {
 public:
  bool done = false;
  Routine WaitShared(std::shared_ptr<int> value) {
    std::function<bool()> ready = [value] { return *value >= 3; };
    co_await Until(std::move(ready));
    done = true;
  }
};

TEST_F(RoutineTest, UntilWithOwningCaptureKeepsItAliveAndFreesIt) {
  auto* s = GameObject::Create("s")->AddComponent<SharedWaiter>();
  auto value = std::make_shared<int>(0);
  std::weak_ptr<int> watch = value;
  s->StartRoutine(s->WaitShared(value));
  // From here only the routine and its predicate own the int, so watch tells when they let go of
  // it.
  value.reset();
  for (int i = 0; i < 5 && !s->done; ++i) {
    // lock() would give null here if the capture had been freed early. The value reaches 3 on the
    // third pass; the limit of 5 ends the loop if the wait never does.
    ++*watch.lock();
    Frames(1);
  }
  EXPECT_TRUE(s->done);
  // Expiry needs the routine's own parameter gone as well as the predicate's capture, so the
  // finished routine's frame must have been destroyed too.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
