#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Marks a music object that plays on through scene loads. Only the first one
// lives: a later copy removes its own object, so the music never doubles.
class BgSoundController : public engine::Behaviour {
 public:
  static constexpr const char* kMusicTag = "BgMusic";

  // The surviving music's controller, or empty.
  static inline engine::Ref<BgSoundController> Instance;

  // A screen's own music: starts `bgMusic` unless music carried over from an
  // earlier screen is already playing (more than one object tagged "BgMusic"),
  // and with `sameBGMInNextScene` keeps it for the next scenes. Fills
  // `bgMusicReferences` with the tagged objects when given.
  static void PlayScreenMusic(engine::AudioSource* bgMusic, bool sameBGMInNextScene,
                              std::vector<engine::Ref<engine::GameObject>>* bgMusicReferences);
  // Makes sure the music's object carries an enabled controller.
  static void KeepAcrossScenes(engine::AudioSource* music);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
