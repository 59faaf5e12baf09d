#include "game/bicycle/HumanRider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/GroundHeading.h"

using namespace engine;

namespace {

using ground_heading::Flat;
using ground_heading::SignedYaw;

// Metres a frame can carry the bicycle at most: more is a respawn.
constexpr float kJump = 4;

}  // namespace

void HumanRider::OnEnable() {
  Prepare();
}

void HumanRider::Prepare() {
  cumulative_.assign(road.size(), 0);
  for (size_t i = 1; i < road.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + Flat(road[i].position - road[i - 1].position).magnitude();
  rng_ = 0x9E3779B97F4A7C15ull * (seed + 1);
  seen_.clear();
  havePosition_ = false;
  lastAlong_ = progress_ = bestProgress_ = 0;
  bestProgressAt_ = clock_;
}

void HumanRider::OnDisable() {
  ReleaseKeys();
}

void HumanRider::ReleaseKeys() {
  if (!keyboard) return;
  for (Key* k : {&left_, &right_, &pedal_, &brake_, &restart_}) {
    if (k->held) keyboard->ReleaseKey(k->code);
    k->held = false;
  }
}

float HumanRider::Noise() {
  // A splitmix stream of its own, so the game's dice fall as they would.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z % 20001) / 10000.0f - 1.0f;  // -1..1
}

const HumanRider::Seen& HumanRider::Perceived() const {
  return seen_.front();
}

float HumanRider::Along(const Vector3& p) const {
  float best = 1e18f, along = lastAlong_;
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    // Near where it was: a road that doubles back must not pull the eye across.
    if (havePosition_ &&
        (cumulative_[i + 1] < lastAlong_ - 30 || cumulative_[i] > lastAlong_ + viewMetres))
      continue;
    Vector3 a = road[i].position, b = road[i + 1].position;
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    float u = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0;
    float d = (a + ab * u - p).sqrMagnitude();
    if (d < best) {
      best = d;
      along = cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * u;
    }
  }
  return along;
}

Vector3 HumanRider::PointAt(float along) const {
  if (along <= 0) return road.front().position;
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    if (along > cumulative_[i + 1]) continue;
    float span = cumulative_[i + 1] - cumulative_[i];
    float u = span > 0 ? (along - cumulative_[i]) / span : 0;
    return Vector3::Lerp(road[i].position, road[i + 1].position, u);
  }
  return road.back().position;
}

float HumanRider::WantedSpeed(float along) const {
  // The stretch it is on asks for its speed, and so does the next thing in
  // view that needs a run-up (a ramp to fly, a gap to clear); anything
  // slower beyond, a bend or a cue, caps it at what it can brake to in time.
  auto cueOf = [&](int i) { return road[i].speed > 0 ? road[i].speed : cruiseSpeed; };
  int n = static_cast<int>(road.size());
  float pace = 0, runUpEnds = -1e9f;
  bool paced = false;  // the next change of pace ahead has been seen
  for (int i = 1; i < n && !paced; ++i) {
    float ahead = cumulative_[i] - along;
    if (ahead < -1) continue;
    if (ahead > viewMetres) break;
    float cue = cueOf(i);
    if (pace == 0) {
      pace = cue;
      // Already heading into something fast (a gap's take-off): that is the
      // speed, not whatever comes after it.
      paced = cue > cueOf(i - 1);
    } else if (cue != pace) {
      // Only the next thing it sees coming: not what lies beyond it.
      if (cue > pace && ahead < runUpMetres) {
        pace = cue;
        runUpEnds = ahead;
      }
      paced = true;
    }
  }
  if (pace == 0) pace = cruiseSpeed;
  float cap = 1e9f;
  for (int i = 1; i < n; ++i) {
    float ahead = cumulative_[i] - along;
    if (ahead < -1) continue;
    if (ahead > viewMetres) break;
    if (ahead < runUpEnds) continue;  // the run-up itself asks for nothing
    float v = cueOf(i);
    if (i + 1 < n) {
      Vector3 in = Flat(road[i].position - road[i - 1].position);
      Vector3 out = Flat(road[i + 1].position - road[i].position);
      float turn = std::fabs(SignedYaw(in, out)) * Mathf::Deg2Rad;
      float span = 0.5f * (in.magnitude() + out.magnitude());
      if (turn > 0.02f) v = std::min(v, std::sqrt(cornerGrip * span / turn) * 3.6f);
    }
    v = std::max(v, 8.0f);
    float reach = std::sqrt(v / 3.6f * v / 3.6f + 2 * brakeComfort * std::max(ahead, 0.0f)) * 3.6f;
    cap = std::min(cap, reach);
  }
  return std::min(pace, cap);
}

