#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

// On each skid decal: fades it a little every frame and removes it after a
// few seconds, so a long skid never leaves a carpet of decals behind.
class skidMarksDestroy : public engine::Behaviour {
 public:
  int destoryThisTime = 3;   // seconds
  float alphaFade = 0.001f;  // per frame
  engine::Color color = engine::Color(0, 0, 0, 1);
  engine::Ref<engine::Material> skidMat;  // the child renderer's own copy

 protected:
  void Start() override;
  void Update() override;
};
