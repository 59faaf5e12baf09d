#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/boot/SceneLoading.h"

namespace content {

// The plain main menu: one button per playable scene of this build, each
// leaving through the shared loading panel with the menu's music carried on.
class SceneMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> bgMusic;
  bool sameBGMInNextScene = true;
  LoadingWidgets loading;
  std::vector<engine::Ref<engine::GameObject>> bgMusicReferences;

  // The scenes the player can ride from here, in menu order, that this build has.
  static std::vector<std::string> PlayableScenes();

  void Open(const std::string& sceneName);
  bool leaving() const { return leaving_; }

 protected:
  void Start() override;

 private:
  bool leaving_ = false;
};

}  // namespace content
