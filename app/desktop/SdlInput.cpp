#include "app/desktop/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/KeyBindings.h"
#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebInput.h"
#endif

namespace desktop {

using engine::KeyCode;
using engine::Vector2;

namespace {

// Controller buttons. The game's actions reach them through the key
// bindings; Back and Start also press the keys the menus answer to, as the
// pad's own way out and in.
struct ButtonMap {
  SDL_GameControllerButton button;
  KeyCode joystick;
  // None where the button stands for no keyboard key; Press and Release ignore that value, so the
  // table needs no special cases.
  KeyCode key;
};
constexpr ButtonMap kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::JoystickButton4, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::JoystickButton5, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::JoystickButton6, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7, KeyCode::Return},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::JoystickButton8, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::JoystickButton9, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::JoystickButton10, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::JoystickButton11, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::JoystickButton12, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::JoystickButton13, KeyCode::None},
};

// Sint16 reaches -32768, which divides to just below -1, hence the clamp. Values past the dead
// zone are not rescaled: raw 4915 gives 0, while 4916 gives about 0.15.
float StickValue(Sint16 raw) {
  float v = std::max(-1.0f, raw / 32767.0f);
  // A small dead zone: worn sticks rest a little off centre.
  return std::fabs(v) < 0.15f ? 0.0f : v;
}

}  // namespace

// SDL's controller and sensor subsystems must be started first, as DesktopApp::Open does. Only the
// first device that SDL knows as a game controller is opened; a failed count is negative and
// simply skips the loop.
SdlInput::SdlInput() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) {
      OpenController(i);
      break;
    }
  OpenSensor();
}

// Must run before SDL_Quit, since both handles belong to SDL; DesktopApp::Close resets its input
// object first for that reason.
SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (sensor_) SDL_SensorClose(sensor_);
}

// Takes a device index, not an instance id. One controller is used at a time, so the early return
// also absorbs an added event for a pad the constructor has already opened.
void SdlInput::OpenController(int index) {
  if (controller_) return;
  controller_ = SDL_GameControllerOpen(index);
  if (controller_) {
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    const char* name = SDL_GameControllerName(controller_);
    engine::Log::Info(std::string("Desktop: game controller ") + (name ? name : "(unnamed)"));
  }
}

// Tries the first accelerometer only. If it cannot be opened, sensor_ stays null and the tilt keys
// remain in charge.
void SdlInput::OpenSensor() {
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) engine::Log::Info("Desktop: tilt from the accelerometer");
      return;
    }
}

// The floor of 1 keeps FromWindow from dividing by zero when a window reports no size.
void SdlInput::SetWindowSize(int drawableW, int drawableH, int windowW, int windowH) {
  drawW_ = std::max(1, drawableW);
  drawH_ = std::max(1, drawableH);
  winW_ = std::max(1, windowW);
  winH_ = std::max(1, windowH);
}

// Scales window units to drawable pixels, which differ on high-density displays, and flips y so
// that it grows upward from the bottom. With a 1280x720 window and a 2560x1440 drawable, (100, 50)
// becomes (200, 1340).
Vector2 SdlInput::FromWindow(float x, float y) const {
  float sx = static_cast<float>(drawW_) / static_cast<float>(winW_);
  float sy = static_cast<float>(drawH_) / static_cast<float>(winH_);
  return {x * sx, static_cast<float>(drawH_) - y * sy};
}

// SDL gives touches as fractions of the window from the top left, so no window size is needed:
// (0.25, 0.25) on a 1280x720 drawable becomes (320, 540).
Vector2 SdlInput::FromTouch(float nx, float ny) const {
  return {nx * static_cast<float>(drawW_), (1 - ny) * static_cast<float>(drawH_)};
}

void SdlInput::Press(KeyCode k) {
  if (k == KeyCode::None) return;
  size_t i = static_cast<size_t>(k);
  // A fresh press has not been in a snapshot yet. Clearing the mark here is what lets Release know
  // it must wait for Fill.
  if (!held_.test(i)) reported_.reset(i);
  held_.set(i);
  releaseLater_.reset(i);
}

