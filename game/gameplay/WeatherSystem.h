#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SkyMaterial.h"

// The weather an off-road level asks for: rain with its darker sun and its
// sound, wind, a thunderstorm. Other modes ride in fair weather. Rain and
// wind are carried along above the camera, so they fall wherever the rider
// goes.
class WeatherSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Rain;
  engine::Ref<engine::GameObject> WindParticle;
  engine::Ref<engine::GameObject> ThunderEffect;
  engine::Ref<engine::GameObject> DirectionalLight;
  engine::Ref<engine::GameObject> RainyDirectionalLight;
  engine::Ref<engine::GameObject> RainBGMusicLoops;
  std::shared_ptr<engine::SkyMaterial> RainySky;

  // Applies one level's weather flags (what Start does with the ride's level).
  void ApplyWeather(bool rain, bool wind, bool thunderStorm);

 protected:
  void Start() override;
  void LateUpdate() override;
};
