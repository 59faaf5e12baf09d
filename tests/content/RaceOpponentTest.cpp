// An opponent off the race: its crank stands still without speed or
// momentum, its rider puts a foot down at a standstill and both back on the
// pedals when riding, and the stunt keys make every opponent hop, with the
// player's stunts paced as the player's are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/data/BicycleTuning.h"
#include "content/racing/RaceOpponent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/Biker_AI_Mecanim.h"
#include "game/racing/Pedal_AI_Control.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RaceOpponent : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetProvider(&input);
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    root = content::BuildRaceOpponent(content::BicycleCatalog::All().front(), 1, Vector3::zero(),
                                      Quaternion::identity());
    crank = root->GetComponentInChildren<Pedal_AI_Control>();
    rider = root->GetComponentInChildren<Biker_AI_Mecanim>();
  }
  ScriptedInput input;
  GameObject* root = nullptr;
  Pedal_AI_Control* crank = nullptr;
  Biker_AI_Mecanim* rider = nullptr;
};

TEST_F(RaceOpponent, StandingStillKeepsTheCrankAndPutsAFootDown) {
  ASSERT_TRUE(crank && rider);
  // Settling on the suspension rolls it a little; then it stands.
  Frames(180);
  crank->energy = 0;
  Quaternion before = crank->transform()->localRotation();
  Frames(30);
  EXPECT_EQ(crank->energy, 0);
  EXPECT_TRUE(crank->transform()->localRotation() == before);
  EXPECT_FLOAT_EQ(rider->myAnimator->GetLayerWeight(3), 1);
  EXPECT_EQ(rider->IK_rightLegWeight, 0);
}

TEST_F(RaceOpponent, RidingPutsBothFeetOnThePedals) {
  auto* body = root->GetComponent<Rigidbody>();
  for (int i = 0; i < 20; ++i) {
    body->SetVelocity(root->transform()->forward() * (6 / 3.6f + 0.3f));
    Frames(1);
  }
  EXPECT_FLOAT_EQ(rider->myAnimator->GetLayerWeight(3), 0);
  EXPECT_EQ(rider->IK_rightLegWeight, 1);
  EXPECT_EQ(rider->IK_leftLegWeight, 1);
}

TEST_F(RaceOpponent, SpaceMakesItHop) {
  Frames(30);
  float rest = root->transform()->position().y;
  input.PressKey(KeyCode::Space);
  Frames(1);
  input.ReleaseKey(KeyCode::Space);
  float top = rest;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    top = std::max(top, root->transform()->position().y);
  }
  EXPECT_GT(top, rest + 0.05f);
}

// The opponent's stunts wait in physics steps like the player's: a flip or a
// turn tapped in the air leaves it turned alike at every frame rate.
TEST_F(RaceOpponent, StuntsGiveTheSameTurnAtAnyFrameRate) {
  const KeyCode keys[] = {KeyCode::N, KeyCode::M};
  const float steps[] = {1 / 30.0f, 1 / 60.0f, 1 / 144.0f};
  for (KeyCode key : keys) {
    float turned[3];
    for (int i = 0; i < 3; ++i) {
      RestartEngine();
      Input::SetProvider(&input);
      root = content::BuildRaceOpponent(content::BicycleCatalog::All().front(), 1,
                                        Vector3(0, 200, 0), Quaternion::identity());
      Frames(2, steps[i]);
      Quaternion before = root->transform()->rotation();
      input.PressKey(key);
      input.ReleaseKey(key);
      Advance(2.5f, steps[i]);
      float angle;
      Vector3 axis;
      (Quaternion::Inverse(before) * root->transform()->rotation()).ToAngleAxis(angle, axis);
      turned[i] = angle;
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("key " + std::to_string(static_cast<int>(key)) + " at 1/" +
                   std::to_string(std::lround(1 / steps[i])));
      EXPECT_GT(turned[1], 10) << "the stunt did nothing";
      EXPECT_NEAR(turned[i], turned[1], 0.05f * turned[1] + 0.5f);
    }
  }
}

}  // namespace
