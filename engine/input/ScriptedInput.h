#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputProvider.h"

namespace engine {

// A provider whose state is set directly, by tests and the automation runner.
// A key or pointer pressed and released again before the next frame still
// shows as held for one frame, so a press is never lost between readings.
class ScriptedInput : public InputProvider {
 public:
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void PointerDown(int id, Vector2 position);
  void PointerMove(int id, Vector2 position);
  void PointerUp(int id);
  // Removes a pointer without a release (the system took the touch away).
  void PointerCancel(int id);
  void SetTilt(Vector3 acceleration) { acceleration_ = acceleration; }
  void TypeText(const std::string& text) { text_ += text; }
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  void Scroll(Vector2 delta) { scroll_ += delta; }
  // Lets go of everything and returns the tilt to rest.
  void ReleaseAll();

  bool KeyHeld(KeyCode key) const { return keys_.Key(key); }
  const InputState::Pointer* FindPointer(int id) const;

  void Fill(InputState& state) override;

 private:
  struct ScriptPointer {
    InputState::Pointer pointer;
    bool releasePending = false;  // released before a reading saw it pressed
    bool seenPressed = false;
    bool cancelled = false;
  };
  InputState keys_;
  std::bitset<kKeyCodeCount> unseen_;        // pressed since the last reading
  std::bitset<kKeyCodeCount> releaseLater_;  // released before a reading saw them
  std::vector<ScriptPointer> pointers_;
  Vector3 acceleration_{0, -1, 0};
  std::string text_;
  std::map<std::string, float> axes_;
  Vector2 scroll_;
};

}  // namespace engine
