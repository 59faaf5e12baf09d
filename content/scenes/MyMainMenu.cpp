#include <algorithm>
#include <string>
#include <tuple>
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
#include "game/state/GameManager.h"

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

  // The rides by mode, each from level 1, then the other scenes of the build.
  struct Entry {
    std::string name, caption, scene;
    int mode = -1;
  };
  std::vector<Entry> entries;
  if (engine::SceneManager::IsRegistered("MyGamePlay"))
    for (auto [name, caption, mode] : {std::tuple{"Career", "Career", GameMode::CAREER},
                                       {"TimeTrial", "Time trial", GameMode::TIME_TRIAL},
                                       {"GTStunt", "GT stunt", GameMode::GT_Stunt},
                                       {"FreeRide", "Free ride", GameMode::FREE}})
      entries.push_back({name, caption, "MyGamePlay", static_cast<int>(mode)});
  if (engine::SceneManager::IsRegistered("OffRoadLevels"))
    entries.push_back(
        {"OffRoad", "Off-road", "OffRoadLevels", static_cast<int>(GameMode::Offroad)});
  for (const std::string& scene : SceneMenu::PlayableScenes())
    if (scene != "MyGamePlay" && scene != "OffRoadLevels") entries.push_back({scene, scene, scene});

  const float rowHeight = 88;
  const float listHeight = std::max(200.0f, static_cast<float>(entries.size()) * rowHeight + 40);
  GameObject* list = ui::MakePanel("SceneList", canvas, {0, -70}, {760, listHeight}, th::kPanel);
  list->GetComponent<engine::Image>()->raycastTarget = false;
  if (entries.empty())
    ui::MakeText("NoScenes", list, "No rides in this build yet", th::kBodySize, {}, {700, 80},
                 th::kText);
  float top = (static_cast<float>(entries.size()) - 1) * rowHeight / 2;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry e = entries[i];
    ui::MakeButton(e.name + "Btn", list, e.caption, {0, top - rowHeight * static_cast<float>(i)},
                   {640, 76}, th::kButton, [self, e] {
                     if (!self) return;
                     if (e.mode >= 0) {
                       GameManager& gm = GameManager::Instance();
                       gm.currentGameMode = static_cast<GameMode>(e.mode);
                       gm.selectedLevel = 0;
                       gm.randomizeVehicleInFreeMode = false;
                     }
                     self->Open(e.scene);
                   });
  }
  menu->loading = ui::MakeLoadingPanel(canvas);
}

}  // namespace content
