/*
 * Switches on the scene objects of the selected level's weather once at start, then moves the
 * active rain and wind objects to the main camera's position in each late update. Start takes the
 * three flags from the controller's level list and hands them to ApplyWeather. A false flag undoes
 * nothing there, so a second call adds to the weather already showing.
 */
#include "game/gameplay/WeatherSystem.h"

#include "engine/core/Camera.h"
#include "engine/core/Light.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

using namespace engine;

void WeatherSystem::Start() {
  const GameManager& gm = GameManager::Instance();
  // Off-road tracks have their weather, and so do the special events.
  if (gm.currentGameMode != GameMode::Offroad && !gm.isSpecialLevel) return;
  Tovra_GameController* controller = Tovra_GameController::instance.get();
  if (!controller) return;
  const auto& levels = controller->gameplay_Level_Props;
  const int level = gm.selectedLevel;
  // A level outside the list leaves the scene as it was built.
  if (level < 0 || level >= static_cast<int>(levels.size())) return;
  const Gameplay_Level_Props& props = levels[static_cast<size_t>(level)];
  ApplyWeather(props.isRain, props.isWind, props.isThunderStorm);
}

void WeatherSystem::ApplyWeather(bool rain, bool wind, bool thunderStorm) {
  if (rain) {
    if (Rain) Rain->SetActive(true);
    if (RainBGMusicLoops) RainBGMusicLoops->SetActive(true);
    if (RainySky) RenderSettings::skybox = RainySky;
    if (DirectionalLight) DirectionalLight->SetActive(false);
    if (RainyDirectionalLight) {
      RainyDirectionalLight->SetActive(true);
      if (auto* sun = RainyDirectionalLight->GetComponent<Light>()) RenderSettings::sun = sun;
    }
  }
  // Wind borrows the rainy sky but leaves the lights and the sun as they are.
  if (wind) {
    if (WindParticle) WindParticle->SetActive(true);
    if (RainySky) RenderSettings::skybox = RainySky;
  }
  if (thunderStorm && ThunderEffect) ThunderEffect->SetActive(true);
}

void WeatherSystem::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector3 eye = cam->transform()->position();
  for (GameObject* g : {Rain.get(), WindParticle.get()})
    if (g && g->activeSelf()) g->transform()->SetPosition(eye);
}
