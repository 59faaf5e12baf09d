/*
 * Runs tweens frame by frame on a test engine and checks values, completion frames and lifetimes.
 * A tween reads its start value through a getter and writes through a setter, and it plays only
 * while Advance or Frames runs the engine. FloatTo ties tweens to the fixture's shared value and
 * counters, so several tweens in one test can drive the same float. At 60 frames a second, the
 * expected frame numbers follow directly from durations, delays and time scale. The curve tests
 * call EaseValue directly and need no engine.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The members are public because Maker, a component declared inside a test, calls FloatTo through
// a plain TweenTest pointer.
class TweenTest : public spokes::test::EngineTest {
 public:
  float value = 0;
  int completions = 0;
  // Stays at -1 until a tween made by FloatTo completes.
  int completedAtFrame = -1;

  // Linear easing keeps the value proportional to elapsed time, so the tests can work out midway
  // values by hand.
  std::shared_ptr<Tweener> FloatTo(float end, float duration) {
    auto t = Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    t->SetEase(Ease::Linear).OnComplete([this] {
      ++completions;
      completedAtFrame = Time::frameCount;
    });
    return t;
  }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on Linear being first, InOutBounce last and the values
  // between them having no gaps; a curve added outside that range would not be tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(e);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    // Input outside 0 to 1 is clamped, even for curves that overshoot in between.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    float mid = EaseValue(ease, 0.5f);
    EXPECT_TRUE(std::isfinite(mid));
    EXPECT_GT(mid, -0.5f);
    EXPECT_LT(mid, 1.5f);
  }
}

TEST(Ease, ShapesMatchTheirNames) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);   // winds back first
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);  // first bounce lands
  // An In curve is its Out curve turned about the centre: in(t) = 1 - out(1 - t), here with t =
  // 0.3.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InBounce, 0.3f), 1 - EaseValue(Ease::OutBounce, 0.7f));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // The returned handle is dropped and the tween still runs, so callers need not keep it. Halfway,
  // OutQuad gives 1 - 0.5 * 0.5 = 0.75, where linear would give 0.5.
  Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  Advance(0.5f);
  EXPECT_NEAR(value, 0.75f, 0.02f);
}

// Seconds of real time, frames of 1/60 s: when the tween completes, and that
// the completion frame holds the exact end value.
TEST_F(TweenTest, CompletesOnTimeUnderTimeScale) {
  // At scale 0.4 one second of tween time takes 1 / 0.4 = 2.5 real seconds, or 150 frames. An
  // unscaled tween needs 60 frames at any scale, and a scaled one at scale 0 never moves.
  struct Case {
    float timeScale;
    bool unscaled;
    int completionFrame;  // -1: never
  } cases[] = {
      {1.0f, false, 60}, {0.4f, false, 150}, {0.0f, false, -1}, {0.0f, true, 60}, {0.4f, true, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " unscaled " << c.unscaled);
    value = 0;
    completions = 0;
    completedAtFrame = -1;
    Time::timeScale = c.timeScale;
    // The frame count runs on from case to case, so completion is measured from here.
    const int start = Time::frameCount;
    auto t = FloatTo(3.3f, 1.0f);
    t->SetUpdate(c.unscaled);
    // Thirty frames are half of the shortest run and a fifth of the longest, so a moving tween is
    // strictly between its ends; the 200 that follow go past frame 150.
    Frames(30);
    if (c.timeScale == 0 && !c.unscaled) {
      EXPECT_EQ(value, 0.0f);
    } else {
      EXPECT_GT(value, 0.0f);
      EXPECT_LT(value, 3.3f);
    }
    Frames(200);
    if (c.completionFrame < 0) {
      EXPECT_EQ(completions, 0);
      EXPECT_TRUE(t->IsActive());
      // Left alive, it would move again once a later case raises the scale, and write to the same
      // value.
      t->Kill();
    } else {
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(completedAtFrame - start, c.completionFrame);
      EXPECT_EQ(value, 3.3f);
      EXPECT_FALSE(t->IsActive());
    }
  }
}

// The tween is made in the Update of frame 1 and gets its first step in frame 2, so its 30 frames
// end at 31 and not at 30.
TEST_F(TweenTest, MadeInsideAFrameStartsOnTheNext) {
  class Maker : public Behaviour {
   public:
    TweenTest* test = nullptr;
    void Update() override {
      if (Time::frameCount == 1) test->FloatTo(1, 0.5f);
    }
  };
  GameObject::Create("m")->AddComponent<Maker>()->test = this;
  Frames(1);
  EXPECT_EQ(value, 0.0f);
  Frames(30);
  EXPECT_EQ(completedAtFrame, 31);
}

TEST_F(TweenTest, DelayCountsInTheTweenTime) {
  std::vector<std::string> events;
  auto t = FloatTo(1, 0.5f);
  t->SetDelay(0.5f).OnStart([&] { events.push_back("start@" + std::to_string(Time::frameCount)); });
  // At half speed the delay of 0.5 takes 60 frames and the run another 60, so nothing may happen
  // at frame 59.
  Time::timeScale = 0.5f;
  Frames(59);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"start@60"});
  Frames(60);
  EXPECT_EQ(completedAtFrame, 120);
  // Elapsed leaves the delay out.
  EXPECT_FLOAT_EQ(t->Elapsed(), 0.5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  // A fade out queued behind a fade in starts from where the fade in ended.
  auto in = FloatTo(1, 0.3f);
  auto out = FloatTo(0, 0.3f);
  out->SetDelay(1.0f);
  // The fade in ends at 0.3 s and the other begins at 1.0 s. At 0.6 s the waiting tween must not
  // have written anything.
  Advance(0.6f);
  EXPECT_EQ(value, 1.0f);
  Advance(1.0f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  auto restart = FloatTo(1, 0.5f);
  restart->SetLoops(3, LoopType::Restart);
  // Halfway through the second of three passes. The next step reaches 1.55 s, just past the end at
  // 1.5 s, and completion is reported once for the whole run, not per pass.
  Advance(0.75f);
  EXPECT_NEAR(value, 0.5f, 0.02f);
  Advance(0.8f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);

  value = 0;
  auto yoyo = FloatTo(1, 0.5f);
  yoyo->SetLoops(2, LoopType::Yoyo);
  // The second pass runs backward from 1 to 0, so its middle is 0.5 as well.
  Advance(0.75f);
  EXPECT_NEAR(value, 0.5f, 0.02f);
  Advance(0.5f);
  EXPECT_EQ(value, 0.0f);  // the backward pass ends on the start value
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillPauseAndKillWithCompletion) {
  auto t = FloatTo(1, 1.0f);
  Advance(0.25f);
  t->Pause();
  float held = value;
  Advance(0.5f);
  EXPECT_EQ(value, held);
  EXPECT_FALSE(t->IsPlaying());
  t->Play();
  Advance(0.25f);
  EXPECT_GT(value, held);
  // Killing with true jumps to the end value and runs the completion callback; the plain Kill
  // below does neither and leaves the value where it was.
  t->Kill(true);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->IsActive());

  auto u = FloatTo(5, 1.0f);
  u->Kill();
  Advance(1.5f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KeptTweenReplaysFromItsStart) {
  value = 2;
  auto t = FloatTo(4, 0.5f);
  // Without auto kill a finished tween stays active but stops playing, which is what allows
  // Restart and Rewind later.
  t->SetAutoKill(false).SetDelay(0.25f);
  Advance(1.0f);
  EXPECT_EQ(value, 4.0f);
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  value = 0;  // the start value read on the first run is kept
  // Passing false skips the delay: a quarter second later the value is 3, halfway from 2 to 4,
  // whereas with the delay it would still be 2.
  t->Restart(false);
  EXPECT_EQ(value, 2.0f);
  Advance(0.25f);
  EXPECT_NEAR(value, 3.0f, 0.05f);
  // Rewind goes back to the start value and stops there, so time passes without effect until Play.
  t->Rewind();
  Advance(1.0f);
  EXPECT_EQ(value, 2.0f);
  t->Play();
  Advance(1.0f);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* go = GameObject::Create("box");
  auto move = DOMove(go->transform(), Vector3(10, 0, 0), 1.0f);
  move->OnComplete([this] { ++completions; });
  auto other = DOScale(go->transform(), 2.0f, 1.0f);
  Advance(0.5f);
  EXPECT_GT(go->transform()->position().x, 0.0f);
  Destroy(go);
  Advance(1.0f);
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(other->IsActive());
  EXPECT_EQ(completions, 0);
  // Both tweens have left the system itself, not merely been marked inactive in their handles.
  EXPECT_EQ(Engine::Current().GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto ta = DOLocalMove(a->transform(), Vector3(0, 4, 0), 1.0f);
  auto tb = DOLocalMove(b->transform(), Vector3(0, 4, 0), 1.0f);
  // Killed before any frame has run, so a never leaves its origin. The return value is the number
  // of tweens stopped.
  EXPECT_EQ(Tween::Kill(a->transform()), 1);
  Advance(1.1f);
  EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(b->transform()->localPosition(), Vector3(0, 4, 0));
  EXPECT_FALSE(ta->IsActive());
  auto again = DOLocalMove(b->transform(), Vector3::zero(), 1.0f);
  // The tween on b finished at 1.0 s and no longer counts, which leaves the one just made.
  EXPECT_EQ(Tween::KillAll(), 1);
}

// From 350 to 10 is 20 degrees forward or 340 back. Half of the short arc ends at 360, which reads
// as 0.
TEST_F(TweenTest, RotateTakesTheShortArcAndLandsExactly) {
  GameObject* go = GameObject::Create("r");
  go->transform()->SetEulerAngles(Vector3(0, 350, 0));
  DORotate(go->transform(), Vector3(0, 10, 0), 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 0.0f, 0.5f);  // through 0, not 180
  Advance(0.6f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, SequenceRunsInOrderWithCallbacks) {
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
  // The callbacks run long after note has returned, so the text is copied into them while the log
  // is held by reference.
  auto note = [&](std::string what) {
    return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount)); };
  };
  auto s = Sequence::Create();
  s->Append(
      Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f)->OnComplete(note("a")));
  s->Join(
      Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f)->OnComplete(note("b")));
  s->AppendCallback(note("cb"));
  s->AppendInterval(0.25f);
  s->Append(Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f));
  // Shifts everything already placed by 0.5 s: a then runs from 0.5 to 1.0, b from 0.5 to 0.75,
  // the callback falls at 1.0 and c runs from 1.25 to 1.75. In frames that is b at 45, a and the
  // callback at 60, and the end at 105.
  s->PrependInterval(0.5f);
  s->OnComplete(note("seq"));
  EXPECT_DOUBLE_EQ(s->Duration(), 1.75);

  Advance(0.5f);
  EXPECT_NEAR(a, 0.0f, 1e-3f);
  EXPECT_TRUE(log.empty());
  Advance(0.5f);  // t = 1.0
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);
  Advance(0.75f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"b@45", "a@60", "cb@60", "seq@105"}));
  EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindItsChildren) {
  auto s = Sequence::Create();
  s->Append(FloatTo(1, 0.5f)).Append(FloatTo(2, 0.5f));
  // The children were not set to unscaled time themselves; they follow the clock of their
  // sequence, so they advance even at time scale 0.
  s->SetLoops(2, LoopType::Restart).SetUpdate(true);
  Time::timeScale = 0;
  // A pass lasts 1 s, so this is 0.25 s into the first child again. The value is 0.5 only if the
  // second pass began from 0 and not from the 2 where the first ended.
  Advance(1.25f);  // a quarter into the second pass
  EXPECT_NEAR(value, 0.5f, 0.05f);
  Advance(0.8f);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(completions, 4);  // each child completes once a pass
}

TEST_F(TweenTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
  ExpectError("tween callback");
  auto t = FloatTo(1, 0.1f);
  t->OnComplete([] { throw std::runtime_error("boom"); });
  // Still has 0.1 s to run when the first callback throws. The exception must not escape the
  // frame, and the tween that threw is retired all the same.
  auto other = FloatTo(1, 0.2f);
  Advance(0.3f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
  auto t = FloatTo(1, 1.0f);
  // The shared handle keeps the tween object in memory after its engine is gone, and it then
  // reports itself inactive.
  engine_.reset();
  EXPECT_FALSE(t->IsActive());
  // Puts an engine back, so teardown finds one as it does after the other tests.
  engine_ = std::make_unique<Engine>();
}

}  // namespace
