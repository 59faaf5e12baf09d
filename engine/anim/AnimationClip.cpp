/*
 * Stores keyframed bone poses and reads them back at a given time. The Add methods find or create
 * a bone's curve and insert the key in time order, and sampling depends on that order because it
 * searches for the surrounding keys by bisection. A player converts normalised time with ClipTime
 * first, then samples each curve in seconds.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
template <class Key, class V>
void Insert(std::vector<Key>& keys, float time, const V& value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time) {
    it->value = value;
    return;
  }
  keys.insert(it, Key{time, value});
}

// Index of the last key at or before `time`, and the blend towards the next.
template <class Key>
size_t Locate(const std::vector<Key>& keys, float time, float& blend) {
  // `keys` must not be empty. Past the two early returns a key exists on both sides of `time`, so
  // i + 1 is valid. Keys at 0, 1 and 3 with time 2 give index 1 and blend 0.5.
  blend = 0;
  if (time <= keys.front().time) return 0;
  if (time >= keys.back().time) return keys.size() - 1;
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  blend = span > 0 ? (time - keys[i].time) / span : 0;
  return i;
}
}  // namespace

// The reference holds only until another curve is added, since push_back may move them all.
BoneCurve& AnimationClip::CurveFor(std::string_view path) {
  for (BoneCurve& c : curves)
    if (c.path == path) return c;
  curves.push_back(BoneCurve{std::string(path), {}, {}});
  return curves.back();
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time,
                                             const Quaternion& rotation) {
  // Normalised on entry, so sampling can slerp the stored values directly.
  Insert(CurveFor(path).rotation, time, rotation.normalized());
  return *this;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time,
                                             const Vector3& position) {
  Insert(CurveFor(path).position, time, position);
  return *this;
}

const BoneCurve* AnimationClip::FindCurve(std::string_view path) const {
  for (const BoneCurve& c : curves)
    if (c.path == path) return &c;
  return nullptr;
}

float AnimationClip::ClipTime(float normalizedTime) const {
  if (length <= 0) return 0;
  if (loop) {
    // Subtracting the floor also wraps negative time: -0.25 becomes 0.75. Exactly 1 wraps to the
    // start.
    float f = normalizedTime - std::floor(normalizedTime);
    return f * length;
  }
  return Mathf::Clamp01(normalizedTime) * length;
}

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) {
  if (keys.empty()) return Quaternion::identity();
  float blend;
  size_t i = Locate(keys, time, blend);
  if (blend <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return Quaternion::Slerp(keys[i].value, keys[i + 1].value, blend);
}

Vector3 AnimationClip::Sample(const std::vector<PositionKey>& keys, float time) {
  if (keys.empty()) return Vector3::zero();
  float blend;
  size_t i = Locate(keys, time, blend);
  if (blend <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return Vector3::LerpUnclamped(keys[i].value, keys[i + 1].value, blend);
}

}  // namespace engine
