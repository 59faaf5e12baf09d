#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Ref.h"

// Scrolls its material's texture sideways with time (a moving road, water).
class ChangeOfset : public engine::Behaviour {
 public:
  float scrollSpeed = 1;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};
