/*
 * Dresses a rider by walking its transform tree and hanging a generated mesh object under bones
 * whose lower-cased names match. DressBones returns how many parts it hung, and only a total of
 * zero makes DressRider build the seated figure under the root. Both routes end in Put, which
 * creates the child object, and both take their colours from the RiderLook, written into the mesh
 * as vertex colours.
 */
#include "content/assets/RiderLook.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "content/assets/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Has(const std::string& name, std::initializer_list<const char*> any) {
  for (const char* a : any)
    if (name.find(a) != std::string::npos) return true;
  return false;
}

void Put(Transform* bone, const char* name, const MeshBuilder& mb) {
  for (Transform* c : bone->children())
    if (c->gameObject()->name == name) engine::DestroyImmediate(c->gameObject());
  GameObject* g = GameObject::Create(name, bone);
  g->layer = bone->gameObject()->layer;
  g->AddComponent<engine::MeshFilter>()->sharedMesh = mb.Build(name);
  // One material serves every part of every rider, since the colours are in the vertices; changing
  // it would change them all.
  static std::shared_ptr<engine::Material> skin = engine::Material::New("RiderKit");
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(skin);
}

void Helmet(MeshBuilder& mb, Vector3 c, float r, const RiderLook& look) {
  mb.color = look.skin;
  mb.Sphere(c, r, 8, 12);
  mb.color = look.helmet;
  // The shell is a larger sphere, lifted and flattened so the face stays bare: with r = 0.11 it
  // reaches about 0.07 below the centre, the head 0.11.
  mb.Sphere(c + Vector3(0, r * 0.25f, -r * 0.05f), r * 1.12f, 6, 12, Vector3(1, 0.8f, 1.15f));
  mb.color = look.stripe;
  mb.Box(c + Vector3(0, r * 1.08f, 0), Vector3(r * 0.25f, r * 0.1f, r * 1.5f));
}

// Limb from the bone to its first child, in the bone's own space.
bool Limb(Transform* bone, float radius, Color color, const char* name) {
  // A leaf bone gives no direction or length, so it gets no limb and does not count as dressed.
  if (bone->childCount() == 0) return false;
  Vector3 to = bone->GetChild(0)->localPosition();
  MeshBuilder mb;
  mb.color = color;
  mb.Tube(Vector3::zero(), to, radius, 8);
  // The ball rounds off the joint, so no gap opens where this limb bends against its parent's.
  mb.Sphere(Vector3::zero(), radius, 5, 8);
  Put(bone, name, mb);
  return true;
}

int DressBones(Transform* t, const RiderLook& look) {
  int dressed = 0;
  std::string n = Lower(t->gameObject()->name);
  // Skips the parts hung by Put, which the loop below also visits. Without this, look_head would
  // match "head", get a look_head of its own, and the recursion would never end.
  if (n.rfind("look_", 0) != 0) {
    // The order of these tests matters: "forearm" contains "arm", so it must be tried first or
    // forearms would get jersey sleeves. Heads with "end" or "top" in the name are passed over so
    // that a marker bone such as head_end gets no second helmet.
    if (Has(n, {"head"}) && !Has(n, {"end", "top"})) {
      MeshBuilder mb;
      Helmet(mb, Vector3(0, 0.1f, 0), 0.11f, look);
      Put(t, "look_head", mb);
      ++dressed;
    } else if (Has(n, {"forearm", "lowerarm"})) {
      dressed += Limb(t, 0.04f, look.skin, "look_forearm");
    } else if (Has(n, {"upperarm", "arm"})) {
      dressed += Limb(t, 0.05f, look.jersey, "look_upperarm");
    } else if (Has(n, {"shin", "calf", "lowerleg", "knee"})) {
      dressed += Limb(t, 0.05f, look.skin, "look_shin");
    } else if (Has(n, {"thigh", "upperleg", "upleg"})) {
      dressed += Limb(t, 0.07f, look.shorts, "look_thigh");
    } else if (Has(n, {"spine", "chest"})) {
      dressed += Limb(t, 0.13f, look.jersey, "look_torso");
    } else if (Has(n, {"hips", "pelvis"})) {
      MeshBuilder mb;
      mb.color = look.shorts;
      mb.Box(Vector3::zero(), Vector3(0.3f, 0.16f, 0.2f));
      Put(t, "look_hips", mb);
      ++dressed;
    }
  }
  for (Transform* c : t->children())
    dressed += DressBones(c, look);
  return dressed;
}

}  // namespace

void DressRider(GameObject* riderRoot, const RiderLook& look) {
  if (!riderRoot) return;
  if (DressBones(riderRoot->transform(), look) > 0) return;
  // No skeleton: a rider sitting on the saddle, hands on the bar, seen
  // from the bicycle's origin (ground between the wheels).
  MeshBuilder mb;
  Vector3 hip(0, 1.0f, -0.2f), shoulder(0, 1.5f, 0.08f), hand(0.22f, 1.08f, 0.44f);
  mb.color = look.shorts;
  mb.Box(hip, Vector3(0.3f, 0.16f, 0.24f));
  // s mirrors each limb across x = 0; the hand is given for the positive side and gets its sign
  // below.
  for (float s : {-1.0f, 1.0f}) {
    Vector3 knee(0.14f * s, 0.72f, 0.12f), foot(0.15f * s, 0.32f, -0.02f);
    mb.color = look.shorts;
    mb.Tube(hip + Vector3(0.1f * s, 0, 0), knee, 0.07f, 8);
    mb.color = look.skin;
    mb.Tube(knee, foot, 0.05f, 8);
    mb.color = look.stripe;
    mb.Box(foot + Vector3(0, -0.02f, 0.04f), Vector3(0.09f, 0.06f, 0.2f));
    Vector3 elbow(0.24f * s, 1.3f, 0.3f), sh = shoulder + Vector3(0.18f * s, 0, 0);
    mb.color = look.jersey;
    mb.Tube(sh, elbow, 0.05f, 8);
    mb.color = look.skin;
    mb.Tube(elbow, Vector3(hand.x * s, hand.y, hand.z), 0.04f, 8);
  }
  mb.color = look.jersey;
  mb.Tube(hip, shoulder, 0.15f, 10);
  Helmet(mb, shoulder + Vector3(0, 0.2f, 0.1f), 0.11f, look);
  Put(riderRoot->transform(), "look_rider", mb);
}

}  // namespace content
