#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Brings a screen's pieces in one after another rather than all at once,
// then removes itself: its job is done once everything is on.
class EnableComponentsInOrder : public engine::Behaviour {
 public:
  float delayValue = 0.02f;
  std::vector<engine::Ref<engine::GameObject>> componentsToEnableWithDelay;

 protected:
  void Start() override;

 private:
  engine::Routine EnableInOrder(float delay);
};
