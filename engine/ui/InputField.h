#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. A click focuses it; while focused, each frame's
// typed text goes in at the caret, Backspace deletes before it, Return (or a
// press elsewhere) ends the edit. Its text component mirrors the text and the
// placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name };

  int characterLimit = 0;  // 0: no limit; counts characters, not bytes
  ContentType contentType = ContentType::Standard;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (filtered by the content type and limit) and tells listeners.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDisable() override;
  void Update() override;

 private:
  void Assign(const std::string& value, bool notify);
  // Inserts one character at the caret if the content type allows it there.
  bool Insert(const std::string& ch);
  void Backspace();
  void Refresh();
  int Length() const;

  std::string text_;
  int caret_ = 0;  // in characters
  bool focused_ = false;
};

}  // namespace engine
