// The count's cameras: each shown once, following the player, with the
// controls and the main camera back at the last, and none after it.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CountdownCameras.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CountdownCamerasTest : public spokes::test::EngineTest {};

TEST_F(CountdownCamerasTest, EachCameraOnceThenNone) {
  GameObject* player = GameObject::Create("Bike");
  // The tag is the only link to the player; the countdown is handed no pointer to it.
  player->tag = "Player";
  player->transform()->SetPosition({5, 0, 7});
  GameObject* main = GameObject::Create("Main Camera");
  main->tag = "MainCamera";
  auto* mainCamera = main->AddComponent<Camera>();
  // The main camera and the controls both start off, so finding them on later proves that the last
  // switch did it.
  mainCamera->SetEnabled(false);
  GameObject* controls = GameObject::Create("Controls");
  controls->SetActive(false);
  auto* countdown = GameObject::Create("Countdown")->AddComponent<CountdownCameras>();
  countdown->_controls = controls;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = GameObject::Create("Cam", countdown->transform());
    // The order in this list is the order in which the cameras are shown.
    countdown->_cameras.push_back(g->AddComponent<Camera>());
  }
  Frames(1);
  EXPECT_EQ(countdown->transform()->position(), Vector3(5, 0, 7)) << "found by its tag";

  for (int i = 0; i < 3; ++i) {
    // The player moves to z 7, 8 and 9, and no frame runs before the position is checked.
    // SwitchToNextCamera must therefore move the cameras itself.
    player->transform()->SetPosition({5, 0, 7.0f + i});
    Camera* shown = countdown->SwitchToNextCamera();
    ASSERT_EQ(shown, countdown->_cameras[i].get());
    EXPECT_EQ(countdown->transform()->position(), Vector3(5, 0, 7.0f + i));
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(countdown->_cameras[k]->gameObject()->activeSelf(), k == i);
    EXPECT_EQ(controls->activeSelf(), i == 2) << "controls back with the last camera";
    EXPECT_EQ(mainCamera->enabled(), i == 2);
  }
  // A fourth call returns null instead of starting again with the first camera.
  EXPECT_EQ(countdown->SwitchToNextCamera(), nullptr);
  // The third camera is still on here. Both the component and its object have to be switched off.
  countdown->DisableAllCountdownCameras();
  for (const Ref<Camera>& c : countdown->_cameras) {
    EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(c->gameObject()->activeSelf());
  }
}

}  // namespace
