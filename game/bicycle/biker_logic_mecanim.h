#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The rider on the bicycle. For now it only takes the stunt names the pedals
// send and turns them into the animator triggers the rider's controller
// knows; the animator itself is not wired up yet.
class biker_logic_mecanim : public engine::Behaviour {
 public:
  // "bannyhope" becomes "bunnyHop"; "manual", "backflip360" and
  // "rightflip180" pass through; anything else is ignored.
  void PlayA(const std::string& stunt);

  // The trigger the last PlayA set, empty when none has been.
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::string lastTrigger_;
};
