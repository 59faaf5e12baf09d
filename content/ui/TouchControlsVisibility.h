#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

// Shows the on-screen touch buttons only to a player who touches the
// screen: on a desktop they wait for the first touch and go again when keys
// or a pad are used (the display settings may say always or never). Sits
// beside the input component, which keeps reading keys either way.
class TouchControlsVisibility : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace content
