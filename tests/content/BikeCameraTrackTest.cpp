/*
 * Rides the default bicycle over the test track to check what follows from its motion: the chase
 * camera, the slope markers that tilt it, and the sound and marks of a skid. The camera tests
 * share a fixture that finds the camera once the ride fixture has loaded the scene, and a helper
 * that pedals until a condition holds. The last test needs no track: it builds the catalog's
 * bicycles one by one and moves the rear arm by hand to see the shock follow.
 */
#include <algorithm>
#include <string>

#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "content/scenes/BikeTestTrack.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/bike_sound.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/rear_suspensionAmmo.h"
#include "game/bicycle/skidMarksDestroy.h"
#include "tests/content/BikeRideFixture.h"

using namespace engine;
using content::BikeTestTrack;

namespace {

// Looks through the registered sections and calls the matching reader at that moment, so the
// values are those of the current frame. An unknown name gives a JSON null, which is why the
// caller checks for an object before indexing.
nlohmann::ordered_json Dump(const std::string& name) {
  for (const auto& [section, read] : Diagnostics::Sections())
    if (section == name) return read();
  return nullptr;
}

class TrackCamera : public BikeRide {
 protected:
  void SetUp() override {
    BikeRide::SetUp();
    // The search works only after the base SetUp, which loads the scene holding the camera.
    GameObject* g = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(g, nullptr);
    follow = g->GetComponent<BikeCamera>();
    ASSERT_NE(follow, nullptr);
  }
  // Pedals on until `done` holds, failing after `limit` seconds.
  template <class F>
  bool RideUntil(F done, float limit = 30) {
    // The pedal stays held on both ways out, so a caller that wants to coast or place the bicycle
    // again releases it first.
    Press(1);
    for (float t = 0; t < limit; t += 1.0f / 60) {
      // Tested before the frame runs, so a condition that already holds costs no riding.
      if (done()) return true;
      Frame();
    }
    return false;
  }
  BikeCamera* follow = nullptr;
};

TEST_F(TrackCamera, ChasesTheBicycleAndShowsInTheDump) {
  ASSERT_TRUE(follow->valueAssigned);
  EXPECT_EQ(follow->target.get(), bike->transform());
  ASSERT_TRUE(PedalUpTo(25));
  Frame();
  // The follow distance is measured from a point raised above the bicycle by the camera's height,
  // not from the bicycle itself.
  Vector3 pivot = Position() + Vector3(0, follow->height, 0);
  EXPECT_NEAR(Vector3::Distance(follow->transform()->position(), pivot), follow->distance, 0.01f);
  EXPECT_LT(follow->transform()->position().z, Position().z) << "behind, riding along +z";

  nlohmann::ordered_json j = Dump("camera");
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["view"], "chase");
  // The view widens with speed: at 25 km/h it is 60 + 2.5 = 62.5 degrees.
  EXPECT_NEAR(j["fieldOfView"].get<float>(), 60 + Speed() / 10, 1e-3f);
  EXPECT_NEAR(j["position"][2].get<float>(), follow->transform()->position().z, 1e-3f);
  EXPECT_EQ(j["tempAngle"], 0);
}

TEST_F(TrackCamera, TheSlopeMarkersTiltTheViewAndPutItBack) {
  const float lane = 60;
  // Turned by 180 degrees the bicycle rides towards -z, so it starts 6 m on the +z side of the
  // marker and crosses it.
  PlaceAt(Vector3(lane, 0, BikeTestTrack::slopeEnterZ() + 6), 180);
  ASSERT_TRUE(RideUntil([&] { return follow->tempAngle == 10; }));
  EXPECT_EQ(follow->tempHeight, 1);
  EXPECT_EQ(follow->tempDis, 0);
  // Half a second is long enough for the angle to leave zero but too short to reach the 10 asked
  // for; a jump straight to the target would fail the second check.
  Frames(30);
  EXPECT_GT(follow->refCamAngle, 1) << "easing in";
  EXPECT_LT(follow->refCamAngle, 10);

  Release(1);
  PlaceAt(Vector3(lane, 0, BikeTestTrack::slopeExitZ() + 3), 180);
  ASSERT_TRUE(RideUntil([&] { return follow->tempAngle == 0; }));
  EXPECT_EQ(follow->tempHeight, 0);
}

