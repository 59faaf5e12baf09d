/*
 * Runs rigid bodies through the whole engine and compares the result with hand-worked numbers:
 * rest and sleep, force modes, drag, centre of mass, constraints, kinematic moves, render blending
 * and bodies made of child colliders. Most tests build a body, set its state, step the world by
 * 0.02 s at a time and read back transform and velocity. Two of them are parameterized, so the
 * same checks run over several floors or force modes. Gravity is turned off where a fall would
 * disturb the measured value.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderPoses.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using spokes::test::PhysicsTest;

namespace {

enum class GroundKind { Box, Mesh, Heightfield };

class PhysicsRest : public PhysicsTest, public ::testing::WithParamInterface<GroundKind> {};

// Each kind of ground has its surface at y = 0, so the same resting height and sleep checks hold
// for all three.
TEST_P(PhysicsRest, BoxComesToRestSleepsAndWakesOnAForce) {
  switch (GetParam()) {
    case GroundKind::Box:
      Ground();
      break;
    case GroundKind::Mesh: {
      auto* g = GameObject::Create("mesh");
      // Both triangles are wound so that the cross product of their first two edges points to +Y.
      // For 0, 2, 1 the edges are (100, 0, 100) and (100, 0, 0), whose cross product has y =
      // 10000.
      g->AddComponent<MeshCollider>()->SetMesh(
          {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
      break;
    }
    case GroundKind::Heightfield: {
      auto* g = GameObject::Create("terrain");
      // The terrain reaches from its object towards +X and +Z, so the shift by half its 100 m puts
      // the box over the middle and not at a corner. The heights are 11 * 11 = 121 samples.
      g->transform()->SetPosition({-50, 0, -50});
      g->AddComponent<TerrainCollider>()->SetHeights(11, 11, std::vector<float>(121, 0.0f), 100,
                                                     100);
      break;
    }
  }
  GameObject* box = Box("box", {0.3f, 2, 0.2f});
  auto* rb = box->GetComponent<Rigidbody>();
  Steps(250);  // 5 s: lands, settles, and sleeps after two still seconds
  // The centre of a 1 m cube lies 0.5 above the floor it rests on.
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  EXPECT_TRUE(rb->IsSleeping());

  // The force must wake the body at once, before a step runs. Taken as ForceMode::Force on a mass
  // of 1, it gives 200 * 0.02 = 4 m/s in a step, so the bound of 1 leaves room for friction.
  rb->AddForce({0, 0, 200});
  EXPECT_FALSE(rb->IsSleeping());
  Steps(1);
  EXPECT_GT(rb->velocity().z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, PhysicsRest,
                         ::testing::Values(GroundKind::Box, GroundKind::Mesh,
                                           GroundKind::Heightfield));

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  bool relative;
  float expected;  // velocity change after one step along the pushed axis
};

class PhysicsForceMode : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceMode, EachModeGivesTheVelocityChangeItsNameSays) {
  const ForceCase& c = GetParam();
  GameObject* g = Box("b", {0, 10, 0}, 2);
  // Turned a quarter about Y: local forward is world right.
  g->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Angular drag would shrink the measured spin, and a low speed limit could clamp the cases that
  // expect 8 rad/s.
  rb->angularDrag = 0;
  rb->maxAngularVelocity = 100;
  // Equal inertia on all axes keeps the quarter turn from changing the torque results.
  rb->SetInertiaTensor({4, 4, 4});
  // Both choices end up pushing along world +X, so one set of checks serves the local and the
  // world calls.
  Vector3 push = c.relative ? Vector3::forward() * 8 : Vector3::right() * 8;
  if (c.torque)
    c.relative ? rb->AddRelativeTorque(push, c.mode) : rb->AddTorque(push, c.mode);
  else
    c.relative ? rb->AddRelativeForce(push, c.mode) : rb->AddForce(push, c.mode);
  Steps(1);
  Vector3 v = c.torque ? rb->angularVelocity() : rb->velocity();
  // The tolerance grows with the expected value: 0.001 for a change of 0.08, 0.008 for a change of
  // 8.
  EXPECT_NEAR(v.x, c.expected, 1e-3f * std::max(1.0f, c.expected));
  EXPECT_NEAR(v.y, 0, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-4f);
}

// Mass 2, inertia 4, a push of 8 for one 0.02 s step.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsForceMode,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, false, 8.0f / 2 * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, false, 8 * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, false, false, 8.0f / 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, false, 8},
                      ForceCase{"RelativeImpulse", ForceMode::Impulse, false, true, 8.0f / 2},
                      ForceCase{"TorqueForce", ForceMode::Force, true, false, 8.0f / 4 * 0.02f},
                      ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, false,
                                8 * 0.02f},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, false, 8.0f / 4},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, false, 8},
                      ForceCase{"RelativeTorque", ForceMode::VelocityChange, true, true, 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, DragOfAHundredDecaysWithoutOvershoot) {
  GameObject* g = Box("b", {0, 10, 0});
  auto* rb = g->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->drag = 100;
  rb->angularDrag = 100;
  rb->SetVelocity({10, 0, 0});
  rb->SetAngularVelocity({0, 5, 0});
  Steps(1);
  // Dividing keeps the sign whatever the drag. Scaling by (1 - 100 * 0.02) would instead turn 10
  // into -10 in the first step.
  EXPECT_NEAR(rb->velocity().x, 10.0f / 3.0f, 1e-3f);  // 10 / (1 + 100 * 0.02)
  EXPECT_NEAR(rb->angularVelocity().y, 5.0f / 3.0f, 1e-3f);
  float last = rb->velocity().x;
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    float v = rb->velocity().x;
    ASSERT_GE(v, 0);
    // Each step divides the speed by 3. After 21 steps about 1e-9 is left, which a float still
    // holds, so the strict comparison works to the end of the loop.
    ASSERT_LT(v, last);
    last = v;
  }
}

TEST_F(PhysicsTest, MovingTheCentreOfMassKeepsPoseVelocityAndInertia) {
  GameObject* g = Box("b", {1, 10, 2}, 3, {1, 0.5f, 2});
  g->transform()->SetRotation(Quaternion::Euler(0, 30, 10));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->drag = 0;
  rb->SetVelocity({2, 0, 0});
  // Three different values would reveal an inertia recomputed from the box or with its axes
  // swapped when the centre moves.
  rb->SetInertiaTensor({1, 2, 3});
  Steps(1);
  Vector3 before = g->transform()->position();
  Quaternion turn = g->transform()->rotation();
  for (int i = 0; i < 10; ++i) {
    // The centre goes from y = -0.3 to 0.15 in ten steps and stays off the object's origin through
    // z = 0.4, so a mix-up of the body's centre with the transform's position would show as a
    // jump.
    Vector3 com{0, -0.3f + 0.05f * static_cast<float>(i), 0.4f};
    rb->SetCenterOfMass(com);
    // Checked before the step: setting the centre alone may not move the object.
    EXPECT_EQ(g->transform()->position(), before);
    EXPECT_EQ(rb->worldCenterOfMass(), g->transform()->TransformPoint(com));
    Steps(1);
    // The body does not spin, so its origin moves as fast as its centre: 2 * 0.02 = 0.04 m a step.
    before += Vector3{2 * 0.02f, 0, 0};
    EXPECT_NEAR(g->transform()->position().x, before.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
  }
  EXPECT_TRUE(g->transform()->rotation() == turn);
  EXPECT_EQ(rb->inertiaTensor(), Vector3(1, 2, 3));
}

TEST_F(PhysicsTest, FreezeFlagsHoldPositionOnTheirAxes) {
  Ground();
  GameObject* g = Box("b", {0, 3, 0});
  auto* rb = g->GetComponent<Rigidbody>();
  // 10 is 2 + 8, two flags in one value; the next two checks tie those bits to the named
  // constants.
  rb->SetConstraints(static_cast<RigidbodyConstraints>(10));  // freeze X and Z
  EXPECT_TRUE(Has(rb->constraints(), RigidbodyConstraints::FreezePositionX));
  EXPECT_TRUE(Has(rb->constraints(), RigidbodyConstraints::FreezePositionZ));
  rb->SetVelocity({4, 0, -4});
  rb->AddForce({50, 0, 50}, ForceMode::Impulse);
  // 30 steps are 0.6 s. Unfrozen, the velocity of 4 plus 50 from the impulse would carry the box
  // some 30 m along X.
  Steps(30);
  EXPECT_NEAR(g->transform()->position().x, 0, 1e-5f);
  EXPECT_NEAR(g->transform()->position().z, 0, 1e-5f);
  EXPECT_LT(g->transform()->position().y, 2.5f);  // Y still falls
  rb->SetConstraints(RigidbodyConstraints::None);
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  // Five steps at 1 m/s make about 0.1 m, so half of that proves the axis is free again.
  EXPECT_GT(g->transform()->position().x, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyMovesSmoothlyAndTransformMovesTeleport) {
  GameObject* g = Box("k", {0, 1, 0});
  auto* rb = g->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->interpolation = RigidbodyInterpolation::Interpolate;
  // The target is taken up by the next step, which also derives the velocity from the distance
  // covered.
  rb->MovePosition({0.1f, 1, 0});
  Steps(1);
  EXPECT_EQ(g->transform()->position(), Vector3(0.1f, 1, 0));
  EXPECT_NEAR(rb->velocity().x, 5, 1e-3f);  // 0.1 m in one step
  // The blend runs from the pose before the step to the one after it, so 0.5 lies midway between x
  // = 0 and x = 0.1.
  Pose half = rb->InterpolatedPose(0.5f);
  EXPECT_NEAR(half.position.x, 0.05f, 1e-5f);

  // Back to dynamic; a transform move is a teleport that keeps the velocity.
  rb->SetIsKinematic(false);
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 1});
  g->transform()->SetPosition({5, 5, 5});
  Steps(1);
  EXPECT_NEAR(g->transform()->position().x, 5, 1e-4f);
  EXPECT_NEAR(g->transform()->position().z, 5.02f, 1e-4f);
}

// What a renderer reads once a frame is over: the blend of an interpolating
// body for all it carries, nothing for a body drawn where it stands, and the
// renderers that are on.
TEST_F(PhysicsTest, FrameEndsWithTheBlendedPosesToDraw) {
  GameObject* smooth = Box("smooth", {0, 1, 0});
  GameObject* plain = Box("plain", {5, 1, 0});
  // Both bodies make the same 0.1 m move, so the interpolation setting is the only thing that can
  // tell their results apart.
  for (GameObject* g : {smooth, plain}) {
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->MovePosition(g->transform()->position() + Vector3(0.1f, 0, 0));
  }
  smooth->GetComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
  GameObject* wheel = GameObject::Create("wheel", smooth->transform());
  auto* look = wheel->AddComponent<MeshRenderer>();
  auto& poses = engine_->GetSystem<RenderPoses>();
  engine_->Tick(0.03f);  // one step of 0.02 s and half of the next
  // The wheel has no body of its own and gets its correction from the body it hangs under. The
  // matrix works on world positions: the stepped x of 0.1 maps to 0.05.
  const Matrix4x4* c = poses.CorrectionFor(wheel->transform());
  ASSERT_NE(c, nullptr);
  // Halfway between the two steps: 0.05 m behind where the step left it.
  EXPECT_NEAR(c->MultiplyPoint3x4(smooth->transform()->position()).x, 0.05f, 1e-4f);
  // Null means that no correction applies, either because the body does not interpolate or, as
  // below, because there is no body at all.
  EXPECT_EQ(poses.CorrectionFor(plain->transform()), nullptr);
  EXPECT_EQ(poses.CorrectionFor(GameObject::Create("loose")->transform()), nullptr);

  // Membership is looked up anew on each call, since every switch below changes the list.
  auto on = [look] {
    const auto& all = MeshRenderer::enabledRenderers();
    return std::find(all.begin(), all.end(), look) != all.end();
  };
  EXPECT_TRUE(on());
  look->SetEnabled(false);
  EXPECT_FALSE(on());
  look->SetEnabled(true);
  wheel->SetActive(false);
  EXPECT_FALSE(on());
  wheel->SetActive(true);
  EXPECT_TRUE(on());
  // From here on the renderer's pointer is only compared as an address and not followed, so the
  // lookup works after the object is gone.
  DestroyImmediate(wheel);
  EXPECT_FALSE(on());
}

TEST_F(PhysicsTest, ChildCollidersFormOneBody) {
  Ground();
  GameObject* root;
  {
    BuildScope scope;
    root = GameObject::Create("cart");
    root->transform()->SetPosition({0, 1, 0});
    // Equal spheres at -1 and 1 balance around the root, which puts the centre of mass at zero.
    for (float x : {-1.0f, 1.0f}) {
      auto* part = GameObject::Create("part", root->transform());
      part->transform()->SetLocalPosition({x, 0, 0});
      part->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    root->AddComponent<Rigidbody>();
  }
  auto* rb = root->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->centerOfMass(), Vector3::zero());
  for (Collider* c : root->GetComponentsInChildren<Collider>())
    EXPECT_EQ(c->attachedRigidbody(), rb);
  Steps(100);
  // The root is level with the sphere centres, so it rests one radius above the floor.
  EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f);
  Bounds b = root->GetComponentsInChildren<Collider>()[0]->bounds();
  EXPECT_NEAR(b.size().x, 0.5f, 1e-3f);

  // Without its rigid body the parts stay where they are, static.
  Destroy(rb);
  // Destroy is given a frame to take effect before the check, while DestroyImmediate in the test
  // above is checked at once.
  Frames(1);
  for (Collider* c : root->GetComponentsInChildren<Collider>())
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovingParent) {
  GameObject* carrier = GameObject::Create("carrier");
  GameObject* limb;
  {
    BuildScope scope;
    limb = GameObject::Create("limb", carrier->transform());
    limb->transform()->SetLocalPosition({0, 1, 0});
    limb->AddComponent<BoxCollider>();
    limb->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  // This step places the body at the old spot, so the next one has to notice that only the parent
  // moved.
  Steps(1);
  carrier->transform()->SetPosition({10, 0, 0});
  Steps(1);
  RaycastHit hit;
  // The limb's centre is now at (10, 1, 0) and its box is 1 m high, so a ray from above meets it
  // at 1 + 0.5 = 1.5.
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), limb);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_EQ(limb->GetComponent<Rigidbody>()->position(), Vector3(10, 1, 0));
}

}  // namespace
