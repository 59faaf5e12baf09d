/*
 * Answers the game's input questions from the current engine's InputSystem, which holds the masked
 * reading of this frame and the one before. Nearly all calls fetch that system first and fall back
 * to a neutral answer, such as false or 0, when no engine is current. Key queries compare the two
 * readings; button and mouse button queries are built on the key queries, so captured keys vanish
 * from them too. Only the touch-screen flag is stored here, outside the engine.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/UserSettings.h"

namespace engine {

namespace {

// Looked up afresh on each call, so no pointer is kept past its engine's life. Callers must handle
// nullptr.
InputSystem* System() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().GetSystem<InputSystem>();
}

// inputString returns a reference, so it needs a string that outlives the call when there is no
// engine.
const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}

// Keyboard axes snap to zero inside the dead zone; analog values pass through.
float Combine(float keyboard, float analog, float dead) {
  // With dead 0.1, keyboard 0.05 counts as 0, so analog 0.03 wins. On equal size the keyboard
  // wins: 1 against -1 gives 1.
  float k = std::fabs(keyboard) < dead ? 0 : keyboard;
  return std::fabs(analog) > std::fabs(k) ? analog : k;
}

}  // namespace

void Input::SetProvider(InputProvider* provider) {
  // The provider is stored in the system, so a call made while no engine is current has no effect.
  if (InputSystem* s = System()) s->provider = provider;
}

InputProvider* Input::provider() {
  InputSystem* s = System();
  return s ? s->provider : nullptr;
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = System();
  return s && s->Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = System();
  return s && s->Held(key) && !s->WasHeld(key);
}

bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = System();
  // A key hidden by CaptureKeys also reads up here for one frame, though it is still physically
  // held.
  return s && !s->Held(key) && s->WasHeld(key);
}

float Input::GetAxis(std::string_view name) {
  InputSystem* s = System();
  if (!s) return 0;
  float analog = s->AnalogAxis(name);
  InputSystem::Axis* a = s->FindAxis(name);
  // Names without key axes, such as "Mouse X", return the analog value alone; an unknown name
  // reads 0 without a warning.
  return a ? Combine(a->value, analog, a->dead) : analog;
}

float Input::GetAxisRaw(std::string_view name) {
  InputSystem* s = System();
  if (!s) return 0;
  float analog = s->AnalogAxis(name);
  InputSystem::Axis* a = s->FindAxis(name);
  // The keys' raw value is already -1, 0 or 1, so a dead zone of 0 leaves it as it is.
  return a ? Combine(a->raw, analog, 0) : analog;
}

float Input::GetAxisKeys(std::string_view name) {
  InputSystem* s = System();
  InputSystem::Axis* a = s ? s->FindAxis(name) : nullptr;
  return a ? a->raw : 0;
}

float Input::GetAxisAnalog(std::string_view name) {
  InputSystem* s = System();
  return s ? s->AnalogAxis(name) : 0;
}

namespace {
template <class Test>
bool AnyButtonKey(std::string_view name, Test test) {
  InputSystem* s = System();
  if (!s) return false;
  const InputSystem::Button* b = s->FindButton(name);
  if (!b) {
    s->WarnUnknown("button", name);
    return false;
  }
  for (KeyCode k : b->keys)
    if (test(k)) return true;
  return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
  return AnyButtonKey(name, [](KeyCode k) { return GetKey(k); });
}

// If Space is held and JoystickButton3 joins it, "Jump" does not go down again, because Space was
// held last frame. The second test may use System() unchecked: it runs only after the first came
// back true, which needs a system.
bool Input::GetButtonDown(std::string_view name) {
  // Down when the first of its keys goes down, not when a second one joins.
  return AnyButtonKey(name, [](KeyCode k) { return GetKeyDown(k); }) &&
         !AnyButtonKey(name, [](KeyCode k) { return System()->WasHeld(k); });
}

// Up needs the last held key to be released. Swapping Space for JoystickButton3 within one frame
// gives neither up nor down.
bool Input::GetButtonUp(std::string_view name) {
  return AnyButtonKey(name, [](KeyCode k) { return GetKeyUp(k); }) &&
         !AnyButtonKey(name, [](KeyCode k) { return GetKey(k); });
}

Vector3 Input::mousePosition() {
  InputSystem* s = System();
  if (!s) return {};
  const InputState::Pointer* p = s->current().FindPointer(0);
  // A pointer that has just vanished keeps its last position for one more frame; after that the
  // answer is zero.
  if (!p) p = s->previous().FindPointer(0);
  return p ? Vector3{p->position.x, p->position.y, 0} : Vector3{};
}

Vector2 Input::mouseScrollDelta() {
  InputSystem* s = System();
  return s ? s->current().scrollDelta : Vector2{};
}

namespace {
KeyCode MouseKey(int button) {
  // None never reads as held, so a bad button number gives false in all three queries. The cast
  // below needs Mouse0 to Mouse2 to be consecutive in KeyCode.
  if (button < 0 || button > 2) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

bool Input::GetMouseButton(int button) {
  return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
  return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
  return GetKeyUp(MouseKey(button));
}

int Input::touchCount() {
  InputSystem* s = System();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* s = System();
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return Touch{};
  return s->touches()[index];
}

Vector3 Input::acceleration() {
  InputSystem* s = System();
  return s ? s->current().acceleration : Vector3{0, -1, 0};
}

const std::string& Input::inputString() {
  InputSystem* s = System();
  // The text changes with the next frame's reading and is cleared by a capture, so copy it to keep
  // it.
  return s ? s->current().text : EmptyString();
}

bool Input::anyKey() {
  InputSystem* s = System();
  if (!s) return false;
  if (s->current().keys.any()) return true;
  // Pointers are not masked, so a pressed finger counts even while the keyboard is captured.
  for (const InputState::Pointer& p : s->current().pointers)
    if (p.pressed) return true;
  return false;
}

void Input::CaptureKeys(const void* owner) {
  if (InputSystem* s = System()) s->Capture(owner);
}

void Input::ReleaseKeys(const void* owner) {
  if (InputSystem* s = System()) s->Release(owner);
}

bool Input::keysCaptured() {
  InputSystem* s = System();
  return s && s->captured();
}

bool Input::GetCapturedKeyDown(KeyCode key) {
  InputSystem* s = System();
  // Ordinary key queries hide captured keys, so this reads the set taken before masking.
  return s && s->captured() && s->RawKeyDown(key);
}

namespace {
bool touchScreenOnly_ = true;
}  // namespace

KeyCode Input::GetPhysicalKeyDown() {
  InputSystem* s = System();
  return s ? s->PhysicalKeyDown() : KeyCode::None;
}

void Input::SetTouchScreenOnly(bool only) {
  touchScreenOnly_ = only;
}

bool Input::touchScreenOnly() {
  return touchScreenOnly_;
}

bool Input::touchControlsWanted() {
  switch (UserSettings::Current().touchControls()) {
    case TouchControlsMode::Always:
      return true;
    case TouchControlsMode::Never:
      return false;
    case TouchControlsMode::Auto:
      break;
  }
  // Reached only in Auto mode, since the player's setting outranks both the device type and the
  // last device used.
  if (touchScreenOnly_) return true;
  InputSystem* s = System();
  return s && s->lastDevice == InputSystem::Device::Touch;
}

const char* Input::lastDeviceName() {
  InputSystem* s = System();
  if (!s) return "none";
  switch (s->lastDevice) {
    case InputSystem::Device::Touch:
      return "touch";
    case InputSystem::Device::KeysOrPad:
      return "keys";
    case InputSystem::Device::None:
      break;
  }
  return "none";
}

bool Input::anyKeyDown() {
  InputSystem* s = System();
  if (!s) return false;
  if ((s->current().keys & ~s->previous().keys).any()) return true;
  for (const Touch& t : s->touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

}  // namespace engine
