#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows one of its variants, picked again every time its object comes on.
class RandomObjectActivator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;

 protected:
  void OnEnable() override;
};
