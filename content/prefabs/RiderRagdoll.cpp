/*
 * Turns the rest-pose skeleton into a ragdoll of eleven bodies, each with a mass, a collider and,
 * except for the hips, a joint. Work runs from the hips outwards, because a joint connects to the
 * nearest body above it and that body must already exist. Bones in between, such as the spine and
 * shoulders, get no body and move stiffly with the one above. Elbows and knees are hinges; the
 * other joints are sockets.
 */
#include <string>

#include "content/assets/RiderLook.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {
engine::Rigidbody* Body(Transform* bone, float mass) {
  auto* rb = bone->gameObject()->AddComponent<engine::Rigidbody>();
  rb->SetMass(mass);
  rb->drag = 0.05f;
  rb->angularDrag = 0.5f;
  return rb;
}

// A capsule from the bone to its child, on a shape object turned to the
// bone's direction (capsules only lie along an axis of their object).
void Limb(Transform* bone, const char* child, float radius) {
  Transform* end = bone->Find(child);
  Vector3 span = end->localPosition();
  Transform* shape = GameObject::Create("shape", bone)->transform();
  shape->SetLocalPosition(span * 0.5f);
  shape->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), span));
  auto* c = shape->gameObject()->AddComponent<engine::CapsuleCollider>();
  c->radius = radius;
  // A capsule's height includes its round ends, so the added radius carries it half a radius past
  // both joints: an upper arm 0.309 long gets a height of 0.359.
  c->height = span.magnitude() + radius;
}

// Starts at the parent, since the bone has a body of its own, and skips bones without one: from
// the chest it passes Spine1 and Spine and finds the hips.
engine::Rigidbody* NearestBodyAbove(Transform* bone) {
  for (Transform* p = bone->parent(); p; p = p->parent())
    if (auto* rb = p->gameObject()->GetComponent<engine::Rigidbody>()) return rb;
  return nullptr;
}

// A ball joint that twists about the bone's own direction.
void Socket(Transform* bone, Vector3 along, float twist, float swing) {
  auto* j = bone->gameObject()->AddComponent<engine::CharacterJoint>();
  j->connectedBody = NearestBodyAbove(bone);
  j->axis = along.normalized();
  // The swing axis has to stand across the twist axis. Crossing with right gives zero for a bone
  // that lies sideways, and zero has no direction, so forward is used then. For the chest, whose
  // axis is up, the result is (0, 0, -1).
  j->swingAxis = Vector3::Cross(j->axis, Vector3::right()).sqrMagnitude() > 1e-4f
                     ? Vector3::Cross(j->axis, Vector3::right()).normalized()
                     : Vector3::forward();
  j->lowTwistLimit = {-twist};
  j->highTwistLimit = {twist};
  j->swing1Limit = {swing};
  j->swing2Limit = {swing};
}

// Knees and elbows fold one way only, about the body's sideways axis.
void Hinge(Transform* bone, float min, float max) {
  auto* j = bone->gameObject()->AddComponent<engine::HingeJoint>();
  j->connectedBody = NearestBodyAbove(bone);
  j->axis = Vector3::right();
  j->useLimits = true;
  // Elbows and knees fold opposite ways about the same axis, so elbows are given -140 to 5 and
  // knees -5 to 130, each with 5 degrees of give past the rest pose.
  j->limits = {min, max};
}
}  // namespace

GameObject* BuildRiderRagdoll(const std::string& name) {
  engine::BuildScope scope;
  GameObject* ragdoll = GameObject::Create(name);
  GameObject::Create("Body", ragdoll->transform());
  GameObject::Create("helmet", ragdoll->transform());
  Transform* root = BuildRiderSkeleton(ragdoll->transform());
  DressRider(ragdoll);
  auto bone = [root](const char* path) { return root->parent()->Find(path); };

  // About 70 kg in all, most of it in the trunk and thighs.
  Transform* hips = bone(kRiderBonePaths[0]);
  Body(hips, 12);
  auto* pelvis = hips->gameObject()->AddComponent<engine::BoxCollider>();
  pelvis->center = {0, 0.12f, 0};
  pelvis->size = {0.32f, 0.3f, 0.22f};

  Transform* chest = bone(kRiderBonePaths[1]);
  Body(chest, 16);
  auto* torso = chest->gameObject()->AddComponent<engine::BoxCollider>();
  torso->center = {0, 0.06f, 0};
  torso->size = {0.36f, 0.3f, 0.22f};
  Socket(chest, Vector3::up(), 20, 25);

  Transform* head = bone(kRiderBonePaths[2]);
  Body(head, 5);
  auto* skull = head->gameObject()->AddComponent<engine::SphereCollider>();
  skull->center = {0, 0.08f, 0};
  skull->radius = 0.12f;  // with the helmet
  Socket(head, Vector3::up(), 35, 30);

  // Side 0, the left, takes paths 3, 4, 7 and 8; side 1 takes 5, 6, 9 and 10. Each side weighs 18,
  // which with 33 for hips, chest and head makes 69.
  for (int side = 0; side < 2; ++side) {
    Transform* arm = bone(kRiderBonePaths[3 + 2 * side]);
    Transform* forearm = bone(kRiderBonePaths[4 + 2 * side]);
    const char* hand = side == 0 ? "lHand" : "rHand";
    Body(arm, 2.5f);
    Limb(arm, side == 0 ? "lForearm" : "rForearm", 0.05f);
    Socket(arm, forearm->localPosition(), 60, 70);
    Body(forearm, 2);
    Limb(forearm, hand, 0.045f);
    Hinge(forearm, -140, 5);

    Transform* thigh = bone(kRiderBonePaths[7 + 2 * side]);
    Transform* shin = bone(kRiderBonePaths[8 + 2 * side]);
    const char* foot = side == 0 ? "lFoot" : "rFoot";
    Body(thigh, 8);
    Limb(thigh, side == 0 ? "lLeg" : "rLeg", 0.08f);
    Socket(thigh, shin->localPosition(), 20, 60);
    Body(shin, 5.5f);
    Limb(shin, foot, 0.06f);
    Hinge(shin, -5, 130);
  }
  return ragdoll;
}

}  // namespace content
