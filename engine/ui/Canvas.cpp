/*
 * Computes how a canvas scales to the screen and keeps it registered with the event system while
 * it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 ||
      Screen::height <= 0)
    return 1;
  // Blending logarithms balances doubling against halving. A 3840x1080 screen with a 1920x1080
  // reference gives 1 and 0; at a match of 0.5 the factor is 2^0.5, about 1.41.
  float logW = std::log2(Screen::width / referenceResolution.x);
  float logH = std::log2(Screen::height / referenceResolution.y);
  return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

RectTransform* Canvas::rectTransform() const {
  // Null when the object has a plain Transform.
  return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  // Pointer events start flowing once there is something to click.
  EventSystem::current();
}

void Canvas::OnEnable() {
  registration_ = EventSystem::current().RegisterCanvas(this);
}

void Canvas::OnDisable() {
  // The event system may not exist at this point, so it is looked up and checked first.
  if (EventSystem* es = Engine::Current().FindSystem<EventSystem>()) es->UnregisterCanvas(this);
}

}  // namespace engine
