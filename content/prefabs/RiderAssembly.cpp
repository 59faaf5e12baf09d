/*
 * Fits the player's rider to a finished bicycle: finds the parts by name under its root, has
 * BuildRiderBody make the rider on them, then ties the rider's logic to the controls, the crash
 * detector and the pedals.
 */
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BindListener.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/CrashDetector.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/biker_logic_mecanim.h"

using engine::Transform;

namespace content {

RiderParts BuildRider(const BicycleParts& bicycle) {
  engine::BuildScope scope;
  RiderParts out;
  if (!bicycle.root) return out;
  Transform* root = bicycle.root->transform();
  // The hips sit 0.95 above the rider's origin, so an origin 0.32 below the crank puts them 0.63
  // above it.
  RiderMount mount;
  mount.parent = root;
  // Hips over the crank, a little behind it, at a height the pedals reach.
  if (Transform* crank = root->Find("bicycle_pedals"))
    mount.seat = crank->localPosition() + engine::Vector3(0, -0.32f, 0);
  mount.handlebar = root->Find("handlebar");
  mount.leftPedal = root->Find("bicycle_pedals/pedal_left");
  mount.rightPedal = root->Find("bicycle_pedals/pedal_right");
  static_cast<RiderBody&>(out) = BuildRiderBody(mount);

  auto* logic = out.rider->AddComponent<biker_logic_mecanim>();
  logic->IK_rightHandTarget = out.rightHandTarget;
  logic->IK_leftHandTarget = out.leftHandTarget;
  logic->IK_rightLegTarget = out.rightLegTarget;
  logic->IK_leftLegTarget = out.leftLegTarget;
  // Passed as a function, so no ragdoll is built until it is called, and each call builds a new
  // one.
  logic->ragDoll = [] { return BuildRiderRagdoll(); };
  logic->fakeCharPhysJoint = out.fakeCharPhysJoint;
  logic->bikeRideOn = bicycle.root;
  logic->controlHub = bicycle.controlHub;
  out.logic = logic;
  // Must follow the creation of the logic, since the crash is bound to that very object.
  if (out.crashDetector) {
    out.crashDetector->crash = engine::ui::BindListener(logic, &biker_logic_mecanim::createRagDoll);
  }
  if (bicycle.pedals) {
    bicycle.pedals->linkToRider = logic;
    bicycle.pedals->veloMan = out.rider->transform();
  }
  return out;
}

}  // namespace content
