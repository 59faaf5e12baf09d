/*
 * Drives the skid sounds and skid marks from hand-set wheel and bicycle values instead of a real
 * ride. The bicycle component is disabled, then each test writes grip, speed, reverse flag or
 * brake torque, steps a frame, and reads what the listeners did. Both components keep state from
 * one step to the next (a squeal in progress, the place of the last mark), so the order of the
 * steps inside a test matters. Decals are counted across the whole scene, which makes each count a
 * running total.
 */
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/bike_sound.h"
#include "game/bicycle/skidMarks.h"
#include "game/bicycle/skidMarksDestroy.h"
#include "game/state/SaveData.h"
#include "tests/game/bicycle/BikeRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The rig's bicycle with its own stepping switched off, so a test sets the
// speed, reverse flag, grip and brake that the sounds and marks read.
class Skids : public spokes::test::EngineTest {
 protected:
  void Hold(BikeRig& rig) { rig.bike->SetEnabled(false); }
  void Step() { Frames(1, 0.02f); }
  // Grip goes to the rear wheel only; the front wheel is made to skid through its brake torque
  // instead. Leaving out the last argument also clears an earlier reverse flag.
  static void Set(BikeRig& rig, float grip, float kmh, bool reverse = false) {
    rig.rear->sidewaysFriction.stiffness = grip;
    rig.bike->bikeSpeed = kmh;
    rig.bike->isReverseOn = reverse;
  }
  static int Decals() { return static_cast<int>(FindObjectsOfType<skidMarksDestroy>().size()); }

  std::shared_ptr<AudioClip> clip = AudioClip::CreateSilent("skid", 30);
};

TEST_F(Skids, RearSquealNeedsFiveKmhForwardAndEndsWithGripOrAtOneKmh) {
  BikeRig rig({.ground = false});
  Hold(rig);
  auto* sound = rig.root->AddComponent<bike_sound>();
  sound->skid = clip.get();
  Step();
  ASSERT_TRUE(sound->skidSound);
  AudioSource* source = sound->skidSound.get();
  EXPECT_EQ(source->gameObject(), rig.root);
  EXPECT_FALSE(source->loop);

  // The rows run in order on one sound component and each starts from the state the row before
  // left. At 3 km/h the squeal plays only because the 20 km/h row started it; from silence even 5
  // km/h is not enough. Reordering or removing rows changes what the others prove.
  struct Case {
    float grip, kmh;
    bool reverse, playing;
    const char* why;
  } steps[] = {
      {0.3f, 5, false, false, "not above 5 km/h"},
      {0.3f, 20, true, false, "not while reversing"},
      {0.6f, 20, false, false, "not with grip"},
      {0.3f, 20, false, true, "a slide at speed"},
      {0.3f, 3, false, true, "keeps on while it slows"},
      {0.3f, 1, false, false, "stops at 1 km/h"},
      {0.3f, 20, false, true, "starts again"},
      {0.5f, 20, false, false, "stops once the grip is back"},
  };
  for (const Case& c : steps) {
    Set(rig, c.grip, c.kmh, c.reverse);
    Frames(1);
    EXPECT_EQ(source->isPlaying(), c.playing) << c.why;
    EXPECT_EQ(sound->isSkidingRear, c.playing) << c.why;
  }
}

TEST_F(Skids, FrontSquealNeedsTheBrakeFullyOn) {
  BikeRig rig({.ground = false});
  Hold(rig);
  auto* sound = rig.root->AddComponent<bike_sound>();
  sound->skid = clip.get();
  // Full rear grip keeps the rear squeal out of it, so the shared source can only be playing
  // because of the front wheel.
  Set(rig, 1, 20);
  float full = rig.bike->frontBrakePower;
  rig.front->brakeTorque = full * 0.5f;
  Frames(1);
  EXPECT_FALSE(sound->isSkidingFront);
  rig.front->brakeTorque = full;
  Frames(1);
  EXPECT_TRUE(sound->isSkidingFront);
  EXPECT_TRUE(sound->skidSound->isPlaying());
  // Easing to 80% of the full torque already ends the squeal, so unlike the rear slide there is no
  // lower threshold at which it lingers.
  rig.front->brakeTorque = full * 0.8f;
  Frames(1);
  EXPECT_FALSE(sound->isSkidingFront);
  EXPECT_FALSE(sound->skidSound->isPlaying());
}

