#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bicycle/CrashDetector.h"

// Beside a trigger on the rider's head or trunk: anything solid it touches
// that is not the bicycle throws the rider off.
class RiderCrashSensor : public engine::Behaviour {
 public:
  engine::Ref<CrashDetector> detector;

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
};
