#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // play-throughs since the state was entered
  float length = 0;          // seconds of one play-through at speed 1
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Plays a controller on the skeleton below its object. Each frame, after
// Update, the animator system evaluates the state machines, poses the bones,
// calls OnAnimatorIK on the object's behaviours so they can set goals, then
// solves the IK goals as two-bone chains.
class Animator : public Behaviour {
 public:
  float speed = 1;  // playback speed of every layer
  Avatar avatar;    // which bones the IK pass and GetBoneTransform use

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }

  // Parameters by name. An unknown name, or one of another type, is
  // reported once as a warning and otherwise ignored.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also reads a trigger's pending flag

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Jumps to a state now; layer -1 means the first layer that has it.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Blends into a state over `durationSeconds`.
  void CrossFade(std::string_view stateName, float durationSeconds, int layer = -1);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // IK goals, set from OnAnimatorIK. Weights and hint weights start each
  // update at 0, so a goal pulls only in the updates that set it; the last
  // solved values stay readable until the next update.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return goal_(goal).position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return goal_(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return goal_(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return goal_(goal).rotationWeight; }
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight);

  // One animation update of `deltaSeconds` of game time (before `speed`).
  // The animator system calls it every frame.
  void Evaluate(float deltaSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };
  struct Hint {
    Vector3 position;
    float weight = 0;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRuntime {
    float weight = 1;
    int state = -1;
    float time = 0;  // normalised
    int previous = -1;
    float previousTime = 0;
    float fadeElapsed = 0, fadeDuration = 0;
  };
  struct Bone {
    Ref<Transform> transform;
    Vector3 restPosition;
    Quaternion restRotation;
    bool positionCurve = false, rotationCurve = false;
  };
  struct Sample;

  const Goal& goal_(AvatarIKGoal g) const { return goals_[static_cast<size_t>(g)]; }
  Goal& goal_(AvatarIKGoal g) { return goals_[static_cast<size_t>(g)]; }
  int Param(std::string_view name, AnimatorControllerParameterType type, bool warn) const;
  void Bind();
  void CollectBones(const Motion& m);
  void StepLayer(int index, float dt);
  // A transition with its destination and condition parameters found by
  // name once, when the animator binds to its controller.
  struct BoundTransition {
    int destination = -1;
    std::vector<int> parameters;
  };
  struct BoundLayer {
    std::vector<std::vector<BoundTransition>> states;
    std::vector<BoundTransition> any;
    std::vector<int> speedParameter;  // per state; -1 for none
  };
  void BindMotion(const Motion& m);
  void BindTransitions();
  bool TryTransitions(int index, const std::vector<AnimatorStateTransition>& list,
                      const std::vector<BoundTransition>& bound);
  // `parameter` is the condition's index among the parameters (-1 unknown).
  bool Holds(const AnimatorCondition& c, int parameter) const;
  float MotionLength(const Motion& m) const;
  float BlendValue(const BlendTree& tree) const;
  float StateSpeed(const AnimatorState& s, int speedParameter) const;
  void Accumulate(const Motion& m, float normalizedTime, float weight,
                  std::vector<Sample>& pose) const;
  int LayerWithState(std::string_view stateName) const;
  // The state's index in `layer` (a negative layer: the first that has it,
  // written back); -1 with a warning when there is none.
  int ResolveState(std::string_view stateName, int& layer) const;
  void SolveIK();
  // Avatar bones by role, found by path once and again only when the
  // hierarchy or the avatar changes (a renamed bone is not noticed).
  void ResolveBones() const;
  Transform* RoleBone(HumanBodyBones bone) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParamValue> params_;
  std::vector<LayerRuntime> layers_;
  std::vector<Bone> bones_;
  std::unordered_map<std::string, int> boneIndex_;
  // Bound with the bones: each clip's curves as bone indices (-1: no bone),
  // each tree's blend parameter, each layer's transitions.
  std::unordered_map<const AnimationClip*, std::vector<int>> clipBones_;
  std::unordered_map<const BlendTree*, int> treeParameter_;
  std::vector<BoundLayer> boundLayers_;
  std::vector<Ref<Behaviour>> listeners_;  // for OnAnimatorIK
  uint64_t listenersVersion_ = ~0ull;
  std::vector<Vector3> posePosition_;
  std::vector<Quaternion> poseRotation_;
  bool bound_ = false;
  std::array<Goal, 4> goals_{};
  std::array<Hint, 4> hints_{};
  mutable std::set<std::string, std::less<>> warned_;
  static constexpr size_t kRoles = static_cast<size_t>(HumanBodyBones::RightFoot) + 1;
  mutable std::array<Ref<Transform>, kRoles> boneByRole_;
  mutable Avatar resolvedAvatar_;
  mutable uint64_t resolvedHierarchy_ = ~0ull;
};

}  // namespace engine
