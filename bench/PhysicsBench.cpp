// How fast the physics runs a busy scene: 100 loose bodies and 20 two-wheeled
// riders on a triangle-mesh track, stepped at the fixed step. The figure that
// matters is sim_s_per_wall_s (simulated seconds per wall second, one core);
// the goal is 500 or more. "settle" is how long the scene ran before timing:
// after 1 s most loose bodies are still tumbling, after 10 s they sleep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// A rolling strip 24 m wide and 600 m long, in 2 m cells.
void BuildTrack() {
  const int nx = 13, nz = 301;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      float px = static_cast<float>(x) * 2 - 12, pz = static_cast<float>(z) * 2;
      float h = 0.6f * std::sin(pz * 0.05f) + 0.2f * std::sin(px * 0.7f + pz * 0.13f);
      vertices.push_back({px, h, pz});
    }
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      int a = z * nx + x, b = a + 1, c = a + nx, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  auto* track = GameObject::Create("track");
  track->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

void BuildLooseBodies(int count) {
  for (int i = 0; i < count; ++i) {
    BuildScope scope;
    auto* g = GameObject::Create("loose");
    float x = static_cast<float>(i % 10) * 2 - 9, z = 20 + static_cast<float>(i / 10) * 6;
    g->transform()->SetPosition({x, 2 + static_cast<float>(i % 3), z});
    g->transform()->SetRotation(
        Quaternion::Euler(static_cast<float>(i * 17), static_cast<float>(i * 31), 0));
    if (i % 2)
      g->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.8f};
    else
      g->AddComponent<SphereCollider>()->radius = 0.3f;
    g->AddComponent<Rigidbody>()->SetMass(5);
  }
}

void BuildRiders(int count) {
  for (int i = 0; i < count; ++i) {
    BuildScope scope;
    auto* bike = GameObject::Create("rider");
    bike->transform()->SetPosition(
        {static_cast<float>(i % 10) * 2 - 9, 1.5f, 4 + static_cast<float>(i / 10) * 4});
    bike->AddComponent<BoxCollider>()->size = {0.2f, 0.5f, 1.2f};
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->SetMass(80);
    // Nothing balances these riders, so they keep upright and straight.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ);
    for (float z : {0.55f, -0.55f}) {
      auto* w = GameObject::Create("wheel", bike->transform());
      w->transform()->SetLocalPosition({0, -0.1f, z});
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.33f;
      wc->suspensionDistance = 0.2f;
      wc->suspensionSpring = {200000, 3000, 0.5f};
      wc->motorTorque = z < 0 ? 60 : 0;
    }
  }
}

void BM_PhysicsScene(benchmark::State& state) {
  Log::BeginCapture();
  {
    Engine engine;
    BuildTrack();
    BuildLooseBodies(static_cast<int>(state.range(1)));
    BuildRiders(static_cast<int>(state.range(2)));
    int settle = static_cast<int>(state.range(0) / kStep);
    for (int i = 0; i < settle; ++i)
      engine.Tick(kStep);
    for (auto _ : state)
      engine.Tick(kStep);
    int asleep = 0;
    for (GameObject* g : engine.AllObjects())
      if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->IsSleeping()) ++asleep;
    state.counters["asleep"] = asleep;
  }
  Log::EndCapture();
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}

// The whole scene, then each half of it alone.
BENCHMARK(BM_PhysicsScene)
    ->ArgNames({"settle", "loose", "riders"})
    ->Args({1, 100, 20})
    ->Args({10, 100, 20})
    ->Args({10, 100, 0})
    ->Args({10, 0, 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
