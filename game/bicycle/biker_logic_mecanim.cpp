#include "game/bicycle/biker_logic_mecanim.h"

void biker_logic_mecanim::PlayA(const std::string& stunt) {
  std::string trigger;
  if (stunt == "bannyhope")
    trigger = "bunnyHop";
  else if (stunt == "manual" || stunt == "backflip360" || stunt == "rightflip180")
    trigger = stunt;
  else
    return;
  lastTrigger_ = trigger;
}