void HumanRider::Hold(Key& key, bool want) {
  if (key.held == want || clock_ - key.since < shortestPress) return;
  if (want) {
    keyboard->PressKey(key.code);
    ++presses_;
  } else {
    keyboard->ReleaseKey(key.code);
    shortestHeld_ = std::min(shortestHeld_, clock_ - key.since);
  }
  key.held = want;
  key.since = clock_;
}

void HumanRider::NoteRespawn(const Vector3& now) {
  std::string why = restarting_ ? "stuck" : (wasCrashed_ ? "crashed" : "fell off");
  falls_.push_back({why, progress_, lastOnWheels_});
  restarting_ = false;
  // Back at the flag: a moment to see where it is before doing anything.
  seen_.clear();
  ReleaseKeys();
  havePosition_ = false;
  lastAlong_ = Along(now);
  havePosition_ = true;
  bestProgress_ = lastAlong_;
  bestProgressAt_ = clock_;
}

void HumanRider::Update() {
  if (!bike || !keyboard || road.size() < 2) return;
  if (cumulative_.size() != road.size()) Prepare();  // the road came after the enable
  float dt = Time::deltaTime;
  if (dt <= 0) return;  // a panel has frozen the game
  clock_ += dt;
  Transform* t = bike->transform();
  Vector3 now = t->position();
  if (havePosition_ && (now - lastPosition_).magnitude() > kJump) NoteRespawn(now);
  lastPosition_ = now;
  if (bike->coll_frontWheel && bike->coll_rearWheel && bike->coll_frontWheel->isGrounded() &&
      bike->coll_rearWheel->isGrounded())
    lastOnWheels_ = now;
  wasCrashed_ = wasCrashed_ || bike->crashed;
  if (!bike->crashed && bike->bikeSpeed > 3) wasCrashed_ = false;

  seen_.push_back({clock_, now, Flat(t->forward()).normalized(), bike->bikeSpeed});
  while (seen_.size() > 1 && seen_[1].time <= clock_ - reactionSeconds)
    seen_.pop_front();
  if (seen_.front().time > clock_ - reactionSeconds) return;  // still taking it in
  const Seen& p = Perceived();

  // It knows it has rolled on since: it looks from where it will be.
  float v = p.speed / 3.6f;
  Vector3 eye = p.position + p.forward * (v * reactionSeconds);
  float along = Along(eye);
  havePosition_ = true;
  lastAlong_ = along;
  if (along > bestProgress_ + 1) {
    bestProgress_ = along;
    bestProgressAt_ = clock_;
  }
  progress_ = std::max(progress_, along);

  // The aim wanders a little, now to one side, now the other.
  if (clock_ >= aimChange_) {
    aimTarget_ = Noise() * aimNoise;
    aimChange_ = clock_ + 0.6f + 0.5f * (Noise() + 1);
  }
  aimOffset_ = Mathf::MoveTowards(aimOffset_, aimTarget_, 0.5f * dt);

  float look = Mathf::Clamp(v * 0.9f, 4.0f, 12.0f);
  Vector3 aim = PointAt(along + look);
  Vector3 dir = Flat(PointAt(along + look + 1) - PointAt(along + look - 1)).normalized();
  aim += Vector3(dir.z, 0, -dir.x) * aimOffset_;
  float error = SignedYaw(p.forward, Flat(aim - eye));

  // Keys, with a little slack either way so it does not dither.
  bool steerRight = right_.held ? error > 1.0f : error > 3.0f;
  bool steerLeft = left_.held ? error < -1.0f : error < -3.0f;
  Hold(right_, steerRight && !left_.held);
  Hold(left_, steerLeft && !right_.held);

  float want = WantedSpeed(along);
  if (std::fabs(error) > 45) want = std::min(want, 10.0f);  // turned away: slow, then turn
  bool finished = along >= cumulative_.back() - 1;
  if (finished) want = 0;
  Hold(pedal_, p.speed < want - 1.5f);
  Hold(brake_, p.speed > want + 3);

  // Going nowhere (wedged, lying, turned round): back to the flag, as a player would.
  if (!finished && clock_ - bestProgressAt_ > stuckSeconds && !restarting_) {
    restarting_ = true;
    restartAt_ = clock_;
    bestProgressAt_ = clock_;
  }
  // One tap of R per decision.
  Hold(restart_, restarting_ && restart_.since < restartAt_);
  if (restarting_ && clock_ - restartAt_ > 1.5f) restarting_ = false;
}
