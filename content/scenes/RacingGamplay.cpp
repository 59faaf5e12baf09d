// The lap-race scene: a racing track from the session state's choice, the
// player's bicycle and rider at the back of the grid, the opponents, the
// race's cameras and screen, and the game's hooks on the racing kit.

#include <algorithm>
#include <string>
#include <vector>

#include "content/assets/sounds/SoundLibrary.h"
#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Fader.h"
#include "content/prefabs/Rider.h"
#include "content/prefabs/Services.h"
#include "content/racing/RaceOpponent.h"
#include "content/racing/RaceScreenLayout.h"
#include "content/racing/RacingTrackBuilder.h"
#include "content/racing/RacingTrackCatalog.h"
#include "content/scenes/GameplayWorld.h"
#include "content/scenes/RideCameraViews.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TrackLook.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "game/gameplay/CountdownCameras.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/racing/RaceGameHooks.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceCameraManager.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceReplay.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RaceScreen.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/services/ads/FullScreenAdPause.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

const std::vector<std::string> kOpponentNames = {"Mara", "Jonas", "Ilse", "Teo",   "Rafa",
                                                 "Ona",  "Kit",   "Lev",  "Nadia", "Bram"};

Camera* StillCamera(const std::string& name, const Vector3& at, const Vector3& lookAt) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(lookAt - at));
  auto* c = g->AddComponent<Camera>();
  c->farClipPlane = 1500;
  c->depth = 1;
  c->SetEnabled(false);
  return c;
}

Camera* FollowCamera(const BicycleParts& bike, GameObject* rider) {
  GameObject* g = GameObject::Create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->SetPosition(bike.root->transform()->position() + Vector3(0, 2.7f, -4.7f));
  auto* camera = g->AddComponent<Camera>();
  camera->farClipPlane = 1500;
  g->AddComponent<AudioListener>();
  auto* follow = g->AddComponent<BikeCamera>();
  follow->myCycles = {bike.root};
  follow->bikerMan = {rider};
  follow->lineOfSightMask.value = LayerMask::GetMask("Default");
  follow->SetInitialProps(0);
  RideCameraViews::Add(follow);
  return camera;
}

AudioSource* Sound(const char* name, GameObject* parent) {
  GameObject* g = GameObject::Create(std::string("sound_") + name, parent->transform());
  auto* s = g->AddComponent<AudioSource>();
  s->clip = SoundLibrary::Get(name).get();
  s->playOnAwake = false;
  return s;
}

// Confetti over the lap line for a win, off until then.
GameObject* FinishParticles(const RacingLine& line) {
  GameObject* g = GameObject::Create("FinishParticles");
  g->transform()->SetPositionAndRotation(line.PointAt(0) + Vector3(0, 4, 0),
                                         Quaternion::Euler(-90, 0, 0));
  auto* p = g->AddComponent<ParticleSystem>();
  p->startColor = Color(1, 0.8f, 0.2f);
  p->startSpeed = 6;
  p->startSize = 0.25f;
  p->startLifetime = 2.5f;
  p->gravityModifier = 0.3f;
  p->rateOverTime = 80;
  p->shapeAngle = 50;
  p->duration = 4;
  p->loop = false;
  g->SetActive(false);
  return g;
}

// The autopilot's route: the racing line every few metres.
std::vector<RideAutopilot::Waypoint> Route(const RacingLine& line) {
  std::vector<RideAutopilot::Waypoint> route;
  for (float d = 0; d < line.length(); d += 6)
    route.push_back({line.PointAt(d)});
  return route;
}

}  // namespace

