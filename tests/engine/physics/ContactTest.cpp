/*
 * Checks which trigger and collision messages are sent, to whom, how often and with what contact
 * data. Objects carry a ContactLog that records each message with the other object's name; a test
 * steps the physics and compares the logs. The trigger fixture puts the ball's collider on a
 * child, so that the child and the rigid body's object can be checked separately. The leaving
 * tests run one check over several ways for the ball to vanish inside the gate.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using spokes::test::ContactLog;
using spokes::test::PhysicsTest;

namespace {

class PhysicsTrigger : public PhysicsTest {
 protected:
  // A static trigger box at the origin and a ball whose collider sits on a
  // child of the object carrying its rigid body.
  void SetUp() override {
    PhysicsTest::SetUp();
    trigger = GameObject::Create("gate");
    auto* box = trigger->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 1, 1};
    gateLog = trigger->AddComponent<ContactLog>();
    // Lasts until SetUp returns and so spans the whole assembly of the ball, whose child gets its
    // collider before the parent gets its rigid body.
    BuildScope scope;
    ball = GameObject::Create("ball");
    ball->transform()->SetPosition({-3, 0, 0});
    ballLog = ball->AddComponent<ContactLog>();
    shape = GameObject::Create("shape", ball->transform());
    shape->AddComponent<SphereCollider>()->radius = 0.25f;
    shapeLog = shape->AddComponent<ContactLog>();
    body = ball->AddComponent<Rigidbody>();
    // Without gravity the ball keeps its height, so it flies straight through the gate or stays
    // inside it.
    body->SetUseGravity(false);
  }
  GameObject *trigger, *ball, *shape;
  ContactLog *gateLog, *ballLog, *shapeLog;
  Rigidbody* body;
};

TEST_F(PhysicsTrigger, PassingThroughSendsOneEnterAndOneExitToEverySide) {
  body->SetVelocity({5, 0, 0});
  Steps(100);  // 2 s: well past the gate
  // The gate hears the name of the object that holds the collider, "shape", not that of the rigid
  // body's object.
  std::vector<std::string> gate = {"TriggerEnter:shape", "TriggerExit:shape"};
  std::vector<std::string> ballSide = {"TriggerEnter:gate", "TriggerExit:gate"};
  EXPECT_EQ(gateLog->events, gate);
  EXPECT_EQ(shapeLog->events, ballSide);
  EXPECT_EQ(ballLog->events, ballSide);  // the rigid body's object hears it too
}

enum class Leave { Destroy, Deactivate, DisableCollider, DestroyFromCallback };

class PhysicsTriggerLeave : public PhysicsTrigger, public ::testing::WithParamInterface<Leave> {};

TEST_P(PhysicsTriggerLeave, ExitIsSentWhenTheOtherSideGoesAwayInside) {
  // The ball starts inside the gate with no velocity, so the only way out is the one under test.
  ball->transform()->SetPosition({0, 0, 0});
  // Set before the first step, so the ball is destroyed while the enter message is still being
  // handled. The collider belongs to the child, hence the way through its rigid body to the ball.
  if (GetParam() == Leave::DestroyFromCallback)
    gateLog->onTriggerEnter = [](Collider* other) {
      Destroy(other->attachedRigidbody()->gameObject());
    };
  Steps(2);
  ASSERT_EQ(gateLog->Count("TriggerEnter"), 1);
  switch (GetParam()) {
    case Leave::Destroy:
      Destroy(ball);
      break;
    case Leave::Deactivate:
      ball->SetActive(false);
      break;
    case Leave::DisableCollider:
      shape->GetComponent<SphereCollider>()->SetEnabled(false);
      break;
    // Nothing to do here: the callback already destroyed the ball during the steps above.
    case Leave::DestroyFromCallback:
      break;
  }
  Steps(3);
  std::vector<std::string> want = {"TriggerEnter:shape", "TriggerExit:shape"};
  // The exit must come exactly once and still carry the name "shape", even where that object has
  // been destroyed.
  EXPECT_EQ(gateLog->events, want);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsTriggerLeave,
                         ::testing::Values(Leave::Destroy, Leave::Deactivate,
                                           Leave::DisableCollider, Leave::DestroyFromCallback));

TEST_F(PhysicsTrigger, DeactivatingTheTriggerInItsOwnCallbackIsSafe) {
  ball->transform()->SetPosition({0, 0, 0});
  // The gate switches itself off while its enter message is being handled; the ball's side must
  // still get a matching enter and exit.
  gateLog->onTriggerEnter = [this](Collider*) { trigger->SetActive(false); };
  Steps(3);
  EXPECT_EQ(shapeLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(shapeLog->Count("TriggerExit"), 1);
  // The ball never moved, so the gate coming back around it counts as a new enter.
  trigger->SetActive(true);
  Steps(2);
  EXPECT_EQ(shapeLog->Count("TriggerEnter"), 2);
}

TEST_F(PhysicsTest, CollisionReportsContactsAndImpactSpeed) {
  Ground();
  GameObject* box = Box("box", {0, 3, 0});
  auto* boxLog = box->AddComponent<ContactLog>();
  auto* groundLog = GameObject::Find("ground")->AddComponent<ContactLog>();
  Steps(60);
  ASSERT_EQ(boxLog->Count("CollisionEnter:ground"), 1);
  ASSERT_EQ(groundLog->Count("CollisionEnter:box"), 1);
  const Collision& hit = boxLog->collisions[0];
  ASSERT_GT(hit.contactCount(), 0);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);  // from the ground towards the box
  EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
  // Dropped 2.5 m: about 7 m/s at impact, the ground rising to meet it.
  EXPECT_NEAR(hit.relativeVelocity.y, 7.0f, 0.4f);
  // The ground has no rigid body, so the box's report holds null, while the ground's report points
  // to the box's body. The relative velocity likewise changes sign between the two sides.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(groundLog->collisions[0].relativeVelocity.y, -7.0f, 0.4f);
  EXPECT_EQ(groundLog->collisions[0].rigidbody, box->GetComponent<Rigidbody>());

  // Lifting the box clear ends the contact without a bounce, and both sides must hear of it.
  box->transform()->SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(boxLog->Count("CollisionExit:ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit:box"), 1);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  GameObject* ground = Ground();
  ground->layer = 9;
  GameObject* box = Box("box", {0, 1, 0});
  box->layer = 8;
  Physics::IgnoreLayerCollision(8, 9);
  // Set as 8, 9 and asked as 9, 8: the order of the two layers does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // 50 steps are 1 s, in which a free fall covers about 4.9 m, so a box that meets no ground ends
  // far below -1.
  Steps(50);
  EXPECT_LT(box->transform()->position().y, -1);
  Physics::IgnoreLayerCollision(8, 9, false);
  box->transform()->SetPosition({0, 1, 0});
  Steps(50);
  // With the layers colliding again the box rests on the ground, its centre half its height above
  // it.
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