// Down and up between two Fills: the key is held but unreported, so only releaseLater_ is set. The
// next Fill delivers it as held and then drops it, and the one after shows it up.
void SdlInput::Release(KeyCode k) {
  if (k == KeyCode::None) return;
  size_t i = static_cast<size_t>(k);
  if (held_.test(i) && !reported_.test(i))
    releaseLater_.set(i);
  else
    held_.reset(i);
}

// The same bookkeeping as Press, kept per pointer. A new press also cancels a pending release or
// removal, because a finger's id can be reused while its old slot still waits for Fill.
void SdlInput::PointerDown(int id, Vector2 p) {
  PointerSlot& s = pointers_[id];
  s.position = p;
  if (!s.held) s.reported = false;
  s.held = true;
  s.releaseLater = false;
  s.removeAfter = false;
}

// With `remove` set, the slot still survives until Fill has passed it on once as not held, so the
// engine sees the finger lift. The mouse passes false and keeps its slot and position.
void SdlInput::PointerUp(int id, bool remove) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerSlot& s = it->second;
  if (s.held && !s.reported)
    s.releaseLater = true;
  else
    s.held = false;
  s.removeAfter = remove;
}

// Finds the finger's pointer id, or with `create` gives it the lowest free one from 1, 0 being the
// mouse. With ids 1 and 3 in use, a new finger gets 2. Returns -1 for an unknown finger when not
// creating.
int SdlInput::PointerIdFor(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  for (bool used = true; used; ++id) {
    used = false;
    for (auto& [f, p] : fingers_)
      if (p == id) used = true;
    if (!used) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is dropped here; repeated characters still arrive through SDL_TEXTINPUT.
      if (!e.key.repeat) Press(KeyFor(e.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      Release(KeyFor(e.key.keysym.scancode));
      break;
    case SDL_TEXTINPUT:
      text_ += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointers_[0].position =
          FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      KeyCode k = e.button.button == SDL_BUTTON_LEFT     ? KeyCode::Mouse0
                  : e.button.button == SDL_BUTTON_RIGHT  ? KeyCode::Mouse1
                  : e.button.button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2
                                                         : KeyCode::None;
      down ? Press(k) : Release(k);
      // Only the left button also drives pointer 0; right and middle are seen as keys alone.
      if (e.button.button == SDL_BUTTON_LEFT) {
        Vector2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (down) {
          PointerDown(0, p);
        } else {
          pointers_[0].position = p;
          PointerUp(0, false);
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      scroll_ += Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
      PointerDown(PointerIdFor(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      int id = PointerIdFor(e.tfinger.fingerId, false);
      if (id > 0) pointers_[id].position = FromTouch(e.tfinger.x, e.tfinger.y);
      break;
    }
    case SDL_FINGERUP: {
      int id = PointerIdFor(e.tfinger.fingerId, false);
      if (id > 0) {
        // The position is set before the release so that the final report carries the place where
        // the finger lifted.
        pointers_[id].position = FromTouch(e.tfinger.x, e.tfinger.y);
        PointerUp(id, true);
        // Frees the id at once, while the slot in pointers_ stays until Fill has reported the
        // lift.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here `which` is an instance id, unlike the device index in the added event, so it is
      // compared with controllerId_.
      if (controller_ && e.cdevice.which == controllerId_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        controllerId_ = -1;
        // Without this, a button down at the moment of unplugging could stay held with no pad left
        // to release it.
        for (const ButtonMap& b : kButtons) {
          Release(b.joystick);
          Release(b.key);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      for (const ButtonMap& b : kButtons)
        if (b.button == e.cbutton.button) {
          bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          down ? Press(b.joystick) : Release(b.joystick);
          down ? Press(b.key) : Release(b.key);
        }
      break;
    default:
      break;
  }
}

// Moves tilt_ within -1 to 1 and does nothing when a real sensor is open. At 60 frames a second a
// step is 0.05, so full tilt takes 20 frames, a third of a second; both keys together aim for
// level.
void SdlInput::Advance(float dt) {
  if (sensor_) return;
  // Comma and period by default: Q and E already shift the rider's weight.
  const engine::KeyBindings& bindings = engine::KeyBindings::Current();
  auto held = [&](KeyCode logical) {
    KeyCode k = bindings.Physical(logical);
    return k != KeyCode::None && held_.test(static_cast<size_t>(k));
  };
  float target = (held(KeyCode::Period) ? 1.0f : 0.0f) - (held(KeyCode::Comma) ? 1.0f : 0.0f);
  // Eases towards the held direction the way a hand tips a phone.
  float step = 3.0f * dt;
  tilt_ += std::clamp(target - tilt_, -step, step);
}

void SdlInput::Fill(engine::InputState& state) {
  state.keys = held_;
  // Order matters: the snapshot is taken with short taps still in it, everything in it is marked
  // as seen, and only then do the postponed releases take effect.
  reported_ = held_;
  held_ &= ~releaseLater_;
  releaseLater_.reset();

  for (auto it = pointers_.begin(); it != pointers_.end();) {
    PointerSlot& s = it->second;
    state.pointers.push_back({it->first, s.position, s.held});
    s.reported = true;
    // A postponed release turns into a plain one after this report. The slot is kept for one more
    // Fill, which reports it as not held and then erases it if removal was asked for.
    if (s.releaseLater) {
      s.held = false;
      s.releaseLater = false;
      ++it;
    } else if (s.removeAfter && !s.held) {
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  state.text = std::move(text_);
  // A moved-from string has no guaranteed content, so it is cleared before the next frame's text
  // is added.
  text_.clear();
  state.scrollDelta = scroll_;
  scroll_ = Vector2();

  if (controller_) {
    float h = StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
    // SDL's stick y grows downward; the sign is turned so that pushing up is positive.
    float v = -StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
    float pedal =
        SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
    float brake =
        SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
    state.axes["Horizontal"] = h;
    // The triggers drive forward and back too, for code that reads Vertical.
    float trig = pedal - brake;
    // The stronger of the two wins rather than their sum: pedal 0.8 and brake 0.1 give 0.7, which
    // beats a stick at 0.5.
    state.axes["Vertical"] = std::fabs(trig) > std::fabs(v) ? trig : v;
    state.axes["Pedal"] = std::clamp(pedal, 0.0f, 1.0f);
    state.axes["Brake"] = std::clamp(brake, 0.0f, 1.0f);
  }

#ifdef __EMSCRIPTEN__
  // The browser has no sensor for SDL to open; the page reads the phone's.
  float tx = 0, ty = 0, tz = 0;
  if (web::DeviceTilt(tx, ty, tz)) {
    state.acceleration = engine::Vector3(tx, ty, tz);
    return;
  }
#endif
  if (sensor_) {
    float d[3] = {0, 0, 0};
    // If the read fails, the acceleration stays as the caller passed it in.
    if (SDL_SensorGetData(sensor_, d, 3) == 0)
      // The sensor reports the push that holds the device up; the game
      // wants gravity itself, in g.
      state.acceleration = engine::Vector3(-d[0], -d[1], -d[2]) / SDL_STANDARD_GRAVITY;
  } else {
    // Full tilt is 0.6 radians, about 34 degrees. The result is a gravity vector of length 1:
    // level gives (0, -1, 0), full right about (0.56, -0.83, 0).
    float roll = tilt_ * 0.6f;
    state.acceleration = engine::Vector3(std::sin(roll), -std::cos(roll), 0);
  }
}

// Scancodes name key positions, so the result does not depend on the keyboard layout. The range
// cases rely on both enums running in the same unbroken order: SDL_SCANCODE_C is two past A and so
// becomes KeyCode::A + 2.
KeyCode SdlInput::KeyFor(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - SDL_SCANCODE_A));
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (c - SDL_SCANCODE_1));
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    // SDL places 0 after 9, so it falls outside the 1 to 9 range above.
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_SLASH:
      return KeyCode::Slash;
    case SDL_SCANCODE_BACKSLASH:
      return KeyCode::Backslash;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_COMMA:
      return KeyCode::Comma;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyCode::Equals;
    case SDL_SCANCODE_SEMICOLON:
      return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return KeyCode::Quote;
    case SDL_SCANCODE_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDL_SCANCODE_GRAVE:
      return KeyCode::BackQuote;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    default:
      // Unmapped keys become None, which Press and Release ignore.
      return KeyCode::None;
  }
}

}  // namespace desktop
