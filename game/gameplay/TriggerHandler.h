#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Raises its event when something whose object two levels up carries the
// tag enters (the bicycle's colliders sit two levels below its root).
class TriggerHandler : public engine::Behaviour {
 public:
  std::string tagToCompare = "Player";
  engine::Event<> onTriggerEnter;

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
};
