#include "content/racing/RaceOpponent.h"

#include <string>

#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"
#include "game/racing/Biker_AI_Mecanim.h"
#include "game/racing/Pedal_AI_Control.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace content {

GameObject* BuildRaceOpponent(const BicycleTuning& tuning, int slot, const Vector3& ground,
                              const Quaternion& rotation) {
  BuildScope scope;
  BicycleParts bike = BuildBicycle(tuning, ground, rotation);
  std::string tag = std::to_string(slot);
  bike.root->name = "Opponent_" + tag;
  bike.gameScenario->name = "gameScenario_" + tag;
  Transform* root = bike.root->transform();

  RiderMount mount;
  mount.parent = root;
  if (Transform* crank = root->Find("bicycle_pedals"))
    mount.seat = crank->localPosition() + Vector3(0, -0.32f, 0);
  mount.handlebar = root->Find("handlebar");
  mount.leftPedal = root->Find("bicycle_pedals/pedal_left");
  mount.rightPedal = root->Find("bicycle_pedals/pedal_right");
  RiderBody body = BuildRiderBody(mount, "AIRider");
  auto* rider = body.rider->AddComponent<Biker_AI_Mecanim>();
  rider->IK_rightHandTarget = body.rightHandTarget;
  rider->IK_leftHandTarget = body.leftHandTarget;
  rider->IK_rightLegTarget = body.rightLegTarget;
  rider->IK_leftLegTarget = body.leftLegTarget;
  rider->fakeCharPhysJoint = body.fakeCharPhysJoint;
  rider->bikeRideOn = bike.root;
  rider->controlHub = bike.controlHub;

  auto* driver = bike.root->AddComponent<RaceAIDriver>();
  driver->bike = bike.bike;
  driver->controlHub = bike.controlHub;

  // The AI crank takes over from the player's, which the bicycle still
  // keeps for its stunt flags.
  bike.pedals->SetEnabled(false);
  auto* crank = bike.pedals->gameObject()->AddComponent<Pedal_AI_Control>();
  crank->linkToBike = driver;
  crank->linkToRider = rider;
  crank->pedalLeft = bike.pedals->pedalLeft;
  crank->pedalRight = bike.pedals->pedalRight;
  crank->CoM = bike.pedals->CoM;
  crank->veloMan = body.rider->transform();
  crank->stuntBike = root;

  bike.root->AddComponent<RacerStatistics>();
  bike.root->AddComponent<RaceRescue>();
  return bike.root;
}

}  // namespace content
