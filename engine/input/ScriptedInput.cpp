/*
 * Collects scripted key, pointer, text, axis and scroll changes between frames and hands them over
 * when Fill is called. Presses take effect at once, but a release that arrives before any reading
 * saw the press is only noted, and Fill carries it out after copying the held state. Text and
 * scroll are used up by one reading, while axes and tilt persist until changed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::PressKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  keys_.SetKey(key, true);
  unseen_.set(static_cast<size_t>(key));
  // Pressing again before the reading withdraws a noted release, so press, release, press leaves
  // the key held.
  releaseLater_.reset(static_cast<size_t>(key));
}

void ScriptedInput::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  size_t i = static_cast<size_t>(key);
  // With press and release both before a Fill, that Fill reports the key down and the next one
  // reports it up. A press already read is released at once.
  if (unseen_.test(i))
    releaseLater_.set(i);
  else
    keys_.SetKey(key, false);
}

void ScriptedInput::PointerDown(int id, Vector2 position) {
  // A known id is reused with its flags cleared, which also undoes a cancel that Fill has not yet
  // carried out.
  for (ScriptPointer& p : pointers_) {
    if (p.pointer.id != id) continue;
    p.pointer.position = position;
    p.pointer.pressed = true;
    p.releasePending = false;
    p.seenPressed = false;
    p.cancelled = false;
    return;
  }
  pointers_.push_back({{id, position, true}, false, false, false});
}

void ScriptedInput::PointerMove(int id, Vector2 position) {
  for (ScriptPointer& p : pointers_)
    if (p.pointer.id == id) {
      p.pointer.position = position;
      return;
    }
  // A mouse that moves before any press hovers.
  pointers_.push_back({{id, position, false}, false, true, false});
}

void ScriptedInput::PointerUp(int id) {
  for (ScriptPointer& p : pointers_) {
    // Hovering pointers are skipped, since there is no press to end.
    if (p.pointer.id != id || !p.pointer.pressed) continue;
    if (p.seenPressed)
      p.pointer.pressed = false;
    else
      p.releasePending = true;
  }
}

void ScriptedInput::PointerCancel(int id) {
  // Only marked here. FindPointer hides it immediately and Fill erases it before reporting, so no
  // reading shows it lifted.
  for (ScriptPointer& p : pointers_)
    if (p.pointer.id == id) p.cancelled = true;
}

void ScriptedInput::ReleaseAll() {
  // Goes through ReleaseKey and PointerUp, so a press not yet read still shows for one frame.
  for (int k = 1; k < kKeyCodeCount; ++k)
    ReleaseKey(static_cast<KeyCode>(k));
  for (ScriptPointer& p : pointers_)
    PointerUp(p.pointer.id);
  acceleration_ = {0, -1, 0};
  axes_.clear();
}

// The result points into the vector, so use it before the next call that adds or drops pointers.
const InputState::Pointer* ScriptedInput::FindPointer(int id) const {
  for (const ScriptPointer& p : pointers_)
    if (p.pointer.id == id && !p.cancelled) return &p.pointer;
  return nullptr;
}

void ScriptedInput::Fill(InputState& state) {
  // Must precede the deferred releases, or a quick tap would already be cleared in the copy.
  state.keys = keys_.keys;
  for (int k = 0; k < kKeyCodeCount; ++k)
    if (releaseLater_.test(static_cast<size_t>(k))) keys_.SetKey(static_cast<KeyCode>(k), false);
  unseen_.reset();
  releaseLater_.reset();

  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const ScriptPointer& p) { return p.cancelled; }),
                  pointers_.end());
  for (ScriptPointer& p : pointers_) {
    // The copy is taken before a pending release clears pressed, so the press is reported once.
    state.pointers.push_back(p.pointer);
    if (p.pointer.pressed) p.seenPressed = true;
    if (p.releasePending) {
      p.pointer.pressed = false;
      p.releasePending = false;
    }
  }
  // Lifted fingers leave once a reading has seen them lifted; the mouse stays.
  std::vector<ScriptPointer> kept;
  for (ScriptPointer& p : pointers_) {
    bool reported = false;
    // Checks the reported copy, not p, whose pressed flag may have been cleared just above. A
    // quick tap is thus kept for a second reading that shows it lifted.
    for (const InputState::Pointer& r : state.pointers)
      if (r.id == p.pointer.id && !r.pressed) reported = true;
    if (p.pointer.id != 0 && reported) continue;
    kept.push_back(p);
  }
  pointers_.swap(kept);

  state.acceleration = acceleration_;
  state.text = std::move(text_);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  text_.clear();
  state.axes = axes_;
  state.scrollDelta = scroll_;
  scroll_ = {};
}

}  // namespace engine
