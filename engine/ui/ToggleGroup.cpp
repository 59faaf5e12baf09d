/*
 * Enforces the one-on rule for toggles that point at this group. No member list is stored: each
 * query searches the scene again, so a toggle joins or leaves just by changing its `group`.
 * Turning members off goes through their own setters, which call back into this group to check the
 * rule.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Find.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>())
    if (t->group.get() == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // With switching off forbidden, Toggle::Set would turn the last member straight back on, so the
  // rule is lifted for the loop and put back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    // `toggle` must already be on: each member turned off asks AnyTogglesOn, and would turn itself
    // back on if it found none.
    if (t == toggle || !t->isOn()) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = Toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) members.front()->SetIsOn(true);
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
