/*
 * Rides the bicycle into TriggerWork volumes of different types and checks the effect on the
 * controller, the screen, the cameras and the clock. SetUp prepares an off-road track and the
 * screen elements the controller points to; a test then creates a volume with Work, gives it the
 * children and fields its type uses, and calls Enter. Timed effects are checked on one or both
 * sides of their end with Advance, which counts real seconds even while the game is slowed down.
 */
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/SnapshotCamera.h"
#include "tests/game/gameplay/TriggerFixture.h"

using Obj = engine::GameObject;
using engine::Time;
using engine::Vector3;

namespace gameplay_test {

namespace {

class TriggerWorkTest : public TriggerTest {
 protected:
  void SetUp() override {
    // The base fixture comes first and MakeTrack second, because the elements below are hung on
    // the controller that MakeTrack creates.
    TriggerTest::SetUp();
    MakeTrack(GameMode::Offroad);
    engine::BuildScope scope;
    Obj* hud = Obj::Create<engine::RectTransform>("Hud");
    Obj* warning = Obj::Create<engine::RectTransform>("LandSlidingImage", hud->transform());
    controller_->gameplay_UI.LandSlidingImage = warning->AddComponent<engine::Image>();
    // The warning, the camera picture and its caption all start hidden, so a test can tell that a
    // trigger showed them.
    warning->SetActive(false);
    Obj* screen = Obj::Create<engine::RectTransform>("CameraRawImage", hud->transform());
    auto* raw = screen->AddComponent<engine::RawImage>();
    raw->SetEnabled(false);
    // Must be the first child of the picture, since the camera test looks it up as child 0.
    Obj* caption = Obj::Create<engine::RectTransform>("CameraFrame", screen->transform());
    caption->SetActive(false);
    controller_->gameplay_UI.CameraRawImage = raw;
    controls_ = Obj::Create("Controls");
    controller_->Controlls = controls_;
  }
  Obj* Child(TriggerWork* w, const char* name) {
    // Opens a scope of its own and may also be called inside one, as the barrier and camera tests
    // do.
    engine::BuildScope scope;
    return Obj::Create(name, w->transform());
  }