TEST_F(TrackCamera, ARearSkidSquealsAndLeavesMarksThatFadeAway) {
  PlaceAt(BikeTestTrack::openField());
  ASSERT_TRUE(PedalUpTo(30));
  Release(1);
  // The rear brake locks its wheel; the front brake is held at the tyre's
  // grip by the rider's hands and rolls.
  buttons->gameObject()->SetActive(false);
  FindObjectOfType<keyboardControls>(true)->SetEnabled(true);
  input.PressKey(KeyCode::X);
  AudioSource* squeal = bike->GetComponent<bike_sound>()->skidSound.get();
  ASSERT_NE(squeal, nullptr);
  bool squealed = false;
  int marks = 0;
  for (int f = 0; f < 60 * 5 && Speed() > 0; ++f) {
    Frame();
    squealed |= squeal->isPlaying();
    // Keeps the highest count seen, since marks disappear by themselves and a count at the end
    // could miss the early ones.
    marks = std::max(marks, static_cast<int>(FindObjectsOfType<skidMarksDestroy>().size()));
  }
  input.ReleaseKey(KeyCode::X);
  Frames(2);  // the last marks have started fading too
  EXPECT_TRUE(squealed);
  EXPECT_GT(marks, 5);
  for (skidMarksDestroy* m : FindObjectsOfType<skidMarksDestroy>()) {
    ASSERT_TRUE(m->skidMat);
    EXPECT_LT(m->skidMat->color.a, 0.85f) << "fading from the shared colour";
  }
  // Long enough for the newest mark, laid just before the brake was released, to be gone as well.
  Advance(3.1f);
  EXPECT_EQ(FindObjectsOfType<skidMarksDestroy>().size(), 0u);
}

class RearShock : public spokes::test::EngineTest {};

TEST_F(RearShock, OnlyTheFullSuspensionBicyclesCarryOneAndItsSpringFollowsTheArm) {
  int full = 0, hard = 0;
  for (const content::BicycleTuning& t : content::BicycleCatalog::All()) {
    content::BicycleParts parts = content::BuildBicycle(t, Vector3(0, 50, 0));
    Transform* shock = parts.root->transform()->Find("rear_shock");
    if (!t.fullSuspension) {
      EXPECT_EQ(shock, nullptr) << t.name;
      ++hard;
      continue;
    }
    ++full;
    ASSERT_NE(shock, nullptr) << t.name;
    auto* ammo = shock->GetComponent<rear_suspensionAmmo>();
    ASSERT_NE(ammo, nullptr);
    ASSERT_TRUE(ammo->target && ammo->ammoSpring && ammo->pendulumAngle);
    EXPECT_EQ(ammo->pendulumAngle.get(), parts.bike->rearPendulumn.get());
    // The spring's length follows the quaternion's x part, not the angle: for -10 degrees x is
    // sin(-5°), about -0.087, so the expected scale is 0.436 + 0.5 = 0.936.
    ammo->pendulumAngle->SetLocalRotation(Quaternion::Euler(-10, 0, 0));
    Frames(1);
    float qx = ammo->pendulumAngle->localRotation().x;
    EXPECT_NEAR(ammo->ammoSpring->localScale().y, qx * -5 + 0.5f, 1e-4f);
    Vector3 toMount = (ammo->target->position() - shock->position()).normalized();
    // A dot product of unit vectors above 0.9999 means the shock points at its mount to within
    // about 0.8 degrees.
    EXPECT_GT(Vector3::Dot(shock->forward(), toMount), 0.9999f);
    DestroyImmediate(parts.root);
    DestroyImmediate(parts.gameScenario);
  }
  // Both kinds must turn up, or one branch of the loop would pass without having checked a
  // bicycle.
  EXPECT_GT(full, 0);
  EXPECT_GT(hard, 0);
}

}  // namespace
