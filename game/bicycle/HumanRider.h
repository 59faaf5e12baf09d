#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "game/bicycle/RideAutopilot.h"

namespace engine {
class ScriptedInput;
}

class Bicycle_code;

// Rides the bicycle the way a careful newcomer at a keyboard does: it only
// presses the arrow keys, never for less than a deliberate tap, acts on what
// it saw a reaction time ago, sees the road only so far ahead, and never
// aims quite where it means to. Where the autopilot proves a level can be
// ridden, this proves a person can ride it.
class HumanRider : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> bike;
  // The road's centre line with the speed each stretch looks like it wants
  // (a ramp to fly, a bend to take slowly): only the part in view is used.
  std::vector<RideAutopilot::Waypoint> road;
  // The keyboard it presses; the game reads it as it reads a player's.
  engine::ScriptedInput* keyboard = nullptr;

  float reactionSeconds = 0.25f;
  float shortestPress = 0.08f;  // seconds: a deliberate tap, no shorter
  float viewMetres = 40;
  float aimNoise = 0.4f;      // metres: how far off the aim wanders
  float cornerGrip = 2.5f;    // m/s² sideways a newcomer dares in a bend
  float brakeComfort = 2.5f;  // m/s² a newcomer slows at
  float cruiseSpeed = 30;     // km/h, where the road asks for nothing else
  float runUpMetres = 30;     // it speeds up this far before a fast stretch
  float stuckSeconds = 5;     // going nowhere this long: restart at the flag
  uint32_t seed = 1;

  // Each time the rider was put back at a flag: why, how far along the
  // road, and where it last had both wheels on something.
  struct Fall {
    std::string why;
    float along = 0;
    engine::Vector3 lastOnWheels;
  };
  int falls() const { return static_cast<int>(falls_.size()); }
  const std::vector<Fall>& fallList() const { return falls_; }
  // Metres along the road it has got to.
  float progress() const { return progress_; }
  // Key presses so far (for the test of its limits).
  int presses() const { return presses_; }
  float shortestHeld() const { return shortestHeld_; }

  // Lets go of every key it holds.
  void ReleaseKeys();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Seen {
    float time = 0;
    engine::Vector3 position;
    engine::Vector3 forward;
    float speed = 0;  // km/h
  };
  struct Key {
    engine::KeyCode code;
    bool held = false;
    float since = 0;  // when it last went down or up
  };

  // Measures the road and starts afresh.
  void Prepare();
  const Seen& Perceived() const;
  // Nearest point of the road to `p`, as metres along it, searched near where it was.
  float Along(const engine::Vector3& p) const;
  engine::Vector3 PointAt(float along) const;
  float SpeedCue(float along) const;
  // The speed it wants now: what the road in view asks, and what it can
  // slow to in time for each bend and cue it sees.
  float WantedSpeed(float along) const;
  void Hold(Key& key, bool want);
  float Noise();
  void NoteRespawn(const engine::Vector3& now);

  std::vector<float> cumulative_;  // metres along the road at each point
  std::deque<Seen> seen_;
  float clock_ = 0;
  float progress_ = 0;
  float lastAlong_ = 0;
  float aimOffset_ = 0, aimTarget_ = 0, aimChange_ = 0;
  uint64_t rng_ = 0;
  Key left_{engine::KeyCode::LeftArrow}, right_{engine::KeyCode::RightArrow};
  Key pedal_{engine::KeyCode::UpArrow}, brake_{engine::KeyCode::DownArrow};
  Key restart_{engine::KeyCode::R};
  engine::Vector3 lastPosition_;
  bool havePosition_ = false;
  bool wasCrashed_ = false;
  float stillFor_ = 0;
  float bestProgressAt_ = 0;
  float bestProgress_ = 0;
  bool restarting_ = false;
  float restartAt_ = -1;
  int presses_ = 0;
  float shortestHeld_ = 1e9f;
  std::vector<Fall> falls_;
  engine::Vector3 lastOnWheels_;
};