TEST_F(Skids, FirstContactOnlyRecordsThenEachStepLaysADecalTurnedToTheLastMark) {
  BikeRig rig;
  Hold(rig);
  auto* source = rig.root->AddComponent<AudioSource>();
  source->clip = clip.get();
  source->playOnAwake = false;
  auto* marks = rig.root->AddComponent<skidMarks>();
  marks->linkToBike = rig.bike;
  marks->skidSound = source;
  // The decal is supplied as a factory, called for a new object per mark. The component added here
  // is what Decals() looks for.
  marks->skidMarkDecal = [&] {
    GameObject* g = GameObject::Create("decal");
    g->AddComponent<skidMarksDestroy>();
    return g;
  };
  // Settle onto the wheels.
  for (int i = 0; i < 30; ++i)
    Step();
  ASSERT_TRUE(rig.rear->isGrounded());

  Set(rig, 0.3f, 20);
  Step();
  EXPECT_EQ(Decals(), 0) << "the very first contact has nothing to point at";
  EXPECT_FALSE(source->isPlaying());
  // The stored position sits 0.02 above the contact point, so the comparison has to add the same
  // lift.
  WheelHit hit;
  ASSERT_TRUE(rig.rear->GetGroundHit(hit));
  EXPECT_LT(Vector3::Distance(marks->lastSkidMarkPos, hit.point + Vector3(0, 0.02f, 0)), 1e-3f);

  // Pretend the last mark lay a metre behind: the next decal points back at it.
  marks->lastSkidMarkPos += Vector3(0, 0, -1);
  Step();
  auto decals = FindObjectsOfType<skidMarksDestroy>();
  ASSERT_EQ(decals.size(), 1u);
  Transform* d = decals[0]->transform();
  EXPECT_GT(Vector3::Dot(d->forward(), Vector3::back()), 0.999f);
  EXPECT_EQ(d->localScale(), Vector3::one());
  EXPECT_TRUE(source->isPlaying());

  // Too slow for marks: the squeal of the marks stops, the last mark stays.
  Set(rig, 0.3f, 8);
  // The marks need more speed than the rear squeal in bike_sound, which starts just above 5 km/h:
  // 8 km/h is too slow here.
  Step();
  EXPECT_EQ(Decals(), 1);
  EXPECT_FALSE(source->isPlaying());
  Vector3 last = marks->lastSkidMarkPos;
  EXPECT_NE(last, Vector3::zero());
  // A reversing slide leaves nothing either.
  Set(rig, 0.3f, 20, true);
  Step();
  EXPECT_EQ(Decals(), 1);

  // The next skid marks from its first contact on.
  Set(rig, 0.3f, 20);
  // The recorded position is no longer zero, so this skid has something to point at and lays its
  // decal in the first step, unlike the skid that opened the test.
  Step();
  EXPECT_EQ(Decals(), 2);

  // The front wheel marks only under the full brake, with narrower decals.
  Set(rig, 1, 5);
  rig.front->brakeTorque = rig.bike->frontBrakePower;
  Step();
  EXPECT_EQ(Decals(), 3);
  int narrow = 0;
  // Each comparison adds 0 or 1, so this counts the decals at 0.6 scale; the two rear ones stay at
  // full size.
  for (skidMarksDestroy* m : FindObjectsOfType<skidMarksDestroy>())
    narrow += m->transform()->localScale() == Vector3::one() * 0.6f;
  EXPECT_EQ(narrow, 1);
  rig.front->brakeTorque = rig.bike->frontBrakePower - 1;
  Step();
  EXPECT_EQ(Decals(), 3);
}

TEST_F(Skids, SoundOffInTheRecordSilencesTheMarks) {
  // The record is shared by the whole process, so the flag is set before the component is added
  // and put back at the end. The check between them is an EXPECT, which does not leave the test
  // early, so the restore still runs.
  SaveData::Instance().isSound = false;
  BikeRig rig({.ground = false});
  Hold(rig);
  auto* source = rig.root->AddComponent<AudioSource>();
  auto* marks = rig.root->AddComponent<skidMarks>();
  marks->linkToBike = rig.bike;
  marks->skidSound = source;
  Step();
  EXPECT_FALSE(source->enabled());
  SaveData::Instance().isSound = true;
}

}  // namespace
