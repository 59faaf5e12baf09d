// Frames per second of the bicycle test track in the game window at
// 1280x720, and the CPU time of each frame split into simulation, render
// submission and UI; then a full level (every environment's scenery, with
// rain and a storm on an off-road track, or a career level) beside the test
// track in the same run, with the ratio of the two. Needs a display: run it
// under xvfb-run on a machine without one, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/DesktopFrameBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "bench/BenchFolder.h"
#include "content/ContentTypes.h"
#include "content/assets/BicycleLook.h"
#include "content/assets/Meshes.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

GameObject* Prop(std::shared_ptr<Mesh> mesh, Vector3 at) {
  GameObject* g = GameObject::Create(mesh->name);
  g->transform()->SetPosition(at);
  g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::New("white"));
  return g;
}

// The test track as its scene lays it out when the scene is in the build;
// otherwise a track of the same make-up: ground, ramps, props, a dressed
// bicycle, dust, a HUD.
void BuildTrack() {
  content::RegisterContentTypes();
  if (SceneManager::IsRegistered("BikeTestTrack")) {
    SceneManager::LoadScene("BikeTestTrack");
    return;
  }
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 60;
  RenderSettings::fogEndDistance = 220;
  RenderSettings::fogColor = RenderSettings::skyHorizonColor;
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  auto* sun = sunObject->AddComponent<Light>();
  sun->shadows = LightShadows::Soft;
  RenderSettings::sun = sun;
  Prop(content::GroundMesh(400, 40), Vector3::zero());
  for (int i = 0; i < 8; ++i)
    Prop(content::RampMesh(3, 5, 1.2f), {-6.0f + (i % 2) * 12, 0, 15.0f * i});
  for (int i = 0; i < 30; ++i)
    Prop(content::CrateMesh(1), {(i % 2 ? 5.0f : -5.0f), 0.5f, 4.0f * i});
  for (int i = 0; i < 60; ++i)
    Prop(content::TreeMesh(5 + i % 3, i), {(i % 2 ? 14.0f : -14.0f) + (i % 5), 0, 6.0f * i - 40});
  GameObject* bike = GameObject::Create("Bicycle");
  bike->transform()->SetPosition({0, 0, 2});
  GameObject::Create("coll_front_wheel", bike->transform())
      ->transform()
      ->SetLocalPosition({0, 0.34f, 0.52f});
  GameObject::Create("coll_rear_wheel", bike->transform())
      ->transform()
      ->SetLocalPosition({0, 0.34f, -0.52f});
  GameObject::Create("bicycle_pedals", bike->transform())
      ->transform()
      ->SetLocalPosition({0, 0.3f, -0.05f});
  content::DressBicycle(bike, content::LookForBicycle(0));
  auto* dust = GameObject::Create("Dust", bike->transform())->AddComponent<ParticleSystem>();
  dust->rateOverTime = 60;
  dust->startLifetime = 1.5f;
  dust->colorOverLifetime = true;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 2.2f, -3.5f});
  cam->transform()->LookAt(Vector3(0, 0.8f, 4));
  cam->AddComponent<Camera>();
  auto* canvas = GameObject::Create<RectTransform>("HUD");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    auto* g = GameObject::Create<RectTransform>("Label", canvas->transform());
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->anchoredPosition = {-700.0f + 280 * i, 480};
    rt->sizeDelta = {260, 80};
    g->AddComponent<Image>()->color = Color(0, 0, 0, 0.4f);
    auto* t = GameObject::Create<RectTransform>("Text", g->transform());
    static_cast<RectTransform*>(t->transform())->Stretch();
    auto* text = t->AddComponent<Text>();
    text->text = "Coins <color=#FFD000>" + std::to_string(100 * i) + "</color>";
    text->fontSize = 40;
  }
}

// The game window as a player gets it, but never waiting for the display.
bool OpenWindow(desktop::DesktopApp& app) {
  desktop::DesktopOptions options;
  options.vsync = false;
  options.sound = false;
  options.frameStep = 1.0 / 60.0;
  return app.Open(options);
}

void BM_TestTrackFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  auto eng = std::make_unique<Engine>();
  desktop::DesktopApp app;
  if (!OpenWindow(app)) {
    state.SkipWithError("the window did not open");
    return;
  }
  BuildTrack();
  // The argument is the sun's shadow map size; 0 draws without shadows.
  int shadow = static_cast<int>(state.range(0));
  app.renderer().shadowMapSize = shadow > 0 ? shadow : 1024;
  if (shadow == 0 && RenderSettings::sun) RenderSettings::sun->shadows = LightShadows::None;
  for (int i = 0; i < 30; ++i)
    app.Frame();  // warm up: uploads, shaders, shadow map
  double sim = 0, submit = 0, ui = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    app.Frame();
    sim += app.simulationMs();
    submit += app.renderer().stats().submitMs;
    ui += app.renderer().stats().uiMs;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double n = static_cast<double>(state.iterations());
  state.counters["fps"] = n / wall;
  state.counters["sim_ms"] = sim / n;
  state.counters["submit_ms"] = submit / n;
  state.counters["ui_ms"] = ui / n;
  state.counters["draws"] = app.renderer().stats().drawCalls;
  state.counters["triangles"] = app.renderer().stats().triangles;
  app.Close();
  eng.reset();
  RenderSettings::Reset();
}
BENCHMARK(BM_TestTrackFrame)
    ->Arg(2048)
    ->Arg(1024)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

struct FrameFigures {
  double fps = 0;
  int draws = 0;
  int triangles = 0;
  int particles = 0;
  int cameras = 0;
};

