#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using spokes::test::PhysicsTest;

namespace {

struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // nearest hit, "" for none
  size_t all;            // hits RaycastAll sees
};

class PhysicsRaycast : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // Along +Z: a trigger at 2, a box on layer 8 at 4, a default box at 6 and an
  // "Ignore Raycast" box at 8.
  void SetUp() override {
    PhysicsTest::SetUp();
    auto put = [](const char* name, float z, int layer, bool trigger) {
      auto* g = GameObject::Create(name);
      g->transform()->SetPosition({0, 0, z});
      g->layer = layer;
      g->AddComponent<BoxCollider>()->isTrigger = trigger;
    };
    put("trigger", 2, 0, true);
    put("eight", 4, 8, false);
    put("plain", 6, 0, false);
    put("hidden", 8, 2, false);
  }
};

TEST_P(PhysicsRaycast, HitsRespectTheMaskAndTheTriggerOption) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
  EXPECT_EQ(any ? hit.collider->gameObject()->name : std::string(), c.expected);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers).size(), c.all);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycast,
    ::testing::Values(RayCase{"DefaultHitsTriggers", Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::UseGlobal, "trigger", 3},
                      RayCase{"IgnoreTriggers", Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore, "eight", 2},
                      RayCase{"DefaultLayerOnly", 1, QueryTriggerInteraction::Ignore, "plain", 1},
                      RayCase{"AllLayersReachIgnoreRaycast", 1 << 2,
                              QueryTriggerInteraction::Collide, "hidden", 1},
                      RayCase{"EmptyMask", 0, QueryTriggerInteraction::Collide, "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, RaycastReportsWhereAndWhatItHit) {
  Ground();
  GameObject* box = Box("box", {3, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0.2f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  EXPECT_EQ(hit.point, Vector3(3, 1, 0.2f));
  EXPECT_EQ(hit.normal, Vector3::up());
  EXPECT_EQ(hit.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, box->transform());
  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 3.9f));

  // A ray past the box's edge misses it; a sphere of the same path does not.
  EXPECT_TRUE(Physics::Raycast({3.7f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "ground");
  ASSERT_TRUE(Physics::SphereCast({3.7f, 5, 0}, 0.3f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "box");
}

// Between steps a query takes in only what it could hit; whatever it left
// behind is taken in by the next query that can see it.
TEST_F(PhysicsTest, QueriesBetweenStepsSeeWhatMovedSinceTheStep) {
  GameObject* wall = Box("wall", {0, 0, 5});
  wall->GetComponent<Rigidbody>()->SetIsKinematic(true);
  wall->layer = 8;
  GameObject* gate = GameObject::Create("gate");
  gate->AddComponent<BoxCollider>()->isTrigger = true;
  Steps(1);
  wall->transform()->SetPosition({0, 0, 3});
  gate->transform()->SetPosition({0, 0, 2});
  RaycastHit hit;
  // Default layer, no triggers: neither the moved wall nor the gate counts.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, 1, QueryTriggerInteraction::Ignore));
  ASSERT_TRUE(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, 1 << 8, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  ASSERT_TRUE(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, ~0, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject()->name, "gate");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // A layer change is taken in by a query that sees either layer.
  wall->layer = 0;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, 1, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name, "wall");
}

TEST_F(PhysicsTest, LayerNamesMakeMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  LayerMask::SetLayerName(9, "Player");
  EXPECT_EQ(LayerMask::GetMask("Default", "Player", "nope"), (1 << 0) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  LayerMask::SetLayerName(9, "");
}

}  // namespace
