/*
 * Drops a rider's ragdoll onto a flat floor and checks that it comes to rest in one piece.
 * Distances between joined bones are noted before the fall and compared after it, and each body
 * must end near the floor and almost still.
 */
#include <cmath>

#include "content/prefabs/Rider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RiderRagdollTest : public spokes::test::EngineTest {};

TEST_F(RiderRagdollTest, FallsInAHeapThatHoldsTogether) {
  auto* ground = GameObject::Create("ground");
  // A box 1 m thick centred at -0.5 has its top at height 0, so the heights checked below are
  // heights above the floor.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {50, 1, 50};

  GameObject* ragdoll = nullptr;
  {
    BuildScope placed;  // bodies join the world where the ragdoll is put
    ragdoll = content::BuildRiderRagdoll();
    ragdoll->transform()->SetPosition({0, 0.6f, 0});
  }
  auto bodies = ragdoll->GetComponentsInChildren<Rigidbody>();
  EXPECT_EQ(bodies.size(), 11u);
  // Eleven bodies need ten joints to hang together as one tree.
  EXPECT_EQ(ragdoll->GetComponentsInChildren<Joint>().size(), 10u)
      << "all but the hips hang on one";
  for (const char* path : kRiderBonePaths)
    EXPECT_NE(ragdoll->transform()->Find(path)->gameObject()->GetComponent<Rigidbody>(), nullptr)
        << path;

  // Bone lengths before the fall, to see that no joint tore apart.
  Transform* root = ragdoll->transform();
  auto gap = [root](const char* a, const char* b) {
    return Vector3::Distance(root->Find(a)->position(), root->Find(b)->position());
  };
  const char* pairs[][2] = {{kRiderBonePaths[3], kRiderBonePaths[4]},
                            {kRiderBonePaths[7], kRiderBonePaths[8]},
                            {kRiderBonePaths[1], kRiderBonePaths[2]},
                            {kRiderBonePaths[0], kRiderBonePaths[9]}};
  float before[4];
  for (int i = 0; i < 4; ++i)
    before[i] = gap(pairs[i][0], pairs[i][1]);

  // Four seconds cover both the fall and the settling; a shorter wait could catch bodies still
  // moving.
  Advance(4.0f);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(gap(pairs[i][0], pairs[i][1]), before[i], 0.05f) << pairs[i][1];
  for (Rigidbody* rb : bodies) {
    Vector3 p = rb->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The 5 cm of leeway allows for slight sinking at contact.
    EXPECT_GT(p.y, -0.05f) << rb->gameObject()->name << " sank into the ground";
    EXPECT_LT(p.y, 0.6f) << rb->gameObject()->name << " did not come down";
    EXPECT_LT(rb->velocity().magnitude(), 0.5f) << rb->gameObject()->name << " still moving";
  }
}

}  // namespace