// `frames` frames of whatever scene `build` makes, in a fresh engine and
// window, after a warm-up.
struct Quality {
  int msaa = 4;
  float anisotropy = 8;
  // A preset of the display settings instead (scenery density included),
  // as a player who picked it gets it.
  std::optional<QualityPreset> preset;
};

template <class Build>
FrameFigures Measure(Build build, int frames, Quality quality = {}) {
  FrameFigures f;
  bench::BenchFolder folder;
  ApplicationOptions ao;
  ao.dataDir = folder.path;
  if (!Application::Init(ao)) return f;
  KeyValueStore::Open(Application::persistentDataPath());
  auto eng = std::make_unique<Engine>();
  desktop::DesktopApp app;
  UserSettings::Current().Reset();
  if (quality.preset) UserSettings::Current().OverrideQuality(*quality.preset);
  if (!OpenWindow(app)) return f;
  if (quality.preset) {
    app.ApplyQuality(UserSettings::Current().display());
  } else {
    app.renderer().msaaSamples = quality.msaa;
    app.renderer().textures().maxAnisotropy = quality.anisotropy;
    if (quality.msaa > 1) {
      // A graphics card's full quality, whatever the driver was taken for.
      app.renderer().textures().trilinear = true;
      app.renderer().shadowCascades = 2;
      app.renderer().shadowTaps = 4;
    }
  }
  build();
  for (int i = 0; i < 30; ++i)
    app.Frame();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    app.Frame();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  f.fps = frames / wall;
  f.draws = app.renderer().stats().drawCalls;
  f.triangles = app.renderer().stats().triangles;
  f.particles = app.renderer().stats().particles;
  f.cameras = app.renderer().stats().cameras;
  app.Close();
  eng.reset();
  RenderSettings::Reset();
  UserSettings::Current().Reset();
  return f;
}

// The arguments: the level (0 a career level in the city, the most draw
// calls; 1 to 4 the off-road storm level, rain and thunder, in that
// environment; 5 the first lap race with its seven other riders, 6 the
// first extreme downhill), then the samples per pixel and the anisotropic
// filtering both scenes are drawn with.
void BM_FullLevelBesideTestTrack(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const int arg = static_cast<int>(state.range(0));
  Quality quality{static_cast<int>(state.range(1)), static_cast<float>(state.range(2)), {}};
  for (auto _ : state) {
    FrameFigures track = Measure(BuildTrack, 150, quality);
    FrameFigures level = Measure(
        [arg] {
          content::RegisterContentTypes();
          GameManager& gm = GameManager::Instance();
          if (arg >= 5) {
            gm.currentGameMode = arg == 5 ? GameMode::Racing : GameMode::ExtremeRacing;
            gm.selectedLevel = 0;
            SceneManager::LoadScene(arg == 5 ? "RacingGamplay" : "ExtremeMode");
            return;
          }
          gm.currentGameMode = arg == 0 ? GameMode::CAREER : GameMode::Offroad;
          gm.selectedLevel = arg == 0 ? 0 : 2;
          gm.currentSelectedEnvironment = static_cast<EnvironmentEnum>(arg == 0 ? 4 : arg);
          SceneManager::LoadScene(arg == 0 ? "MyGamePlay" : "OffRoadLevels");
        },
        150, quality);
    state.counters["track_fps"] = track.fps;
    state.counters["track_draws"] = track.draws;
    state.counters["level_fps"] = level.fps;
    state.counters["level_draws"] = level.draws;
    state.counters["level_triangles"] = level.triangles;
    state.counters["level_particles"] = level.particles;
    state.counters["level_cameras"] = level.cameras;
    state.counters["level_vs_track"] = track.fps > 0 ? level.fps / track.fps : 0;
  }
}
BENCHMARK(BM_FullLevelBesideTestTrack)
    ->Args({0, 1, 1})  // what a software rasterizer gets by default
    ->Args({0, 4, 8})  // what a graphics card gets
    ->Args({1, 1, 1})
    ->Args({2, 1, 1})
    ->Args({3, 1, 1})
    ->Args({4, 1, 1})
    ->Args({5, 1, 1})
    ->Args({6, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Each quality preset of the display settings on the career level in the
// city (the most draw calls) beside the test track at the same preset, in
// the same run. Low is what must hold 60 frames on two cores in software:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/DesktopFrameBench --benchmark_filter=Preset
void BM_PresetBesideTestTrack(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  Quality quality;
  quality.preset = static_cast<QualityPreset>(state.range(0));
  for (auto _ : state) {
    FrameFigures track = Measure(BuildTrack, 150, quality);
    FrameFigures level = Measure(
        [] {
          content::RegisterContentTypes();
          GameManager& gm = GameManager::Instance();
          gm.currentGameMode = GameMode::CAREER;
          gm.selectedLevel = 0;
          gm.currentSelectedEnvironment = EnvironmentEnum::CITY;
          SceneManager::LoadScene("MyGamePlay");
        },
        150, quality);
    state.SetLabel(std::string(QualityName(*quality.preset)));
    state.counters["track_fps"] = track.fps;
    state.counters["level_fps"] = level.fps;
    state.counters["level_draws"] = level.draws;
    state.counters["level_triangles"] = level.triangles;
    state.counters["level_vs_track"] = track.fps > 0 ? level.fps / track.fps : 0;
  }
}
BENCHMARK(BM_PresetBesideTestTrack)
    ->Arg(static_cast<int>(QualityPreset::Low))
    ->Arg(static_cast<int>(QualityPreset::Medium))
    ->Arg(static_cast<int>(QualityPreset::High))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
