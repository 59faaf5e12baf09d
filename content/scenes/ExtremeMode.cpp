/*
 * Builds the extreme mode's scene in code and wires its parts to the GameController. The order
 * carries data: the level choice picks the course, the course gives the spawn point and the path,
 * and the camera exists before the rider and the cycles that take a pointer to it. The player is
 * put at the spawn before the camera snaps to it. The controller gets its player, spawner and
 * camera before the sounds and the UI are built on it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/sounds/SoundLibrary.h"
#include "content/data/BicycleTuning.h"
#include "content/extreme/ExtremeCourse.h"
#include "content/extreme/ExtremeLevelCatalog.h"
#include "content/extreme/ExtremeLook.h"
#include "content/extreme/ExtremeModeUi.h"
#include "content/extreme/ExtremeRiders.h"
#include "content/prefabs/Fader.h"
#include "content/prefabs/Services.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/extreme/CycleHandler.h"
#include "game/extreme/ExtremeAutopilot.h"
#include "game/extreme/GameController.h"
#include "game/extreme/PlayerCamera.h"
#include "game/extreme/Player_mine.h"
#include "game/extreme/RacersSpawner.h"
#include "game/extreme/VirtualCamera.h"
#include "game/services/ads/FullScreenAdPause.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

// Gives each sound a child object with a source of its own, so that loop and volume are set apart
// for each. Nothing plays by itself on waking. A null clip leaves the source empty, as for
// generalSource, which has no fixed sound.
AudioSource* Sound(GameObject* holder, const char* name, const char* clip, bool loop,
                   float volume = 1) {
  GameObject* g = GameObject::Create(name, holder->transform());
  auto* s = g->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->loop = loop;
  s->volume = volume;
  if (clip) s->clip = SoundLibrary::Get(clip).get();
  return s;
}

// Every clip the scene plays lives as long as the run: sources only point at them.
Ref<AudioClip> Clip(const char* name) {
  // The returned Ref does not own the clip; the shared pointer kept here does. Each call adds an
  // entry, also for a name asked for before.
  static std::vector<std::shared_ptr<AudioClip>> kept;
  kept.push_back(SoundLibrary::Get(name));
  return kept.back().get();
}

void BuildSounds(GameController* gc) {
  GameObject* holder = GameObject::Create("ExtremeSfx");
  ExtremeSfx& sfx = gc->Sfx;
  sfx.playerCycleSource = Sound(holder, "playerCycleSource", "freewheel", true, 0.6f);
  sfx.playerDieSource = Sound(holder, "playerDieSource", "crash", false);
  sfx.gameplayBg = Sound(holder, "gameplayBg", "music_loop", true, 0.5f);
  sfx.PartyPurposeSource = Sound(holder, "PartyPurposeSource", "crowd_cheer", false);
  sfx.WinSource = Sound(holder, "WinSource", "win", false);
  sfx.failedSorce = Sound(holder, "failedSorce", "lose", false);
  sfx.generalSource = Sound(holder, "generalSource", nullptr, false);
  sfx.playerJumpClips = {Clip("whoosh")};
  sfx.enemyDieClips = {Clip("crash"), Clip("skid")};
}

// Streaks that rush past the lens at speed, and bursts for the win.
PlayerCamera* BuildCameraParticles(GameObject* camera) {
  auto* pc = camera->AddComponent<PlayerCamera>();
  GameObject* lines = GameObject::Create("SpeedyParticles", camera->transform());
  // The emitter stands 14 units ahead of the camera and is turned half round, so that its streaks
  // fly back past the lens.
  lines->transform()->SetLocalPosition(Vector3(0, 0, 14));
  lines->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
  auto* streaks = lines->AddComponent<ParticleSystem>();
  streaks->rateOverTime = 60;
  streaks->startSpeed = 40;
  streaks->startLifetime = 0.35f;
  streaks->startSize = 0.08f;
  streaks->shapeAngle = 40;
  streaks->shapeRadius = 4;
  streaks->startColor = Color(1, 1, 1, 0.7f);
  // Starts switched off; PlayerCamera gets the object itself, so it can turn the whole effect on
  // and off.
  lines->SetActive(false);
  pc->SpeedyParticles = lines;
  // The two bursts mirror each other: side -1 stands at x = -3 with a roll of 25 degrees, side 1
  // at x = 3 with a roll of -25.
  for (float side : {-1.0f, 1.0f})
    pc->endingParticles.push_back(
        AddConfetti(camera, Vector3(side * 3, -2, 8), Vector3(-60, 0, side * -25),
                    side < 0 ? Color(1, 0.3f, 0.5f) : Color(0.4f, 1, 0.4f), side < 0 ? 3u : 5u));
  return pc;
}

}  // namespace

void BuildExtremeMode() {
  BuildScope scope;
  CreateServices();
  LayerMask::SetLayerName(kExtremePlayerLayer, "Player");
  LayerMask::SetLayerName(kExtremeDebrisLayer, "Debris");
  // What has been knocked off tumbles on its own; the player rides on through it.
  Physics::IgnoreLayerCollision(kExtremePlayerLayer, kExtremeDebrisLayer);
  // The visible cycle rides inside the body; the body must not stand on it.
  Physics::IgnoreLayerCollision(kExtremePlayerLayer, kExtremePlayerLayer);

  // The catalogue must hold at least one level, because the fallback index 0 is used below without
  // a further test.
  const std::vector<ExtremeLevelSpec>& specs = ExtremeLevelCatalog::All();
  int chosen = GameManager::Instance().selectedLevel;
  // Only the level to be ridden is built; the controller falls back to the
  // first if the choice is out of range, so that one is built then.
  int built = chosen >= 0 && chosen < static_cast<int>(specs.size()) ? chosen : 0;

  auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
  gc->gameObject()->AddComponent<FullScreenAdPause>();
  ExtremeCourse course = BuildExtremeCourse(specs[static_cast<size_t>(built)], built);
  // Every level gets an entry, so an index into gc->levels means the same level as in the
  // catalogue. The object, spawn and path are set for the built level alone; the other entries
  // carry just their count and reward.
  for (size_t i = 0; i < specs.size(); ++i) {
    ExtremeLevelsData d;
    d.enemyCount = specs[i].enemyCount;
    d.levelReward = specs[i].levelReward;
    if (static_cast<int>(i) == built) {
      d.levelObj = course.root;
      d.SpwanPonit = course.spawn;
      d.pathManager = course.path;
    }
    gc->levels.push_back(d);
  }

  ExtremeSun(Vector3(45, -35, 0));
  DressExtremeCourse(course.root, specs[static_cast<size_t>(built)].environment);

  // The camera first: the rider and the cycles roll it as they steer.
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<Camera>();
  cam->farClipPlane = 1500;
  cam->fieldOfView = 62;
  camera->AddComponent<AudioListener>();
  auto* vcam = camera->AddComponent<VirtualCamera>();
  PlayerCamera* particles = BuildCameraParticles(camera);

  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->layer = kExtremePlayerLayer;
  auto* body = player->AddComponent<CharacterController>();
  // The centre lies at half the height, 0.9 of 1.8, so the capsule's foot is at the object's
  // origin and a position on the ground stands the player on it.
  body->height = 1.8f;
  body->radius = 0.4f;
  body->center = Vector3(0, 0.9f, 0);
  body->slopeLimit = 50;
  auto* rider = player->AddComponent<Player_mine>();
  rider->speed = specs[static_cast<size_t>(built)].speed;
  rider->cycle_y = 5;
  rider->mainCameraSettings = vcam;
  rider->camRef = particles;
  // The autopilot is wired to the rider but switched off, so it does not steer until something
  // enables it.
  player->AddComponent<ExtremeAutopilot>()->rider = rider;
  player->GetComponent<ExtremeAutopilot>()->SetEnabled(false);
  // Must come before SnapToTarget below, or the camera would start at the origin and not behind
  // the spawn point. A course without a spawn leaves the player where it was created.
  if (course.spawn) player->transform()->SetPosition(course.spawn->position());
  vcam->Follow = player->transform();
  vcam->LookAt = player->transform();
  vcam->SnapToTarget();

  // An empty catalogue still yields one cycle, so playersCycles is not left empty. The cycles are
  // children of the player and stand in index order.
  int bicycles = std::max<int>(1, static_cast<int>(BicycleCatalog::All().size()));
  for (int i = 0; i < bicycles; ++i)
    gc->playersCycles.push_back(BuildPlayerCycle(player->transform(), i, vcam)->gameObject());

  auto* spawner = GameObject::Create("RacersSpawner")->AddComponent<RacersSpawner>();
  // Builds one rider fewer than enemyCount: a count of 4 gives riders 0, 1 and 2, and a count of 0
  // or 1 gives none.
  for (int i = 0; i + 1 < specs[static_cast<size_t>(built)].enemyCount; ++i)
    spawner->EnemyCycles.push_back(BuildEnemyRider(i));

  // The UI builder below is handed this controller, so its references are filled in first.
  gc->mainPlayer = player;
  gc->CommonPlayerMineScript = rider;
  gc->SpwaningRef = spawner;
  gc->playerCamRef = particles;
  BuildSounds(gc);
  BuildExtremeModeUi(gc, rider);
  BuildScreenFader();
}

}  // namespace content
