/*
 * Rotates through a list of promoted entries, picking one at random each round, and opens the
 * current entry's page when the button is pressed. The Rotate routine and Press share
 * adIndexToShow, which the routine sets and the press reads. The routine ends by hiding the panel
 * when ads were removed or the list is empty.
 */
#include "game/services/promotion/CrossPromotionAdHandler.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/state/SaveData.h"

void CrossPromotionAdHandler::Start() {
  // One listener for the component's life: each press opens one page.
  if (urlOpenerBtn && !listener_) {
    // The listener holds a reference it can test, so a press after this component is gone does
    // nothing.
    engine::Ref<CrossPromotionAdHandler> self(this);
    listener_ = urlOpenerBtn->onClick.AddListener([self] {
      if (self) self->Press();
    });
  }
  StartRoutine(Rotate(), "Rotate");
}

void CrossPromotionAdHandler::OnDestroy() {
  if (urlOpenerBtn && listener_) urlOpenerBtn->onClick.RemoveListener(listener_);
  // Zero stands for no listener, which is what Start tests before adding one.
  listener_ = 0;
}

engine::Routine CrossPromotionAdHandler::Rotate() {
  for (;;) {
    // Tested at the top of every round, so removing ads during a round hides the panel when the
    // next one begins.
    if (hideOnRemoveAds && SaveData::Instance().RemoveAds) {
      gameObject()->SetActive(false);
      co_return;
    }
    if (ads.empty()) {
      engine::Log::Warning("Cross promotion: no entries to show; panel hidden");
      gameObject()->SetActive(false);
      co_return;
    }
    adIndexToShow = engine::Random::Range(0, static_cast<int>(ads.size()));
    co_await engine::RealSeconds(kFirstDelay);
    const CrossPromotionAd& ad = ads[static_cast<std::size_t>(adIndexToShow)];
    if (iconHolder && ad.icon) iconHolder->sprite = ad.icon;
    if (titleText) titleText->text = ad.title;
    co_await engine::RealSeconds(kRotation);
  }
}

void CrossPromotionAdHandler::Press() {
  // Covers an empty list and an index out of range: with three entries only 0 to 2 pass.
  if (adIndexToShow < 0 || adIndexToShow >= static_cast<int>(ads.size())) return;
  const CrossPromotionAd& ad = ads[static_cast<std::size_t>(adIndexToShow)];
  OpenURL(ad.url, ad.title);
}

void CrossPromotionAdHandler::OpenURL(const std::string& url, const std::string&) {
  if (!engine::Application::OpenURL(url))
    engine::Log::Warning("Cross promotion: not a page to open: " + url);
}
