#pragma once

#include "engine/core/Behaviour.h"

namespace content {

// On the rider's "Body": the kit is drawn in pieces that ride the bones, so
// hiding the body (a crash does) hides every piece with it.
class RiderKitSwitch : public engine::Behaviour {
 protected:
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool visible);
};

}  // namespace content
