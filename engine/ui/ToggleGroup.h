#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
// Its members are the active toggles whose `group` names it.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  // Turns every member but `toggle` off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  // Makes the state valid: one toggle on (the first) unless switching off is
  // allowed, never more than one.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }
};

}  // namespace engine
