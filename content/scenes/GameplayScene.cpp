#include "content/scenes/GameplayScene.h"
#include "content/scenes/RideCameraViews.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/GameMixer.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/data/BicycleTuning.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "content/prefabs/Services.h"
#include "content/scenes/GameplayPanels.h"
#include "content/scenes/GameplayWorld.h"
#include "content/scenes/StuntCamera.h"
#include "content/scenes/TrackLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/bicycle/keyboardControls.h"
#include "game/gameplay/CrashRevive.h"
#include "game/gameplay/ReviveManager.h"
#include "game/gameplay/ReviveOfferWall.h"
#include "game/gameplay/RideRestart.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/TriggerManager.h"
#include "game/services/ads/FullScreenAdPause.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

// Keeps the scene's generated sound clips alive as long as the scene.
class SceneClips : public Component {
 public:
  std::vector<std::shared_ptr<AudioClip>> clips;
};

Ref<AudioSource> Sound(GameObject* holder, SceneClips* keep, const char* name,
                       const char* group = "sfx", bool loop = false) {
  GameObject* g = GameObject::Create(name, holder->transform());
  auto* s = g->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> clip = SoundLibrary::Get(name);
  keep->clips.push_back(clip);
  s->clip = clip.get();
  s->loop = loop;
  s->playOnAwake = false;
  // Through the game's mixer, so the sound and music settings hold here too.
  s->outputAudioMixerGroup = assets::GameMixerGroup(group);
  return s;
}

// One list under its parent: the chosen level in full, the rest as shells.
// Returns the chosen level's route.
template <class Props>
std::vector<RideAutopilot::Waypoint> Levels(const std::vector<LevelRecord>& records, int chosen,
                                            GameObject* parent, std::vector<Props>& out) {
  std::vector<RideAutopilot::Waypoint> route;
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    // A level whose data is bad holds its place with no object: the
    // controller rides none and its Next passes it by.
    if (!records[i].unavailable.empty()) {
      out.push_back(Props(records[i].values));
      continue;
    }
    BuiltLevel built = i == chosen ? BuildLevel(records[i], parent->transform())
                                   : BuildLevelShell(records[i], parent->transform());
    // Hidden until the controller activates the ride's level.
    built.root->SetActive(false);
    if (i == chosen) route = built.route;
    // A GT-stunt record is the normal one without its weather.
    Props p = records[i].values;
    p.gameLevel = built.root;
    p.spawnPoint = built.spawnPoint;
    out.push_back(p);
  }
  return route;
}

}  // namespace

