#pragma once

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector3.h"
#include "tests/support/EngineTest.h"

class Bicycle_code;
class ControlHub;
class InputControls;
class PedalControls;
namespace engine {
class Rigidbody;
}

// The default bicycle on the test track, ridden through its on-screen buttons.
class BikeRide : public spokes::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts the bicycle at rest on the ground point `ground`, heading `yaw`
  // degrees from +z, through its own restart, and lets it settle.
  void PlaceAt(const engine::Vector3& ground, float yaw = 0);
  void Press(int code);
  void Release(int code);
  // Pedals until the speedometer reads `kmh`, failing after `limit` seconds.
  bool PedalUpTo(float kmh, float limit = 30);
  // One frame; the fixed steps run inside it.
  void Frame() { Frames(1); }

  float Speed() const;  // km/h, as the bicycle shows it
  float Roll() const;   // degrees, signed
  float Pitch() const;  // degrees, signed, nose up positive
  engine::Vector3 Position() const;
  bool BothWheelsGrounded() const;
  bool NoWheelGrounded() const;

  engine::ScriptedInput input;
  Bicycle_code* bike = nullptr;
  ControlHub* hub = nullptr;
  InputControls* buttons = nullptr;
  PedalControls* pedals = nullptr;
  engine::Rigidbody* body = nullptr;
  float rideHeight = 0;
};
