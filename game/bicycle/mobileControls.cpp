/*
 * Turns pointer events into ControlHub values. A press is sorted by the name of the object under
 * it: a stick press runs through the drag path, where the pointer's position selects the stick and
 * StickValue converts it, while a button press sets one flag. Values stay in the hub between
 * events, and a release resets the sticks and clears the hub.
 */
#include "game/bicycle/mobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

namespace {

Image* FirstChildImage(Image* background) {
  if (!background || background->transform()->childCount() == 0) return nullptr;
  return background->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}

}  // namespace

void mobileControls::Start() {
  ctrlHub = GameObject::Find("gameScenario");
  if (ctrlHub) controlHub = ctrlHub->GetComponent<ControlHub>();
  joystickImg = FirstChildImage(bgImgJoyRight.get());
  joystickImgLeft = FirstChildImage(bgImgJoyLeft.get());
}

void mobileControls::Update() {
  // The restart key works whatever the layout; the step that restarts clears it.
  if (controlHub && Input::GetKeyDown(KeyCode::R)) controlHub->restartBike = true;
}

// On false, neither `out` nor the knob has been touched, so callers keep their previous stick
// value.
bool mobileControls::StickValue(Image* background, Image* knob, const PointerEventData& eventData,
                                Vector3& out) {
  if (!background) return false;
  RectTransform* rt = background->rectTransform();
  Vector2 p;
  if (!rt || !rt->ScreenToLocal(eventData.position, p)) return false;
  Vector2 size = rt->sizeDelta;
  if (size.x == 0 || size.y == 0) return false;
  p.x /= size.x;
  p.y /= size.y;
  // With the pivot at the bottom right, local x runs from -width to 0 and y from 0 to height. The
  // centre (-0.5, 0.5) therefore maps to (0, 0), and the top-right corner (0, 1) to (1, 1), which
  // is shortened to about (0.71, 0.71) so diagonals are no stronger than straight pushes.
  out = Vector3(2 * p.x + 1, 0, 2 * p.y - 1);
  if (out.magnitude() > 1) out = out.normalized();
  if (knob && knob->rectTransform())
    knob->rectTransform()->anchoredPosition = Vector2(out.x * size.x / 2, out.z * size.y / 2);
  return true;
}

void mobileControls::OnPointerDown(PointerEventData& eventData) {
  GameObject* under = eventData.pointerCurrentRaycast.get();
  if (!under) return;
  const std::string& name = under->name;
  // Handled before the hub check, so the knob follows the finger even when no hub was found.
  if (name == "Stick") {
    OnDrag(eventData);
    return;
  }
  if (!controlHub) return;
  if (name == "Button_X")
    controlHub->rearBrakeOn = true;
  else if (name == "Button_R")
    controlHub->restartBike = true;
  else if (name == "Button_Rf")
    controlHub->fullRestartBike = true;
  else if (name == "Button_rev")
    controlHub->reverse = true;
}

void mobileControls::OnDrag(PointerEventData& eventData) {
  int half = Screen::width / 2;
  // The right stick answers at any height, the left one only below 170 pixels. On a 1000 pixel
  // wide screen, x = 500 belongs to neither.
  if (eventData.position.x > half) {
    if (!StickValue(bgImgJoyRight.get(), joystickImg.get(), eventData, inputVector)) return;
    if (!controlHub) return;
    controlHub->Vertical = inputVector.z;
    controlHub->Horizontal = inputVector.x;
  } else if (eventData.position.x < half && eventData.position.y < 170) {
    if (!StickValue(bgImgJoyLeft.get(), joystickImgLeft.get(), eventData, inputVectorLeft)) return;
    if (!controlHub) return;
    controlHub->VerticalMassShift = inputVectorLeft.z;
    controlHub->HorizontalMassShift = inputVectorLeft.x;
  }
}

// Any release resets both sticks, whichever stick or button it came from.
void mobileControls::OnPointerUp(PointerEventData& eventData) {
  inputVector = inputVectorLeft = Vector3::zero();
  for (Image* knob : {joystickImg.get(), joystickImgLeft.get()})
    if (knob && knob->rectTransform()) knob->rectTransform()->anchoredPosition = Vector2(0, 0);
  if (controlHub) controlHub->Clear();
}
