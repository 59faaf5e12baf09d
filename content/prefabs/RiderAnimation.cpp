/*
 * Makes a rider's animation in code rather than from files: small functions each return one clip
 * or blend tree, and Build() sets them into a state machine of four layers. The base layer blends
 * seated poses by two float parameters, the stunt layer plays moves on triggers or on an integer,
 * and two further layers start at weight 0. Clips address bones by path, and the hips' position
 * keys are offsets from one seat point. RiderController() runs Build() once and gives each caller
 * the same read-only result.
 */
#include <string>

#include "content/prefabs/Rider.h"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerLayer;
using engine::BlendTree;
using engine::ClipMotion;
using engine::Motion;
using engine::Quaternion;
using engine::TreeMotion;
using engine::Vector3;
using Type = engine::AnimatorControllerParameterType;
using Clip = std::shared_ptr<AnimationClip>;

namespace content {

namespace {
// Each path extends its parent's. Strings at namespace scope are initialised from top to bottom
// within a file, so a parent has to stay above the paths built from it.
const std::string kHips = "root/Hips";
const std::string kSpine = kHips + "/Spine";
const std::string kSpine1 = kSpine + "/Spine1";
const std::string kChest = kSpine1 + "/Chest";
const std::string kNeck = kChest + "/Neck";
const std::string kLArm = kChest + "/lShoulder/lArm";
const std::string kRArm = kChest + "/rShoulder/rArm";
const std::string kLThigh = kHips + "/lUpperLeg";
const std::string kRThigh = kHips + "/rUpperLeg";
const std::string kLShin = kLThigh + "/lLeg";
const std::string kRShin = kRThigh + "/rLeg";
// The hips' position keys are this point plus an offset, so changing it moves the riding poses and
// the stunts together and keeps their starts and ends matched.
const Vector3 kSeat{0, 0.95f, -0.05f};

Quaternion E(float x, float y, float z) {
  return Quaternion::Euler(x, y, z);
}

Clip NewClip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

// The seated pose, leaning sideways by `lean` (-1 left .. 1 right) with the
// weight shifted by `along` (-1 back .. 1 over the bars).
Clip RidingPose(float along, float lean) {
  // The neck pitches by exactly the opposite of the spine, which keeps the head level however far
  // the rider bends. For along 1 and lean -1 the hips sit at (0, 0.97, 0.01) and roll 8, the spine
  // bends 47, the upper spine adds a roll of 6, and the neck answers with -47 and -8.
  Clip c = NewClip("ride", 1, true);
  c->Hold(kHips, E(0, 0, -8 * lean));
  c->AddPositionKey(kHips, 0, kSeat + Vector3(0, 0.02f * along, 0.06f * along));
  c->Hold(kSpine, E(35 + 12 * along, 0, 0));
  c->Hold(kSpine1, E(0, 0, -6 * lean));
  c->Hold(kNeck, E(-35 - 12 * along, 0, 8 * lean));
  return c;
}

// The three motions sit at -1, 0 and 1 on the parameter, so 0.5 lies halfway between mid and
// front.
std::shared_ptr<BlendTree> Tree(const char* parameter, Motion back, Motion mid, Motion front) {
  auto t = std::make_shared<BlendTree>();
  t->blendParameter = parameter;
  t->children = {{std::move(back), -1}, {std::move(mid), 0}, {std::move(front), 1}};
  return t;
}

// Nine poses in a grid: the outer tree picks by "moveAlong" and each of its children is a tree
// over "lean". With moveAlong 0 and lean 1 the result is exactly RidingPose(0, 1).
Motion Riding() {
  auto leanTree = [](float along) {
    return TreeMotion(Tree("lean", ClipMotion(RidingPose(along, -1)),
                           ClipMotion(RidingPose(along, 0)), ClipMotion(RidingPose(along, 1))));
  };
  return TreeMotion(Tree("moveAlong", leanTree(-1), leanTree(0), leanTree(1)));
}

// The spine dips to 50 at 0.1 s, before the hips peak 0.15 up at 0.2 s. Both end on the values of
// RidingPose(0, 0), so the blend out has no jump to cover in them.
Clip BunnyHop() {
  Clip c = NewClip("bunnyHop", 0.6f, false);
  c->AddPositionKey(kHips, 0, kSeat)
      .AddPositionKey(kHips, 0.2f, kSeat + Vector3(0, 0.15f, -0.05f))
      .AddPositionKey(kHips, 0.6f, kSeat);
  c->AddRotationKey(kSpine, 0, E(35, 0, 0))
      .AddRotationKey(kSpine, 0.1f, E(50, 0, 0))
      .AddRotationKey(kSpine, 0.6f, E(35, 0, 0));
  return c;
}

Clip Manual() {
  Clip c = NewClip("manual", 1.2f, false);
  // The hips slide back 0.2 and the last key repeats that place, so the clip ends sat back; the
  // return to the seat is left to the state's transition.
  c->AddPositionKey(kHips, 0, kSeat)
      .AddPositionKey(kHips, 0.3f, kSeat + Vector3(0, 0, -0.2f))
      .AddPositionKey(kHips, 1.2f, kSeat + Vector3(0, 0, -0.2f));
  c->AddRotationKey(kSpine, 0, E(35, 0, 0)).AddRotationKey(kSpine, 0.3f, E(-5, 0, 0));
  return c;
}

Clip Backflip() {
  Clip c = NewClip("backflip360", 1.85f, false);
  // The equal keys at 0.3 and 1.5 s keep the tuck through the turn. The neck has no closing key,
  // so only the blend to Idle brings the head back.
  c->AddRotationKey(kSpine, 0, E(35, 0, 0))
      .AddRotationKey(kSpine, 0.3f, E(50, 0, 0))
      .AddRotationKey(kSpine, 1.5f, E(50, 0, 0))
      .AddRotationKey(kSpine, 1.85f, E(35, 0, 0));
  c->AddRotationKey(kNeck, 0, E(-25, 0, 0)).AddRotationKey(kNeck, 0.5f, E(10, 0, 0));
  return c;
}

Clip Turn180() {
  Clip c = NewClip("rightflip180", 0.8f, false);
  // The upper spine turns 35 and comes back within the clip, while the neck turns 50 further and
  // stays there until the blend to Idle.
  c->AddRotationKey(kSpine1, 0, E(5, 0, 0))
      .AddRotationKey(kSpine1, 0.3f, E(5, 35, 0))
      .AddRotationKey(kSpine1, 0.8f, E(5, 0, 0));
  c->AddRotationKey(kNeck, 0, E(-25, 0, 0)).AddRotationKey(kNeck, 0.3f, E(-25, 50, 0));
  return c;
}

// The track's stunt poses, held until the stunt ends.
Clip StuntPose(int k) {
  // Most bones get a single key and so no starting pose of their own. The hips, in the two cases
  // that lift them, also get a key on the seat at 0 to rise from. Build() asks for 0 to 6, so the
  // default case serves 6.
  Clip c = NewClip(("StuntAnim" + std::to_string(k)).c_str(), 1.4f, false);
  switch (k) {
    case 0:  // legs stretched out behind
      c->AddRotationKey(kLThigh, 0.3f, E(-70, 0, 0)).AddRotationKey(kRThigh, 0.3f, E(-70, 0, 0));
      c->AddRotationKey(kLShin, 0.3f, E(-40, 0, 0)).AddRotationKey(kRShin, 0.3f, E(-40, 0, 0));
      c->AddRotationKey(kSpine, 0.3f, E(60, 0, 0));
      break;
    case 1:  // hands off the bars, arms up
      c->AddRotationKey(kLArm, 0.3f, E(-140, 0, 0)).AddRotationKey(kRArm, 0.3f, E(-140, 0, 0));
      break;
    case 2:  // one leg swung over the frame
      c->AddRotationKey(kRThigh, 0.3f, E(20, 0, -50));
      break;
    case 3:  // standing on the saddle
      c->AddPositionKey(kHips, 0, kSeat).AddPositionKey(kHips, 0.4f, kSeat + Vector3(0, 0.4f, 0));
      c->AddRotationKey(kLThigh, 0.4f, E(-10, 0, 0)).AddRotationKey(kRThigh, 0.4f, E(-10, 0, 0));
      break;
    case 4:  // a look back over the shoulder
      c->AddRotationKey(kSpine1, 0.3f, E(0, -40, 0)).AddRotationKey(kNeck, 0.3f, E(0, -60, 0));
      break;
    case 5:  // handstand on the bars
      c->AddPositionKey(kHips, 0, kSeat)
          .AddPositionKey(kHips, 0.5f, kSeat + Vector3(0, 0.6f, 0.3f));
      c->AddRotationKey(kSpine, 0.5f, E(90, 0, 0));
      break;
    default:  // heels clicked out to the sides
      c->AddRotationKey(kLThigh, 0.3f, E(0, 0, 45)).AddRotationKey(kRThigh, 0.3f, E(0, 0, -45));
      break;
  }
  return c;
}

Clip PedalBackwards() {
  Clip c = NewClip("pedalBackwards", 1, true);
  // The first and last keys are equal, so the loop closes without a jump. At 0 the left thigh is
  // at 15 and the right at -15; at 0.5 they have swapped, and the shins swap with them.
  for (float t : {0.0f, 0.5f, 1.0f}) {
    float s = t == 0.5f ? 1.0f : -1.0f;
    c->AddRotationKey(kLThigh, t, E(-15 * s, 0, 0)).AddRotationKey(kRThigh, t, E(15 * s, 0, 0));
    c->AddRotationKey(kLShin, t, E(20 * s, 0, 0)).AddRotationKey(kRShin, t, E(-20 * s, 0, 0));
  }
  return c;
}

// The right foot on the ground beside the bicycle.
Clip FootDown() {
  Clip c = NewClip("footDown", 1, true);
  c->Hold(kRThigh, E(45, 0, 15));
  c->Hold(kRShin, E(-25, 0, 0));
  c->Hold(kHips, E(0, 0, 4));
  return c;
}

// Wires a one-shot move. The trigger's name is also the state's name, and it must match a
// parameter declared in Build(); the layer must have an "Idle" state to return to.
void Stunt(AnimatorControllerLayer& layer, const char* trigger, Clip clip) {
  // The exit has no condition, only the exit time of 1, so the move plays to its end before it
  // blends out.
  layer.AddState(trigger, ClipMotion(std::move(clip)))
      .transitions.push_back({"Idle", {}, 0.2f, true, 1});
  layer.anyStateTransitions.push_back({trigger, {{AnimatorConditionMode::If, trigger, 0}}, 0.1f});
}

std::shared_ptr<const AnimatorController> Build() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Rider";
  c->AddParameter("lean", Type::Float).AddParameter("moveAlong", Type::Float);
  c->AddParameter("reverseSpeed", Type::Float);
  for (const char* t : {"bunnyHop", "manual", "backflip360", "rightflip180"})
    c->AddParameter(t, Type::Trigger);
  c->AddParameter("manualHeld", Type::Bool);
  // Has to be the last parameter added before the default is set, because that statement finds it
  // with parameters.back().
  c->AddParameter("StuntAnim", Type::Int);
  // No stunt until the track asks for one (0 is a stunt).
  c->parameters.back().defaultInt = -1;

