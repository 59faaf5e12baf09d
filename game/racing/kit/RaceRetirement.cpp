/*
 * Takes a racer out of the race and sees it off the track. Begin picks a stopping offset beside
 * the road, and FixedUpdate then watches the racer's lateral position until it has arrived, fallen
 * or run out of time. Nothing here steers: the class publishes stopOffset and checks the result.
 * phase_ drives everything, ending in Stopped, or in Removed by way of Fading. Collision callbacks
 * count touches with active racers on the side.
 */
#include "game/racing/kit/RaceRetirement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace {

constexpr float kStoppedSpeed = 0.3f;  // m/s
constexpr float kCloseEnough = 0.9f;   // metres from the stopping place

}  // namespace

const char* RaceRetirement::phaseName() const {
  switch (phase_) {
    case Phase::Racing:
      return "racing";
    case Phase::PullingOff:
      return "pullingOff";
    case Phase::Stopped:
      return "stopped";
    case Phase::Fading:
      return "fading";
    case Phase::Removed:
      return "removed";
  }
  return "";
}

// Walks the whole hierarchy but changes just the objects on layer from, so children on other
// layers keep theirs.
void RaceRetirement::MoveLayer(Transform* root, int from, int to) {
  if (!root) return;
  if (root->gameObject()->layer == from) root->gameObject()->layer = to;
  for (int i = 0; i < root->childCount(); ++i)
    MoveLayer(root->GetChild(i), from, to);
}

bool RaceRetirement::HasRoom(float offset) const {
  const RacingLine& line = manager->line;
  float along = stats->along;
  Vector3 at = line.PointAt(along) + line.RightAt(along) * offset;
  // Nearer another stretch of road than this one's edge: a hairpin's other
  // leg, or the infield of a tight loop.
  float lateral = 0;
  // Projects onto the whole loop, not just near along, because the other leg may be far away in
  // distance ridden. On an 8 m road the point must be at least 5 m from the nearest stretch.
  line.Project(at, &lateral);
  return std::fabs(lateral) >= manager->roadWidth * 0.5f + 1.0f;
}

void RaceRetirement::Begin() {
  // A second call does nothing, so the place and stopping offset from the first one stand.
  if (out() || !manager || !stats) return;
  phase_ = Phase::PullingOff;
  place_ = stats->rank;
  since_ = fallen_ = 0;
  MoveLayer(transform(), manager->racerLayer, manager->outLayer);
  if (manager->line.empty()) {
    Stop();
    return;
  }
  // The nearer side first: the rider is already on its way there.
  float side = stats->lateral < 0 ? -1.0f : 1.0f;
  // Measured from the racing line: an 8 m road with beyondRoad 2.5 gives 6.5 m.
  float distance = manager->roadWidth * 0.5f + beyondRoad;
  for (float s : {side, -side}) {
    if (HasRoom(s * distance)) {
      stopOffset_ = s * distance;
      return;
    }
  }
  // Neither side has room, so the current offset becomes the stopping place.
  stopOffset_ = stats->lateral;
  if (stats->isPlayer)
    Stop();
  else
    StartFading();
}

void RaceRetirement::FixedUpdate() {
  if (phase_ == Phase::Fading) {
    fade_ += Time::fixedDeltaTime;
    // Alpha falls linearly from 1 to 0; with fadeSeconds 1 it is 0.75 after a quarter second.
    Fade(1 - Mathf::Clamp01(fade_ / fadeSeconds));
    if (fade_ >= fadeSeconds) {
      phase_ = Phase::Removed;
      gameObject()->SetActive(false);
    }
    return;
  }
  if (phase_ != Phase::PullingOff) return;
  float dt = Time::fixedDeltaTime;
  since_ += dt;
  auto* bike = GetComponent<Bicycle_code>();
  // bikeSpeed is in km/h, hence the 3.6. Without a bicycle the speed counts as 0 and arrival
  // depends on position alone.
  float speed = bike ? std::fabs(bike->bikeSpeed) / 3.6f : 0;
  // DeltaAngle makes the angle signed, so a roll of 350 degrees reads as -10 and not as a fall.
  float roll = Mathf::DeltaAngle(0, transform()->eulerAngles().z);
  bool down = bike && (bike->crashed || std::fabs(roll) > 60);
  // Time down must be unbroken; getting upright starts it again from 0.
  fallen_ = down ? fallen_ + dt : 0;
  bool there = std::fabs(stats->lateral - stopOffset_) < kCloseEnough;
  if (there && speed < kStoppedSpeed && !down) {
    Stop();
    return;
  }
  // Never rescued back onto the track: one that cannot get to its place
  // leaves it; the player's own bicycle stays where it is.
  if (fallen_ >= fallenSeconds || since_ >= giveUpSeconds) {
    if (stats->isPlayer)
      Stop();
    else
      StartFading();
  }
}

void RaceRetirement::Stop() {
  phase_ = Phase::Stopped;
  if (auto* body = GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // Frozen after its velocities are cleared, so later knocks cannot shift it.
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
  }
}

void RaceRetirement::StartFading() {
  phase_ = Phase::Fading;
  fade_ = 0;
  renderers_.clear();
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
    // Alpha has a visible effect only in a blended mode, so this must come before Fade.
    if (Material* m = r->material()) m->renderingMode = RenderingMode::Transparent;
    renderers_.push_back(r);
  }
}

void RaceRetirement::Fade(float visible) {
  for (const Ref<MeshRenderer>& r : renderers_)
    if (r)
      if (Material* m = r->material()) m->color.a = visible;
}

void RaceRetirement::Touched(Transform* other) {
  if (!out() || !other) return;
  auto* racer = other->gameObject()->GetComponentInParent<RacerStatistics>();
  // Skips the racer's own colliders and others already finished or out. Each enter event adds one,
  // so a single bump can count more than once.
  if (racer && racer != stats.get() && racer->racing()) ++contacts_;
}

void RaceRetirement::OnCollisionEnter(const Collision& collision) {
  Touched(collision.transform);
}

void RaceRetirement::OnTriggerEnter(Collider* other) {
  if (other) Touched(other->transform());
}
