#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

// Which key or pad button does each of the game's actions. The game reads
// every action by its default key (the rear brake is "X" to the code that
// brakes), and the input system turns the keys actually pressed into those
// defaults each frame, so a rebinding needs no change anywhere else.
class KeyBindings {
 public:
  enum Slot { Key = 0, AltKey = 1, Pad = 2 };
  static constexpr int kSlots = 3;

  struct Action {
    std::string id;     // as the settings file writes it ("rearBrake")
    std::string label;  // as the controls panel shows it ("Rear brake")
    KeyCode defaults[kSlots];
  };

  // The actions of the controls table, in its order.
  static const std::vector<Action>& Actions();
  // Index into Actions(), or -1.
  static int Find(std::string_view id);

  static KeyBindings& Current();

  KeyCode Get(int action, Slot slot) const;
  // Binds `key` to an action's slot. Refused, with `error` saying why, when
  // the key belongs to another action or slot, or does not fit the slot (pad
  // buttons go to the pad, keys to the keyboard; mouse buttons are the
  // menus'). KeyCode::None clears the slot. Saves the settings.
  bool Bind(int action, Slot slot, KeyCode key, std::string& error);
  // Every action back to its defaults. Saves the settings.
  void ResetDefaults();
  bool IsDefault() const;

  // The action and slot `key` is bound to, or false.
  bool Owner(KeyCode key, int& action, Slot& slot) const;
  // What the game sees for the keys held on the devices.
  std::bitset<kKeyCodeCount> Translate(const std::bitset<kKeyCodeCount>& physical) const;
  // The key on the devices the game's `logical` key is read from (the first
  // of its slots), KeyCode::None when nothing gives it.
  KeyCode Physical(KeyCode logical) const;
  // The game's key for one pressed on the devices; `key` when no binding
  // touches it, None when it lost its action.
  KeyCode Logical(KeyCode key) const;

  // Follows the settings file; logs each bad entry and keeps its default.
  void Load(const nlohmann::ordered_json& j);
  nlohmann::ordered_json ToJson() const;
  // Reloads from UserSettings when they changed since the last look.
  void Sync();

  static std::string DisplayName(KeyCode key);

 private:
  KeyBindings();
  void Rebuild();
  void Store();

  std::vector<std::array<KeyCode, kSlots>> bound_;
  // Keys whose plain meaning gives way to the bindings: every default and
  // every bound key.
  std::bitset<kKeyCodeCount> claimed_;
  uint64_t seenRevision_ = 0;
};

}  // namespace engine
