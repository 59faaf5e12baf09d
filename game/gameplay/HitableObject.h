#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A prop knocked off the track goes away when it lands in a dead zone.
class HitableObject : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};
