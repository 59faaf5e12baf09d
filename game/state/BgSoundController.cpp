/*
 * Starts a screen's music unless several tagged objects already exist, and lets one controller's
 * object outlive scene loads, with Instance deciding which copy survives.
 */
#include "game/state/BgSoundController.h"

#include "engine/core/Object.h"

void BgSoundController::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void BgSoundController::OnDestroy() {
  // A rejected duplicate is destroyed too; without this check it would clear the survivor's
  // reference.
  if (Instance.get() == this) Instance.reset();
}

void BgSoundController::KeepAcrossScenes(engine::AudioSource* music) {
  if (!music) return;
  if (auto* existing = music->GetComponent<BgSoundController>()) {
    existing->SetEnabled(true);
    return;
  }
  music->gameObject()->AddComponent<BgSoundController>();
}

void BgSoundController::PlayScreenMusic(
    engine::AudioSource* bgMusic, bool sameBGMInNextScene,
    std::vector<engine::Ref<engine::GameObject>>* bgMusicReferences) {
  std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(kMusicTag);
  // Filled before the early returns below, so the caller gets the list even when nothing is
  // started.
  if (bgMusicReferences) {
    bgMusicReferences->clear();
    for (engine::GameObject* g : tagged)
      bgMusicReferences->push_back(g);
  }
  if (tagged.size() > 1) return;  // the carried-over music plays on
  if (!bgMusic) return;
  bgMusic->Play();
  if (sameBGMInNextScene) KeepAcrossScenes(bgMusic);
}