void BuildRacingGamplay() {
  BuildScope scope;
  CreateServices();
  GameManager& g = GameManager::Instance();
  const std::vector<RacingTrack>& tracks = RacingTrackCatalog::All();
  RaceGameHooks::LoadRecordIfFirst();
  int index = g.selectedLevel;
  if (index < 0 || index >= static_cast<int>(tracks.size())) {
    Log::Warning("RacingGamplay: no racing track " + std::to_string(index) +
                 "; racing on the first");
    index = 0;
  }
  const RacingTrack& track = tracks[index];
  BuiltRacingTrack built = BuildRacingTrack(track, index);

  auto* race = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
  race->line = built.line;
  race->checkpoints = built.checkpoints;
  race->roadWidth = built.roadWidth;
  race->referenceLapTime = built.referenceLapTime;
  race->customTuning = track.custom;

  // The player's bicycle, built where the grid's last slot will put it: the
  // chosen one, or the first as the gameplay controller rides for a choice
  // the catalog lacks.
  const auto& bicycles = BicycleCatalog::All();
  const int chosen = g.selectedPlayer >= 0 && g.selectedPlayer < static_cast<int>(bicycles.size())
                         ? g.selectedPlayer
                         : 0;
  const BicycleTuning& tuning = bicycles[chosen];
  BicycleParts bike = BuildBicycle(tuning, built.line.PointAt(-8),
                                   Quaternion::LookRotation(built.line.DirectionAt(-8)));
  RiderParts rider = BuildRider(bike);
  auto* pilot = bike.root->AddComponent<RideAutopilot>();
  pilot->bike = bike.bike;
  pilot->controlHub = bike.controlHub;
  pilot->waypoints = Route(built.line);
  pilot->arriveRadius = 5;
  // A steady rider rather than a fast one: it has to bring the bicycle home.
  pilot->targetSpeed = 26;
  pilot->cornerSpeed = 13;
  pilot->SetEnabled(false);
  auto* afterFinish = bike.root->AddComponent<RaceAIDriver>();
  afterFinish->bike = bike.bike;
  afterFinish->controlHub = bike.controlHub;
  afterFinish->SetEnabled(false);
  bike.root->AddComponent<RacerStatistics>()->isPlayer = true;
  bike.root->AddComponent<RaceRescue>();
  race->playerBicycle = bike.root;

  // The ride's set-up, racing branch: counters, the record, the racing
  // level list with its level time, the started events, the banner. The
  // race itself (placing, ending, paying) stays the kit's and the hooks'.
  auto* controller = GameObject::Create("GameController")->AddComponent<Tovra_GameController>();
  controller->gameObject()->AddComponent<FullScreenAdPause>();
  for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
    Gameplay_Level_Props level;
    level.winReward = tracks[i].reward;
    // The level time: the race's laps at the easy pace the timed races use.
    if (i == index)
      level.timeInSeconds = static_cast<int>(built.referenceLapTime * std::max(1, g.lapCount));
    controller->racingModeLevels.push_back(level);
  }
  for (int i = 0; i < static_cast<int>(bicycles.size()); ++i)
    controller->playerProps.push_back({i == chosen ? bike.root : nullptr, {}});
  BuildScreenFader();

  race->spawnOpponent = [](int slot, const Vector3& ground, const Quaternion& rotation) {
    const auto& all = BicycleCatalog::All();
    return BuildRaceOpponent(all[slot % all.size()], slot, ground, rotation);
  };

  // Cameras: the grid from high behind, one per step of the count, the
  // player's follow camera, and the finish cinematic.
  auto* cameras = race->gameObject()->AddComponent<RaceCameraManager>();
  Vector3 grid = built.line.PointAt(-14);
  Vector3 ahead = built.line.DirectionAt(-14);
  cameras->startingGridCamera =
      StillCamera("StartingGridCamera", grid - ahead * 22 + Vector3(0, 9, 0), grid);
  // The count's cameras ride with the player's pose: beside, ahead, low in front.
  auto* countdown = GameObject::Create("CountdownCameras")->AddComponent<CountdownCameras>();
  countdown->player = bike.root;
  for (Vector3 at : {Vector3(3.5f, 1.4f, 0.5f), Vector3(0.6f, 1.8f, 7), Vector3(-1.8f, 0.5f, 3)}) {
    Camera* c = StillCamera("CountdownCamera", at, Vector3(0, 1, 0));
    c->transform()->SetParent(countdown->transform(), false);
    c->gameObject()->SetActive(false);
    countdown->_cameras.push_back(c);
  }
  cameras->countdownCameras = countdown;
  cameras->cinematicCamera = StillCamera("CinematicCamera", grid + Vector3(0, 3, 0), grid);
  cameras->replayCamera = StillCamera("ReplayCamera", grid + Vector3(0, 3, 0), grid);
  cameras->playerCamera = FollowCamera(bike, rider.rider);
  cameras->target = bike.root->transform();
  cameras->ActivateStartingGridCamera();
  Ref<RaceCameraManager> cams = cameras;
  race->onCountdownStep = [cams](int step) {
    if (!cams) return;
    if (step > 0)
      cams->NextCountdownCamera();
    else
      cams->ActivatePlayerCamera();
  };

  auto* replay = race->gameObject()->AddComponent<RaceReplay>();
  replay->manager = race;
  replay->cameras = cameras;
  race->replay = replay;

  race->countdownSound = Sound("countdown_tick", race->gameObject());
  race->goSound = Sound("countdown_go", race->gameObject());

  auto* hooks = race->gameObject()->AddComponent<RaceGameHooks>();
  hooks->finishParticles = FinishParticles(built.line);
  hooks->losingSound = Sound("lose", race->gameObject());
  hooks->soundEffects = {race->countdownSound, race->goSound};
  RaceScreen* screen = BuildRaceScreen(race, hooks, bike.controlHub);
  countdown->_controls = screen->controls;
  race->raceScreen = screen;
  hooks->manager = race;
  hooks->screen = screen;
  hooks->cameras = cameras;
  hooks->playerBicycle = bike.root;
  hooks->playerControlHub = bike.controlHub;
  hooks->playerRider = rider.logic;
  hooks->opponentNames = kOpponentNames;
  hooks->Install();

  DressTrack();
  // After the plain paint, whose field the environment then replaces.
  if (GameObject* ground = GameObject::Find("ground"))
    DressEnvironment(ground->transform(), Route(built.line));
}

}  // namespace content
