#include <algorithm>
#include <string>
#include <vector>

#include "content/assets/Music.h"
#include "content/prefabs/Services.h"
#include "content/scenes/SceneMenu.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/state/BgSoundController.h"

namespace content {

namespace {

using engine::GameObject;
namespace th = theme;

}  // namespace

void BuildMyMainMenu() {
  engine::BuildScope scope;
  // The services outlive scenes; a later copy removes itself, so every
  // screen the game can start on makes sure they exist.
  CreateServices();
  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  ui::MakeText("Title", canvas, "SPOKES", th::kTitleSize, {0, 445}, {1200, 110}, th::kAccent)
      ->font = th::kFontBold;

  GameObject* music = GameObject::Create("MenuMusic");
  music->tag = BgSoundController::kMusicTag;
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = assets::MenuMusic();
  source->loop = true;
  source->playOnAwake = false;

  auto* menu = GameObject::Create("MainMenu")->AddComponent<SceneMenu>();
  menu->bgMusic = source;
  menu->sameBGMInNextScene = true;
  engine::Ref<SceneMenu> self = menu;

  std::vector<std::string> scenes = SceneMenu::PlayableScenes();
  const float rowHeight = 100;
  const float listHeight = std::max(200.0f, static_cast<float>(scenes.size()) * rowHeight + 40);
  GameObject* list = ui::MakePanel("SceneList", canvas, {0, -70}, {760, listHeight}, th::kPanel);
  list->GetComponent<engine::Image>()->raycastTarget = false;
  if (scenes.empty())
    ui::MakeText("NoScenes", list, "No rides in this build yet", th::kBodySize, {}, {700, 80},
                 th::kText);
  float top = (static_cast<float>(scenes.size()) - 1) * rowHeight / 2;
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string name = scenes[i];
    ui::MakeButton(name + "Btn", list, name, {0, top - rowHeight * static_cast<float>(i)},
                   {640, 84}, th::kButton, [self, name] {
                     if (self) self->Open(name);
                   });
  }
  menu->loading = ui::MakeLoadingPanel(canvas);
}

}  // namespace content
