#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// Builds a GT-stunt level from its template under this object when it starts.
class LoadGT_Level : public engine::Behaviour {
 public:
  std::function<engine::GameObject*()> gt_levelPrefab;

 protected:
  void Start() override;
};
