#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. Its graphic (the checkmark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Sets the value and tells the listeners if it changed; in a group, turning
  // one on turns the others off, and the last one on cannot be turned off
  // unless the group allows it.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  // Builders set the graphic after creation; show it right before the first frame.
  void Start() override { ShowGraphic(); }

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
