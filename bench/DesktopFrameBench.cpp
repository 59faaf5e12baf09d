// Frames per second of the bicycle test track in the game window at
// 1280x720, and the CPU time of each frame split into simulation, render
// submission and UI; then a full level (every environment's scenery, with
// rain and a storm on an off-road track, a career level, the lap race with
// its full grid of eight), each 2D screen (menu, shop, level grid), and the
// change from the level grid into a level, each beside the test track in the
// same run with the ratio of the two. The last argument of a case is the
// cores it may use: 0 all of them, 2 the two a laptop without a graphics
// card has (the software rasterizer then draws on two threads too). Needs a
// display: run it under xvfb-run on a machine without one, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/DesktopFrameBench
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "bench/BenchFolder.h"
#include "content/ContentRegistration.h"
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
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

// Holds the process to its first `cores` allowed CPUs while it lives (0:
// leaves it alone), and tells the software rasterizer to draw on as many
// threads, as it would on a machine with that many. Threads made meanwhile
// (the rasterizer's, with the window) keep the limit.
class CoreLimit {
 public:
  explicit CoreLimit(int cores) {
    if (cores <= 0 || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
    cpu_set_t limited;
    CPU_ZERO(&limited);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &limited);
        ++taken;
      }
    if (sched_setaffinity(0, sizeof(limited), &limited) != 0) return;
    active_ = true;
    const char* threads = std::getenv("LP_NUM_THREADS");
    hadThreads_ = threads != nullptr;
    if (hadThreads_) savedThreads_ = threads;
    setenv("LP_NUM_THREADS", std::to_string(taken).c_str(), 1);
  }
  ~CoreLimit() {
    if (!active_) return;
    sched_setaffinity(0, sizeof(saved_), &saved_);
    if (hadThreads_)
      setenv("LP_NUM_THREADS", savedThreads_.c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
  }
  CoreLimit(const CoreLimit&) = delete;
  CoreLimit& operator=(const CoreLimit&) = delete;

 private:
  cpu_set_t saved_{};
  bool active_ = false;
  bool hadThreads_ = false;
  std::string savedThreads_;
};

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
  content::RegisterScenesSectionsAndWords();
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
  double simMs = 0, submitMs = 0, uiMs = 0;  // per frame
  // Share of the UI's vertices laid over from the kept still layer.
  double uiKept = 0;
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
FrameFigures Measure(Build build, int frames, Quality quality = {}, int cores = 0) {
  FrameFigures f;
  CoreLimit limit(cores);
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
  for (int i = 0; i < frames; ++i) {
    app.Frame();
    f.simMs += app.simulationMs() / frames;
    f.submitMs += app.renderer().stats().submitMs / frames;
    f.uiMs += app.renderer().stats().uiMs / frames;
    const double all = static_cast<double>(app.ui().vertices());
    f.uiKept += all > 0 ? static_cast<double>(app.ui().keptVertices()) / all / frames : 0;
  }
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

// A level by number: 0 a career level in the city, the most draw calls; 1
// to 4 the off-road storm level, rain and thunder, in that environment; 5
// the first lap race with its seven other riders; 6 the first extreme
// downhill.
void BuildLevel(int arg) {
  content::RegisterScenesSectionsAndWords();
  GameManager& gm = GameManager::Instance();
  if (arg >= 5) {
    gm.currentGameMode = arg == 5 ? GameMode::Racing : GameMode::ExtremeRacing;
    gm.selectedLevel = 0;
    // The whole grid: the player and seven others.
    if (arg == 5) gm.totalRacers = 7;
    SceneManager::LoadScene(arg == 5 ? "RacingGamplay" : "ExtremeMode");
    return;
  }
  gm.currentGameMode = arg == 0 ? GameMode::CAREER : GameMode::Offroad;
  gm.selectedLevel = arg == 0 ? 0 : 2;
  gm.currentSelectedEnvironment = static_cast<EnvironmentEnum>(arg == 0 ? 4 : arg);
  SceneManager::LoadScene(arg == 0 ? "MyGamePlay" : "OffRoadLevels");
}

// The arguments: the level (as BuildLevel numbers them), then the samples
// per pixel and the anisotropic filtering both scenes are drawn with, then
// the cores.
void BM_FullLevelBesideTestTrack(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const int arg = static_cast<int>(state.range(0));
  Quality quality{static_cast<int>(state.range(1)), static_cast<float>(state.range(2)), {}};
  const int cores = static_cast<int>(state.range(3));
  for (auto _ : state) {
    FrameFigures track = Measure(BuildTrack, 150, quality, cores);
    FrameFigures level = Measure([arg] { BuildLevel(arg); }, 150, quality, cores);
    state.counters["track_fps"] = track.fps;
    state.counters["track_draws"] = track.draws;
    state.counters["level_fps"] = level.fps;
    state.counters["level_draws"] = level.draws;
    state.counters["level_triangles"] = level.triangles;
    state.counters["level_particles"] = level.particles;
    state.counters["level_cameras"] = level.cameras;
    state.counters["level_sim_ms"] = level.simMs;
    state.counters["level_submit_ms"] = level.submitMs;
    state.counters["level_ui_ms"] = level.uiMs;
    state.counters["level_ui_kept"] = level.uiKept;
    state.counters["level_vs_track"] = track.fps > 0 ? level.fps / track.fps : 0;
  }
}
BENCHMARK(BM_FullLevelBesideTestTrack)
    ->ArgNames({"level", "msaa", "aniso", "cores"})
    ->Args({0, 1, 1, 0})  // what a software rasterizer gets by default
    ->Args({0, 4, 8, 0})  // what a graphics card gets
    ->Args({1, 1, 1, 0})
    ->Args({2, 1, 1, 0})
    ->Args({3, 1, 1, 0})
    ->Args({4, 1, 1, 0})
    ->Args({5, 1, 1, 0})
    ->Args({6, 1, 1, 0})
    // A laptop without a graphics card.
    ->Args({0, 1, 1, 2})
    ->Args({3, 1, 1, 2})
    ->Args({5, 1, 1, 2})
    ->Args({6, 1, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

constexpr const char* kScreens[] = {"MyMainMenu", "MyPlayerSelection", "MyLevelSelection"};

// A 2D screen of the front end (0 the main menu, 1 the bicycle shop, 2 the
// level grid) beside the test track, on the given cores, with no smoothing
// or at a preset of the display settings (-1: none; low is what a first
// start on a software rasterizer picks). Goal: 120 frames a second or more
// for every screen, on two cores.
void BM_ScreenBesideTestTrack(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const char* screen = kScreens[state.range(0)];
  const int cores = static_cast<int>(state.range(1));
  Quality quality{1, 1, {}};
  if (state.range(2) >= 0) {
    quality.preset = static_cast<QualityPreset>(state.range(2));
    state.SetLabel(std::string(QualityName(*quality.preset)));
  }
  for (auto _ : state) {
    FrameFigures track = Measure(BuildTrack, 150, quality, cores);
    FrameFigures shown = Measure(
        [screen] {
          content::RegisterScenesSectionsAndWords();
          GameManager::Instance().currentGameMode = GameMode::CAREER;
          SceneManager::LoadScene(screen);
        },
        300, quality, cores);
    state.counters["track_fps"] = track.fps;
    state.counters["screen_fps"] = shown.fps;
    state.counters["screen_draws"] = shown.draws;
    state.counters["screen_sim_ms"] = shown.simMs;
    state.counters["screen_submit_ms"] = shown.submitMs;
    state.counters["screen_ui_ms"] = shown.uiMs;
    state.counters["screen_ui_kept"] = shown.uiKept;
    state.counters["screen_vs_track"] = track.fps > 0 ? shown.fps / track.fps : 0;
  }
}
BENCHMARK(BM_ScreenBesideTestTrack)
    ->ArgNames({"screen", "cores", "preset"})
    ->Args({0, 2, -1})
    ->Args({1, 2, -1})
    ->Args({2, 2, -1})
    ->Args({2, 0, -1})
    ->Args({0, 2, static_cast<int>(QualityPreset::Low)})
    ->Args({1, 2, static_cast<int>(QualityPreset::Low)})
    ->Args({2, 2, static_cast<int>(QualityPreset::Low)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The level grid's Play into the first career level, as a player does it:
// the loading panel's real-time second, the load and the level's first
// frames, until the level has drawn `kSettled` frames; frames are stepped by
// the runner's 1/60 s, so the second of waiting is 60 frames and the wall
// time is what drawing them costs. Beside it, in the same run, the same
// change headless (no drawing: the floor under the windowed figure). Goal:
// 1.5 s or less on two cores.
void BM_GridToLevel(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  constexpr int kSettled = 2;
  const int cores = static_cast<int>(state.range(0));
  auto setUp = [] {
    content::RegisterScenesSectionsAndWords();
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = GameMode::CAREER;
    gm.selectedLevel = 0;
    SceneManager::LoadScene("MyLevelSelection");
  };
  // Ticks `frame` until the level has been up for kSettled frames; the wall
  // seconds, with the frame count in `frames`.
  auto change = [](auto&& frame, int& frames) {
    frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    if (Tovra_LevelSelection* grid = Tovra_LevelSelection::instance.get()) grid->PlayLevel();
    int settled = 0;
    while (settled < kSettled && frames < 60 * 30) {
      frame();
      ++frames;
      if (SceneManager::GetActiveScene().name == "MyGamePlay") ++settled;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : state) {
    CoreLimit limit(cores);
    double windowed = 0, headless = 0;
    int frames = 0, headlessFrames = 0;
    {
      bench::BenchFolder folder;
      ApplicationOptions ao;
      ao.dataDir = folder.path;
      if (!Application::Init(ao)) break;
      KeyValueStore::Open(Application::persistentDataPath());
      auto eng = std::make_unique<Engine>();
      desktop::DesktopApp app;
      if (!OpenWindow(app)) break;
      setUp();
      for (int i = 0; i < 30; ++i)
        app.Frame();
      windowed = change([&] { app.Frame(); }, frames);
      app.Close();
      eng.reset();
      RenderSettings::Reset();
    }
    {
      bench::BenchFolder folder;
      ApplicationOptions ao;
      ao.dataDir = folder.path;
      if (!Application::Init(ao)) break;
      KeyValueStore::Open(Application::persistentDataPath());
      auto eng = std::make_unique<Engine>();
      setUp();
      for (int i = 0; i < 30; ++i)
        eng->Tick(1.0f / 60.0f);
      headless = change([&] { eng->Tick(1.0f / 60.0f); }, headlessFrames);
      eng.reset();
      RenderSettings::Reset();
    }
    state.counters["change_s"] = windowed;
    state.counters["frames"] = frames;
    state.counters["headless_s"] = headless;
    state.counters["x_headless"] = headless > 0 ? windowed / headless : 0;
    if (frames == 0 || frames >= 60 * 30 || headlessFrames >= 60 * 30)
      state.SkipWithError("the level never came up");
  }
}
BENCHMARK(BM_GridToLevel)
    ->ArgName("cores")
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Each quality preset of the display settings on a level (as BuildLevel
// numbers them: 0 the career level in the city, the most draw calls; 5 the
// lap race's full grid) beside the test track at the same preset, in the
// same run, on all cores and on two. Low is what must hold 60 frames on two
// cores in software (40 for the race), medium 40.
void BM_PresetBesideTestTrack(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  Quality quality;
  quality.preset = static_cast<QualityPreset>(state.range(0));
  const int cores = static_cast<int>(state.range(1));
  const int arg = static_cast<int>(state.range(2));
  for (auto _ : state) {
    FrameFigures track = Measure(BuildTrack, 150, quality, cores);
    FrameFigures level = Measure([arg] { BuildLevel(arg); }, 150, quality, cores);
    state.SetLabel(std::string(QualityName(*quality.preset)));
    state.counters["track_fps"] = track.fps;
    state.counters["level_fps"] = level.fps;
    state.counters["level_draws"] = level.draws;
    state.counters["level_triangles"] = level.triangles;
    state.counters["level_submit_ms"] = level.submitMs;
    state.counters["level_vs_track"] = track.fps > 0 ? level.fps / track.fps : 0;
  }
}
BENCHMARK(BM_PresetBesideTestTrack)
    ->ArgNames({"preset", "cores", "level"})
    ->Args({static_cast<int>(QualityPreset::Low), 0, 0})
    ->Args({static_cast<int>(QualityPreset::Medium), 0, 0})
    ->Args({static_cast<int>(QualityPreset::High), 0, 0})
    ->Args({static_cast<int>(QualityPreset::Low), 2, 0})
    ->Args({static_cast<int>(QualityPreset::Medium), 2, 0})
    ->Args({static_cast<int>(QualityPreset::Low), 0, 5})
    ->Args({static_cast<int>(QualityPreset::Low), 2, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
