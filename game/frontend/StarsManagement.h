#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The rating page: the player taps one of five stars, the stars light up
// one after another, and a rating above `RatingStar` offers the store while
// a lower one ends with thanks.
class StarsManagement : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 0.1f;
  static constexpr const char* kRatedKey = "RateUs";

  std::vector<engine::Ref<engine::Image>> Stars;
  int RatingStar = 3;
  engine::Ref<engine::GameObject> _RateUs;
  engine::Ref<engine::GameObject> _ThankYou;
  int index = 0;

  void ResetStars();
  // Bound to star i with x = i + 1.
  void OnclickStars(int x);
  void FillStars(int totalStarsToFill);
  // To the store page for this platform.
  void ShowRateUs();
  void ThankYou();

 protected:
  void OnEnable() override;

 private:
  void SetTappable(bool tappable);
};
