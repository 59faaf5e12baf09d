#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class Bicycle_code;

// Lays rubber on the ground behind a skidding rear wheel and a hard-braked
// front wheel: one small decal per physics step, each turned towards the mark
// before it so the trail reads as one streak.
class skidMarks : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> linkToBike;
  // Makes one decal, at the origin; skidMarks places, turns and scales it.
  std::function<engine::GameObject*()> skidMarkDecal;
  engine::Ref<engine::AudioSource> skidSound;
  engine::WheelHit hit;
  engine::Vector3 skidMarkPos;
  engine::Vector3 lastSkidMarkPos;
  engine::Vector3 relativePos;
  engine::Quaternion rotationToLastSkidmark;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // Records a mark at the contact point and, once there is a mark before it
  // to turn towards, puts a decal there. Returns whether there was one.
  bool Mark(float scale);
};
