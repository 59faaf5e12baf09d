#pragma once

// The test track with riders on it, each a full bicycle with its rider
// ridden by the autopilot, ticked at the runner's frame step: what the ride
// benchmarks time against the bare physics library.

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "content/scenes/BikeTestTrack.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/RideAutopilot.h"

namespace bench {

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

class TrackRide {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Riders after the first line up behind it, this far apart, so they ride
  // the same line without riding into each other.
  static constexpr float kGap = 12;

  // The test track as its scene builds it (one rider and its camera), plus
  // `riders - 1` more bicycles with riders.
  explicit TrackRide(int riders) : engine_(std::make_unique<engine::Engine>()) {
    content::RegisterScenesSectionsAndWords();
    engine::SceneManager::LoadScene(content::BikeTestTrack::kSceneName);
    engine_->Tick(kFrame);
    if (auto* bike = engine::FindObjectOfType<Bicycle_code>()) Add(bike);
    for (int i = 1; i < riders && !pilots_.empty(); ++i) {
      engine::BuildScope scope;
      content::BicycleParts bike = content::BuildBicycle(
          content::BicycleCatalog::All().front(),
          content::BikeTestTrack::spawn() + engine::Vector3(0, 0, -kGap * static_cast<float>(i)));
      content::BuildRider(bike);
      auto* pilot = bike.root->AddComponent<RideAutopilot>();
      pilot->bike = bike.bike;
      pilot->controlHub = bike.controlHub;
      pilot->waypoints = content::BikeTestTrack::Route();
      Add(bike.bike);
    }
    engine_->Tick(kFrame);
  }

  // Every rider found its autopilot.
  bool ready(int riders) const { return static_cast<int>(pilots_.size()) == riders; }

  // Wall seconds that `seconds` of game time take.
  double Ride(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
      engine_->Tick(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  int laps() const {
    int n = 0;
    for (RideAutopilot* p : pilots_)
      n += p->lapsCompleted();
    return n;
  }
  int crashed() const {
    int n = 0;
    for (Bicycle_code* b : bikes_)
      n += b->crashed ? 1 : 0;
    return n;
  }

 private:
  void Add(Bicycle_code* bike) {
    auto* pilot = bike->GetComponent<RideAutopilot>();
    if (!pilot) return;
    pilot->SetEnabled(true);
    bikes_.push_back(bike);
    pilots_.push_back(pilot);
  }

  std::unique_ptr<engine::Engine> engine_;
  std::vector<Bicycle_code*> bikes_;
  std::vector<RideAutopilot*> pilots_;
};

}  // namespace bench
