#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Bumped whenever the bicycle's physics changes on purpose: a recording of
// another physics version no longer replays to the same ride, so its ghost
// is ignored and the golden replays are recorded again.
inline constexpr int kRidePhysicsVersion = 3;

// The input record as the bicycle saw it at one fixed step.
struct RideInput {
  float Vertical = 0;
  float Horizontal = 0;
  float VerticalMassShift = 0;
  float HorizontalMassShift = 0;
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;
  bool reverse = false;

  bool operator==(const RideInput&) const = default;
};

// What changes a ride besides the input record: the stunt keys, the
// autopilot's flips and the Play of a level's opening instruction
// (replayed), and respawns and checkpoints (for the record).
enum class RideEventKind : uint8_t {
  BunnyHop,
  BackFlip,
  TurnLeft180,
  ShiftRight,
  HoldOneSecond,
  Manual,
  Respawn,
  Checkpoint,
  Play,
};
inline constexpr int kRideEventKinds = 9;

// When in the frame an event happened, so a replay can do it at the same point.
enum class RidePhase : uint8_t { Update, LateUpdate };

struct RideEvent {
  uint32_t step = 0;   // fixed steps of the ride done before it
  uint32_t frame = 0;  // frames run since that step (a frame may hold no step)
  RidePhase phase = RidePhase::Update;
  RideEventKind kind = RideEventKind::BunnyHop;

  bool operator==(const RideEvent&) const = default;
};

// The bicycle's state at a fixed step, and a hash of it that a replay must match.
struct RideKeyframe {
  uint32_t step = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 velocity;
  engine::Vector3 angularVelocity;
  uint64_t hash = 0;

  // FNV-1a over the exact bits of the state: any difference shows.
  static uint64_t HashOf(const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Vector3& velocity, const engine::Vector3& angularVelocity);
};

// A pose for the ghost, several a second.
struct RidePose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

struct RideHeader {
  int physicsVersion = kRidePhysicsVersion;
  std::string scene;
  int mode = 0;        // GameMode
  int levelIndex = 0;  // selectedLevel
  std::string levelName;
  int bicycle = 0;      // the bicycle ridden
  int environment = 1;  // EnvironmentEnum
  int texture = 0;      // selectedTexture
  uint32_t seed = 0;
  float fixedStep = 0.02f;
  float startPhase = 0;       // how far into a fixed step the ride's first frame began
  uint32_t steps = 0;         // fixed steps recorded
  float finishTime = -1;      // seconds of game time to the finish; < 0 when not finished
  std::vector<float> splits;  // seconds at each checkpoint reached
};

// One recorded ride: its inputs at every fixed step, its events, a keyframe
// every second and poses for the ghost. Stored as a small plain header and a
// zlib-compressed body, both under one checksum.
class RideRecording {
 public:
  static constexpr int kKeyframeSteps = 50;  // one a second at 0.02 s steps
  static constexpr int kPoseSteps = 5;       // ten poses a second

  RideHeader header;
  std::vector<RideInput> inputs;
  std::vector<RideEvent> events;
  std::vector<RideKeyframe> keyframes;
  std::vector<RidePose> poses;

  bool finished() const { return header.finishTime >= 0; }
  // Linear between the two poses around `seconds`; false without poses.
  bool PoseAt(float seconds, RidePose& out) const;

  std::string Encode() const;
  // Refuses, with a message in `error`, anything that is not a whole
  // recording this game wrote: no exception, no partial ride.
  static std::optional<RideRecording> Decode(std::string_view bytes, std::string& error);

  // Written atomically: a reader sees the old file or the new one.
  bool Save(const std::string& path, std::string& error) const;
  static std::optional<RideRecording> Load(const std::string& path, std::string& error);
};
