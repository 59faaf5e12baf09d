#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"

namespace content {

// The settings' controls page: for every action its key, second key and
// pad button. A click on one waits for the key to put there; a key that
// already does something else is refused with a message, Escape gives up,
// Backspace clears a second key or pad button. While it waits the game
// reads no keys, so the press that answers does nothing else.
class ControlsPanel : public engine::Behaviour {
 public:
  // The shown binding of every action's slots: [action * kSlots + slot].
  std::vector<engine::Ref<engine::Text>> bindingTexts;
  engine::Ref<engine::Text> status;

  void Listen(int action, engine::KeyBindings::Slot slot);
  void ResetDefaults();
  bool listening() const { return action_ >= 0; }
  void Refresh();

  static std::string ButtonName(int action, engine::KeyBindings::Slot slot);
  static constexpr const char* kIdle = "Click a binding, then press the key or pad button for it.";

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Stop(const std::string& message);
  int action_ = -1;
  engine::KeyBindings::Slot slot_ = engine::KeyBindings::Key;
};

}  // namespace content
