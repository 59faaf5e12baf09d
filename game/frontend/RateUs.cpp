#include "game/frontend/RateUs.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void RateUs::Awake() {
  Instance = this;
  if (std::optional<RateUsScriptable> loaded = RateUsScriptable::Load(kAssetName))
    asset = std::move(*loaded);
  // Hidden from the first frame on: the prompt covers the whole screen and
  // would take the player's first tap.
  gameObject()->SetActive(false);
}

void RateUs::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void RateUs::ShowRateUs(bool val) {
  gameObject()->SetActive(val);
  engine::Transform* self = transform();
  if (self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(true);
  engine::GameObject* panel = TweenPanel.get();
  if (!panel) return;
  panel->transform()->SetLocalScale(engine::Vector3::zero());
  if (!val) return;
  engine::DOScale(panel->transform(), 1.0f, kPopInSeconds)->SetEase(_ease).SetUpdate(true);
}
