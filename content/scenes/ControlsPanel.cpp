/*
 * Runs the rebinding of keys as a small state machine whose state is action_: -1 is idle, and a
 * valid index waits for a key. Listen takes the key capture and starts the wait, Update looks for
 * the answer each frame, and Stop gives the capture back, redraws the texts and leaves a message.
 * A key that Bind refuses changes no state, so the wait simply goes on.
 */
#include "content/scenes/ControlsPanel.h"

#include "engine/input/Input.h"

namespace content {

using engine::Input;
using engine::KeyBindings;
using engine::KeyCode;

std::string ControlsPanel::ButtonName(int action, KeyBindings::Slot slot) {
  static const char* const slots[] = {"Key", "Alt", "Pad"};
  return "Bind_" + KeyBindings::Actions()[action].id + "_" + slots[slot];
}

void ControlsPanel::OnEnable() {
  Stop(kIdle);
}

// Closing the page in the middle of a wait must give the keys back, or the game would go on
// reading none. The texts are left alone, as OnEnable redraws them.
void ControlsPanel::OnDisable() {
  action_ = -1;
  Input::ReleaseKeys(this);
}

void ControlsPanel::Listen(int action, KeyBindings::Slot slot) {
  if (action < 0 || action >= static_cast<int>(KeyBindings::Actions().size())) return;
  action_ = action;
  slot_ = slot;
  Input::CaptureKeys(this);
  Refresh();
  const std::string& label = KeyBindings::Actions()[action].label;
  if (status)
    status->text =
        (slot == KeyBindings::Pad ? "Press a pad button for " : "Press a key for ") + label +
        (slot == KeyBindings::Key ? " (Esc gives up)" : " (Esc gives up, Backspace clears)");
}

void ControlsPanel::ResetDefaults() {
  KeyBindings::Current().ResetDefaults();
  Stop("Every binding is back to its default.");
}

void ControlsPanel::Stop(const std::string& message) {
  action_ = -1;
  Input::ReleaseKeys(this);
  Refresh();
  if (status) status->text = message;
}

void ControlsPanel::Update() {
  if (action_ < 0) return;
  KeyCode k = Input::GetPhysicalKeyDown();
  // A click elsewhere (another binding, Done) is the pointer's, not an answer.
  if (k == KeyCode::None || k == KeyCode::Mouse0 || k == KeyCode::Mouse1 || k == KeyCode::Mouse2)
    return;
  if (k == KeyCode::Escape) return Stop(kIdle);
  // None is what Bind stores for an emptied slot. In the first slot Backspace stays an ordinary
  // key, which can be bound like the others.
  if (k == KeyCode::Backspace && slot_ != KeyBindings::Key) k = KeyCode::None;
  KeyBindings& bindings = KeyBindings::Current();
  std::string error;
  const std::string label = KeyBindings::Actions()[action_].label;
  if (!bindings.Bind(action_, slot_, k, error)) {
    // Still waiting: the player tries another key.
    if (status) status->text = error + ". Press another, or Esc.";
    return;
  }
  Stop(label + ": " + KeyBindings::DisplayName(bindings.Get(action_, slot_)));
}

void ControlsPanel::Refresh() {
  const KeyBindings& bindings = KeyBindings::Current();
  const int actions = static_cast<int>(KeyBindings::Actions().size());
  for (int a = 0; a < actions; ++a)
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
      // The texts lie action by action: with three slots to an action, slot 1 of action 2 is text
      // 7.
      size_t i = static_cast<size_t>(a * KeyBindings::kSlots + s);
      if (i >= bindingTexts.size() || !bindingTexts[i]) continue;
      bool waiting = a == action_ && s == slot_;
      bindingTexts[i]->text =
          waiting ? "..."
                  : KeyBindings::DisplayName(bindings.Get(a, static_cast<KeyBindings::Slot>(s)));
    }
}

}  // namespace content
