#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class Bicycle_code;
class ControlHub;
class PedalControls;
class biker_logic_mecanim;
namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

// A bare bicycle with every part Bicycle_code and PedalControls expect, built
// by hand so a test can leave one out. Without `ground` it hangs in the air
// (gravity off), which keeps its speed exactly where a test sets it.
struct BikeRig {
  struct Options {
    bool ground = true;
    bool fullSuspension = true;
    bool rider = true;
  };
  explicit BikeRig(Options options);
  BikeRig() : BikeRig(Options{}) {}

  engine::GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  Bicycle_code* bike = nullptr;
  ControlHub* hub = nullptr;
  PedalControls* pedals = nullptr;
  biker_logic_mecanim* rider = nullptr;
  engine::WheelCollider* front = nullptr;
  engine::WheelCollider* rear = nullptr;
  engine::AudioSource* pedaling = nullptr;
  engine::AudioSource* freewheel = nullptr;
  engine::AudioSource* crash = nullptr;
};
