#include <string>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/gameplay/PlayFinishparticles.h"
#include "tests/game/gameplay/TriggerFixture.h"

using engine::Time;
using engine::Vector3;

namespace gameplay_test {

namespace {

// A seed whose first flip draws a stunt that `wanted` accepts: the flip
// draws the camera's side first, then the stunt.
template <class Wanted>
int SeedForStunt(Wanted wanted) {
  for (int seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    engine::Random::Range(0, 2);
    if (wanted(engine::Random::Range(0, 7))) return seed;
  }
}

TEST_F(TriggerTest, EachTagHasItsOwnEffect) {
  MakeTrack(GameMode::CAREER);
  GameManager& gm = GameManager::Instance();

  // A reset point half a metre up, turned as the volume is.
  engine::GameObject* reset = Tagged("ResetPoint", 10);
  reset->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  Enter(reset);
  EXPECT_LT((bicycle_->resetPos - Vector3(10, 0.5f, 0)).magnitude(), 1e-4f);
  EXPECT_NEAR(bicycle_->resetRotation.eulerAngles().y, 90, 1e-3f);
  Leave();

  Enter(Tagged("SlopeEnter", 20));
  EXPECT_EQ(follow_->tempAngle, 10);
  EXPECT_EQ(follow_->tempDis, 0);
  EXPECT_EQ(follow_->tempHeight, 1);
  Leave();
  Enter(Tagged("SlopeExit", 30));
  EXPECT_EQ(follow_->tempAngle, 0);
  EXPECT_EQ(follow_->tempHeight, 0);
  Leave();

  // An opponent's root makes a hit sound; nothing else changes.
  engine::GameObject* rival = Volume("RivalBody", 40);
  {
    engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("Rival");
    root->tag = "Opponent";
    rival->transform()->SetParent(root->transform());
  }
  Enter(rival);
  EXPECT_FALSE(gm.showStats);
  Leave();

  // A dead zone revives for free at the last reset point: nothing fails.
  Enter(Tagged("DeadZone", 50));
  EXPECT_FALSE(controller_->isfailedCalled);
  EXPECT_FALSE(gm.showStats);  // the revive cleared it again
  Leave();

  // The finish without particles of its own still completes the ride, once.
  Enter(Tagged("Finish", 60));
  EXPECT_TRUE(controller_->isCompleteCalled);
  EXPECT_TRUE(gm.showStats);
  EXPECT_EQ(controller_->winReward, 500);
  Leave();
  // After the finish a dead zone is ignored.
  Enter(Tagged("DeadZone", 70));
  EXPECT_TRUE(gm.showStats);
  EXPECT_FALSE(controller_->isfailedCalled);
}

TEST_F(TriggerTest, AFinishPlaysItsParticles) {
  MakeTrack(GameMode::CAREER);
  engine::GameObject* finish = Tagged("Finish", 10);
  engine::ParticleSystem* burst = nullptr;
  {
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("confetti", finish->transform());
    burst = g->AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    finish->AddComponent<PlayFinishparticles>()->allparticles.push_back(burst);
  }
  EXPECT_FALSE(burst->isPlaying());
  Enter(finish);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_TRUE(controller_->isCompleteCalled);
}

struct GateCase {
  GameMode mode;
  float speed;
  bool flips;
};

TEST_F(TriggerTest, AFlipRampHasASpeedGateByMode) {
  const GateCase cases[] = {
      {GameMode::CAREER, 44.9f, false},   {GameMode::CAREER, 45, true},
      {GameMode::GT_Stunt, 44.9f, false}, {GameMode::GT_Stunt, 60, true},
      {GameMode::Offroad, 29.9f, false},  {GameMode::Offroad, 30, true},
  };
  MakeTrack(GameMode::CAREER);
  engine::GameObject* ramp = Tagged("BackFlip", 10);
  for (const GateCase& c : cases) {
    GameManager::Instance().currentGameMode = c.mode;
    GameManager::Instance().flipCount = 0;
    bicycle_->bikeSpeed = c.speed;
    Enter(ramp);
    const std::string what = std::string(EnumName(c.mode)) + " at " + std::to_string(c.speed);
    EXPECT_EQ(GameManager::Instance().flipCount, c.flips ? 1 : 0) << what;
    EXPECT_EQ(triggers_->isFlip, c.flips) << what;
    EXPECT_EQ(Time::timeScale, c.flips ? 0.4f : 1.0f) << what;
    EXPECT_EQ(mainCamera_->enabled(), !c.flips) << what;
    EXPECT_EQ(stuntCamera_->gameObject()->activeSelf(), c.flips) << what;
    if (c.flips) {
      std::string state = stuntCamera_->GetCurrentAnimatorStateInfo(0).name;
      EXPECT_TRUE(state == "RotateLeftAnim" || state == "RotateRightAnim") << state;
    }
    Leave();
    // Whichever stunt it drew is over by then.
    Advance(4.7f);
    EXPECT_EQ(Time::timeScale, 1) << what;
    EXPECT_TRUE(mainCamera_->enabled()) << what;
  }
}

TEST_F(TriggerTest, ARiderStuntHoldsOffASecondRampUntilItsResetHasRun) {
  MakeTrack(GameMode::GT_Stunt);
  // A rider stunt, not the bicycle's back flip.
  engine::Random::InitState(SeedForStunt([](int k) { return k <= 5; }));
  Enter(Tagged("BackFlip", 10));
  ASSERT_TRUE(triggers_->isFlip);
  const int k = triggers_->lastStunt();
  ASSERT_LE(k, 5);
  EXPECT_EQ(riderAnimator_->GetInteger("StuntAnim"), k);
  EXPECT_EQ(rider_->useFootOnly, k > 2);
  EXPECT_EQ(rider_->useIk, k <= 2);
  Leave();

  Enter(Tagged("BackFlip", 20));
  EXPECT_EQ(GameManager::Instance().flipCount, 1);  // the second ramp counts nothing
  Leave();

  // 1.4 s of game time at the slowed scale: 3.5 s of real time.
  Advance(3.3f);
  EXPECT_TRUE(triggers_->isFlip);
  Advance(0.4f);
  EXPECT_FALSE(triggers_->isFlip);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(mainCamera_->enabled());
  EXPECT_FALSE(stuntCamera_->gameObject()->activeSelf());
  EXPECT_EQ(riderAnimator_->GetInteger("StuntAnim"), -1);
  EXPECT_TRUE(rider_->useIk && rider_->useHandOnly && rider_->useFootOnly);

  Enter(Tagged("BackFlip", 30));
  EXPECT_EQ(GameManager::Instance().flipCount, 2);
}

TEST_F(TriggerTest, TheBicycleBackFlipEndsInRealTimeAndKeepsAFrozenResult) {
  MakeTrack(GameMode::CAREER);
  engine::Random::InitState(SeedForStunt([](int k) { return k == 6; }));
  Enter(Tagged("BackFlip", 10));
  ASSERT_EQ(triggers_->lastStunt(), 6);
  EXPECT_TRUE(rider_->useIk);  // the rider keeps hold: the bicycle flips
  Advance(0.6f);
  EXPECT_FALSE(triggers_->isFlip);  // free again after 0.5 s of real time
  EXPECT_EQ(Time::timeScale, 0.4f);
  // A result panel that froze the game meanwhile stays frozen.
  Time::timeScale = 0;
  Advance(4.1f);
  EXPECT_TRUE(mainCamera_->enabled());
  EXPECT_FALSE(stuntCamera_->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
}

TEST_F(TriggerTest, OneFlipInSevenIsTheBicycleBackFlip) {
  MakeTrack(GameMode::CAREER);
  engine::Random::InitState(7);
  int backFlips = 0;
  const int flips = 700;
  engine::GameObject* ramp = Tagged("BackFlip", 10);
  for (int i = 0; i < flips; ++i) {
    triggers_->isFlip = false;
    Enter(ramp);
    backFlips += triggers_->lastStunt() == 6;
    Leave();
  }
  EXPECT_NEAR(backFlips / static_cast<float>(flips), 1.0f / 7, 0.04f);
}

}  // namespace

}  // namespace gameplay_test
