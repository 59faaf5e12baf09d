#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputProvider.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The game's view of its input devices, read once per frame. Everything is
// answered from the reading taken at the start of the current frame, so a
// key that went down this frame reads down in every Update, FixedUpdate and
// LateUpdate of that frame.
class Input {
 public:
  // nullptr: nothing is pressed. The provider must outlive its use.
  static void SetProvider(InputProvider* provider);
  static InputProvider* provider();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Named axes. "Horizontal" (Left/Right, A/D) and "Vertical" (Up/Down, W/S)
  // move toward the keys' -1/0/1 at 3 units per second, fall back at 3 and
  // jump through 0 when the direction reverses. Analog values that the
  // provider reports under the same name count too; the larger one wins.
  // Smoothing runs on real time, so menus read the axes at time scale 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // The two halves of an axis apart: its keys alone (-1, 0 or 1, unsmoothed)
  // and the analog value the provider reports under its name (sticks),
  // for controls that treat a key press and a stick differently.
  static float GetAxisKeys(std::string_view name);
  static float GetAxisAnalog(std::string_view name);
  // "Fire1" (LeftControl, Mouse0, JoystickButton0), "Fire2", "Jump" (Space),
  // "Submit", "Cancel". An unknown button logs once and reads false.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Pressed pointers plus those lifted this frame. The mouse is touch 0 while
  // its left button is held, so touch code works with a mouse.
  static int touchCount();
  static Touch GetTouch(int index);

  // Device tilt in g, in screen axes. At rest a phone held upright in
  // landscape in front of the player reads (0, -1, 0): no steer on x.
  static Vector3 acceleration();
  // Characters typed this frame (UTF-8).
  static const std::string& inputString();
  static bool anyKey();
  static bool anyKeyDown();

  // The first key or pad button that went down this frame as the devices
  // report it, before the key bindings; None when none did. For the
  // controls panel that waits for a key.
  static KeyCode GetPhysicalKeyDown();

  // Whether the on-screen touch controls should show: on a device whose
  // only pointer is a touch screen always; elsewhere once the screen is
  // touched, until keys or a pad are used again (the settings may say
  // always or never instead).
  static bool touchControlsWanted();
  // "touch", "keys" (or a pad) or "none": what the player last pressed.
  static const char* lastDeviceName();
  // The desktop has a keyboard and a mouse; a headless run stands in for a
  // phone. Kept for the process, across engines.
  static void SetTouchScreenOnly(bool only);
  static bool touchScreenOnly();

  // A full-screen layer (an ad, say) takes the keyboard: until every owner
  // lets go the game reads no keys, typed text or analog axes, and keys
  // still held when it lets go stay unseen until they come up, so the press
  // that closed the layer does nothing more. Mouse buttons and touches stay
  // with the UI, where the topmost canvas already takes the pointer.
  static void CaptureKeys(const void* owner);
  static void ReleaseKeys(const void* owner);
  static bool keysCaptured();
  // A key going down this frame as the devices report it, for the owner of
  // the keyboard.
  static bool GetCapturedKeyDown(KeyCode key);
};

}  // namespace engine
