#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ControlHub;

// Two on-screen sticks (right: pedal and steer; left: weight shift) and a few
// named buttons. Sits above them so their pointer events reach it.
class mobileControls : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
 public:
  engine::Ref<engine::Image> bgImgJoyRight;
  engine::Ref<engine::Image> bgImgJoyLeft;
  engine::Ref<engine::Image> joystickImg;
  engine::Ref<engine::Image> joystickImgLeft;
  engine::Vector3 inputVector;
  engine::Vector3 inputVectorLeft;
  engine::Ref<engine::GameObject> ctrlHub;
  engine::Ref<ControlHub> controlHub;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The stick's value from a pointer over its background, whose pivot is its
  // bottom-right corner; moves the knob to match.
  static bool StickValue(engine::Image* background, engine::Image* knob,
                         const engine::PointerEventData& eventData, engine::Vector3& out);
};
