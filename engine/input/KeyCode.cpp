/*
 * Converts between key codes and their text names, so scripts can name keys and code can print
 * them. One table, indexed by the numeric key code, serves both directions: parsing searches it
 * and casts the index found, while naming indexes it directly. A second table of short forms is
 * searched when the first has no match. Both tables are constant, so calls share no changing state
 * and may come in any order.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <iterator>
#include <string>

namespace engine {

namespace {

// The position of an entry is its key code, so this order must match the enum. A new key needs its
// name at the same index as its enumerator.
constexpr std::string_view kNames[] = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Delete",
    "Home",
    "End",
    "Slash",
    "Backslash",
    "Period",
    "Comma",
    "Minus",
    "Equals",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "BackQuote",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Mouse0",
    "Mouse1",
    "Mouse2",
    "JoystickButton0",
    "JoystickButton1",
    "JoystickButton2",
    "JoystickButton3",
    "JoystickButton4",
    "JoystickButton5",
    "JoystickButton6",
    "JoystickButton7",
    "JoystickButton8",
    "JoystickButton9",
    "JoystickButton10",
    "JoystickButton11",
    "JoystickButton12",
    "JoystickButton13",
    "JoystickButton14",
    "JoystickButton15",
    "JoystickButton16",
    "JoystickButton17",
    "JoystickButton18",
    "JoystickButton19",
};

// Catches a missing or extra name but not two swapped ones, which would compile and parse to the
// wrong keys.
static_assert(std::size(kNames) == kKeyCodeCount, "one name per key code");

// Short forms people type in scripts.
struct Alias {
  std::string_view name;
  KeyCode key;
};
// Several short forms may lead to one key, as "ctrl", "control" and "leftctrl" do. KeyName never
// returns these, so "esc" parses to a key that prints as "Escape".
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},
    {"esc", KeyCode::Escape},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},
    {"control", KeyCode::LeftControl},
    {"alt", KeyCode::LeftAlt},
    {"leftctrl", KeyCode::LeftControl},
    {"rightctrl", KeyCode::RightControl},
    {"back", KeyCode::Backspace},
    {"del", KeyCode::Delete},
    {"/", KeyCode::Slash},
    {"\\", KeyCode::Backslash},
    {".", KeyCode::Period},
    {",", KeyCode::Comma},
    {"-", KeyCode::Minus},
    {"=", KeyCode::Equals},
    {";", KeyCode::Semicolon},
    {"'", KeyCode::Quote},
    {"[", KeyCode::LeftBracket},
    {"]", KeyCode::RightBracket},
    {"`", KeyCode::BackQuote},
};

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a plain char above 127 can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Returns None for an empty or unknown name, so a caller can't tell a typo from the literal text
// "None".
KeyCode ParseKeyName(std::string_view name) {
  if (name.empty()) return KeyCode::None;
  // A bare digit is an offset from Alpha0, so "7" gives Alpha0 + 7, or Alpha7. This needs the ten
  // digit codes to stay consecutive.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  // Starts at 1 because index 0 is None, which the final return yields anyway. Full names are
  // tried before short forms and win if both ever match.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
  for (const Alias& a : kAliases)
    if (EqualsIgnoreCase(name, a.name)) return a.key;
  return KeyCode::None;
}

// Codes outside the table, Count included, read as "None". The view points at a string literal, so
// it stays valid for the whole run.
std::string_view KeyName(KeyCode key) {
  int i = static_cast<int>(key);
  if (i < 0 || i >= kKeyCodeCount) return kNames[0];
  return kNames[i];
}

}  // namespace engine
