/*
 * Builds a controller by appending to its vectors and finds entries by linear search, where the
 * first of several equal names wins and -1 or null means none.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, Motion motion) {
  AnimatorState s;
  s.name = std::move(stateName);
  s.motion = std::move(motion);
  // The first state added becomes the default unless a default was already named.
  if (defaultState.empty()) defaultState = s.name;
  states.push_back(std::move(s));
  // The reference points into the vector, so a later AddState can leave it dangling; finish with
  // one state before adding the next.
  return states.back();
}

int AnimatorControllerLayer::FindStateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  int i = FindStateIndex(stateName);
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

AnimatorController& AnimatorController::AddParameter(std::string paramName,
                                                     AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = std::move(paramName);
  p.type = type;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
  AnimatorControllerLayer l;
  l.name = std::move(layerName);
  l.defaultWeight = defaultWeight;
  layers.push_back(std::move(l));
  // Likewise valid only until another layer is added.
  return layers.back();
}

int AnimatorController::FindParameter(std::string_view paramName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
