#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"

namespace content {

// One bicycle as a designer tunes it. The bicycle's own code multiplies the
// powers at start; these are the base values.
struct BicycleTuning {
  std::string name = "Default";
  std::string look = "default";
  float mass = 90;
  engine::Vector3 inertia{9, 9, 3};
  float LegsPower = 10;
  float frontBrakePower = 50;
  float airRes = 1;
  // The legs' power (see Bicycle_code); none leaves the push constant.
  float heldWatts = 0;
  float sprintWatts = 0;
  float normalCoM = -0.6f;
  // The rider's weight above the road at rest, and the drag of braked tyres
  // (see Bicycle_code).
  float comHeight = 0;
  float frontBrakeDrag = 0.5f;
  float rearBrakeDrag = 0;
  float balanceTorque = -1;
  float manualPitch = 20;
  engine::Vector3 markerStart{0, -0.6f, 0};
  bool fullSuspension = true;
  float wheelbase = 1.05f;
  // Degrees the bars turn at walking pace: a turn of about two metres, less
  // on a short bicycle.
  float walkingLock = 38;
  float wheelRadius = 0.35f;
  float suspensionDistance = 0.15f;
  engine::JointSpring suspensionSpring{20000, 2500, 0.5f};
  float forceAppPointDistance = 0.1f;
  float wheelMass = 5;
  engine::WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
  engine::WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
};

// The bicycles of content/data/bicycles.json. A bad file or value is logged
// with the file and field and the built-in default takes its place.
class BicycleCatalog {
 public:
  static const std::vector<BicycleTuning>& All();
  // The named bicycle, else the first.
  static const BicycleTuning& Get(const std::string& name);
  // Reads a catalog; false with `error` naming the file and field.
  static bool Load(const std::string& path, std::vector<BicycleTuning>& out, std::string& error);
  static std::string DefaultPath();
  // Forget what was read, so the next All() reads the file again.
  static void Reset();
};

}  // namespace content
