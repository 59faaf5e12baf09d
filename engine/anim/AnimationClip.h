#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RotationKey {
  float time = 0;
  Quaternion value;
};

struct PositionKey {
  float time = 0;
  Vector3 value;
};

// Keys for one bone, addressed by its path below the animator's object.
struct BoneCurve {
  std::string path;
  std::vector<RotationKey> rotation;  // local rotations, sorted by time
  std::vector<PositionKey> position;  // local positions, sorted by time
};

// Keyframed local poses over time. Between keys rotations are slerped and
// positions lerped; outside the keys the nearest key holds.
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop)
      : name(std::move(name)), length(length), loop(loop) {}

  std::string name;
  float length = 1;  // seconds
  bool loop = true;  // false: the last frame holds once played
  std::vector<BoneCurve> curves;

  // Keys are inserted in time order; a key at an existing time replaces it.
  AnimationClip& AddRotationKey(std::string_view path, float time, const Quaternion& rotation);
  AnimationClip& AddPositionKey(std::string_view path, float time, const Vector3& position);
  // A pose held over the whole clip: one rotation key at time 0.
  AnimationClip& Hold(std::string_view path, const Quaternion& rotation) {
    return AddRotationKey(path, 0, rotation);
  }

  const BoneCurve* FindCurve(std::string_view path) const;
  // Seconds into the clip for a normalised time (1 = one play-through).
  float ClipTime(float normalizedTime) const;

  static Quaternion Sample(const std::vector<RotationKey>& keys, float time);
  static Vector3 Sample(const std::vector<PositionKey>& keys, float time);

 private:
  BoneCurve& CurveFor(std::string_view path);
};

}  // namespace engine