void BuildGameplayScene(const GameplaySceneOptions& options) {
  BuildScope scope;
  // Sun, sky and fog first: every piece of a level comes with its own
  // paint, and the trigger volumes built after this must stay unseen.
  DressTrack();
  CreateServices();
  const GameManager& gm = GameManager::Instance();
  // A special event rides in the career's place: its set stands for the
  // normal one.
  const bool special = !options.offroad && gm.isSpecialLevel;
  const bool gt = !options.offroad && !special && gm.currentGameMode == GameMode::GT_Stunt;

  GameObject* root = GameObject::Create("GameController");
  auto* controller = root->AddComponent<Tovra_GameController>();
  root->AddComponent<FullScreenAdPause>();
  controller->NextScene = Scenes::MyGamePlay;
  controller->PreviousScene = Scenes::MyMainMenu;

  GameObject* normal = GameObject::Create("NormalLevels");
  GameObject* stunt = GameObject::Create("GTStuntLevels");
  GameObject* racing = GameObject::Create("RacingLevels");
  controller->normallevelsParent = normal;
  controller->gt_StuntLevelsParent = stunt;
  controller->racingModeLevelParent = racing;
  const auto& normalSet = LevelLoader::Set(options.offroad ? LevelLoader::kOffroad
                                           : special       ? LevelLoader::kEvents
                                                           : LevelLoader::kNormal);
  std::vector<RideAutopilot::Waypoint> route =
      Levels(normalSet, gt ? -1 : gm.selectedLevel, normal, controller->gameplay_Level_Props);
  if (!options.offroad) {
    auto stuntRoute = Levels(LevelLoader::Set(LevelLoader::kGtStunt), gt ? gm.selectedLevel : -1,
                             stunt, controller->gt_StuntLevel_Props);
    if (gt) route = stuntRoute;
  }
  {
    const auto& ridden = gt ? LevelLoader::Set(LevelLoader::kGtStunt) : normalSet;
    for (size_t i = 0; i < ridden.size(); ++i)
      if (!ridden[i].unavailable.empty())
        controller->unavailableLevels.push_back(static_cast<int>(i));
  }
  {
    const int chosen = gm.selectedLevel;
    GameObject* level = nullptr;
    if (gt && chosen >= 0 && chosen < static_cast<int>(controller->gt_StuntLevel_Props.size()))
      level = controller->gt_StuntLevel_Props[static_cast<size_t>(chosen)].gameLevel.get();
    else if (!gt && chosen >= 0 &&
             chosen < static_cast<int>(controller->gameplay_Level_Props.size()))
      level = controller->gameplay_Level_Props[static_cast<size_t>(chosen)].gameLevel.get();
    DressGameplayWorld(level, route, options.offroad);
  }

  // Every bicycle of the catalog, hidden: the controller activates the
  // ride's one on its spawn point.
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>()->farClipPlane = 2000;
  camera->AddComponent<AudioListener>();
  auto* follow = camera->AddComponent<BikeCamera>();
  follow->lineOfSightMask.value = LayerMask::GetMask("Default");
  controller->bikeCamera = follow;
  RideCameraViews::Add(follow);
  BuildStuntCamera();

  const auto& catalog = BicycleCatalog::All();
  for (size_t i = 0; i < catalog.size(); ++i) {
    BicycleParts bike = BuildBicycle(catalog[i], Vector3(0, 1, 0));
    RiderParts rider = BuildRider(bike);
    // The input components look the record up by name among the active
    // objects: only the ride's bicycle, once activated, offers its own.
    bike.gameScenario->transform()->SetParent(bike.root->transform());
    // The track's volumes know the player by the tag on its rigid body.
    bike.root->tag = "Player";
    auto* triggers = bike.root->AddComponent<TriggerManager>();
    triggers->_bicycle = bike.bike;
    triggers->pedalControls = bike.pedals;
    DressTriggerManager(triggers, rider);
    auto* pilot = bike.root->AddComponent<RideAutopilot>();
    pilot->bike = bike.bike;
    pilot->controlHub = bike.controlHub;
    pilot->waypoints = route;
    pilot->loop = false;
    pilot->SetEnabled(false);
    auto* own = bike.root->AddComponent<RideRestart>();
    own->controlHub = bike.controlHub;
    follow->myCycles.push_back(bike.root);
    follow->bikerMan.push_back(rider.rider);
    controller->playerProps.push_back({bike.root, {}});
    bike.root->SetActive(false);
  }

  GameObject* sounds = GameObject::Create("Sounds");
  auto* keep = sounds->AddComponent<SceneClips>();
  GamePlay_Sounds& s = controller->soundProps;
  s.bgMusic = Sound(sounds, keep, "music_loop", "bgm", true);
  s.defaultBtnSFX = Sound(sounds, keep, "button_click", "ui");
  s.winSFX = Sound(sounds, keep, "win");
  s.loseSFX = Sound(sounds, keep, "lose");
  s.gameCompleteSFX = Sound(sounds, keep, "countdown_go");
  s.countDownSFX = Sound(sounds, keep, "countdown_tick");
  s.sparklesSfx = Sound(sounds, keep, "coin");
  s.cheerSfx = Sound(sounds, keep, "crowd_cheer");
  s.bgMusic->playOnAwake = true;
  // The off-road clock's last seconds: ticks for as long as it is shown.
  GameObject* countDown = GameObject::Create("CountDown", sounds->transform());
  auto* tick = countDown->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> tickClip = SoundLibrary::Get("countdown_tick");
  keep->clips.push_back(tickClip);
  tick->clip = tickClip.get();
  tick->loop = true;
  tick->outputAudioMixerGroup = assets::GameMixerGroup("sfx");
  countDown->SetActive(false);
  s.CountDown = countDown;
  s.bgMusic->volume = 0.35f;

  GameplayCanvas canvas = BuildGameplayCanvas(controller, options.offroad);
  controller->Controlls = controller->gameplay_UI.cycleAllControls;
  {
    const auto& chosenSet = gt ? LevelLoader::Set(LevelLoader::kGtStunt) : normalSet;
    const int chosen = gm.selectedLevel;
    std::string name = chosen >= 0 && chosen < static_cast<int>(chosenSet.size())
                           ? chosenSet[static_cast<size_t>(chosen)].name
                           : std::string();
    std::string caption = special           ? "EVENT "
                          : gt              ? "GT STUNT "
                          : options.offroad ? "OFF-ROAD "
                                            : "LEVEL ";
    std::vector<Vector3> line;
    for (const auto& w : route)
      line.push_back(w.position);
    BuildRideProgress(canvas.canvas, controller, line, caption + std::to_string(chosen + 1), name);
  }

  GameObject* keys = GameObject::Create("KeyboardControls");
  keys->AddComponent<keyboardControls>()->SetEnabled(false);

  // A level the data does not hold (a bad file, a grid longer than the
  // set): say so and offer the way back, rather than an empty world.
  const size_t chosenCount =
      gt ? controller->gt_StuntLevel_Props.size() : controller->gameplay_Level_Props.size();
  // Races and extreme rides have scenes of their own.
  const bool foreign =
      gm.currentGameMode == GameMode::Racing || gm.currentGameMode == GameMode::ExtremeRacing;
  if (foreign || gm.selectedLevel < 0 || static_cast<size_t>(gm.selectedLevel) >= chosenCount) {
    ShowMissingLevel(canvas.canvas, controller, gm.selectedLevel);
    engine::Log::Warning("Gameplay: no level " + std::to_string(gm.selectedLevel + 1) +
                         " in this mode's set");
  }

  auto* revive = root->AddComponent<CrashRevive>();
  revive->gameController = controller;
  revive->offerWall = canvas.offerWall;
  revive->reviveManager = canvas.reviveManager;
}

}  // namespace content
