/*
 * Empties the stars on a tap, blocks further taps and fills them one at a time, the end of each
 * fill starting the next. `index` is the star being filled, so OnclickStars sets it to 0 before
 * FillStars, which calls itself until `index` reaches the rating. Enabling the page again clears
 * the stars and lets them be tapped.
 */
#include "game/frontend/StarsManagement.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/tween/UiTweens.h"
#include "game/frontend/RateUs.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

}  // namespace

void StarsManagement::OnEnable() {
  ResetStars();
  SetTappable(true);
  // A prompt opened again asks again, rather than showing last time's answer.
  Show(_RateUs, false);
  Show(_ThankYou, false);
}

void StarsManagement::ResetStars() {
  for (const engine::Ref<engine::Image>& star : Stars)
    if (star) star->SetFillAmount(0);
}

void StarsManagement::SetTappable(bool tappable) {
  for (const engine::Ref<engine::Image>& star : Stars)
    if (star) star->raycastTarget = tappable;
}

void StarsManagement::OnclickStars(int x) {
  ResetStars();
  SetTappable(false);
  index = 0;
  FillStars(x);
}

void StarsManagement::FillStars(int totalStarsToFill) {
  // With `RatingStar` at 3, a rating of 4 offers the store and 3 gets the thanks. This comes
  // before the range check, so the answer shows even with no star to fill.
  bool toStore = totalStarsToFill > RatingStar;
  Show(_RateUs, toStore);
  Show(_ThankYou, !toStore);
  if (index < 0 || index >= static_cast<int>(Stars.size())) return;
  engine::Image* star = Stars[static_cast<size_t>(index)].get();
  if (!star) return;
  // The fill may finish after the page is gone, so the callback holds a Ref and tests it first.
  engine::Ref<StarsManagement> self = this;
  engine::DOFillAmount(star, 1, kFillSeconds)
      ->SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([self, totalStarsToFill] {
        if (!self) return;
        ++self->index;
        if (self->index < totalStarsToFill) self->FillStars(totalStarsToFill);
      });
}

void StarsManagement::ShowRateUs() {
  RateUs* prompt = RateUs::Instance.get();
  if (prompt) {
    std::string url = RateUsScriptable::For(prompt->asset.RateUrl, prompt->asset.Platforms);
    if (!url.empty()) engine::Application::OpenURL(url);
    prompt->ShowRateUs(false);
  }
  // Set even when there is no prompt or no store address.
  engine::KeyValueStore::SetInt(kRatedKey, 1);
  engine::KeyValueStore::Save();
}

void StarsManagement::ThankYou() {
  if (RateUs* prompt = RateUs::Instance.get()) prompt->ShowRateUs(false);
}
