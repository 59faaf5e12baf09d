/*
 * Builds the opening screen: a canvas with a name plate and a loading bar, a music source, and a
 * splash component that receives references to the plate's image, the bar and the source. These
 * objects are made first because the component's properties point at them. This code only sets
 * things up; the timing, the blink and the move to the main menu are left to the component.
 */
#include "content/assets/Music.h"
#include "content/prefabs/Services.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/boot/Tovra_SplashScreen.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameEnums.h"

namespace content {

namespace {

using engine::GameObject;
namespace th = theme;

}  // namespace

void BuildMySplashScreen() {
  engine::BuildScope scope;
  // The services outlive scenes; a later copy removes itself, so every
  // screen the game can start on makes sure they exist.
  CreateServices();
  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  // The picture that blinks: the game's name on a plate.
  GameObject* logo = ui::MakePanel("SplashImage", canvas, {0, 80}, {900, 320}, th::kPanel);
  logo->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeText("SplashTitle", logo, "SPOKES", 140, {0, 20}, {880, 200}, th::kAccent)->font =
      th::kFontBold;
  // Offsets count from the plate's centre: the title covers -80 to 120 and this line -140 to -80,
  // so they meet without overlapping inside the plate's 160 either way.
  ui::MakeText("SplashTagline", logo, "ride it, flip it, finish it", th::kSmallSize, {0, -110},
               {880, 60}, th::kText);
  engine::Image* bar = ui::MakeBar("LoadingBar", canvas, {0, -330}, {1100, 36});

  GameObject* music = GameObject::Create("SplashMusic");
  music->tag = BgSoundController::kMusicTag;
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = assets::MenuMusic();
  source->loop = true;
  // Must not start by itself: the source is handed to the splash below as bgMusic.
  source->playOnAwake = false;

  auto* splash = GameObject::Create("Splash")->AddComponent<Tovra_SplashScreen>();
  SplashProperties& p = splash->splashProps;
  p.splashImage = logo->GetComponent<engine::Image>();
  p.fillBar = bar;
  p.canBlink = true;
  p.blinkType = BlinkType::onlyOnce;
  p.blinkSpeed = 0;
  p.waitTime = 2;
  p.nextScene = Scenes::MyMainMenu;
  p.playBgMusic = true;
  p.bgMusic = source;
  p.sameBGMInNextScene = true;
}

}  // namespace content
