/*
 * Treats a list of points as a closed loop measured by distance along it. The constructor sums up
 * segment starts and corner angles once, and the queries look them up. SegmentAt turns a distance
 * into a segment for the point, direction and turn queries, while Project goes the other way, from
 * a position to a distance. Distances wrap, so callers may pass values below 0 or past the length.
 */
#include "game/racing/kit/RacingLine.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

float Heading(const Vector3& v) {
  return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

}  // namespace

RacingLine::RacingLine(std::vector<Vector3> points) : points_(std::move(points)) {
  // Fewer than three points make no loop; the line is left empty and queries return defaults.
  if (points_.size() < 3) {
    points_.clear();
    return;
  }
  start_.resize(points_.size());
  float d = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    // A square with 10 m sides gets starts 0, 10, 20, 30 and length 40, the modulo closing the
    // last side.
    start_[i] = d;
    d += Vector3::Distance(points_[i], points_[(i + 1) % points_.size()]);
  }
  length_ = d;
  size_t n = points_.size();
  turned_.resize(n);
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector3 in = Flat(points_[i] - points_[(i + n - 1) % n]);
    Vector3 out = Flat(points_[(i + 1) % n] - points_[i]);
    sum += std::fabs(Mathf::DeltaAngle(Heading(in), Heading(out)));
    // Includes the corner at point i itself. Absolute angles make left and right bends add up: the
    // square gives 90, 180, 270, 360.
    turned_[i] = sum;
  }
}

float RacingLine::Wrap(float distance) const {
  if (length_ <= 0) return 0;
  float w = std::fmod(distance, length_);
  // fmod keeps the sign, so -5 on a 40 m loop becomes 35.
  return w < 0 ? w + length_ : w;
}

int RacingLine::SegmentAt(float distance) const {
  float d = Wrap(distance);
  // The last start at or before d is the segment: 15 on the square gives 1. An empty line would
  // give -1, so callers check empty() first.
  auto it = std::upper_bound(start_.begin(), start_.end(), d);
  return static_cast<int>(it - start_.begin()) - 1;
}

Vector3 RacingLine::PointAt(float distance) const {
  if (empty()) return Vector3::zero();
  float d = Wrap(distance);
  int i = SegmentAt(d);
  const Vector3& a = points_[i];
  const Vector3& b = points_[(i + 1) % points_.size()];
  float len = Vector3::Distance(a, b);
  return len > 0 ? Vector3::Lerp(a, b, (d - start_[i]) / len) : a;
}

Vector3 RacingLine::DirectionAt(float distance) const {
  if (empty()) return Vector3::forward();
  int i = SegmentAt(distance);
  Vector3 dir = Flat(points_[(i + 1) % points_.size()] - points_[i]);
  return dir.sqrMagnitude() > 0 ? dir.normalized() : Vector3::forward();
}

Vector3 RacingLine::RightAt(float distance) const {
  Vector3 f = DirectionAt(distance);
  // A quarter turn clockwise seen from above: heading +z gives +x.
  return Vector3(f.z, 0, -f.x);
}

float RacingLine::ProjectSegment(int i, const Vector3& p, float& distSq, float& lateral) const {
  Vector3 a = Flat(points_[i]);
  Vector3 b = Flat(points_[(i + 1) % points_.size()]);
  Vector3 ab = b - a;
  Vector3 q = Flat(p);
  float len2 = ab.sqrMagnitude();
  float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(q - a, ab) / len2) : 0;
  Vector3 nearest = a + ab * t;
  distSq = (q - nearest).sqrMagnitude();
  // Right of travel is +x when heading +z in a left-handed, y-up world.
  lateral = ab.x * (q.z - a.z) - ab.z * (q.x - a.x);
  // The cross product supplies just the sign. The size is the distance to the nearest point, which
  // past a segment's end is its corner.
  lateral = (lateral > 0 ? -1.0f : 1.0f) * std::sqrt(distSq);
  return start_[i] + std::sqrt(len2) * t;
}

float RacingLine::Project(const Vector3& position, float* lateral) const {
  return Project(position, 0, length_, lateral);
}

float RacingLine::Project(const Vector3& position, float hint, float window, float* lateral) const {
  if (empty()) return 0;
  int n = static_cast<int>(points_.size());
  int first = SegmentAt(hint - window);
  int last = SegmentAt(hint + window);
  // Counts segments across the wrap: with n 4, first 3 and last 1 it gives 3, for segments 3, 0
  // and 1.
  int count = ((last - first) % n + n) % n + 1;
  // A window covering the loop can start and end in the same segment, which would count as 1.
  if (window * 2 >= length_) count = n;
  float best = Mathf::Infinity, at = hint, side = 0;
  for (int k = 0; k < count; ++k) {
    int i = (first + k) % n;
    float d2, lat;
    float s = ProjectSegment(i, position, d2, lat);
    if (d2 < best) {
      best = d2;
      at = s;
      side = lat;
    }
  }
  if (lateral) *lateral = side;
  return Wrap(at);
}

float RacingLine::TurnOver(float from, float span) const {
  if (empty()) return 0;
  float total = turned_.back();
  if (span >= length_) return total;
  // The corners at the points passed after `from`, up to `from + span`.
  int a = SegmentAt(from), b = SegmentAt(from + span);
  if (b >= a) return turned_[b] - turned_[a];
  // The span crosses the loop's start: on the square, 35 to 45 gives 360 - 360 + 90 = 90.
  return total - turned_[a] + turned_[b];
}

float RacingLine::BendOver(float from, float span) const {
  if (empty()) return 0;
  const float half = 1.5f;
  // Headings come from 3 m chords, which soften the jump at a corner. Unlike TurnOver the result
  // is signed, positive to the right, so opposite bends cancel.
  auto heading = [&](float d) { return Heading(Flat(PointAt(d + half) - PointAt(d - half))); };
  return Mathf::DeltaAngle(heading(from), heading(from + span));
}
