/*
 * Holds three key slots per action and turns the keys held on the devices into the default keys
 * the game reads. Rows of bound_ run parallel to Actions(), so one index serves both. A change to
 * bound_ must be followed by Rebuild, because Translate, Physical and Logical also consult the
 * claimed_ set it derives. Bind and ResetDefaults then Store the table in UserSettings, while Sync
 * goes the other way and hands changed settings to Load.
 */
#include "engine/input/KeyBindings.h"

#include <array>

#include "engine/platform/Log.h"
#include "engine/platform/UserSettings.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Indexed by Slot, so the order must follow that enum. The names are also the members of the saved
// settings: after a rename, Load would not find the old entries and would keep the defaults.
constexpr const char* kSlotNames[KeyBindings::kSlots] = {"key", "alt", "pad"};

bool IsPadButton(KeyCode k) {
  return k >= KeyCode::JoystickButton0 && k <= KeyCode::JoystickButton19;
}

bool IsMouse(KeyCode k) {
  return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2;
}

// The game's key that a slot stands for: the alternative default for the
// second key where the action has one (W for pedalling), else the main one.
KeyCode Target(const KeyBindings::Action& a, int slot) {
  // For pedal, whatever sits in the second slot yields W, while the main and pad slots yield
  // UpArrow. The rear brake has no second default, so all three of its slots yield X.
  if (slot == KeyBindings::AltKey && a.defaults[KeyBindings::AltKey] != KeyCode::None)
    return a.defaults[KeyBindings::AltKey];
  return a.defaults[KeyBindings::Key];
}

}  // namespace

// Built on the first call, so the constructor can rely on it whatever the order of static
// initialisation. No key may appear twice among the defaults: Owner would report only its first
// place, and Load would find the duplicate even in a fresh table.
const std::vector<KeyBindings::Action>& KeyBindings::Actions() {
  using K = KeyCode;
  // The pad's defaults are the buttons the desktop always gave these
  // actions: the d-pad rides, A hops, B goes back.
  static const std::vector<Action> actions = {
      {"pedal", "Pedal", {K::UpArrow, K::W, K::JoystickButton10}},
      {"brake", "Brake", {K::DownArrow, K::S, K::JoystickButton11}},
      {"steerLeft", "Steer left", {K::LeftArrow, K::A, K::JoystickButton12}},
      {"steerRight", "Steer right", {K::RightArrow, K::D, K::JoystickButton13}},
      {"rearBrake", "Rear brake", {K::X, K::None, K::JoystickButton2}},
      {"weightForward", "Weight forward", {K::F, K::None, K::JoystickButton4}},
      {"weightBack", "Weight back", {K::V, K::None, K::None}},
      {"weightLeft", "Weight left", {K::Q, K::None, K::None}},
      {"weightRight", "Weight right", {K::E, K::None, K::None}},
      {"bunnyHop", "Bunny hop", {K::Space, K::None, K::JoystickButton0}},
      {"backFlip", "Back flip", {K::N, K::None, K::None}},
      {"turn180", "Turn 180°", {K::M, K::None, K::None}},
      {"hopRight", "Hop right", {K::B, K::None, K::None}},
      {"holdStunt", "Hold a stunt", {K::Slash, K::None, K::None}},
      {"manual", "Manual", {K::Alpha2, K::None, K::JoystickButton5}},
      {"restart", "Restart", {K::R, K::None, K::JoystickButton3}},
      {"camera", "Camera view", {K::C, K::None, K::JoystickButton9}},
      {"tiltLeft", "Tilt left", {K::Comma, K::None, K::None}},
      {"tiltRight", "Tilt right", {K::Period, K::None, K::None}},
      {"back", "Back, pause", {K::Escape, K::P, K::JoystickButton1}},
      {"fullscreen", "Full screen", {K::F11, K::None, K::None}},
  };
  return actions;
}

int KeyBindings::Find(std::string_view id) {
  const auto& a = Actions();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id == id) return static_cast<int>(i);
  return -1;
}

KeyBindings& KeyBindings::Current() {
  static KeyBindings bindings;
  return bindings;
}

// Starts from the defaults without reading the settings; those arrive with Sync. Rebuild makes
// Translate usable before then.
KeyBindings::KeyBindings() {
  for (const Action& a : Actions())
    bound_.push_back({a.defaults[0], a.defaults[1], a.defaults[2]});
  Rebuild();
}

KeyCode KeyBindings::Get(int action, Slot slot) const {
  if (action < 0 || action >= static_cast<int>(bound_.size())) return KeyCode::None;
  return bound_[action][slot];
}

