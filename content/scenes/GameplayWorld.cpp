/*
 * Surrounds a ride's level with four switchable environments and the objects for rain, wind and
 * thunder, all built inactive. DressGameplayWorld dresses the track first, then passes the level's
 * "ground" child to DressEnvironment, which measures the field and fills one SkyboxSwitcher entry
 * per environment. The WeatherSystem is added last and receives pointers to its effects. Nothing
 * here picks an environment or starts the weather: those two components work from the lists and
 * pointers filled in here.
 */
#include "content/scenes/GameplayWorld.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/assets/Environments.h"
#include "content/assets/TrackSurfaces.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SkyboxSwitcher.h"
#include "game/gameplay/ThunderFlashes.h"
#include "game/gameplay/WeatherSystem.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace content {

namespace {

// Keeps the weather's sound clips alive as long as the scene.
class WeatherClips : public Component {
 public:
  // Shared ownership sits here because Loop gives the AudioSource only the raw pointer from
  // c.get().
  std::vector<std::shared_ptr<AudioClip>> clips;
};

// The sun comes back active, so both callers switch it off themselves after creating it.
GameObject* SunObject(const char* name, const Color& color, float intensity, const Vector3& angles,
                      Transform* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetRotation(Quaternion::Euler(angles));
  auto* sun = g->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = color;
  sun->intensity = intensity;
  sun->shadows = LightShadows::Soft;
  sun->shadowStrength = 0.85f;
  return g;
}

// The loop flag also sets playOnAwake: the rain loop starts by itself, while the one-shot thunder
// stays silent until something plays its source.
AudioSource* Loop(GameObject* g, WeatherClips* keep, const char* clip, bool loop) {
  auto* s = g->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> c = SoundLibrary::Get(clip);
  keep->clips.push_back(c);
  s->clip = c.get();
  s->loop = loop;
  s->playOnAwake = loop;
  return s;
}

ParticleSystem* Particles(GameObject* g, float rate, float lifetime, float speed, float size,
                          Color color, float angle, float radius, float stretch) {
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->rateOverTime = rate;
  ps->startLifetime = lifetime;
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->startColor = color;
  ps->shapeAngle = angle;
  ps->shapeRadius = radius;
  // About rate times lifetime particles are alive at once, and the cap leaves a fifth on top. The
  // rain gets 900 * 1.6 * 1.2 = 1728 and the gusts 120 * 3.5 * 1.2 = 504. A cap below rate times
  // lifetime would thin the effect out.
  ps->maxParticles = static_cast<int>(rate * lifetime * 1.2f);
  ps->velocityStretch = stretch;
  return ps;
}

void Weather(GameObject* holder, WeatherSystem* w) {
  auto* keep = holder->AddComponent<WeatherClips>();
  // The emitters ride above the camera (the weather system carries them);
  // their children point the way the drops and gusts go.
  GameObject* rain = GameObject::Create("Rain", holder->transform());
  GameObject* drops = GameObject::Create("Drops", rain->transform());
  // The height and lead are set on the child, so moving the parent keeps the drops 18 above it and
  // 6 ahead.
  drops->transform()->SetLocalPosition(Vector3(0, 18, 6));
  drops->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  Particles(drops, 900, 1.6f, 16, 0.035f, Color(0.75f, 0.80f, 0.90f, 0.55f), 38, 26, 0.045f);
  rain->SetActive(false);
  w->Rain = rain;

  GameObject* wind = GameObject::Create("WindParticle", holder->transform());
  GameObject* gusts = GameObject::Create("Gusts", wind->transform());
  // The gusts start 22 to one side and are turned to blow across the view, towards positive x.
  gusts->transform()->SetLocalPosition(Vector3(-22, 2, 10));
  gusts->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Particles(gusts, 120, 3.5f, 13, 0.05f, Color(0.86f, 0.80f, 0.66f, 0.45f), 28, 14, 0.06f);
  wind->SetActive(false);
  w->WindParticle = wind;

  GameObject* storm = GameObject::Create("ThunderEffect", holder->transform());
  // The flashes and their thunder source share one object, so a single SetActive governs both.
  auto* flashes = storm->AddComponent<ThunderFlashes>();
  flashes->thunder = Loop(storm, keep, "thunder", false);
  storm->SetActive(false);
  w->ThunderEffect = storm;

  GameObject* loop = GameObject::Create("RainBGMusicLoops", holder->transform());
  Loop(loop, keep, "rain_loop", true)->volume = 0.6f;
  loop->SetActive(false);
  w->RainBGMusicLoops = loop;

  GameObject* rainySun = SunObject("RainyDirectionalLight", RainySunColor(), 0.55f,
                                   Vector3(55, -20, 0), holder->transform());
  rainySun->SetActive(false);
  w->RainyDirectionalLight = rainySun;
  w->RainySky = RainySky();
}

}  // namespace

