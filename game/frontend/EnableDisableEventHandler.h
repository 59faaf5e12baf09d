#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Lets a scene hang actions on a panel opening or closing.
class EnableDisableEventHandler : public engine::Behaviour {
 public:
  engine::Event<> onEnableEvent;
  engine::Event<> onDisableEvent;

 protected:
  void OnEnable() override { onEnableEvent.Invoke(); }
  void OnDisable() override { onDisableEvent.Invoke(); }
};
