/*
 * Puts a four-wheeled cart on a flat floor and checks its suspension, drive, brakes, steering and
 * sideways grip. Build creates the floor and cart and fills the shared cart, body and wheels
 * pointers, so it comes first in each test. The tests mostly let the springs settle for some
 * steps, then set torques, steering or velocity and step on. Where a test compares several setups,
 * the engine is restarted before each one.
 */
#include <cmath>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using spokes::test::PhysicsTest;

namespace {

// A four-wheeled cart facing +Z on a flat floor.
class PhysicsWheels : public PhysicsTest {
 protected:
  void Build(float mass = 400, float spring = 35000, float damper = 4500) {
    Ground();
    BuildScope scope;
    cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 0.8f, 0});
    cart->AddComponent<BoxCollider>()->size = {1.6f, 0.4f, 3};
    body = cart->AddComponent<Rigidbody>();
    body->SetMass(mass);
    const char* names[] = {"fl", "fr", "rl", "rr"};
    // Same order as the names: front left, front right, rear left, rear right. Tests steer through
    // indexes 0 and 1 and read a rear wheel at 2.
    Vector3 at[] = {{-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-0.8f, 0, -1.2f}, {0.8f, 0, -1.2f}};
    for (int i = 0; i < 4; ++i) {
      auto* g = GameObject::Create(names[i], cart->transform());
      g->transform()->SetLocalPosition(at[i]);
      auto* w = g->AddComponent<WheelCollider>();
      w->radius = 0.35f;
      w->suspensionDistance = 0.3f;
      w->suspensionSpring = {spring, damper, 0.5f};
      wheels[i] = w;
    }
  }
  float ForwardSpeed() const {
    return Vector3::Dot(body->velocity(), cart->transform()->forward());
  }
  void Motor(float torque) {
    for (WheelCollider* w : wheels)
      w->motorTorque = torque;
  }

  GameObject* cart = nullptr;
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(PhysicsWheels, RestsOnItsSprings) {
  Build();
  Steps(150);
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    // A quarter of the weight: 400 * 9.81 / 4 = 981, so 60 is a margin of about 6 percent.
    EXPECT_NEAR(hit.force, 400 * 9.81f / 4, 60);
    Vector3 p;
    Quaternion r;
    w->GetWorldPose(p, r);
    EXPECT_NEAR(p.y, 0.35f, 0.02f);  // the wheel centre a radius above the floor
  }
  EXPECT_LT(body->velocity().magnitude(), 0.02f);
  EXPECT_LT(cart->transform()->up().y, 1.0001f);
  // An up.y of 0.999 is a tilt of about 2.6 degrees.
  EXPECT_GT(cart->transform()->up().y, 0.999f);
}

TEST_F(PhysicsWheels, MotorDrivesBrakeStopsSteerTurns) {
  Build();
  Steps(50);
  Motor(300);
  Steps(150);  // 3 s
  float speed = ForwardSpeed();
  EXPECT_GT(speed, 3);
  EXPECT_NEAR(std::fabs(cart->transform()->position().x), 0, 0.1f);
  // Rolling without slip: rpm = v / (2 pi r) * 60.
  EXPECT_NEAR(wheels[2]->rpm(), speed / (2 * Mathf::PI * 0.35f) * 60, 5);

  wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
  Steps(100);
  float yaw = cart->transform()->eulerAngles().y;
  EXPECT_GT(yaw, 20);  // turned right, towards +X
  EXPECT_LT(yaw, 180);
  EXPECT_GT(cart->transform()->position().x, 1);

  wheels[0]->steerAngle = wheels[1]->steerAngle = 0;
  Motor(0);
  for (WheelCollider* w : wheels)
    w->brakeTorque = 2000;
  Steps(150);
  EXPECT_NEAR(ForwardSpeed(), 0, 0.05f);
  EXPECT_NEAR(wheels[0]->rpm(), 0, 1);
}

TEST_F(PhysicsWheels, BrakeStrongerThanTheMotorHoldsTheWheelAndAWeakerOneLetsItRoll) {
  struct Case {
    float brake;
    bool holds;
  } cases[] = {{2000, true}, {150, false}};
  // The motor gives 300 per wheel, so a brake of 2000 can hold it, while one of 150 leaves half of
  // the torque to drive the cart.
  for (const Case& c : cases) {
    RestartEngine();
    // Replaces the pointers that still refer to objects of the engine before the restart.
    Build();
    Steps(50);
    Motor(300);
    Steps(100);
    ASSERT_GT(ForwardSpeed(), 2);
    for (WheelCollider* w : wheels)
      w->brakeTorque = c.brake;  // the motor still pushes
    Steps(150);
    if (c.holds) {
      EXPECT_NEAR(ForwardSpeed(), 0, 0.02f) << c.brake;
      EXPECT_NEAR(wheels[2]->rpm(), 0, 1) << c.brake;
    } else {
      EXPECT_GT(ForwardSpeed(), 2) << c.brake;
    }
  }
}

TEST_F(PhysicsWheels, LowSidewaysStiffnessLetsItSlide) {
  float slide[2];
  for (int run = 0; run < 2; ++run) {
    RestartEngine();
    Build();
    for (WheelCollider* w : wheels)
      w->sidewaysFriction.stiffness = run == 0 ? 1.0f : 0.05f;
    Steps(50);
    body->SetVelocity({6, 0, 0});  // pushed sideways
    Steps(50);
    slide[run] = body->velocity().x;
  }
  EXPECT_LT(slide[0], 0.5f);
  EXPECT_GT(slide[1], 3);
}

TEST_F(PhysicsWheels, StiffSpringStaysStableAtTheFixedStep) {
  // Light and stiff (the rate a manual drive sets), dropped onto the floor.
  Build(60, 200000, 2000);
  cart->transform()->SetPosition({0, 1.3f, 0});
  float worst = 0;
  // The drop gets 1.5 s to die down; only the motion left after that is measured.
  Steps(75);
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    // std::max keeps its first argument when the second is NaN, so a blown-up velocity would not
    // show in worst. This check catches it.
    ASSERT_TRUE(std::isfinite(cart->transform()->position().y));
    worst = std::max(worst, std::fabs(body->velocity().y));
  }
  EXPECT_LT(worst, 0.05f);
  // One radius plus half of the 0.3 m travel, from the spring target of 0.5. The load of about 147
  // N a wheel presses a spring of 200000 by less than 1 mm.
  EXPECT_NEAR(cart->transform()->position().y, 0.35f + 0.15f, 0.03f);
}

}  // namespace
