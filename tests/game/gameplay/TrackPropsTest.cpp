/*
 * Runs physics and time over tiny scenes to check props that react to contact or to a delay:
 * trigger volumes, knocked objects, a ragdoll and a plane. Each scene is built within a BuildScope
 * and then driven by Frames or Advance. Objects expected to destroy themselves are watched through
 * a Ref taken beforehand, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/HitableObject.h"
#include "game/gameplay/ParticlePlay.h"
#include "game/gameplay/PlaneMover.h"
#include "game/gameplay/PlayerHitterColliderActivator.h"
#include "game/gameplay/RagdolHandler.h"
#include "game/gameplay/TriggerHandler.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Both builders leave the BuildScope to the caller, so a whole scene can be assembled before any
// of it starts running.
class TrackPropsTest : public spokes::test::EngineTest {
 protected:
  static GameObject* Volume(const char* name, const char* tag, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return g;
  }
  // A moving body whose collider sits `depth` levels below a root tagged `tag`.
  static GameObject* Rider(const char* tag, int depth, Vector3 at) {
    GameObject* root = GameObject::Create("Bicycle");
    root->tag = tag;
    root->transform()->SetPosition(at);
    Transform* t = root->transform();
    // With depth 0 the collider lands on the tagged root itself. With depth 2 it lands on part1,
    // whose parent is part0 and whose grandparent is the root.
    for (int i = 0; i < depth; ++i)
      t = GameObject::Create("part" + std::to_string(i), t)->transform();
    t->gameObject()->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* body = root->AddComponent<Rigidbody>();
    // Without gravity the body stays where it was put, inside the volume, for as long as the test
    // runs.
    body->SetUseGravity(false);
    return root;
  }
};

TEST_F(TrackPropsTest, TriggerHandlerAnswersOnlyToTheTagTwoLevelsUp) {
  struct Case {
    const char* tag;
    int depth;
    int calls;
  };
  // At depth 1 the tagged root is the collider's direct parent and nothing stands two levels up,
  // so the right tag alone is not enough.
  for (const Case& c : {Case{"Player", 2, 1}, Case{"Player", 1, 0}, Case{"Untagged", 2, 0}}) {
    // The listener below holds a reference to this counter, so the zone is destroyed before the
    // round ends.
    int calls = 0;
    GameObject *zone, *rider;
    {
      BuildScope scope;
      zone = Volume("Zone", "Untagged", {0, 0, 0}, {4, 4, 4});
      zone->AddComponent<TriggerHandler>()->onTriggerEnter.AddListener([&] { ++calls; });
      rider = Rider(c.tag, c.depth, {0, 0, 0});
    }
    // The rider stays inside for all three frames, yet one call is expected: entering counts,
    // staying does not.
    Frames(3);
    EXPECT_EQ(calls, c.calls) << c.tag << " at depth " << c.depth;
    Destroy(zone);
    Destroy(rider);
    Frames(1);
  }
}

TEST_F(TrackPropsTest, ParticlesPlayWhenThePlayerRidesThrough) {
  GameObject* sparks;
  {
    BuildScope scope;
    GameObject* zone = Volume("Zone", "Untagged", {0, 0, 0}, {4, 4, 4});
    sparks = GameObject::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // With playOnAwake off, activating the object would not start the particles, so isPlaying
    // shows that they were played explicitly.
    ps->playOnAwake = false;
    ps->rateOverTime = 100;
    sparks->SetActive(false);
    zone->AddComponent<ParticlePlay>()->particles = {sparks};
    Rider("Player", 0, {0, 0, 0});
  }
  Frames(10);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_TRUE(sparks->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(TrackPropsTest, AKnockedPropGoesInADeadZoneAndTheHitterArmsLate) {
  GameObject *prop, *hitter;
  {
    BuildScope scope;
    Volume("DeadZone", "DeadZone", {0, 0, 0}, {10, 2, 10});
    prop = Rider("Untagged", 0, {0, 0, 0});
    prop->AddComponent<HitableObject>();
    hitter = GameObject::Create("Hitter");
    hitter->SetActive(false);
    auto* arm = GameObject::Create("Arm")->AddComponent<PlayerHitterColliderActivator>();
    arm->hitterObj = hitter;
    arm->delay = 0.5f;
  }
  // Taken before the frames run, because the plain pointer is no longer usable once the prop is
  // destroyed.
  Ref<GameObject> gone = prop;
  // Five frames must stay under the hitter's 0.5 s delay; the half second added afterwards then
  // carries it past.
  Frames(5);
  EXPECT_FALSE(gone) << "destroyed in the dead zone";
  EXPECT_FALSE(hitter->activeSelf());
  Advance(0.5f);
  EXPECT_TRUE(hitter->activeSelf());
}

TEST_F(TrackPropsTest, RagdollFliesForwardAndIsClearedAfterEightSeconds) {
  GameObject* figure;
  Rigidbody* limb;
  {
    BuildScope scope;
    figure = GameObject::Create("Enemy");
    GameObject* part = GameObject::Create("spine", figure->transform());
    part->AddComponent<SphereCollider>()->radius = 0.2f;
    limb = part->AddComponent<Rigidbody>();
    limb->SetUseGravity(false);
    // Starts kinematic so that the check after three frames shows the handler released the limb.
    limb->SetIsKinematic(true);
    figure->AddComponent<RagdolHandler>();
  }
  Ref<GameObject> alive = figure;
  Frames(3);
  EXPECT_FALSE(limb->isKinematic());
  EXPECT_GT(limb->velocity().z, 1) << "thrown along world forward";
  Advance(8.1f);
  EXPECT_FALSE(alive);
}

TEST_F(TrackPropsTest, PlaneSpeedsUpToItsTargetAndBlowsUpOnImpact) {
  GameObject *plane, *target;
  int blasts = 0;
  {
    BuildScope scope;
    target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 40});
    plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({0, 0, 0});
    auto* mover = plane->AddComponent<PlaneMover>();
    mover->targetPoint = target->transform();
    mover->movementDuration = 2;
    mover->moveOnStart = true;
    // The factory counts its calls, which lets the test require exactly one blast for the impact.
    mover->blastEffect = [&] {
      ++blasts;
      return GameObject::Create("Blast");
    };
    plane->AddComponent<SphereCollider>()->radius = 1;
    plane->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 1 thick, so its near face is at z = 40.3. The plane's sphere of radius 1 touches
    // it at z = 39.3, just before the target at 40.
    wall->transform()->SetPosition({0, 0, 40.8f});
    wall->AddComponent<BoxCollider>()->size = {10, 10, 1};
  }
  // An eighth of 40 is 5. Steady motion would be at 20 by now and a quadratic ease at 10, both
  // well outside the margin of 1.5.
  Advance(1.0f);
  // A cubic ease-in: half the time covers an eighth of the way.
  EXPECT_NEAR(plane->transform()->position().z, 5, 1.5f);
  // The clock is now at 2.2 s, past the 2 s flight, so the impact has happened. The 1.1 s further
  // down then outlasts the second the plane remains after it.
  Advance(1.2f);
  EXPECT_TRUE(LogContains("Plane Hit with Wall"));
  EXPECT_EQ(blasts, 1);
  Advance(1.1f);
  EXPECT_FALSE(plane->activeSelf()) << "gone a second after the hit";
}

}  // namespace
