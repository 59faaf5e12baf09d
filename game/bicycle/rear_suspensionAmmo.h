#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The rear shock absorber: the shock body points at its lower mount on the
// swing arm, and the spring squashes and stretches as the arm swings.
class rear_suspensionAmmo : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> ammoSpring;
  engine::Ref<engine::Transform> pendulumAngle;

 protected:
  void Update() override;
};
