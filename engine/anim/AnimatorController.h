#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals and
// NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct BlendTree;

// What a state plays: a clip, a blend tree, or nothing (a state with no
// motion leaves every bone to the layers below it).
struct Motion {
  std::shared_ptr<const AnimationClip> clip;
  std::shared_ptr<const BlendTree> tree;
  bool empty() const { return !clip && !tree; }
};

struct ChildMotion {
  Motion motion;
  float threshold = 0;
};

// Blends its children by one float parameter: the two children whose
// thresholds bracket the value share the weight. Children may be trees.
struct BlendTree {
  std::string blendParameter;
  std::vector<ChildMotion> children;  // sorted by threshold
};

struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float duration = 0.1f;                      // cross-fade, seconds
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state it waits for
};

struct AnimatorState {
  std::string name;
  Motion motion;
  float speed = 1;
  std::string speedParameter;  // a float that multiplies `speed`, when named
  std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;  // the base layer always plays at full weight
  bool ikPass = false;      // OnAnimatorIK is called for this layer
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  AnimatorState& AddState(std::string stateName, Motion motion = {});
  const AnimatorState* FindState(std::string_view stateName) const;
  int FindStateIndex(std::string_view stateName) const;
};

// The shared description of a character's animation: parameters, layers and
// their state machines. Many animators may play one controller.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  AnimatorController& AddParameter(std::string paramName, AnimatorControllerParameterType type);
  AnimatorControllerLayer& AddLayer(std::string layerName, float defaultWeight = 1);
  int FindParameter(std::string_view paramName) const;
};

// Shorthand for building motions in code.
inline Motion ClipMotion(std::shared_ptr<const AnimationClip> clip) {
  return Motion{std::move(clip), nullptr};
}
inline Motion TreeMotion(std::shared_ptr<const BlendTree> tree) {
  return Motion{nullptr, std::move(tree)};
}

}  // namespace engine
