// The runner's view of the player's bicycle: its "bike" dump section and the
// "autopilot on|off" script command.

#include "game/bicycle/BicycleAutomation.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/CrashDetector.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/bicycle/bike_sound.h"

using namespace engine;

namespace {

// Braces around three numbers make a JSON array, so a vector dumps as [x, y, z].
nlohmann::ordered_json Vec(const Vector3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

// Returning nullptr yields JSON null. Once a bicycle is found, keys that hang on an optional part
// are left out when that part is absent, so a script must test for such a key before reading it.
nlohmann::ordered_json BikeSection() {
  if (!Engine::HasCurrent()) return nullptr;
  Bicycle_code* bike = FindObjectOfType<Bicycle_code>();
  if (!bike) return nullptr;
  nlohmann::ordered_json j;
  j["position"] = Vec(bike->transform()->position());
  j["rotation"] = Vec(bike->transform()->eulerAngles());
  j["bikeSpeed"] = bike->bikeSpeed;
  j["crashed"] = bike->crashed;
  j["isReverseOn"] = bike->isReverseOn;
  // The pitch against the ground under each wheel: a stoppie, a manual.
  j["noseDown"] = bike->NoseDown();
  j["noseUp"] = bike->NoseUp();
  if (auto* detector = bike->GetComponent<CrashDetector>())
    j["crashReason"] = detector->lastReason();
  // What the skid sound and marks go by, so a script can check their rules.
  if (auto* sound = bike->GetComponent<bike_sound>())
    j["skidding"] = {{"front", sound->isSkidingFront}, {"rear", sound->isSkidingRear}};
  WheelCollider* front = bike->coll_frontWheel.get();
  WheelCollider* rear = bike->coll_rearWheel.get();
  // One test guards all three keys: the brake pair reads both wheels, so losing either wheel drops
  // the grip and the steer angle as well.
  if (front && rear) {
    j["rearSidewaysGrip"] = rear->sidewaysFriction.stiffness;
    j["brakeTorque"] = {{"front", front->brakeTorque}, {"rear", rear->brakeTorque}};
    j["steerAngle"] = front->steerAngle;
  }
  if (bike->CoM) j["marker"] = Vec(bike->CoM->localPosition());
  if (ControlHub* hub = bike->controlHub.get()) {
    j["Vertical"] = hub->Vertical;
    j["Horizontal"] = hub->Horizontal;
    j["VerticalMassShift"] = hub->VerticalMassShift;
    j["HorizontalMassShift"] = hub->HorizontalMassShift;
    j["rearBrakeOn"] = hub->rearBrakeOn;
    j["restartBike"] = hub->restartBike;
    j["fullRestartBike"] = hub->fullRestartBike;
    j["reverse"] = hub->reverse;
  }
  PedalControls* stunts = bike->linkToStunt();
  // Written as false even without the stunt part, unlike the optional keys around it.
  j["stuntIsOn"] = stunts ? stunts->stuntIsOn : false;
  if (auto* pilot = bike->GetComponent<RideAutopilot>()) {
    j["autopilot"] = pilot->enabled();
    j["waypoint"] = pilot->currentWaypoint();
    j["laps"] = pilot->lapsCompleted();
    j["flips"] = pilot->flipsStarted();
  }
  return j;
}

bool AutopilotCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    error = "expected on or off";
    return false;
  }
  Bicycle_code* bike = Engine::HasCurrent() ? FindObjectOfType<Bicycle_code>() : nullptr;
  RideAutopilot* pilot = bike ? bike->GetComponent<RideAutopilot>() : nullptr;
  if (!pilot) {
    // Turning off an autopilot that isn't there succeeds, as the wanted state already holds; only
    // "on" has to fail.
    if (args[0] == "off") return true;
    error = bike ? "this bicycle has no route for the autopilot"
                 : "no bicycle to hand to the autopilot";
    return false;
  }
  pilot->SetEnabled(args[0] == "on");
  if (args[0] == "off" && pilot->controlHub) pilot->controlHub->Clear();
  return true;
}

bool RollCommand(const std::vector<std::string>& args, std::string& error) {
  // -1 stands for unreadable input: a wrong argument count, text stof cannot parse and trailing
  // characters all end at the one range check below.
  float kmh = -1;
  if (args.size() == 1) {
    try {
      size_t used = 0;
      kmh = std::stof(args[0], &used);
      // "30abc" gives 30 with used at 2 of 5 characters, so it is refused instead of being cut
      // short.
      if (used != args[0].size()) kmh = -1;
    } catch (const std::exception&) {
      kmh = -1;
    }
  }
  // Written as a negated range so that NaN, which stof can return and which fails both
  // comparisons, is refused too.
  if (!(kmh >= 0 && kmh <= 120)) {
    error = "expected a speed in km/h from 0 to 120";
    return false;
  }
  Bicycle_code* bike = Engine::HasCurrent() ? FindObjectOfType<Bicycle_code>() : nullptr;
  engine::Rigidbody* body = bike ? bike->cycleRB() : nullptr;
  if (!body) {
    error = "no bicycle to roll";
    return false;
  }
  // From km/h to m/s: 36 becomes 10. This replaces the whole velocity, so earlier sideways or
  // vertical motion is not kept.
  body->SetVelocity(bike->transform()->forward() * (kmh / 3.6f));
  return true;
}
