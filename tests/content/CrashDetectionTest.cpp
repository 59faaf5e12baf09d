/*
 * Checks when a bicycle counts as crashed: lying over near the ground for about half a second,
 * striking a wall at speed, or the rider's head or trunk touching something solid. Each test
 * builds a small world of boxes, puts a body with a CrashDetector in it, lets time pass and reads
 * a counter raised by the detector's callback. Pose and contact cases use a kinematic body that
 * stays where it is put; the wall and landing cases use a dynamic one that physics moves.
 */
#include <string>

#include "content/prefabs/Rider.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/CrashDetector.h"
#include "tests/content/RiderRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct TriggerCount : Behaviour {
  int enters = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
};

class CrashDetectionTest : public spokes::test::EngineTest {
 protected:
  GameObject* Block(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return g;
  }
  // A frame-sized body for the detector to sit on.
  CrashDetector* Frame(GameObject* bike, Vector3 at, Vector3 euler, bool kinematic) {
    BuildScope scope;
    bike->transform()->SetPositionAndRotation(at, Quaternion::Euler(euler));
    auto* box = bike->AddComponent<BoxCollider>();
    box->center = {0, 0.45f, 0};
    box->size = {0.3f, 0.5f, 1.2f};
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->SetMass(15);
    rb->SetIsKinematic(kinematic);
    // The object passed in may already carry a detector. Reusing it avoids a second one reporting
    // the same crash.
    auto* d = bike->GetComponent<CrashDetector>();
    if (!d) d = bike->AddComponent<CrashDetector>();
    // The callback only adds to the fixture's counter, so a test with several bicycles sets it
    // back to 0 before each.
    d->crash = [this] { ++crashes; };
    return d;
  }
  int crashes = 0;
};

TEST_F(CrashDetectionTest, LyingOnItsSideOrBackForAMomentCrashesAStoppieDoesNot) {
  // One unit high and centred at -0.5, so its top is at y = 0.
  Block("ground", {0, -0.5f, 0}, {40, 1, 40});
  struct Case {
    const char* what;
    Vector3 euler;
    bool crash;
  };
  // Turning about x pitches the bicycle and about z rolls it. Pitches of 60 and -70 degrees are
  // allowed; rolls of 80 degrees and more crash.
  const Case cases[] = {
      {"upright", {0, 0, 0}, false},
      {"stoppie", {60, 0, 0}, false},
      {"wheelie", {-70, 0, 0}, false},
      {"on its left side", {0, 0, 80}, true},
      {"on its right side", {0, 0, -85}, true},
      {"on its back", {0, 0, 180}, true},
  };
  for (const Case& k : cases) {
    crashes = 0;
    auto* bike = GameObject::Create("bike");
    CrashDetector* d = Frame(bike, {0, 0.3f, 0}, k.euler, true);
    // Nothing may be reported after 0.4 s, and exactly one crash after 0.6 s in all, so the
    // detector's delay lies between the two and it does not report again on every frame.
    Advance(0.4f);
    EXPECT_EQ(crashes, 0) << k.what << ": not before the moment is up";
    Advance(0.2f);
    EXPECT_EQ(crashes, k.crash ? 1 : 0) << k.what << " " << d->lastReason();
    // Removed at once, so the next case does not start inside this bicycle.
    DestroyImmediate(bike);
  }

  crashes = 0;
  auto* flying = GameObject::Create("bike");
  Frame(flying, {0, 5, 0}, {0, 0, 90}, true);
  Advance(1);
  EXPECT_EQ(crashes, 0) << "on its side in the air is a stunt";
}

TEST_F(CrashDetectionTest, HittingAWallAtSpeedCrashesRollingIntoItDoesNot) {
  Block("wall", {0, 1, 6}, {10, 4, 2});  // its face at z = 5
  for (float speed : {9.0f, 2.0f}) {
    crashes = 0;
    auto* bike = GameObject::Create("bike");
    Frame(bike, {0, 0, 0}, {}, false);
    auto* rb = bike->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, speed});
    // The body's front is at z = 0.6, which leaves 4.4 to the wall. At 9 m/s that takes about 0.5
    // s and at 2 m/s about 2.2 s, so both speeds reach it within the 3 s.
    Advance(3);
    EXPECT_EQ(crashes, speed > 4 ? 1 : 0) << speed << " m/s";
    DestroyImmediate(bike);
  }
}

TEST_F(CrashDetectionTest, AFlatLandingOnTheGroundIsNoCrash) {
  Block("ground", {0, -0.5f, 0}, {40, 1, 40});
  spokes::test::RiderRig rig;
  content::BuildRiderBody(rig.Mount());
  Frame(rig.bike, {0, 1.5f, 0}, {}, false);
  Advance(2);
  EXPECT_EQ(crashes, 0);
  // Without this check, a body that never fell would also pass with no crash.
  EXPECT_LT(rig.bike->transform()->position().y, 0.1f) << "it came down";
}

TEST_F(CrashDetectionTest, TheRidersHeadOrTrunkTouchingAnythingSolidCrashes) {
  spokes::test::RiderRig rig;
  content::RiderBody r = content::BuildRiderBody(rig.Mount());
  Frame(rig.bike, {0, 0, 0}, {}, true);
  auto* bikeSide = rig.bike->AddComponent<TriggerCount>();
  Frames(2);
  Vector3 head = r.animator->GetBoneTransform(HumanBodyBones::Head)->position();
  Vector3 chest = r.animator->GetBoneTransform(HumanBodyBones::Chest)->position();

  Block("gate", head, {1, 1, 1}, true);  // a track trigger is not an obstacle
  Frames(5);
  EXPECT_EQ(crashes, 0);
  auto* beam = Block("beam", head + Vector3(0, 0.1f, 0), {2, 0.1f, 0.1f});
  Frames(5);
  EXPECT_EQ(crashes, 1);
  // The beam goes before the branch comes, so the next crash can only be due to the chest. The
  // counter is not reset: 2 means a second report.
  DestroyImmediate(beam);
  Block("branch", chest, {2, 0.1f, 0.1f});
  Frames(5);
  EXPECT_EQ(crashes, 2);
  EXPECT_EQ(bikeSide->enters, 0) << "the bicycle's own components never hear the sensors";
}

}  // namespace
