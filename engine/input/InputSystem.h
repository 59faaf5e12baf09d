#pragma once

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputProvider.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"

namespace engine {

// Takes the input reading at the start of every frame and keeps what the
// Input facade answers from: edges, touches and smoothed axes.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kOrder = -100;

  struct Axis {
    std::string name;
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
    float sensitivity = 3, gravity = 3, dead = 0.001f;
    bool snap = true;
    float value = 0;  // smoothed keyboard value
    float raw = 0;
  };
  struct Button {
    std::string name;
    std::vector<KeyCode> keys;
  };

  InputSystem();
  int order() const override { return kOrder; }
  void BeginFrame() override;

  InputProvider* provider = nullptr;

  const InputState& current() const { return current_; }
  const InputState& previous() const { return previous_; }
  bool Held(KeyCode k) const;
  bool WasHeld(KeyCode k) const;
  const std::vector<Touch>& touches() const { return touches_; }
  Axis* FindAxis(std::string_view name);
  const Button* FindButton(std::string_view name) const;
  float AnalogAxis(std::string_view name) const;
  Vector2 mouseDelta() const { return mouseDelta_; }
  // Warns once per unknown axis or button name, so a typo shows in the log.
  void WarnUnknown(std::string_view kind, std::string_view name);

  // What the player last pressed: a finger on the screen, or keys or a pad.
  enum class Device { None, Touch, KeysOrPad };
  Device lastDevice = Device::None;
  // The first key or pad button that went down on the devices this frame,
  // before the bindings turned it into the game's key; None if none did.
  KeyCode PhysicalKeyDown() const;

  // The keyboard taken by a full-screen layer: see Input::CaptureKeys.
  void Capture(const void* owner);
  void Release(const void* owner);
  bool captured() const { return !owners_.empty(); }
  // Key edges as the devices report them, for the owner of a capture.
  bool RawKeyDown(KeyCode k) const;

 private:
  void UpdateTouches(float dt);
  void UpdateAxes(float dt);
  // Hides the swallowed keys (and, while captured, the typed text and the
  // analog axes) from what the game reads.
  void Mask();
  void NoteDevice();

  InputState current_, previous_;
  std::bitset<kKeyCodeCount> rawKeys_, rawPreviousKeys_;
  // The keys as the devices held them, before the bindings.
  std::bitset<kKeyCodeCount> physical_, previousPhysical_;
  // Keys the game must not see: all keys held while the keyboard is taken,
  // and, after it is given back, those still held until they come up.
  std::bitset<kKeyCodeCount> swallowed_;
  std::vector<const void*> owners_;
  std::vector<Touch> touches_;
  std::vector<Axis> axes_;
  std::vector<Button> buttons_;
  struct TapRecord {
    Vector2 position;
    double time = -1;
    int count = 0;
  };
  std::map<int, TapRecord> taps_;
  std::map<int, double> lastSeen_;
  Vector2 mouseDelta_;
  double clock_ = 0;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
