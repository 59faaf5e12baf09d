#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// Pops a panel's items in one after another each time the panel opens:
// scaled up from nothing (or from `scaleFrom`), optionally spun and faded in.
class UIAnimationsManager : public engine::Behaviour {
 public:
  enum class ScaleType {
    linear,
    easeOutBack,
    easeInBack,
    easeInBounce,
    easeOutBounce,
    easeOutElastic,
    easeInElastic
  };
  // first: pop in; second: pop in while spinning; third: slide in from the
  // left; forth: fade in only.
  enum class AnimationType { firstAnimType, secondAnimType, thirdAnimType, forthAnimType };

  std::vector<engine::Ref<engine::GameObject>> scaleAbleItems;
  std::vector<engine::Ref<engine::GameObject>> nonScaleAbleItems;
  bool isInitialDelay = false;
  float initialDelay = 0;
  float scaleTime = 0.3f;
  float nextScaleDelay = 0.08f;
  float appearTime = 0.3f;
  int noOfRotations = 1;
  bool alphaChange = false;
  bool fromTo = false;
  engine::Vector3 scaleFrom = engine::Vector3::zero();
  engine::Vector3 scaleTo = engine::Vector3::one();
  // Runs in real time, so it plays over a frozen game too.
  bool ignoreTime = true;
  ScaleType scaleType = ScaleType::easeOutBack;
  AnimationType animationType = AnimationType::firstAnimType;
  // Puts the items back to their end state when the panel closes midway.
  bool reFresh = true;

  static engine::Ease ToEase(ScaleType type);
  // When the item at `index` starts moving.
  float StartDelay(size_t index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Animate(engine::GameObject* item, float delay, bool scaled);
  std::vector<engine::TweenHandle> running_;
};