void DressGameplayWorld(GameObject* level, const std::vector<RideAutopilot::Waypoint>& route,
                        bool offroad) {
  // Without a level nothing is built at all, neither environments nor weather.
  if (!level) return;
  const GameManager& gm = GameManager::Instance();
  // The last argument is true only for an ordinary GT stunt level; an off-road or special level
  // passes false even in that mode. The game manager's mode must therefore be set before this
  // runs.
  DressTrackSurfaces(level, offroad,
                     !offroad && !gm.isSpecialLevel && gm.currentGameMode == GameMode::GT_Stunt);
  DressEnvironment(level->transform()->Find("ground"), route);
}

// A null ground is allowed: the centre falls back to the origin and the size to 200, no plain
// field is listed for hiding, and no TrackLookSwitch is added.
void DressEnvironment(Transform* ground, const std::vector<RideAutopilot::Waypoint>& route) {
  BuildScope scope;
  // The plain field the track was built on gives way to the environment's.
  Transform* groundLook = ground ? ground->Find("look") : nullptr;
  Vector3 centre = ground ? ground->position() : Vector3::zero();
  float size = 200;
  if (auto* r = groundLook ? groundLook->GetComponent<MeshRenderer>() : nullptr) {
    Bounds b = r->bounds();
    centre = b.center;
    // The longer horizontal side counts, so a field of 300 by 120 gives a size of 300.
    size = std::max(b.size().x, b.size().z);
  }

  KeepClear clear;
  for (const auto& w : route)
    clear.points.push_back(w.position);
  // With an empty route the centre stands in, so the scenery builder always gets at least one
  // point to keep clear.
  if (clear.points.empty()) clear.points.push_back(centre);

  // One fog for all four: each environment's colour, far enough that the
  // far scenery stands in it rather than vanishing.
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  // Linear fog is absent up to 90, half strength at 370 and full from 650. Only the colour differs
  // between the entries.
  RenderSettings::fogStartDistance = 90;
  RenderSettings::fogEndDistance = 650;

  GameObject* world = GameObject::Create("Environment");
  auto* switcher = world->AddComponent<SkyboxSwitcher>();
  // This may be null when the scene has no sun set; the loop then leaves it out of the disable
  // lists.
  GameObject* plainSun = RenderSettings::sun ? RenderSettings::sun->gameObject() : nullptr;
  for (EnvironmentEnum e : {EnvironmentEnum::MOUNTAINS, EnvironmentEnum::SUNNY,
                            EnvironmentEnum::DESSERT, EnvironmentEnum::CITY}) {
    const EnvironmentLook& look = LookOf(e);
    GameplaySkybox entry;
    entry.environment = e;
    entry.Sky = look.sky;
    std::string name = "Sun_" + std::string(EnumName(e));
    entry.Light = SunObject(name.c_str(), look.sunColor, look.sunIntensity, look.sunAngles,
                            world->transform());
    entry.Light->SetActive(false);
    entry.enableFog = true;
    entry.fogColor = look.fogColor;
    GameObject* scenery = BuildScenery(e, centre, centre.y, size, clear, world->transform());
    // The track takes this world's surfaces when this world comes on.
    if (Transform* level = ground ? ground->parent() : nullptr) {
      // The switch sits on the scenery, so it comes on together with that environment. Without a
      // parent above the ground there is no level to restyle, and it is left out.
      auto* trackLook = scenery->AddComponent<TrackLookSwitch>();
      trackLook->environment = e;
      trackLook->level = level->gameObject();
    }
    scenery->SetActive(false);
    entry.objectsToEnable.push_back(scenery);
    // The same field and sun go into all four entries, so whichever one is applied clears them
    // away.
    if (groundLook) entry.objectsToDisable.push_back(groundLook->gameObject());
    if (plainSun) entry.objectsToDisable.push_back(plainSun);
    switcher->skyboxs.push_back(entry);
  }

  // After the switcher, so a wet level's sky wins over the environment's.
  GameObject* weather = GameObject::Create("Weather");
  auto* w = weather->AddComponent<WeatherSystem>();
  Weather(weather, w);
}

}  // namespace content
