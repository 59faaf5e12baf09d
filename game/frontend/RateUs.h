#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/frontend/RateUsScriptable.h"

// The rating prompt: hidden until the menu's rating button asks for it,
// then its panel pops in. The star page (StarsManagement) decides where the
// player goes next.
class RateUs : public engine::Behaviour {
 public:
  static constexpr const char* kAssetName = "RateUs";
  static constexpr float kPopInSeconds = 0.25f;

  static inline engine::Ref<RateUs> Instance;

  engine::Ref<engine::GameObject> TweenPanel;
  engine::Ease _ease = engine::Ease::OutBounce;
  RateUsScriptable asset;

  void ShowRateUs(bool val);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
