#pragma once

#include <SDL.h>

#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputProvider.h"

namespace desktop {

// Feeds the engine from the desktop's devices: keyboard, mouse (pointer 0),
// touch fingers (pointers 1 and up), the first game controller and an
// accelerometer when there is one. Without an accelerometer, the keys bound
// to tilting (comma and period) tip the device to the left and right.
//
// A press and release that both land between two readings still show as
// held for one reading, so a quick tap is never lost.
class SdlInput : public engine::InputProvider {
 public:
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Window size in pixels of the drawable and in window units, to map
  // mouse and touch positions onto the screen the UI measures.
  void SetWindowSize(int drawableW, int drawableH, int windowW, int windowH);
  void Handle(const SDL_Event& event);
  void Fill(engine::InputState& state) override;
  // Real seconds since the last reading, for the emulated tilt.
  void Advance(float dt);
  bool hasAccelerometer() const { return sensor_ != nullptr; }

  // Maps an SDL key to the engine's; KeyCode::None for keys the game has no name for.
  static engine::KeyCode KeyFor(SDL_Scancode code);

 private:
  struct PointerSlot {
    engine::Vector2 position;
    bool held = false;
    bool reported = true;       // the current press was seen by a reading
    bool releaseLater = false;  // lifted before any reading saw the press
    bool removeAfter = false;   // a finger that lifted: gone after one reading
  };
  void Press(engine::KeyCode k);
  void Release(engine::KeyCode k);
  void PointerDown(int id, engine::Vector2 p);
  void PointerUp(int id, bool remove);
  engine::Vector2 FromWindow(float x, float y) const;
  engine::Vector2 FromTouch(float nx, float ny) const;
  int PointerIdFor(SDL_FingerID finger, bool create);
  void OpenController(int index);
  void OpenSensor();

  std::bitset<engine::kKeyCodeCount> held_, reported_, releaseLater_;
  std::map<int, PointerSlot> pointers_;
  std::map<SDL_FingerID, int> fingers_;
  std::string text_;
  engine::Vector2 scroll_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  SDL_Sensor* sensor_ = nullptr;
  float tilt_ = 0;  // emulated roll, -1..1
  int drawW_ = 1280, drawH_ = 720, winW_ = 1280, winH_ = 720;
};

}  // namespace desktop
