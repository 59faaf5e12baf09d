/*
 * Samples racer poses into frames_ during the race, then moves the racers through those frames on
 * playback. FixedUpdate records, StartReplay hands the bicycles over to the recording, and Update
 * advances playTime_ and has Apply pose them. Playback ends through StopReplay, either called
 * directly or when the last frame's time is reached.
 */
#include "game/racing/kit/RaceReplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceCameraManager.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

void RaceReplay::FixedUpdate() {
  if (!recording_ || !manager || !manager->started() || playing_) return;
  float t = manager->raceTime();
  if (t < nextSample_) return;
  nextSample_ = t + sampleSeconds;
  Frame f;
  f.time = t;
  for (const Ref<RacerStatistics>& r : manager->racers()) {
    Transform* tr = r ? r->transform() : nullptr;
    // A missing racer still takes a slot, since Apply matches poses to racers by index.
    f.poses.push_back(tr ? Pose{tr->position(), tr->rotation()} : Pose{});
  }
  frames_.push_back(std::move(f));
}

bool RaceReplay::StartReplay() {
  // Two frames are the least that give a stretch of time to play.
  if (!manager || frames_.size() < 2 || playing_) return false;
  recording_ = false;
  playing_ = true;
  // Frame times are race times, so playback starts at the first sample rather than at 0.
  playTime_ = frames_.front().time;
  // The bicycles follow the recording now, not their physics or riders.
  for (const Ref<RacerStatistics>& r : manager->racers()) {
    if (!r) continue;
    if (auto* body = r->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    if (auto* driver = r->GetComponent<RaceAIDriver>()) driver->SetEnabled(false);
    if (auto* rescue = r->GetComponent<RaceRescue>()) rescue->SetEnabled(false);
  }
  manager->SetState(RaceState::Replay);
  if (RaceCameraManager* c = cameras) c->ActivateReplayCamera();
  Apply(playTime_);
  return true;
}

void RaceReplay::StopReplay() {
  if (!playing_) return;
  playing_ = false;
  Apply(frames_.back().time);
  if (manager) manager->SetState(RaceState::Complete);
  if (RaceCameraManager* c = cameras) c->ActivateCinematicCamera();
}

void RaceReplay::Update() {
  if (!playing_) return;
  playTime_ += Time::deltaTime;
  if (playTime_ >= frames_.back().time) {
    StopReplay();
    return;
  }
  Apply(playTime_);
}

void RaceReplay::Apply(float time) {
  if (!manager || frames_.empty()) return;
  // Finds the first frame later than time, so the pose lies between it and the one before. With
  // frames at 1.0 and 1.1, time 1.025 gives k = 0.25. Before the first or after the last frame, a
  // and b are the same frame and k is 0.
  auto next = std::upper_bound(frames_.begin(), frames_.end(), time,
                               [](float t, const Frame& f) { return t < f.time; });
  const Frame& b = next == frames_.end() ? frames_.back() : *next;
  const Frame& a = next == frames_.begin() ? b : *(next - 1);
  float span = b.time - a.time;
  float k = span > 0 ? (time - a.time) / span : 0;
  const auto& racers = manager->racers();
  for (size_t i = 0; i < racers.size() && i < a.poses.size() && i < b.poses.size(); ++i) {
    if (!racers[i]) continue;
    racers[i]->transform()->SetPositionAndRotation(
        Vector3::Lerp(a.poses[i].position, b.poses[i].position, k),
        Quaternion::Slerp(a.poses[i].rotation, b.poses[i].rotation, k));
  }
}
