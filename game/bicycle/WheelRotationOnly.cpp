/*
 * Each frame turns the wheel by ten times its local x angle, so 2 degrees becomes 22.
 */
#include "game/bicycle/WheelRotationOnly.h"

#include "engine/core/Transform.h"

using namespace engine;

void WheelRotationOnly::Update() {
  transform()->Rotate(Vector3(transform()->localEulerAngles().x * 10, 0, 0), Space::Self);
}