// On false, `action` and `slot` keep what the caller put there. None is turned away first because
// cleared slots hold it, and the search would otherwise name the first empty slot as its owner.
bool KeyBindings::Owner(KeyCode key, int& action, Slot& slot) const {
  if (key == KeyCode::None) return false;
  for (size_t a = 0; a < bound_.size(); ++a)
    for (int s = 0; s < kSlots; ++s)
      if (bound_[a][s] == key) {
        action = static_cast<int>(a);
        slot = static_cast<Slot>(s);
        return true;
      }
  return false;
}

// All checks come before the write, so a refusal leaves the table and the settings as they were.
bool KeyBindings::Bind(int action, Slot slot, KeyCode key, std::string& error) {
  if (action < 0 || action >= static_cast<int>(bound_.size())) {
    error = "no such action";
    return false;
  }
  const Action& a = Actions()[action];
  if (key == KeyCode::None) {
    // Only the second key and the pad button may be cleared; the main slot must hold a key.
    if (slot == Key) {
      error = a.label + " needs a key";
      return false;
    }
  } else if (slot == Pad ? !IsPadButton(key) : (IsPadButton(key) || IsMouse(key))) {
    error = slot == Pad ? "Press a button on the pad" : "Press a key on the keyboard";
    return false;
  }
  int other = -1;
  Slot otherSlot = Key;
  // Giving a slot the key it already has is no conflict, but moving a key between two slots of the
  // same action is refused until the first is cleared. None has no owner, so clearing a slot
  // passes here.
  if (Owner(key, other, otherSlot) && (other != action || otherSlot != slot)) {
    error = DisplayName(key) + " already does " + Actions()[other].label;
    return false;
  }
  bound_[action][slot] = key;
  Rebuild();
  Store();
  return true;
}

void KeyBindings::ResetDefaults() {
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s)
      bound_[i][s] = Actions()[i].defaults[s];
  Rebuild();
  Store();
}

bool KeyBindings::IsDefault() const {
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s)
      if (bound_[i][s] != Actions()[i].defaults[s]) return false;
  return true;
}

// Claims the defaults as well as the bound keys. With the rear brake moved from X to Z, both are
// claimed: Z acts as X, and X itself does nothing. Without the default in the set, the old key
// would go on braking.
void KeyBindings::Rebuild() {
  claimed_.reset();
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s) {
      for (KeyCode k : {bound_[i][s], Actions()[i].defaults[s]})
        if (k != KeyCode::None && !IsPadButton(k)) claimed_.set(static_cast<size_t>(k));
    }
}

std::bitset<kKeyCodeCount> KeyBindings::Translate(
    const std::bitset<kKeyCodeCount>& physical) const {
  // Pad buttons keep their own meaning too (the menus' submit and cancel).
  std::bitset<kKeyCodeCount> logical = physical & ~claimed_;
  const auto& actions = Actions();
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s) {
      // Tests `physical`, not the set being built, so bindings do not chain. If X and F trade
      // actions, pressing X sets only F, and that F is not turned back into X.
      KeyCode k = bound_[i][s];
      if (k != KeyCode::None && physical.test(static_cast<size_t>(k)))
        logical.set(static_cast<size_t>(Target(actions[i], s)));
    }
  return logical;
}

// Pad slots are skipped, so this answers with a key even when the action also has a pad button. If
// pedal's second slot is cleared, W gives None: it is still claimed as a default, but nothing
// produces it.
KeyCode KeyBindings::Physical(KeyCode logical) const {
  const auto& actions = Actions();
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s)
      if (bound_[i][s] != KeyCode::None && !IsPadButton(bound_[i][s]) &&
          Target(actions[i], s) == logical)
        return bound_[i][s];
  return claimed_.test(static_cast<size_t>(logical)) ? KeyCode::None : logical;
}

KeyCode KeyBindings::Logical(KeyCode key) const {
  int action = -1;
  Slot slot = Key;
  // Comes before the pad test, so a bound pad button gives its action's key: JoystickButton10 on
  // pedal yields UpArrow. Translate, in contrast, reports both the button and the key.
  if (Owner(key, action, slot)) return Target(Actions()[action], slot);
  if (key == KeyCode::None || IsPadButton(key)) return key;
  return claimed_.test(static_cast<size_t>(key)) ? KeyCode::None : key;
}

