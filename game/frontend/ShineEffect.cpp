#include "game/frontend/ShineEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void ShineEffect::OnEnable() {
  t_ = 0;
  if (shine) shine->gameObject()->SetActive(true);
}

void ShineEffect::OnDisable() {
  if (shine) shine->gameObject()->SetActive(false);
}

void ShineEffect::Update() {
  engine::RectTransform* glint = RectOf(shine.get());
  engine::RectTransform* own = RectOf(this);
  if (!glint || !own) return;
  // Real time: the menus run while a ride's pause has the game frozen.
  t_ += engine::Time::unscaledDeltaTime;
  float period = sweepSeconds + pauseSeconds;
  if (t_ >= period) t_ -= period;
  float width = own->rect().width;
  float k = sweepSeconds > 0 ? t_ / sweepSeconds : 1;
  bool sweeping = k < 1;
  shine->SetEnabled(sweeping);
  // Within the button: a glint past its edge would show over its neighbours.
  if (sweeping) glint->anchoredPosition.x = (k - 0.5f) * (width - glint->sizeDelta.x);
}
