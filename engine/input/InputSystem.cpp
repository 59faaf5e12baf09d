/*
 * Turns one provider reading per frame into key states, pointer touches with phases and tap
 * counts, and smoothed key axes. BeginFrame must run once a frame before queries: it shifts the
 * current reading to previous, fills a new one, translates the key bindings, masks captured keys,
 * then derives touches and axes. Three views of the keys are kept: physical (before bindings), raw
 * (after bindings) and current (after masking). Capture and Release change the mask between
 * frames' readings, and edges come from comparing a view with its previous frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/KeyBindings.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Two taps count as one multi-tap when they land this close in time and space.
constexpr double kMultiTapSeconds = 0.5;
// Compared with the distance between the starting points of two taps, not with how far a finger
// slid.
constexpr float kMultiTapPixels = 40;
// Mouse axes read pixels moved this frame scaled to something stick-like.
constexpr float kMouseAxisScale = 0.1f;
}  // namespace

// A key may serve several buttons: JoystickButton0 triggers both Fire1 and Submit, and
// JoystickButton1 both Fire2 and Cancel.
InputSystem::InputSystem() {
  auto axis = [this](std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
    Axis a;
    a.name = std::move(name);
    a.negative = neg;
    a.positive = pos;
    a.altNegative = altNeg;
    a.altPositive = altPos;
    axes_.push_back(a);
  };
  axis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D);
  axis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W);
  buttons_ = {
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton0}},
      {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton1}},
      {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2, KeyCode::JoystickButton2}},
      {"Jump", {KeyCode::Space, KeyCode::JoystickButton3}},
      {"Submit", {KeyCode::Return, KeyCode::JoystickButton0}},
      {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
  };
}

void InputSystem::BeginFrame() {
  float dt = Time::unscaledDeltaTime;
  // Unscaled time keeps tap timing and touch durations running while the game is frozen at time
  // scale 0.
  clock_ += dt;
  // The previous reading is the masked one, so a key that stays swallowed makes no further edges
  // for the game.
  previous_ = std::move(current_);
  // The moved-from state has unspecified contents; the provider is promised a cleared one.
  current_ = InputState{};
  if (provider) provider->Fill(current_);
  // Saved before the bindings translate the keys, because PhysicalKeyDown must report what the
  // device sent.
  previousPhysical_ = physical_;
  physical_ = current_.keys;
  KeyBindings& bindings = KeyBindings::Current();
  bindings.Sync();
  current_.keys = bindings.Translate(current_.keys);
  // Must come before Mask, which clears the analog axes during a capture and would hide stick use
  // from the device check.
  NoteDevice();
  // The left mouse button and pointer 0 are the same thing seen two ways.
  if (const InputState::Pointer* p = current_.FindPointer(0); p && p->pressed)
    current_.SetKey(KeyCode::Mouse0, true);
  const InputState::Pointer* now = current_.FindPointer(0);
  const InputState::Pointer* before = previous_.FindPointer(0);
  // Zero unless pointer 0 is in both readings, so a pointer that appears causes no jump in the
  // mouse axes.
  mouseDelta_ = now && before ? now->position - before->position : Vector2{};
  rawPreviousKeys_ = rawKeys_;
  rawKeys_ = current_.keys;
  swallowed_ &= rawKeys_;  // a released key is the game's again
  // Touches and axes come after masking, because UpdateAxes reads keys through Held and must not
  // see captured ones.
  Mask();
  UpdateTouches(dt);
  UpdateAxes(dt);
}

namespace {

// Everything but the mouse buttons, which belong to the pointer and so to
// the UI, where the topmost canvas already takes them.
const std::bitset<kKeyCodeCount>& KeyboardKeys() {
  static const std::bitset<kKeyCodeCount> keys = [] {
    std::bitset<kKeyCodeCount> b;
    b.set();
    for (KeyCode k : {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2})
      b.reset(static_cast<size_t>(k));
    return b;
  }();
  return keys;
}

}  // namespace

void InputSystem::Mask() {
  if (captured()) {
    // Swallowed keys outlast the capture. If Escape closes the layer while held, its bit stays set
    // until a frame reads it as up; the next press then reaches the game.
    swallowed_ |= rawKeys_ & KeyboardKeys();
    current_.text.clear();
    current_.axes.clear();
  }
  current_.keys &= ~swallowed_;
}

void InputSystem::Capture(const void* owner) {
  // Owners are not counted: capturing twice still needs only one Release. The pointer serves as an
  // identity and is never dereferenced.
  if (std::find(owners_.begin(), owners_.end(), owner) != owners_.end()) return;
  owners_.push_back(owner);
  // At once, not from the next frame: the keys held now go up for the game.
  Mask();
}

void InputSystem::Release(const void* owner) {
  // An unknown owner is ignored. The current reading is not rebuilt, so cleared text and stick
  // values return only with a later reading.
  owners_.erase(std::remove(owners_.begin(), owners_.end(), owner), owners_.end());
}

KeyCode InputSystem::PhysicalKeyDown() const {
  // If several keys go down in one frame, the one with the lowest KeyCode value is returned.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (physical_.test(static_cast<size_t>(i)) && !previousPhysical_.test(static_cast<size_t>(i)))
      return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// Keys count only when they go down, but a stick past 0.5 counts on every frame it is held there.
// Mouse buttons and pointer 0 change nothing, and a new finger is checked last, so it wins over
// keys in the same frame.
void InputSystem::NoteDevice() {
  std::bitset<kKeyCodeCount> pressed = physical_ & ~previousPhysical_;
  for (KeyCode k : {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2})
    pressed.reset(static_cast<size_t>(k));
  bool keysOrPad = pressed.any();
  // A stick or trigger pushed well past its rest.
  for (const auto& [name, value] : current_.axes)
    if (std::fabs(value) > 0.5f) keysOrPad = true;
  if (keysOrPad) lastDevice = Device::KeysOrPad;
  for (const InputState::Pointer& p : current_.pointers) {
    if (p.id <= 0 || !p.pressed) continue;
    const InputState::Pointer* old = previous_.FindPointer(p.id);
    if (!old || !old->pressed) lastDevice = Device::Touch;
  }
}

bool InputSystem::RawKeyDown(KeyCode k) const {
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  const auto i = static_cast<size_t>(k);
  return rawKeys_.test(i) && !rawPreviousKeys_.test(i);
}

bool InputSystem::Held(KeyCode k) const {
  // None and Count are not real keys; they read as not held instead of being used as an index.
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  return current_.Key(k);
}

bool InputSystem::WasHeld(KeyCode k) const {
  if (k == KeyCode::None || k == KeyCode::Count) return false;
  return previous_.Key(k);
}

void InputSystem::UpdateTouches(float dt) {
  touches_.clear();
  for (const InputState::Pointer& p : current_.pointers) {
    const InputState::Pointer* old = previous_.FindPointer(p.id);
    bool wasPressed = old && old->pressed;
    if (!p.pressed && !wasPressed) continue;  // a hovering mouse is no touch
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    if (p.pressed && !wasPressed) {
      t.phase = TouchPhase::Began;
      TapRecord& tap = taps_[p.id];
      // The time runs from the last lift to this press. Lifted at 1.0 s and pressed at 1.4 s
      // within 40 pixels, the count goes up; pressed at 1.6 s, it restarts at 1.
      bool repeat = tap.time >= 0 && clock_ - tap.time <= kMultiTapSeconds &&
                    Vector2::Distance(tap.position, p.position) <= kMultiTapPixels;
      tap.count = repeat ? tap.count + 1 : 1;
      tap.position = p.position;
      lastSeen_[p.id] = clock_;
    } else {
      // This branch is reached only when the pointer was pressed before, so old is not null.
      t.deltaPosition = p.position - old->position;
      t.phase = !p.pressed                           ? TouchPhase::Ended
                : t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved
                                                     : TouchPhase::Stationary;
      t.deltaTime = static_cast<float>(clock_ - lastSeen_[p.id]);
      lastSeen_[p.id] = clock_;
      if (!p.pressed) taps_[p.id].time = clock_;
    }
    t.tapCount = taps_[p.id].count;
    touches_.push_back(t);
  }
  // A finger that vanished while down was taken away from us.
  for (const InputState::Pointer& old : previous_.pointers) {
    // Reported for one frame only, as the next previous reading no longer has the pointer. The
    // lift time is not updated, so a cancelled touch does not count as a finished tap.
    if (!old.pressed || current_.FindPointer(old.id)) continue;
    Touch t;
    t.fingerId = old.id;
    t.position = old.position;
    t.phase = TouchPhase::Canceled;
    t.deltaTime = dt;
    t.tapCount = taps_[old.id].count;
    touches_.push_back(t);
  }
}

void InputSystem::UpdateAxes(float dt) {
  for (Axis& a : axes_) {
    bool neg = Held(a.negative) || Held(a.altNegative);
    bool pos = Held(a.positive) || Held(a.altPositive);
    // Opposite keys held together cancel to 0, and the axis then falls back as if both were
    // released.
    a.raw = static_cast<float>(pos) - static_cast<float>(neg);
    if (a.raw != 0) {
      // At 3 units per second and a 0.02 s frame, 0.6 with the opposite key pressed drops to 0,
      // then moves to -0.06 in the same frame.
      if (a.snap && a.value * a.raw < 0) a.value = 0;
      a.value = Mathf::MoveTowards(a.value, a.raw, a.sensitivity * dt);
    } else {
      a.value = Mathf::MoveTowards(a.value, 0, a.gravity * dt);
    }
  }
}

InputSystem::Axis* InputSystem::FindAxis(std::string_view name) {
  for (Axis& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
  for (const Button& b : buttons_)
    if (b.name == name) return &b;
  return nullptr;
}

// Mouse values are scaled but not clamped: 25 pixels in a frame reads 2.5. Provider axes are held
// to -1..1, and a missing or non-finite one reads 0.
float InputSystem::AnalogAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return current_.scrollDelta.y * kMouseAxisScale;
  auto it = current_.axes.find(std::string(name));
  if (it == current_.axes.end() || !std::isfinite(it->second)) return 0;
  return Mathf::Clamp(it->second, -1.0f, 1.0f);
}

void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) {
  std::string key = std::string(kind) + ":" + std::string(name);
  // Buttons are often polled every frame, so each kind and name is logged only the first time.
  if (!warned_.insert(key).second) return;
  Log::Warning("Input " + std::string(kind) + " not set up: " + std::string(name));
}

}  // namespace engine
