#pragma once

#include "engine/core/Behaviour.h"

namespace content {

// On the test track's bicycle: passing a volume tagged "SlopeEnter" lifts
// and tilts the gameplay camera for the slope ahead, "SlopeExit" puts it
// back. The gameplay levels' own trigger handling does the same.
class TestTrackSlopeView : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace content
