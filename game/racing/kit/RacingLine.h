#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// A closed loop of points the racers follow, measured in metres from the lap
// line (the first point). Everything a racer asks of the track, where it is
// along the loop and what bends lie ahead, is answered here.
class RacingLine {
 public:
  RacingLine() = default;
  explicit RacingLine(std::vector<engine::Vector3> points);

  bool empty() const { return points_.size() < 3; }
  float length() const { return length_; }
  const std::vector<engine::Vector3>& points() const { return points_; }

  // Any distance, wrapped onto the loop.
  float Wrap(float distance) const;
  engine::Vector3 PointAt(float distance) const;
  // Flat unit direction of travel at a distance.
  engine::Vector3 DirectionAt(float distance) const;
  // Flat unit vector to the right of the direction of travel.
  engine::Vector3 RightAt(float distance) const;
  // Distance along the loop of the point nearest `position`. With a hint
  // (a distance the racer was at lately) only the stretch `window` metres
  // either side is searched, so a racer on a hairpin never jumps to the
  // other leg; `lateral` gets the signed offset (positive: right).
  float Project(const engine::Vector3& position, float* lateral = nullptr) const;
  float Project(const engine::Vector3& position, float hint, float window,
                float* lateral = nullptr) const;
  // Heading change in degrees over the stretch [from, from + span], each
  // corner counted whichever way it turns.
  float TurnOver(float from, float span) const;
  // Net heading change in degrees from `from` to `from + span`, positive to
  // the right, each end's heading taken over a few metres of line: a kink or
  // a small loop in the line counts as the bend it belongs to.
  float BendOver(float from, float span) const;

 private:
  float ProjectSegment(int i, const engine::Vector3& p, float& distSq, float& lateral) const;
  int SegmentAt(float distance) const;

  std::vector<engine::Vector3> points_;
  std::vector<float> start_;  // distance at each point
  // Heading change summed over the corners up to each point: bends ahead are
  // a subtraction, not trigonometry, in every rider's every step.
  std::vector<float> turned_;
  float length_ = 0;
};
