#include "content/scenes/SceneMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"
#include "game/state/Tovra_SaveLoad.h"

namespace content {

std::vector<std::string> SceneMenu::PlayableScenes() {
  static const char* const kCandidates[] = {
      "BikeTestTrack", "MyPlayerSelection", "MyLevelSelection", "MyGamePlay", "OffRoadLevels",
      "ExtremeMode", "RacingGamplay", "RacingMode",
      // Developer screens, last: the UI demo and the services on their own.
      "DemoScene", "ServicesCheck"};
  std::vector<std::string> out;
  for (const char* name : kCandidates)
    if (engine::SceneManager::IsRegistered(name)) out.emplace_back(name);
  return out;
}

void SceneMenu::Start() {
  // Gameplay may have left the game frozen or the sound paused.
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  BgSoundController::PlayScreenMusic(bgMusic.get(), sameBGMInNextScene, &bgMusicReferences);
  // Started on its own (--scene), the menu still plays on the saved record
  // rather than on a blank one.
  GameManager& gm = GameManager::Instance();
  if (!gm.Initialized) {
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
}

void SceneMenu::Open(const std::string& sceneName) {
  if (leaving_) return;  // once a load has started the menu is left for good
  leaving_ = true;
  SceneLoading::Start(this, LoadingScreen::MainMenu, loading, sceneName);
}

}  // namespace content