  Obj* controls_ = nullptr;
};

TEST_F(TriggerWorkTest, ABarrierOpensItsGateOnce) {
  TriggerWork* w = Work(TriggerType::Barrier, 10);
  engine::Animator* gate = nullptr;
  {
    engine::BuildScope scope;
    gate = Child(w, "Gate")->AddComponent<engine::Animator>();
    // There is no transition between the two states, so the gate gets to Open only when that state
    // is played directly.
    auto c = std::make_shared<engine::AnimatorController>();
    auto& base = c->AddLayer("Base");
    base.AddState("Closed");
    base.AddState("Open");
    base.defaultState = "Closed";
    gate->SetController(c);
  }
  w->BarrierOpenSound = clip();
  // One frame lets the animator settle in its default state, so the later change to Open can be
  // put down to the trigger.
  Frames(1);
  EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
  Enter(w->gameObject());
  EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  // With its box off, the volume cannot be entered a second time.
  EXPECT_FALSE(w->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(TriggerWorkTest, ACheckpointMovesTheRespawnEvenWithoutItsParticles) {
  TriggerWork* w = Work(TriggerType::CheckPoint, 10);
  Obj* flags = Child(w, "Flags");
  Obj* spawn = Child(w, "SpawnPosition");
  // The volume stands unrotated at (10, 0, 0), so this local offset becomes the world position
  // (10, 0.5, 1) expected below, and the local turn of 45 degrees is also the world turn.
  spawn->transform()->SetLocalPosition(Vector3(0, 0.5f, 1));
  spawn->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
  w->PlayerSpawnposition = spawn->transform();
  Enter(w->gameObject());
  EXPECT_LT((bicycle_->resetPos - Vector3(10, 0.5f, 1)).magnitude(), 1e-4f);
  EXPECT_NEAR(bicycle_->resetRotation.eulerAngles().y, 45, 1e-3f);
  EXPECT_FALSE(flags->activeSelf());
  // Taken while the volume still exists; after the wait w must not be used any more.
  engine::Ref<Obj> volume = w->gameObject();
  Advance(2.1f);
  EXPECT_FALSE(volume);  // gone after 2 s
}

TEST_F(TriggerWorkTest, ACoinPaysTheRideOnceAndNotTheSavedBalance) {
  TriggerWork* w = Work(TriggerType::Coins, 10);
  Obj* coin = Child(w, "Coin");
  Enter(w->gameObject());
  EXPECT_EQ(controller_->CoinsCount, 100);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(controller_->gameplay_UI.totalCoins->text, "100");
  // Leaving makes the return a new contact. Both moves take only six frames, so the volume is
  // still there to be entered.
  Leave();
  Enter(w->gameObject());  // back through it within its second of life
  EXPECT_EQ(controller_->CoinsCount, 100);
  Advance(1.1f);
  // The 100 coins stay in the ride's own count, and the saved balance is still 0 after the
  // volume's time is up.
  EXPECT_EQ(SaveData::Instance().Coins, 0);
}

TEST_F(TriggerWorkTest, TheSecurityCameraShowsTheRiderInSlowMotion) {
  TriggerWork* w = Work(TriggerType::CCTV, 10);
  engine::Camera* cctv = nullptr;
  {
    engine::BuildScope scope;
    Obj* holder = Child(w, "SecurityCamera");
    cctv = holder->AddComponent<engine::Camera>();
    // Camera, listener and picture start switched off, so each check after Enter proves that the
    // trigger turned one on.
    cctv->SetEnabled(false);
    holder->AddComponent<SnapshotCamera>()->snapCam = cctv;
    w->CCTC_Cam = cctv;
    w->gameObject()->AddComponent<engine::AudioListener>()->SetEnabled(false);
  }
  engine::RawImage* screen = controller_->gameplay_UI.CameraRawImage.get();
  Enter(w->gameObject());
  EXPECT_EQ(Time::timeScale, 0.3f);
  EXPECT_TRUE(cctv->enabled());
  EXPECT_TRUE(screen->enabled());
  EXPECT_TRUE(screen->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(follow_->gameObject()->activeSelf());
  EXPECT_TRUE(w->GetComponent<engine::AudioListener>()->enabled());
  Leave();
  // 0.7 s of game time at 0.3: about 2.3 s of real time; and only once.
  Advance(2.2f);
  EXPECT_EQ(Time::timeScale, 0.3f);
  // 0.7 / 0.3 is about 2.33 s, and the frames of Enter and Leave have already used a little of it.
  // The 2.2 s above therefore stop just short of the end, and 0.2 s more go past it.
  Advance(0.2f);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(cctv->enabled());
  EXPECT_FALSE(screen->enabled());
  EXPECT_TRUE(follow_->gameObject()->activeSelf());
  // The volume outlives its effect, so a second visit must leave the clock at full speed.
  Enter(w->gameObject());
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(TriggerWorkTest, FallingStonesAreReleasedWithTheWarning) {
  TriggerWork* w = Work(TriggerType::Stone, 10);
  engine::Rigidbody* stone = nullptr;
  {
    engine::BuildScope scope;
    Obj* g = Obj::Create("stone");
    // Off to the side of the volume, which ends at x = 11.5 and z = 1.5, so the falling stone
    // meets neither the box nor the bike.
    g->transform()->SetPosition(Vector3(14, 5, 4));
    g->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    stone = g->AddComponent<engine::Rigidbody>();
    // A kinematic body ignores gravity, which keeps the stone in the air until the trigger
    // releases it.
    stone->SetIsKinematic(true);
    w->Stones.push_back(g);
  }
  Advance(0.5f);
  EXPECT_NEAR(stone->position().y, 5, 1e-4f);  // held until the trigger
  Enter(w->gameObject());
  EXPECT_FALSE(stone->isKinematic());
  EXPECT_TRUE(controller_->gameplay_UI.LandSlidingImage->gameObject()->activeSelf());
  EXPECT_FALSE(w->GetComponent<engine::BoxCollider>()->enabled());
  // Under earth-like gravity half a second of free fall is about 1.2 units, from 5 down to 3.8, so
  // the limit of 4.5 leaves room for the time step.
  Advance(0.5f);
  EXPECT_LT(stone->position().y, 4.5f);
  Advance(2);  // the warning goes after 2 s
  EXPECT_FALSE(controller_->gameplay_UI.LandSlidingImage->gameObject()->activeSelf());
}

TEST_F(TriggerWorkTest, TheFinishBrakesAndFreezesTheBicycle) {
  controller_->GameWinDelay = 2;  // the scene's: the body freezes before the panel
  TriggerWork* w = Work(TriggerType::Finish, 10);
  Obj* particles = Child(w, "FinishParticles");
  particles->SetActive(false);
  w->FinishParticles = particles;
  Enter(w->gameObject());
  EXPECT_TRUE(controller_->isCompleteCalled);
  EXPECT_TRUE(GameManager::Instance().showStats);
  EXPECT_TRUE(hub_->rearBrakeOn);
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_FALSE(controls_->activeSelf());
  EXPECT_FALSE(w->GetComponent<engine::BoxCollider>()->enabled());
  // Braking comes first and freezing later: right after the entry the body must still be free to
  // roll.
  EXPECT_FALSE(body_->isKinematic());
  // The freeze has to fall within this 1.1 s, well before the 2 s win delay set at the top is
  // over.
  Advance(1.1f);
  EXPECT_TRUE(body_->isKinematic());
}

TEST_F(TriggerWorkTest, DeepWaterRevivesRoadWaterOnlySounds) {
  TriggerWork* deep = Work(TriggerType::Water, 10);
  Enter(deep->gameObject());
  // As with a dead zone, deep water puts the rider back without failing the ride, so neither flag
  // stays set.
  EXPECT_FALSE(controller_->isfailedCalled);
  EXPECT_FALSE(GameManager::Instance().showStats);
  Leave();

  TriggerWork* road = Work(TriggerType::RoadWater, 20);
  auto* loop = road->GetComponent<engine::AudioSource>();
  // The clip lasts only 0.5 s; looping it makes sure that the silence after Leave comes from
  // riding out and not from the clip running out.
  loop->loop = true;
  Enter(road->gameObject());
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(GameManager::Instance().isWaterEnter);
  Leave();
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(TriggerWorkTest, OnlyThePlayerSetsAVolumeOffAndATrolleyVolumeDoesNothing) {
  TriggerWork* coin = Work(TriggerType::Coins, 10);
  // Only the tag changes, the body and its collider stay the same, so the missing coins are due to
  // the tag alone.
  bike_->tag = "Untagged";
  Enter(coin->gameObject());
  EXPECT_EQ(controller_->CoinsCount, 0);
  Leave();
  // Restored before the trolley volume, so that its lack of effect comes from its type and not
  // from the tag.
  bike_->tag = "Player";
  TriggerWork* trolley = Work(TriggerType::AttachTrolly, 20);
  Enter(trolley->gameObject());
  EXPECT_FALSE(trolley->fired());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(controller_->isCompleteCalled);
}

}  // namespace

}  // namespace gameplay_test
