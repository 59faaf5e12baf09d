/*
 * Takes a JSON snapshot of one rider found in the scene. RiderSection looks the rider up, hands
 * its animator to Parameters for the controller's values, then adds the layers, playback speed and
 * IK weights, and last the rider's own switches and ragdoll state. The ordered JSON type keeps
 * keys in the order they are written here.
 */
#include "game/bicycle/RiderDiagnostics.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Find.h"
#include "game/bicycle/biker_logic_mecanim.h"

namespace {

using json = nlohmann::ordered_json;
using engine::AnimatorControllerParameterType;
using engine::AvatarIKGoal;

json Parameters(engine::Animator& a) {
  json out = json::object();
  // Without a controller the result is an empty object, so the "parameters" key still appears.
  if (!a.runtimeAnimatorController()) return out;
  for (const auto& p : a.runtimeAnimatorController()->parameters) {
    switch (p.type) {
      case AnimatorControllerParameterType::Float:
        out[p.name] = a.GetFloat(p.name);
        break;
      case AnimatorControllerParameterType::Int:
        out[p.name] = a.GetInteger(p.name);
        break;
      // Triggers go through the bool getter, so both kinds are written as true or false.
      case AnimatorControllerParameterType::Bool:
      case AnimatorControllerParameterType::Trigger:
        out[p.name] = a.GetBool(p.name);
        break;
    }
  }
  return out;
}

}  // namespace

json RiderSection() {
  auto* rider = engine::FindObjectOfType<biker_logic_mecanim>();
  // Converts to JSON null, which tells "no rider" apart from a rider without an animator: that one
  // still gets the flags at the end.
  if (!rider) return nullptr;
  json o;
  if (engine::Animator* a = rider->myAnimator) {
    o["parameters"] = Parameters(*a);
    json layers = json::array();
    // The array index is the layer number, so entries 2 and 3 are the layers
    // RiderLimbs::PoseBySpeed weights.
    for (int i = 0; i < a->layerCount(); ++i)
      layers.push_back(a->GetLayerWeight(i));
    o["layers"] = layers;
    // What each layer plays now: the stunt layer shows a stunt's pose.
    json states = json::array();
    for (int i = 0; i < a->layerCount(); ++i)
      states.push_back(a->GetCurrentAnimatorStateInfo(i).name);
    o["states"] = states;
    o["speed"] = a->speed;
    json ik;
    const std::pair<const char*, AvatarIKGoal> goals[] = {{"rightHand", AvatarIKGoal::RightHand},
                                                          {"leftHand", AvatarIKGoal::LeftHand},
                                                          {"rightFoot", AvatarIKGoal::RightFoot},
                                                          {"leftFoot", AvatarIKGoal::LeftFoot}};
    // Two string-keyed pairs in braces become an object, such as "leftFoot": {"position": 1,
    // "rotation": 1}.
    for (const auto& [name, goal] : goals)
      ik[name] = {{"position", a->GetIKPositionWeight(goal)},
                  {"rotation", a->GetIKRotationWeight(goal)}};
    o["ik"] = ik;
  }
  o["useIk"] = rider->useIk;
  o["useHandOnly"] = rider->useHandOnly;
  o["useFootOnly"] = rider->useFootOnly;
  o["ragdollLaunched"] = rider->ragdollLaunched;
  o["ragdoll"] = static_cast<bool>(rider->createdRagdollRef);
  return o;
}