  // The order of the AddLayer calls fixes the layer numbers, and callers count on reverse being 2
  // and foot down 3. Each layer is filled before the next is added, so no reference is used across
  // a later AddLayer.
  auto& base = c->AddLayer("Base");
  base.ikPass = true;
  base.AddState("Riding", Riding());

  auto& stunts = c->AddLayer("Stunts", 1);
  // Idle has no motion, so between stunts this layer adds no pose of its own to the riding one.
  stunts.AddState("Idle");
  Stunt(stunts, "bunnyHop", BunnyHop());
  // The manual holds its sat-back pose while the wheelie lasts.
  stunts.AddState("manual", ClipMotion(Manual()))
      .transitions.push_back(
          {"Idle", {{AnimatorConditionMode::IfNot, "manualHeld", 0}}, 0.2f, true, 1});
  // Not wired by Stunt(), whose exit has no condition. Here the exit needs both the clip's end and
  // "manualHeld" off: let go at 0.5 s, the clip still runs its 1.2 s.
  stunts.anyStateTransitions.push_back(
      {"manual", {{AnimatorConditionMode::If, "manual", 0}}, 0.1f});
  Stunt(stunts, "backflip360", Backflip());
  Stunt(stunts, "rightflip180", Turn180());
  // These follow a value rather than a trigger: setting "StuntAnim" to 2 enters StuntAnim2, and
  // setting it back to -1 makes NotEqual true and returns to Idle. The range must agree with the
  // cases in StuntPose().
  for (int k = 0; k <= 6; ++k) {
    std::string name = "StuntAnim" + std::to_string(k);
    auto k_ = static_cast<float>(k);
    stunts.AddState(name, ClipMotion(StuntPose(k)))
        .transitions.push_back(
            {"Idle", {{AnimatorConditionMode::NotEqual, "StuntAnim", k_}}, 0.2f});
    stunts.anyStateTransitions.push_back(
        {name, {{AnimatorConditionMode::Equals, "StuntAnim", k_}}, 0.1f});
  }

  // Weight 0 keeps this layer and the next from showing until their weights are raised.
  auto& reverse = c->AddLayer("Reverse", 0);
  reverse.AddState("PedalBackwards", ClipMotion(PedalBackwards())).speedParameter = "reverseSpeed";

  auto& foot = c->AddLayer("FootDown", 0);
  foot.AddState("FootDown", ClipMotion(FootDown()));
  return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> RiderController() {
  // Built on the first call and kept for the whole run. It is const because a change would reach
  // every rider that shares it.
  static const std::shared_ptr<const AnimatorController> controller = Build();
  return controller;
}

}  // namespace content
