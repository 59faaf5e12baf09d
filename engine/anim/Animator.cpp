/*
 * Plays an animator controller on a hierarchy of bones. Setters, Play and CrossFade only change
 * stored values; Evaluate does the work in a fixed order: bind if needed, step each layer's
 * transitions and clocks, blend the layers over the rest pose, write the bones, let sibling
 * behaviours set IK goals, then solve the limbs. Parameter values and layer states are held in
 * lists parallel to the controller's own and share its indices, so changing the controller
 * rebuilds them. State times are normalised, with 1 being one play-through, and keep growing past
 * 1.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

namespace engine {

using ParamType = AnimatorControllerParameterType;

// Weighted sums for one bone within one layer. The rotation starts at all zeros, not at identity,
// so that nothing but real contributions enters the sum. A weight still at 0 afterwards means that
// no motion drove the bone.
struct Animator::Sample {
  Vector3 positionSum;
  float positionWeight = 0;
  Quaternion rotationSum{0, 0, 0, 0};
  float rotationWeight = 0;
};

namespace {
const char* TypeWord(ParamType t) {
  switch (t) {
    case ParamType::Float:
      return "float";
    case ParamType::Int:
      return "int";
    case ParamType::Bool:
      return "bool";
    case ParamType::Trigger:
      return "trigger";
  }
  return "?";
}

// Weights of a tree's children for the blend value: the two neighbours of
// the value share it, and outside the thresholds the end child has it all.
// At most two children weigh anything; `first` < `second` when both do.
struct TreeWeights {
  size_t first = 0, second = 0;
  float firstWeight = 0, secondWeight = 0;
};
// Children must be sorted by threshold. With thresholds 0, 2 and 6, a value of 3 lies a quarter of
// the way from 2 to 6, so child 1 gets 0.75 and child 2 gets 0.25. An empty tree yields zero
// weights.
TreeWeights ChildWeights(const BlendTree& tree, float value) {
  TreeWeights w;
  const auto& c = tree.children;
  if (c.empty()) return w;
  if (value <= c.front().threshold) {
    w.firstWeight = 1;
    return w;
  }
  if (value >= c.back().threshold) {
    w.first = c.size() - 1;
    w.firstWeight = 1;
    return w;
  }
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (value >= c[i].threshold && value < c[i + 1].threshold) {
      float span = c[i + 1].threshold - c[i].threshold;
      float t = span > 0 ? (value - c[i].threshold) / span : 0;
      w = {i, i + 1, 1 - t, t};
      break;
    }
  }
  return w;
}

struct Chain {
  HumanBodyBones upper, lower, end;
};
// The order must match the goal numbering, because SolveIK picks the chain with the goal's index.
constexpr Chain kChains[4] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};
}  // namespace

void Animator::OnEnable() {
  AnimatorSystem::current().Add(this);
}

void Animator::OnDisable() {
  // The lookup can come back null, and then there is no list to leave.
  if (auto* s = Engine::Current().FindSystem<AnimatorSystem>()) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  bones_.clear();
  boneIndex_.clear();
  // Makes the next Evaluate bind again, as the bone tables just cleared belonged to the old
  // controller.
  bound_ = false;
  if (!controller_) return;
  for (const auto& p : controller_->parameters)
    params_.push_back(ParamValue{p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& l : controller_->layers) {
    LayerRuntime r;
    r.weight = l.defaultWeight;
    // A default state that is not found leaves a negative index. Such a layer is skipped when
    // stepping and blending until Play or CrossFade gives it a state.
    r.state = l.FindStateIndex(l.defaultState);
    layers_.push_back(r);
  }
}

// Both name and type must match, so setting a float through SetInteger changes nothing. Returns -1
// on a mismatch; callers then skip the write or return a zero value.
int Animator::Param(std::string_view name, ParamType type, bool warn) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == type) return i;
  if (warn) {
    std::string key = std::string(TypeWord(type)) + ":" + std::string(name);
    // insert reports whether the key is new, so a call repeated every frame logs just once per
    // type and name.
    if (warned_.insert(key).second) {
      std::string where = gameObject() ? gameObject()->name : std::string("?");
      Log::Warning("Animator on \"" + where + "\": no " + TypeWord(type) + " parameter \"" +
                   std::string(name) + "\"");
    }
  }
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParamType::Float, true); i >= 0)
    params_[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParamType::Int, true); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParamType::Bool, true); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
// A trigger is a bool that stays set until a transition uses it or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParamType::Trigger, true); i >= 0)
    params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParamType::Trigger, true); i >= 0)
    params_[static_cast<size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, ParamType::Float, true);
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, ParamType::Int, true);
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  // Triggers can be read as bools too. The first lookup is silent, so a warning comes only when
  // neither type matches.
  int i = Param(name, ParamType::Trigger, false);
  if (i < 0) i = Param(name, ParamType::Bool, true);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = weight;
}

int Animator::LayerWithState(std::string_view stateName) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[static_cast<size_t>(i)].FindStateIndex(stateName) >= 0) return i;
  return -1;
}

// `layer` is both input and output: a negative value asks for a search, and the first layer
// holding the state is written back. Callers index `layers_` with it, which is valid only when the
// returned state is not negative.
int Animator::ResolveState(std::string_view stateName, int& layer) const {
  if (layer < 0) layer = LayerWithState(stateName);
  int state = layer >= 0 && layer < layerCount()
                  ? controller_->layers[static_cast<size_t>(layer)].FindStateIndex(stateName)
                  : -1;
  if (state < 0) Log::Warning("Animator: no state \"" + std::string(stateName) + "\"");
  return state;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = ResolveState(stateName, layer);
  if (state < 0) return;
  LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  l.state = state;
  l.time = normalizedTime;
  // Dropping the previous state ends a running fade at once, so this is a hard cut.
  l.previous = -1;
  l.fadeElapsed = l.fadeDuration = 0;
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer) {
  int state = ResolveState(stateName, layer);
  if (state < 0) return;
  LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  // With no duration or nothing to fade from, this becomes a cut. `layer` is already resolved, so
  // Play does not search again.
  if (durationSeconds <= 0 || l.state < 0) {
    Play(stateName, layer);
    return;
  }
  // During a running fade the incoming state becomes the outgoing one, and the state that was
  // fading out is dropped immediately.
  l.previous = l.state;
  l.previousTime = l.time;
  l.state = state;
  l.time = 0;
  l.fadeElapsed = 0;
  l.fadeDuration = durationSeconds;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  if (l.state < 0) return info;
  const AnimatorState& s =
      controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  info.name = s.name;
  info.normalizedTime = l.time;
  // For a blend tree the length depends on the current blend value, so it can change while the
  // state plays.
  info.length = MotionLength(s.motion);
  info.loop = s.motion.clip ? s.motion.clip->loop : s.motion.tree != nullptr;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return layers_[static_cast<size_t>(layer)].previous >= 0;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  goal_(goal).position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  goal_(goal).rotation = rotation;
}
// Weights are zeroed in Evaluate just before the OnAnimatorIK callbacks, so a weight takes effect
// only when set from inside one. Positions and rotations are not reset.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  goal_(goal).positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  goal_(goal).rotationWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
  hints_[static_cast<size_t>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
  hints_[static_cast<size_t>(hint)].weight = Mathf::Clamp01(weight);
}

// `i` is the parameter index found in advance for this condition. A negative one means the name is
// unknown, and the condition then fails, which blocks its transition.
bool Animator::Holds(const AnimatorCondition& c, int i) const {
  if (i < 0) {
    if (warned_.insert("cond:" + c.parameter).second)
      Log::Warning("Animator controller \"" + controller_->name + "\": condition on unknown \"" +
                   c.parameter + "\"");
    return false;
  }
  const ParamValue& v = params_[static_cast<size_t>(i)];
  ParamType type = controller_->parameters[static_cast<size_t>(i)].type;
  float number = type == ParamType::Float ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return v.b;
    case AnimatorConditionMode::IfNot:
      return !v.b;
    case AnimatorConditionMode::Greater:
      return number > c.threshold;
    case AnimatorConditionMode::Less:
      return number < c.threshold;
    case AnimatorConditionMode::Equals:
      // The threshold is cut to a whole number, so 2.7 matches an integer parameter of 2.
      return v.i == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual:
      return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

// Takes the first transition in the list that qualifies, so list order is priority. `bound` runs
// parallel to `list` and carries the resolved destination and parameter indices. Returns true when
// the layer has changed state.
bool Animator::TryTransitions(int index, const std::vector<AnimatorStateTransition>& list,
                              const std::vector<BoundTransition>& bound) {
  const AnimatorControllerLayer& def = controller_->layers[static_cast<size_t>(index)];
  LayerRuntime& l = layers_[static_cast<size_t>(index)];
  // Recognised by address, so the caller must pass the layer's own list and not a copy.
  bool fromAny = &list == &def.anyStateTransitions;
  for (size_t k = 0; k < list.size() && k < bound.size(); ++k) {
    const AnimatorStateTransition& t = list[k];
    const BoundTransition& b = bound[k];
    int dest = b.destination;
    // An any-state transition into the current state is passed over; otherwise it would restart
    // that state for as long as its conditions hold.
    if (dest < 0 || (fromAny && dest == l.state)) continue;
    // The time is not wrapped, so an exit time of 1.5 waits until halfway through the second loop.
    if (t.hasExitTime && l.time < t.exitTime) continue;
    // Without conditions this stays true, so a transition can fire on exit time alone.
    bool holds = true;
    for (size_t c = 0; holds && c < t.conditions.size(); ++c)
      holds = Holds(t.conditions[c], b.parameters[c]);
    if (!holds) continue;
    // A trigger is spent by the transition it fires.
    for (int p : b.parameters)
      if (controller_->parameters[static_cast<size_t>(p)].type == ParamType::Trigger)
        params_[static_cast<size_t>(p)].b = false;
    if (t.duration > 0) {
      // The old state keeps its time so that it can play on while it fades out.
      l.previous = l.state;
      l.previousTime = l.time;
      l.fadeElapsed = 0;
      l.fadeDuration = t.duration;
    } else {
      l.previous = -1;
      l.fadeElapsed = l.fadeDuration = 0;
    }
    l.state = dest;
    l.time = 0;
    return true;
  }
  return false;
}

// Uses the index stored for this tree, falling back to a lookup by name. A missing parameter
// blends at 0.
float Animator::BlendValue(const BlendTree& tree) const {
  auto it = treeParameter_.find(&tree);
  int p = it != treeParameter_.end() ? it->second : -1;
  if (p < 0) p = Param(tree.blendParameter, ParamType::Float, true);
  return p >= 0 ? params_[static_cast<size_t>(p)].f : 0;
}

float Animator::MotionLength(const Motion& m) const {
  if (m.clip) return m.clip->length;
  if (!m.tree || m.tree->children.empty()) return 0;
  TreeWeights w = ChildWeights(*m.tree, BlendValue(*m.tree));
  float length = 0;
  if (w.firstWeight > 0) length += w.firstWeight * MotionLength(m.tree->children[w.first].motion);
  if (w.secondWeight > 0)
    length += w.secondWeight * MotionLength(m.tree->children[w.second].motion);
  return length;
}

// The parameter multiplies the state's own speed: 1.5 with a parameter of 2 gives 3. If the
// parameter cannot be found, the state's speed is used alone.
float Animator::StateSpeed(const AnimatorState& s, int p) const {
  float k = s.speed;
  if (s.speedParameter.empty()) return k;
  if (p < 0) p = Param(s.speedParameter, ParamType::Float, true);
  return p >= 0 ? k * params_[static_cast<size_t>(p)].f : k;
}

void Animator::StepLayer(int index, float dt) {
  const AnimatorControllerLayer& def = controller_->layers[static_cast<size_t>(index)];
  LayerRuntime& l = layers_[static_cast<size_t>(index)];
  if (l.state < 0) return;
  // One transition at a time: a fade in progress finishes before the next.
  const BoundLayer& bound = boundLayers_[static_cast<size_t>(index)];
  // Any-state transitions go first; the current state's own list is tried only when none of them
  // fired.
  if (l.previous < 0 && !TryTransitions(index, def.anyStateTransitions, bound.any))
    TryTransitions(index, def.states[static_cast<size_t>(l.state)].transitions,
                   bound.states[static_cast<size_t>(l.state)]);

  // Converts seconds to normalised time: 0.1 s in a 2 s motion adds 0.05. A motion without length
  // leaves the clock still, which also avoids dividing by zero.
  auto advance = [&](int state, float& time) {
    const AnimatorState& s = def.states[static_cast<size_t>(state)];
    float length = MotionLength(s.motion);
    if (length > 0)
      time += dt * StateSpeed(s, bound.speedParameter[static_cast<size_t>(state)]) / length;
  };
  advance(l.state, l.time);
  if (l.previous >= 0) {
    advance(l.previous, l.previousTime);
    // `dt` already includes the animator's speed, so fades stretch or shrink together with
    // playback.
    l.fadeElapsed += dt;
    if (l.fadeElapsed >= l.fadeDuration) {
      l.previous = -1;
      l.fadeElapsed = l.fadeDuration = 0;
    }
  }
}

// Adds one motion's pose to the layer's sums and recurses through blend trees, multiplying weights
// on the way down. A child at 0.25 in a state faded in to 0.5 contributes 0.125.
void Animator::Accumulate(const Motion& m, float normalizedTime, float weight,
                          std::vector<Sample>& pose) const {
  if (weight <= 0) return;
  if (m.clip) {
    float t = m.clip->ClipTime(normalizedTime);
    auto bound = clipBones_.find(m.clip.get());
    const std::vector<BoneCurve>& curves = m.clip->curves;
    for (size_t k = 0; k < curves.size(); ++k) {
      const BoneCurve& c = curves[k];
      int bone = -1;
      // The bound table lists bones in curve order and avoids a lookup by path. Curves it does not
      // cover are looked up by path; those without a bone are skipped.
      if (bound != clipBones_.end() && k < bound->second.size()) {
        bone = bound->second[k];
      } else if (auto it = boneIndex_.find(c.path); it != boneIndex_.end()) {
        bone = it->second;
      }
      if (bone < 0) continue;
      Sample& s = pose[static_cast<size_t>(bone)];
      if (!c.rotation.empty()) {
        Quaternion q = AnimationClip::Sample(c.rotation, t);
        // Keep every contribution in one hemisphere so the sum means something.
        if (Quaternion::Dot(s.rotationSum, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        // A weighted sum of quaternions, not yet of unit length; Evaluate normalises it once all
        // contributions are in.
        s.rotationSum = {s.rotationSum.x + q.x * weight, s.rotationSum.y + q.y * weight,
                         s.rotationSum.z + q.z * weight, s.rotationSum.w + q.w * weight};
        s.rotationWeight += weight;
      }
      if (!c.position.empty()) {
        s.positionSum += AnimationClip::Sample(c.position, t) * weight;
        s.positionWeight += weight;
      }
    }
  }
  if (m.tree && !m.tree->children.empty()) {
    TreeWeights w = ChildWeights(*m.tree, BlendValue(*m.tree));
    // Children get the same normalised time, so clips of different lengths stay in phase, such as
    // the footfalls of a walk and a run.
    Accumulate(m.tree->children[w.first].motion, normalizedTime, weight * w.firstWeight, pose);
    if (w.secondWeight > 0)
      Accumulate(m.tree->children[w.second].motion, normalizedTime, weight * w.secondWeight, pose);
  }
}

void Animator::Evaluate(float deltaSeconds) {
  if (!controller_ || !gameObject()) return;
  if (!bound_) Bind();
  float dt = deltaSeconds * speed;
  for (int i = 0; i < layerCount(); ++i)
    StepLayer(i, dt);

  std::vector<Vector3>& position = posePosition_;
  std::vector<Quaternion>& rotation = poseRotation_;
  position.resize(bones_.size());
  rotation.resize(bones_.size());
  // Each update starts again from the rest pose, so nothing carries over from the last one.
  for (size_t b = 0; b < bones_.size(); ++b) {
    position[b] = bones_[b].restPosition;
    rotation[b] = bones_[b].restRotation;
  }
  std::vector<Sample> layerPose;
  for (int i = 0; i < layerCount(); ++i) {
    const LayerRuntime& l = layers_[static_cast<size_t>(i)];
    const AnimatorControllerLayer& def = controller_->layers[static_cast<size_t>(i)];
    // The first layer is the base and counts fully, whatever weight was set for it.
    float weight = i == 0 ? 1.0f : Mathf::Clamp01(l.weight);
    if (weight <= 0 || l.state < 0) continue;
    layerPose.assign(bones_.size(), Sample{});
    // At 0.1 s into a 0.4 s fade the new state has 0.25 and the old one 0.75. A layer with a
    // previous state has a positive fade duration, so the division is defined.
    float fade = l.previous >= 0 ? Mathf::Clamp01(l.fadeElapsed / l.fadeDuration) : 1.0f;
    Accumulate(def.states[static_cast<size_t>(l.state)].motion, l.time, fade, layerPose);
    if (l.previous >= 0)
      Accumulate(def.states[static_cast<size_t>(l.previous)].motion, l.previousTime, 1 - fade,
                 layerPose);
    for (size_t b = 0; b < bones_.size(); ++b) {
      const Sample& s = layerPose[b];
      // The summed weight matters when only one of two fading states moves a bone. A sum of 0.25
      // takes the bone just a quarter of the way from the result of the layers below, so it eases
      // in without a jump.
      if (s.rotationWeight > 0)
        rotation[b] = Quaternion::Slerp(rotation[b], s.rotationSum.normalized(),
                                        weight * Mathf::Min(1.0f, s.rotationWeight));
      if (s.positionWeight > 0)
        position[b] = Vector3::Lerp(position[b], s.positionSum / s.positionWeight,
                                    weight * Mathf::Min(1.0f, s.positionWeight));
    }
  }
  for (size_t b = 0; b < bones_.size(); ++b) {
    Transform* t = bones_[b].transform.get();
    if (!t) continue;
    // Channels without their curve flag are not written, so whatever else positions the bone is
    // left alone.
    if (bones_[b].rotationCurve) t->SetLocalRotation(rotation[b]);
    if (bones_[b].positionCurve) t->SetLocalPosition(position[b]);
  }

  // Goals live for one update: a behaviour that stops setting a goal lets
  // the bone go back to its animation instead of holding a stale target.
  for (Goal& g : goals_)
    g.positionWeight = g.rotationWeight = 0;
  for (Hint& h : hints_)
    h.weight = 0;
  // This runs after the bones are written, so callbacks can read this update's pose when choosing
  // their targets.
  for (int i = 0; i < layerCount(); ++i) {
    if (!controller_->layers[static_cast<size_t>(i)].ikPass) continue;
    // The behaviours beside this one, found again only when one was added;
    // one added by a callback first hears from the next layer.
    if (listenersVersion_ != gameObject()->componentsVersion()) {
      listenersVersion_ = gameObject()->componentsVersion();
      listeners_.clear();
      for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
        if (b != this) listeners_.emplace_back(b);
    }
    for (size_t k = 0; k < listeners_.size(); ++k) {
      // Checked at each turn, because an earlier callback may have destroyed or disabled this
      // behaviour.
      Behaviour* b = listeners_[k].get();
      if (!b || b->destroyQueued() || !b->isActiveAndEnabled()) continue;
      Engine::Guard(b, "OnAnimatorIK", [b, i] { b->OnAnimatorIK(i); });
    }
  }
  // Solved once after the callbacks of all layers, so when two of them set the same goal, the
  // later one counts.
  SolveIK();
}

void Animator::SolveIK() {
  ResolveBones();
  for (size_t g = 0; g < goals_.size(); ++g) {
    const Goal& goal = goals_[g];
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    Transform* upper = RoleBone(kChains[g].upper);
    Transform* lower = RoleBone(kChains[g].lower);
    Transform* end = RoleBone(kChains[g].end);
    if (!upper || !lower || !end) continue;
    // Goals and hints are numbered alike: feet/knees, then hands/elbows.
    const Hint& h = hints_[g];
    Vector3 pole;
    const Vector3* hint = nullptr;
    if (h.weight > 0) {
      // The pole slides from the joint's present position to the hint: at weight 0.5 it lies
      // midway. With no weight the solver gets a null hint.
      pole = Vector3::Lerp(lower->position(), h.position, h.weight);
      hint = &pole;
    }
    Quaternion lowerRotation;
    // Called even when only the rotation has weight, since it also supplies `lowerRotation` for
    // the step below.
    SolveTwoBoneIK(upper, lower, end, goal.position, goal.positionWeight, hint, &lowerRotation);
    if (goal.rotationWeight <= 0) continue;
    // The shortcut below composes the end bone's rotation directly from the lower bone's, which
    // holds only for a direct child. With a bone in between, the world rotation is set instead.
    if (end->parent() != lower) {
      end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
      continue;
    }
    // As SetRotation would, with the lower bone's rotation the solve left.
    Quaternion now = lowerRotation * end->localRotation();
    // The inverse turns the blended world rotation into a local one. At weight 1 the local value
    // is Inverse(lowerRotation) * goal, which multiplied by the parent gives the goal exactly.
    end->SetLocalRotation(Quaternion::Inverse(lowerRotation) *
                          Quaternion::Slerp(now, goal.rotation, goal.rotationWeight));
  }
}

}  // namespace engine
