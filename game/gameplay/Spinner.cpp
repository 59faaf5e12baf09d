/*
 * Each frame adds to the yaw but works the height out afresh from the starting height, so the bob
 * cannot drift.
 */
#include "game/gameplay/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using namespace engine;

void Spinner::Start() {
  baseY_ = transform()->localPosition().y;
}

void Spinner::Update() {
  age_ += Time::deltaTime;
  Vector3 e = transform()->localEulerAngles();
  transform()->SetLocalEulerAngles(
      Vector3(e.x, Mathf::Repeat(e.y + degreesPerSecond * Time::deltaTime, 360), e.z));
  Vector3 p = transform()->localPosition();
  // With 1.6 seconds a bob, 0.4 seconds is a quarter wave: full bobHeight up.
  float phase = bobSeconds > 0 ? age_ / bobSeconds * 2 * Mathf::PI : 0;
  transform()->SetLocalPosition(Vector3(p.x, baseY_ + bobHeight * std::sin(phase), p.z));
}
