/*
 * Assembles the extreme scene's riders in code, as trees of game objects with their physics and
 * game components attached. The player's cycle and the enemies share one visible bicycle, and each
 * builder adds its own kinematic body and trigger box before handing the game's handler the parts
 * it works on. Both come back inactive, so whoever asked for them must place and activate them.
 */
#include "content/extreme/ExtremeRiders.h"

#include <string>

#include "content/assets/BicycleLook.h"
#include "content/assets/RiderLook.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointAgent.h"
#include "game/extreme/CycleHandler.h"
#include "game/extreme/EnemyHanlder.h"
#include "game/extreme/PathFollower.h"

using namespace engine;

namespace content {

namespace {

// Kits for the enemies, none in the player's colours.
const RiderLook kEnemyKits[] = {
    {Color(0.80f, 0.10f, 0.10f), Color(0.1f, 0.1f, 0.1f), Color(0.93f, 0.76f, 0.62f),
     Color(0.15f, 0.15f, 0.15f), Color(0.9f, 0.1f, 0.1f)},
    {Color(0.10f, 0.60f, 0.20f), Color(0.1f, 0.1f, 0.12f), Color(0.55f, 0.38f, 0.26f),
     Color(0.95f, 0.95f, 0.95f), Color(0.1f, 0.6f, 0.2f)},
    {Color(0.55f, 0.15f, 0.65f), Color(0.2f, 0.2f, 0.2f), Color(0.80f, 0.62f, 0.48f),
     Color(1.0f, 0.55f, 0.0f), Color(0.1f, 0.1f, 0.1f)},
};

// Sets the layer object by object down the whole tree. Children added after the call keep their
// own layer, so call it once the tree is complete.
void SetLayer(GameObject* g, int layer) {
  g->layer = layer;
  for (Transform* c : g->transform()->children())
    SetLayer(c->gameObject(), layer);
}

}  // namespace

GameObject* BuildExtremeCycleLook(const char* name, Transform* parent, int look) {
  const BicycleLook& paint = LookForBicycle(look);
  GameObject* cycle = GameObject::Create(name, parent);
  GameObject* wheels = GameObject::Create("Wheels", cycle->transform());
  GameObject* front = GameObject::Create("coll_front_wheel", wheels->transform());
  // The hub sits one wheel radius above the cycle's origin, so a wheel of that radius just touches
  // the origin's height. The hubs are 1.04 m apart.
  front->transform()->SetLocalPosition(Vector3(0, paint.wheelRadius, 0.52f));
  GameObject* rear = GameObject::Create("coll_rear_wheel", wheels->transform());
  rear->transform()->SetLocalPosition(Vector3(0, paint.wheelRadius, -0.52f));
  DressBicycle(cycle, paint);
  return cycle;
}

CycleHandler* BuildPlayerCycle(Transform* body, int look, VirtualCamera* camera) {
  GameObject* cycle =
      BuildExtremeCycleLook(("PlayerCycle" + std::to_string(look)).c_str(), body, look);
  GameObject* rider = GameObject::Create("RiderFigure", cycle->transform());
  DressRider(rider);
  auto* rb = cycle->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* box = cycle->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // Along the cycle the box runs from -0.65 to 1.35 m, so it reaches further ahead than behind;
  // its underside is 0.1 m above the origin.
  box->center = Vector3(0, 0.8f, 0.35f);
  box->size = Vector3(0.7f, 1.4f, 2.0f);
  auto* handler = cycle->AddComponent<CycleHandler>();
  handler->characterPlayerHands = rider;
  // A factory, not a finished doll: nothing is built until the handler calls it, and each call
  // makes a new one.
  handler->ragallPrefab = [] {
    // Made asleep: its bones join the physics where the crash puts them.
    GameObject* doll = BuildRiderRagdoll("PlayerRagdoll");
    doll->SetActive(false);
    return doll;
  };
  handler->mainCameraSettings = camera;
  // Found by name, so this must match the name given in BuildExtremeCycleLook.
  handler->wheelrotation = cycle->transform()->Find("Wheels");
  handler->wheelRadius = LookForBicycle(look).wheelRadius;
  // Runs after the rider figure is attached, so that gets the layer too.
  SetLayer(cycle, kExtremePlayerLayer);
  cycle->SetActive(false);
  return handler;
}

GameObject* BuildEnemyRider(int index) {
  BuildScope scope;
  GameObject* root = GameObject::Create("Enemy" + std::to_string(index + 1));
  root->tag = "Enemy";
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(25);
  rb->SetIsKinematic(true);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* box = root->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = Vector3(0, 0.9f, 0);
  box->size = Vector3(0.9f, 1.8f, 2.0f);
  auto* agent = root->AddComponent<WaypointAgent>();
  agent->angularSpeed = 120;
  agent->stoppingDistance = 1;
  root->AddComponent<PathFollower>();

  // Enemy 0 takes look 1, enemy 1 look 2, and so on.
  BuildExtremeCycleLook("CycleLook", root->transform(), index + 1);
  GameObject* parent = GameObject::Create("EnemyParentCharacter", root->transform());
  GameObject* figures = GameObject::Create("Figures", parent->transform());
  for (int i = 0; i < 3; ++i) {
    GameObject* figure = GameObject::Create("Figure" + std::to_string(i), figures->transform());
    // Enemy 1 gets kits 1, 2, 0 for its three figures, so the same figure differs between
    // neighbouring enemies. The index must not be negative.
    DressRider(figure, kEnemyKits[(index + i) % 3]);
  }
  GameObject* ragdoll = BuildRiderRagdoll("EnemyRagdoll");
  // The ragdoll hangs beside the figures, not under them, so switching the figures off leaves it
  // free to show.
  ragdoll->transform()->SetParent(parent->transform(), false);
  ragdoll->transform()->SetLocalPosition(Vector3(0, 0.95f, -0.2f));
  ragdoll->SetActive(false);

  auto* handler = root->AddComponent<EnemyHanlder>();
  handler->EnemyParentCharacter = parent->transform();
  handler->_mainCharacterObject = figures->transform();
  handler->knockedOffLayer = kExtremeDebrisLayer;
  root->SetActive(false);
  return root;
}

}  // namespace content
