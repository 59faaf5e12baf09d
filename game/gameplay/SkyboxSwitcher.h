#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SkyMaterial.h"
#include "engine/math/Color.h"
#include "game/state/GameEnums.h"

// One environment's look: its sky, its sun, its fog and the scenery that
// belongs to it.
struct GameplaySkybox {
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  std::shared_ptr<engine::SkyMaterial> Sky;
  engine::Ref<engine::GameObject> Light;  // holds the environment's sun
  bool enableFog = true;
  engine::Color fogColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
  std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
};

// Dresses the level in the environment the player chose; a free ride gets
// one at random. An environment with no entry leaves the scene as built.
class SkyboxSwitcher : public engine::Behaviour {
 public:
  std::vector<GameplaySkybox> skyboxs;

  // The environment applied at start (0 before it).
  int applied() const { return applied_; }
  // Puts entry `environment`'s look on the scene and puts every other
  // entry's sun out.
  void Apply(int environment);

 protected:
  void Start() override;

 private:
  int applied_ = 0;
};
