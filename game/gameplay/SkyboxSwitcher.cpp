/*
 * Start takes the environment number from the player's choice, or draws one for a free ride, and
 * Apply walks the list once, giving the scene the matching entry's look.
 */
#include "game/gameplay/SkyboxSwitcher.h"

#include "engine/core/Light.h"
#include "engine/core/RenderSettings.h"
#include "engine/math/Random.h"
#include "game/state/GameManager.h"

using namespace engine;

void SkyboxSwitcher::Start() {
  const GameManager& gm = GameManager::Instance();
  int environment = static_cast<int>(gm.currentSelectedEnvironment);
  // The draw counts entries while Apply matches by environment number, so free rides rely on
  // entries numbered from 1 without gaps.
  if (gm.currentGameMode == GameMode::FREE && !skyboxs.empty())
    environment = Random::Range(1, static_cast<int>(skyboxs.size()) + 1);
  Apply(environment);
}

void SkyboxSwitcher::Apply(int environment) {
  applied_ = environment;
  for (const GameplaySkybox& entry : skyboxs) {
    if (static_cast<int>(entry.environment) != environment) {
      if (entry.Light) entry.Light->SetActive(false);
      continue;
    }
    if (entry.Sky) RenderSettings::skybox = entry.Sky;
    if (entry.Light) {
      entry.Light->SetActive(true);
      if (auto* sun = entry.Light->GetComponent<engine::Light>()) RenderSettings::sun = sun;
    }
    RenderSettings::fog = entry.enableFog;
    RenderSettings::fogColor = entry.fogColor;
    // Disabling runs first, so an object in both lists ends up on.
    for (const auto& g : entry.objectsToDisable)
      if (g) g->SetActive(false);
    for (const auto& g : entry.objectsToEnable)
      if (g) g->SetActive(true);
  }
}
