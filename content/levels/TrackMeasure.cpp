/*
 * Works out a piece's length, riding speed and difficulty from its own fields. The ramp shapes and
 * default speeds repeat those LayPiece builds with, so a change to either belongs in both.
 */
#include "content/levels/TrackMeasure.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using Type = TrackPiece::Type;
constexpr float kPi = 3.14159265f;

}  // namespace

float PieceLength(const TrackPiece& p) {
  switch (p.type) {
    case Type::Straight:
    case Type::Bridge:
      return p.length;
    case Type::Slope:
      return std::sqrt(p.length * p.length + p.rise * p.rise);
    case Type::Kicker:
      return p.length + p.table + p.landing;
    case Type::Gap: {
      // The take-off climbs at 14 degrees; the landing is half as long again.
      float ramp = std::max(p.height, 0.3f) / std::tan(14 * kPi / 180);
      // One ramp up plus one and a half down: a height of 1 m gives a ramp of 4 m, so 10 m in all
      // besides the gap.
      return ramp * 2.5f + p.length;
    }
    case Type::Rollers:
    case Type::Stairs:
      return p.length;
    case Type::Turn:
      // The angle's sign is only the direction: radius 20 through -90 degrees is 31.4 m.
      return p.radius * std::fabs(p.angle) * kPi / 180;
    case Type::Drop:
      return p.length + 6;
  }
  return p.length;
}

float PieceSpeed(const TrackPiece& p) {
  if (p.speed > 0) return p.speed;
  switch (p.type) {
    case Type::Straight:
      return 28;
    case Type::Bridge:
      return 14;
    case Type::Slope:
      return 22;
    case Type::Kicker:
      return 30;
    case Type::Gap:
      return 34;
    case Type::Rollers:
      return 18;
    case Type::Turn:
      // Radius 25 gives 20 km/h; below 9 it stays at 12, above 100 at 40.
      return std::clamp(4 * std::sqrt(p.radius), 12.0f, 40.0f);
    case Type::Stairs:
      return 12;
    case Type::Drop:
      return 20;
  }
  return 20;
}

bool IsHardPiece(const TrackPiece& p) {
  switch (p.type) {
    case Type::Kicker:
    case Type::Gap:
    case Type::Drop:
    case Type::Bridge:
    case Type::Stairs:
      return true;
    default:
      return false;
  }
}

}  // namespace content