// Begins from the defaults, so slots that are absent or rejected below keep them, and nothing from
// the previous table survives a reload.
void KeyBindings::Load(const json& j) {
  const auto& actions = Actions();
  for (size_t i = 0; i < bound_.size(); ++i)
    for (int s = 0; s < kSlots; ++s)
      bound_[i][s] = actions[i].defaults[s];
  bool damaged = false;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int a = Find(it.key());
      if (a < 0 || !it->is_object()) {
        Log::Warning("Settings: no action '" + it.key() + "' to bind; left out");
        continue;
      }
      for (int s = 0; s < kSlots; ++s) {
        auto f = it->find(kSlotNames[s]);
        if (f == it->end()) continue;
        KeyCode k = KeyCode::None;
        // An empty text is a valid entry meaning a cleared slot and leaves k at None. A name that
        // ParseKeyName turns into None is an error. The is_string test must come first, since get
        // would throw on another type.
        bool ok = f->is_string() && (f->get<std::string>().empty() ||
                                     (k = ParseKeyName(f->get<std::string>())) != KeyCode::None);
        // The same limits as in Bind: pad buttons only in the pad slot, no mouse buttons, and no
        // empty main slot.
        if (ok && k != KeyCode::None)
          ok = s == Pad ? IsPadButton(k) : !IsPadButton(k) && !IsMouse(k);
        if (ok && s == Key && k == KeyCode::None) ok = false;
        if (!ok) {
          Log::Warning("Settings: " + it.key() + "." + kSlotNames[s] + " " + f->dump() +
                       " is no key for it; the default stands");
          continue;
        }
        bound_[a][s] = k;
      }
    }
  }
  // One key doing two things would leave the player guessing which.
  std::bitset<kKeyCodeCount> seen;
  // Checked once the whole table is filled, so a file that swaps two keys passes. Defaults count
  // too: the rear brake set to F, with weightForward left at its default F, is a clash and resets
  // all the bindings.
  for (const auto& slots : bound_)
    for (KeyCode k : slots) {
      if (k == KeyCode::None) continue;
      if (seen.test(static_cast<size_t>(k))) damaged = true;
      seen.set(static_cast<size_t>(k));
    }
  if (damaged) {
    Log::Warning("Settings: a key is bound to two actions; every binding is back to its default");
    for (size_t i = 0; i < bound_.size(); ++i)
      for (int s = 0; s < kSlots; ++s)
        bound_[i][s] = actions[i].defaults[s];
  }
  // Does not Store, so a damaged or partly rejected entry is left in the settings until the next
  // Bind or ResetDefaults.
  Rebuild();
}

json KeyBindings::ToJson() const {
  json j = json::object();
  const auto& actions = Actions();
  for (size_t i = 0; i < bound_.size(); ++i) {
    json slots = json::object();
    // Cleared slots are written out as empty text, not left out, because Load takes a missing slot
    // to mean the default.
    for (int s = 0; s < kSlots; ++s)
      slots[kSlotNames[s]] =
          bound_[i][s] == KeyCode::None ? std::string() : std::string(KeyName(bound_[i][s]));
    j[actions[i].id] = std::move(slots);
  }
  return j;
}

void KeyBindings::Store() {
  UserSettings& settings = UserSettings::Current();
  // An untouched table is saved as an empty object, which Load reads as all defaults, so later
  // changes to the default table still reach players who never rebound a key.
  settings.SetBindings(IsDefault() ? json::object() : ToJson());
  // Read after SetBindings, so that the next Sync does not take this object's own save for an
  // outside change and reload it.
  seenRevision_ = settings.revision();
}

void KeyBindings::Sync() {
  UserSettings& settings = UserSettings::Current();
  // Compares for inequality only, which keeps a call cheap when nothing has changed.
  if (settings.revision() == seenRevision_) return;
  seenRevision_ = settings.revision();
  Load(settings.bindings());
}

std::string KeyBindings::DisplayName(KeyCode key) {
  // Indexed by the distance from JoystickButton0, so the order matters. The 14 names cover buttons
  // 0 to 13; button 14 falls through to "Pad 14".
  static const char* const pad[] = {"A",        "B",          "X",          "Y",          "LB",
                                    "RB",       "Back",       "Start",      "L3",         "R3",
                                    "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
  switch (key) {
    case KeyCode::None:
      return "-";
    case KeyCode::UpArrow:
      return "Up";
    case KeyCode::DownArrow:
      return "Down";
    case KeyCode::LeftArrow:
      return "Left";
    case KeyCode::RightArrow:
      return "Right";
    case KeyCode::Slash:
      return "/";
    case KeyCode::Comma:
      return ",";
    case KeyCode::Period:
      return ".";
    case KeyCode::Escape:
      return "Esc";
    default:
      break;
  }
  // Relies on the digit codes being consecutive: Alpha2 is 2 past Alpha0 and gives "2".
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(
        1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0))));
  if (IsPadButton(key)) {
    int i = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
    if (i < static_cast<int>(std::size(pad))) return pad[i];
    return "Pad " + std::to_string(i);
  }
  return std::string(KeyName(key));
}

}  // namespace engine
