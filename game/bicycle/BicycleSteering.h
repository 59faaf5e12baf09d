#pragma once

class Bicycle_code;
class ControlHub;

// How far the bars turn: the lock the speed allows (wide at walking pace,
// next to nothing when fast), and how much of it a steering key reaches,
// so that a key held at speed is a firm turn rather than a throw into the
// curb while a stick or the autopilot keeps the whole lock.
class BicycleSteering {
 public:
  explicit BicycleSteering(Bicycle_code& bike) : bike_(bike) {}

  // Degrees of lock at `kmh`: the bicycle's curve, raised at walking pace.
  float Limit(float kmh) const;
  // The share of that lock a held key or button reaches at `kmh`, 0..1.
  float KeyShare(float kmh) const;
  // The front wheel's steer angle from the input record.
  void Steer(const ControlHub& hub);

 private:
  Bicycle_code& bike_;
};
