#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button. onClick fires when a press and its release both land on the
// button; onPress and onRelease fire at each end of the press (held controls
// such as pedals use those).
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;

  // Clicks from code, with the same checks as a pointer click.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
