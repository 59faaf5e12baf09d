/*
 * Builds an AI-ridden bicycle by assembling an ordinary bicycle and rider and then changing them.
 * The bicycle comes first, because the rider is mounted on children found by name in it. The rider
 * is then repainted, stripped of its crash parts and given its AI component. The driver and the
 * rider must exist before the AI crank, which is linked to both and takes over the pedal
 * references of the player's crank.
 */
#include "content/racing/RaceOpponent.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/assets/RiderLook.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/CrashDetector.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/RiderCrashSensor.h"
#include "game/racing/Biker_AI_Mecanim.h"
#include "game/racing/Pedal_AI_Control.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace content {

namespace {

// Jerseys and helmets of the field, so the player can tell riders apart.
const Color kJerseys[] = {Color(0.80f, 0.15f, 0.15f), Color(0.10f, 0.60f, 0.30f),
                          Color(0.95f, 0.55f, 0.10f), Color(0.55f, 0.20f, 0.70f),
                          Color(0.10f, 0.65f, 0.75f), Color(0.90f, 0.90f, 0.90f),
                          Color(0.20f, 0.20f, 0.25f)};

// Adds up the differences of the three channels, so colours that differ only by rounding still
// match: a green of 0.154 against 0.15 gives 0.004, below the limit. Alpha is not compared.
bool Same(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.01f;
}

// Repaints the rider's kit from the default jersey to this opponent's.
void Repaint(GameObject* rider, int slot) {
  // The default look serves as the key: vertices in its jersey or helmet colour are repainted, and
  // those of other colours are left alone.
  RiderLook standard;
  // Slots 0 to 6 get different jerseys, and slot 7 starts again at the first. The helmet is taken
  // three entries further on, so it never matches the jersey: slot 5 wears jersey 5 and helmet 8 %
  // 7 = 1. The slot must not be negative, as it is used as an array index.
  Color jersey = kJerseys[slot % 7];
  Color helmet = kJerseys[(slot + 3) % 7];
  for (MeshFilter* f : rider->GetComponentsInChildren<MeshFilter>(true)) {
    if (!f->sharedMesh) continue;
    const Mesh& shared = *f->sharedMesh;
    // The mesh is held by a shared pointer, so other riders may be using it too. Painting a copy
    // keeps their colours as they are.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = shared.name;
    mesh->vertices = shared.vertices;
    mesh->normals = shared.normals;
    mesh->uv = shared.uv;
    mesh->colors = shared.colors;
    mesh->triangles = shared.triangles;
    mesh->bounds = shared.bounds;
    bool changed = false;
    for (Color& c : mesh->colors) {
      // The else matters: a vertex that has just been given its new jersey colour is not tested
      // again as a helmet.
      if (Same(c, standard.jersey))
        c = jersey, changed = true;
      else if (Same(c, standard.helmet))
        c = helmet, changed = true;
    }
    // A part with neither colour goes on sharing the original mesh, and its copy is dropped.
    if (!changed) continue;
    f->sharedMesh = mesh;
  }
}

}  // namespace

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
  // The seat is measured from the crank, 0.32 below its local position. If the bicycle has no
  // child of that name, the mount keeps its default seat.
  if (Transform* crank = root->Find("bicycle_pedals"))
    mount.seat = crank->localPosition() + Vector3(0, -0.32f, 0);
  mount.handlebar = root->Find("handlebar");
  mount.leftPedal = root->Find("bicycle_pedals/pedal_left");
  mount.rightPedal = root->Find("bicycle_pedals/pedal_right");
  RiderBody body = BuildRiderBody(mount, "AIRider");
  Repaint(body.rider, slot);
  // An opponent never falls off (a fall of its bicycle is a rescue), so its
  // rider needs no head and trunk sensors: eight bodies fewer for the physics.
  for (RiderCrashSensor* sensor : body.rider->GetComponentsInChildren<RiderCrashSensor>(true)) {
    // Taken before anything is destroyed, because the sensor that leads to the object is itself
    // removed at the end of the loop. The object stays, since only its physics has to go.
    // DestroyImmediate removes the components at once, so none is left when the opponent is
    // returned.
    GameObject* part = sensor->gameObject();
    for (Collider* c : part->GetComponents<Collider>())
      DestroyImmediate(c);
    if (auto* rb = part->GetComponent<Rigidbody>()) DestroyImmediate(rb);
    DestroyImmediate(sensor);
  }
  if (body.crashDetector) DestroyImmediate(body.crashDetector);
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
  // Sits on the same object as the disabled crank and takes over its references, so both point at
  // the same pedals but only this one is enabled.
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
