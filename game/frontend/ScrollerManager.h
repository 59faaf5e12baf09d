#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Puts a scroll list's content back where it was built each time it opens,
// so a list always opens at its start.
class ScrollerManager : public engine::Behaviour {
 public:
  engine::Vector3 initialPosition;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool remembered_ = false;
};
