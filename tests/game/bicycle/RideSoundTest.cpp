/*
 * Sets the bicycle's speed by hand and checks which riding sounds play, how loud they are and
 * which clip the tyres use. The fixture hands four audio sources and silent clips to
 * bike_soundRide, then lets the wheels settle on the ground. A test writes a speed or the brake
 * input, steps frames through At and only then reads the sources, so whatever changed is the sound
 * component's answer to that input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/GroundSurface.h"
#include "game/bicycle/bike_soundRide.h"
#include "tests/game/bicycle/BikeRig.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The rig's bicycle standing on its ground with its own stepping off, so a
// test sets the speed the sounds go by.
class RideSound : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = std::make_unique<BikeRig>();
    rig->bike->SetEnabled(false);
    // Nobody balances it: held upright on its wheels.
    rig->body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    sound = rig->root->AddComponent<bike_soundRide>();
    sound->linkToBike = rig->bike;
    auto source = [&](const char* name) {
      auto* s = GameObject::Create(name, rig->root->transform())->AddComponent<AudioSource>();
      // Nothing starts by itself, so a source found playing was started by the code under test.
      s->playOnAwake = false;
      return s;
    };
    sound->rollingSound = source("rolling");
    sound->windSound = source("wind");
    sound->brakeSound = source("brake");
    sound->landingSound = source("landing");
    for (int i = 0; i < GroundSurface::kKinds; ++i) {
      // Each clip sits at the index of its kind's enum value, so comparing pointers tells the
      // surfaces apart. The vector shares ownership of the clips for the whole test.
      clips.push_back(AudioClip::CreateSilent("roll_" + std::to_string(i), 2));
      sound->rollingClips[static_cast<size_t>(i)] = clips.back().get();
    }
    windClip = AudioClip::CreateSilent("wind", 4);
    sound->windSound->clip = windClip.get();
    brakeClip = AudioClip::CreateSilent("brake", 1);
    sound->brakeSound->clip = brakeClip.get();
    Frames(30, 0.02f);  // settled on its wheels
  }
  void At(float kmh, float seconds = 1) {
    // With the bicycle's stepping off, one write holds for all the frames that follow: the default
    // second is 50 frames of 0.02 s.
    rig->bike->bikeSpeed = kmh;
    Frames(static_cast<int>(seconds / 0.02f), 0.02f);
  }
  AudioClip* Rolling(GroundSurface::Kind k) const { return clips[static_cast<size_t>(k)].get(); }

  std::unique_ptr<BikeRig> rig;
  bike_soundRide* sound = nullptr;
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::shared_ptr<AudioClip> windClip, brakeClip;
};

TEST_F(RideSound, SilentAtRestAndLouderWithSpeed) {
  At(0);
  // Rules out a wheel in the air as the reason for the silence.
  ASSERT_TRUE(rig->rear->isGrounded());
  EXPECT_FALSE(sound->rollingSound->isPlaying());
  EXPECT_FALSE(sound->windSound->isPlaying());
  float last = 0;
  for (float kmh : {8.0f, 16.0f, 28.0f, 45.0f}) {
    At(kmh);
    EXPECT_TRUE(sound->rollingSound->isPlaying()) << kmh;
    // Strictly greater, starting from 0, so the first speed must already be audible.
    EXPECT_GT(sound->rollingSound->volume, last) << kmh;
    last = sound->rollingSound->volume;
  }
  EXPECT_TRUE(sound->windSound->isPlaying()) << "the wind at speed";
  At(0, 2);
  EXPECT_FALSE(sound->rollingSound->isPlaying()) << "fades out as it stops";
  EXPECT_FALSE(sound->windSound->isPlaying());
}

TEST_F(RideSound, TheTyresSoundLikeTheGroundUnderThem) {
  At(20);
  EXPECT_EQ(sound->rollingSound->clip.get(), Rolling(sound->defaultSurface)) << "unmarked ground";
  GameObject* ground = GameObject::Find("ground");
  ASSERT_NE(ground, nullptr);
  auto* marked = ground->AddComponent<GroundSurface>();
  for (GroundSurface::Kind k :
       {GroundSurface::Kind::Wood, GroundSurface::Kind::Gravel, GroundSurface::Kind::Sand}) {
    // The same marker changes under a moving bicycle, so its kind has to be read again during the
    // ride.
    marked->kind = k;
    At(20, 0.1f);
    EXPECT_EQ(sound->surface(), k);
    EXPECT_EQ(sound->rollingSound->clip.get(), Rolling(k));
    EXPECT_TRUE(sound->rollingSound->isPlaying());
  }
}

TEST_F(RideSound, BrakesRubOnlyWhileBrakingOnTheMove) {
  At(20);
  EXPECT_FALSE(sound->brakeSound->isPlaying());
  rig->hub->Vertical = -1;
  At(20, 0.5f);
  EXPECT_TRUE(sound->brakeSound->isPlaying());
  // The brake input is still held here; only the speed has gone.
  At(0, 1);
  EXPECT_FALSE(sound->brakeSound->isPlaying()) << "nothing rubs at a standstill";
  rig->hub->Vertical = 0;
  At(20, 1);
  EXPECT_FALSE(sound->brakeSound->isPlaying());
}

}  // namespace
