/*
 * Checks walking characters, a waypoint follower and jointed bodies against simple box scenery.
 * The walker tests make many small Move calls and then check position, grounding or trigger
 * messages, with some slack in the distances. A walker's transform sits at its feet, so its height
 * compares directly with the ground's. The joint test runs once for each JointKind and shares its
 * set-up and attachment check, while the expected angle depends on the kind.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WaypointAgent.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using spokes::test::ContactLog;
using spokes::test::PhysicsTest;

namespace {

class PhysicsCharacter : public PhysicsTest {
 protected:
  CharacterController* Walker(Vector3 feet) {
    auto* g = GameObject::Create("walker");
    g->transform()->SetPosition(feet);
    auto* cc = g->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    // Half the height, 1.8 / 2 = 0.9, puts the bottom of the shape at the transform, so feet is
    // the ground point.
    cc->center = {0, 0.9f, 0};
    return cc;
  }
  // The position is the box's centre, so the top of an unturned block lies at at.y + size.y / 2.
  GameObject* Block(const char* name, Vector3 at, Vector3 size, Vector3 euler = {}) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPositionAndRotation(at, Quaternion::Euler(euler));
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
};

TEST_F(PhysicsCharacter, SlidesAlongAWall) {
  Ground();
  Block("wall", {1, 1, 0}, {0.2f, 2, 20});  // its face at x = 0.9
  CharacterController* cc = Walker({0, 0, 0});
  CollisionFlags seen = CollisionFlags::None;
  for (int i = 0; i < 60; ++i) {
    // Each Move reports only its own contacts, so the flags are gathered over all 60. Together the
    // moves ask for 60 * 0.05 = 3 m along both x and z.
    seen = seen | cc->Move(Vector3{1, -0.2f, 1} * 0.05f);
    Frames(1);
  }
  Vector3 p = cc->transform()->position();
  // The centre stops one radius short of the face, 0.9 - 0.3 = 0.6, with 0.01 of slack.
  EXPECT_LT(p.x, 0.9f - 0.3f + 0.01f);
  EXPECT_GT(p.x, 0.5f);
  EXPECT_GT(p.z, 2.9f);  // kept all of its motion along the wall
  EXPECT_TRUE(Has(seen, CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(p.y, 0, 0.03f);
}

TEST_F(PhysicsCharacter, StaysGroundedDownASlopeAndClimbsASmallStep) {
  // A platform ending at z = 0, then a 20 degree ramp down towards +Z.
  Block("platform", {0, -0.1f, -1.5f}, {4, 0.2f, 3});
  float a = 20 * Mathf::Deg2Rad;
  // The centre lies 5 m down the slope and 0.1 m beneath its surface, so the ramp's top edge meets
  // the platform's edge at the origin. For 20 degrees that is about y = -1.80, z = 4.66.
  Block("ramp", {0, -0.1f * std::cos(a) - 5 * std::sin(a), 5 * std::cos(a) - 0.1f * std::sin(a)},
        {4, 0.2f, 10}, {20, 0, 0});
  CharacterController* cc = Walker({0, 0.05f, -0.5f});
  cc->Move({0, -0.1f, 0});
  ASSERT_TRUE(cc->isGrounded());
  for (int i = 0; i < 60; ++i) {
    // The ramp falls about 0.036 m for each 0.1 m forward, more than the 0.01 asked for, so Move
    // itself has to keep the walker on the surface.
    cc->Move({0, -0.01f, 0.1f});
    ASSERT_TRUE(cc->isGrounded()) << "move " << i;
  }
  EXPECT_LT(cc->transform()->position().y, -1.5f);

  Block("step", {0, 0.1f, -2.5f}, {4, 0.2f, 1});  // 0.2 m, under the step offset
  cc->transform()->SetPosition({0, 0.05f, -1.0f});
  cc->Move({0, -0.1f, 0});
  // 15 moves of 0.1 lead from z = -1 to -2.5, past the step's front edge at -2.
  for (int i = 0; i < 15; ++i)
    cc->Move({0, -0.05f, -0.1f});
  EXPECT_NEAR(cc->transform()->position().y, 0.2f, 0.03f);
  EXPECT_LT(cc->transform()->position().z, -2.3f);
}

TEST_F(PhysicsCharacter, TriggersSeeTheController) {
  Ground();
  GameObject* zone = Block("zone", {0, 1, 3}, {2, 2, 1});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* log = zone->AddComponent<ContactLog>();
  CharacterController* cc = Walker({0, 0, 0});
  for (int i = 0; i < 60; ++i) {
    cc->Move({0, -0.01f, 0.1f});
    // The walker goes 6 m, right through a zone from z = 2.5 to 3.5. Frames run between the moves
    // so that the trigger can notice it, yet only one enter and one exit may be logged.
    Frames(1, 0.02f);
  }
  std::vector<std::string> want = {"TriggerEnter:walker", "TriggerExit:walker"};
  EXPECT_EQ(log->events, want);
}

TEST_F(PhysicsCharacter, WaypointAgentWalksToItsDestinationOnTheGround) {
  Ground();
  Block("hill", {0, 0, 5}, {4, 1, 2});  // top at 0.5
  auto* g = GameObject::Create("racer");
  auto* agent = g->AddComponent<WaypointAgent>();
  agent->speed = 2;
  agent->SetDestination({0, 0, 10});
  Advance(1.0f);
  EXPECT_NEAR(g->transform()->position().z, 2, 0.1f);
  EXPECT_NEAR(agent->remainingDistance(), 8, 0.1f);
  agent->Stop();
  Advance(1.0f);
  EXPECT_NEAR(g->transform()->position().z, 2, 0.1f);
  agent->Resume();
  // 1.5 s at speed 2 adds 3 m to the 2 already walked, which is z = 5, the middle of the hill.
  Advance(1.5f);
  EXPECT_NEAR(g->transform()->position().y, 0.5f, 1e-3f);  // over the hill
  // The whole way needs 10 / 2 = 5 s of walking. This brings the total to 6 s, the stopped second
  // not counted.
  Advance(3.5f);
  EXPECT_TRUE(agent->reached());
  EXPECT_NEAR(g->transform()->position().z, 10, 0.15f);
  EXPECT_NEAR(g->transform()->position().y, 0, 1e-3f);
}

enum class JointKind { Fixed, Hinge, Cone };

class PhysicsJoint : public PhysicsTest, public ::testing::WithParamInterface<JointKind> {};

TEST_P(PhysicsJoint, LinkedPiecesHangTogetherWithinTheirLimits) {
  // A limb hung from a fixed anchor, starting level: it swings down as far as
  // its joint lets it and stays attached.
  GameObject* limb = Box("limb", {0.5f, 5, 0}, 2, {1, 0.2f, 0.2f});
  Joint* joint = nullptr;
  switch (GetParam()) {
    case JointKind::Fixed:
      joint = limb->AddComponent<FixedJoint>();
      break;
    case JointKind::Hinge: {
      auto* h = limb->AddComponent<HingeJoint>();
      // Turning about Z lets the limb swing in the X-Y plane, the way gravity pulls it.
      h->axis = {0, 0, 1};
      h->useLimits = true;
      h->limits = {-30, 30};
      joint = h;
      break;
    }
    case JointKind::Cone: {
      auto* c = limb->AddComponent<CharacterJoint>();
      c->swing1Limit = {30};
      c->swing2Limit = {30};
      joint = c;
      break;
    }
  }
  // The limb's left end, which is the world point {0, 5, 0} at the start. The distance check below
  // measures how far that end has strayed from it.
  joint->anchor = {-0.5f, 0, 0};
  Steps(150);
  Transform* t = limb->transform();
  EXPECT_LT(Vector3::Distance(t->TransformPoint({-0.5f, 0, 0}), {0, 5, 0}), 0.05f);
  // The limb starts level, so the angle between its right axis and world right is how far it has
  // swung. A fixed joint should stay near 0; the others come to rest near their 30 degree limit.
  float drop = Vector3::Angle(t->right(), Vector3::right());
  switch (GetParam()) {
    case JointKind::Fixed:
      EXPECT_LT(drop, 2);
      break;
    case JointKind::Hinge:
    case JointKind::Cone:
      EXPECT_NEAR(drop, 30, 4);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsJoint,
                         ::testing::Values(JointKind::Fixed, JointKind::Hinge, JointKind::Cone));

}  // namespace
