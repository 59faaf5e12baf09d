/*
 * Each frame aims the shock at its mount and scales the spring from the arm's quaternion x: 0
 * gives 0.5, -0.1 gives 1.
 */
#include "game/bicycle/rear_suspensionAmmo.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

using namespace engine;

void rear_suspensionAmmo::Update() {
  if (Transform* mount = target.get()) transform()->LookAt(mount);
  Transform* spring = ammoSpring.get();
  Transform* arm = pendulumAngle.get();
  if (!spring || !arm) return;
  spring->SetLocalScale(Vector3(1, arm->localRotation().x * -5 + 0.5f, 1));
}
