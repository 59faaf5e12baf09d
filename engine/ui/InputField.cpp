/*
 * Edits a UTF-8 string one character at a time. Typed text and values set from code both go
 * through Insert, which applies the limit and the content type. The caret counts characters, so
 * each edit splits the text, changes the list and joins it again. Input is read only while
 * focused, from ActivateInputField to DeactivateInputField, and Refresh has to follow a change of
 * text before it shows.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Splits UTF-8 text into characters; a broken sequence counts byte by byte.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xc3 shifted right by 5 is 6, so two bytes. A
    // stray continuation byte matches nothing and counts as one.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size()) n = 1;
    // Setting n to 1 also ends this loop. The broken lead byte is then taken alone, so no bytes
    // are lost and Join restores the input exactly.
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) n = 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Join(const std::vector<std::string>& chars) {
  std::string out;
  for (const std::string& c : chars)
    out += c;
  return out;
}

bool IsAsciiLetter(const std::string& c) {
  return c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0]));
}
bool IsDigit(const std::string& c) {
  return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

int InputField::Length() const {
  return static_cast<int>(Characters(text_).size());
}

void InputField::SetCaretPosition(int position) {
  caret_ = Mathf::Clamp(position, 0, Length());
}

void InputField::SetText(const std::string& value) {
  Assign(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Assign(value, false);
}

void InputField::Assign(const std::string& value, bool notify) {
  // Run the value through the same rules as typing, so code cannot store what
  // the player could not type.
  std::string before = text_;
  text_.clear();
  caret_ = 0;
  // Refused characters are dropped and the rest carry on: "12a3" as an IntegerNumber becomes
  // "123".
  for (const std::string& ch : Characters(value))
    Insert(ch);
  Refresh();
  // Compares the filtered result, so a value that filters down to the present text raises no
  // event.
  if (notify && text_ != before) onValueChanged.Invoke(text_);
}

bool InputField::Insert(const std::string& ch) {
  if (ch.empty() || (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) || ch == "\x7f")
    return false;
  std::vector<std::string> chars = Characters(text_);
  if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) return false;
  int at = Mathf::Clamp(caret_, 0, static_cast<int>(chars.size()));
  std::string c = ch;
  switch (contentType) {
    case ContentType::Standard:
      break;
    case ContentType::IntegerNumber:
      if (c == "-") {
        // A minus is accepted only at the very front and only once. The next test keeps digits
        // from going in before it: with "-5" and the caret at 0, a "3" is refused.
        if (at != 0 || (!chars.empty() && chars[0] == "-")) return false;
      } else if (!IsDigit(c) || (at == 0 && !chars.empty() && chars[0] == "-")) {
        return false;
      }
      break;
    case ContentType::Alphanumeric:
      if (!IsAsciiLetter(c) && !IsDigit(c)) return false;
      break;
    case ContentType::Name: {
      std::string prev = at > 0 ? chars[at - 1] : "";
      std::string next = at < static_cast<int>(chars.size()) ? chars[at] : "";
      if (c == " " || c == "'") {
        // No leading, doubled or touching separators.
        if (prev.empty() || prev == " " || prev == "'" || next == " " || next == "'") return false;
      } else if (c.size() == 1 && !IsAsciiLetter(c)) {
        return false;
      } else if (c.size() == 1) {
        // Words start with a capital, the rest in lower case.
        bool wordStart = prev.empty() || prev == " ";
        // Typing "mARY ann" therefore gives "Mary Ann".
        c[0] = static_cast<char>(wordStart ? std::toupper(static_cast<unsigned char>(c[0]))
                                           : std::tolower(static_cast<unsigned char>(c[0])));
      }
      break;
    }
  }
  chars.insert(chars.begin() + at, c);
  text_ = Join(chars);
  caret_ = at + 1;
  return true;
}

void InputField::Backspace() {
  std::vector<std::string> chars = Characters(text_);
  int at = Mathf::Clamp(caret_, 0, static_cast<int>(chars.size()));
  if (at == 0) return;
  chars.erase(chars.begin() + (at - 1));
  text_ = Join(chars);
  caret_ = at - 1;
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = Length();
  // Selecting this object deselects the previous one, so another field that was being edited ends
  // its edit through OnDeselect.
  if (EventSystem::current().currentSelectedGameObject() != gameObject())
    EventSystem::current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates or deselects the field does not raise
  // onEndEdit again.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::string before = text_;
  bool end = false;
  for (const std::string& ch : Characters(Input::inputString())) {
    if (ch == "\b") {
      Backspace();
    } else if (ch == "\n" || ch == "\r") {
      // Whatever follows the line break in this frame's input is dropped.
      end = true;
      break;
    } else {
      Insert(ch);
    }
  }
  // Backspace can arrive as a character, a key press or both. The key counts only when the text
  // held no '\b', so one press deletes one character.
  if (Input::GetKeyDown(KeyCode::Backspace) && Input::inputString().find('\b') == std::string::npos)
    Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) end = true;
  // Listeners hear at most one change per frame, however many characters came in, and before the
  // edit ends.
  if (text_ != before) {
    Refresh();
    onValueChanged.Invoke(text_);
  }
  if (end) {
    // Clearing the selection normally ends the edit through OnDeselect. The direct call afterwards
    // covers a field that was focused but not selected, and does nothing otherwise.
    if (EventSystem::current().currentSelectedGameObject() == gameObject())
      EventSystem::current().SetSelectedGameObject(nullptr);
    DeactivateInputField();
  }
}

}  // namespace engine
