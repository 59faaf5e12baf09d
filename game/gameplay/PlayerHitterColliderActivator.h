#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Arms a hitter a moment after the level starts, so it never strikes the
// rider on the spawn point.
class PlayerHitterColliderActivator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hitterObj;
  float delay = 1;  // seconds of game time

 protected:
  void Start() override;
};
