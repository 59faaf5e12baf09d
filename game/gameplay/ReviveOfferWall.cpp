/*
 * Offers a revive for a rewarded video while the game is frozen. ShowOfferWall starts a timer
 * whose end fails the level; watching the video pauses it, and completion revives the rider
 * through an event. Cancelling and running out both end in Fail.
 */
#include "game/gameplay/ReviveOfferWall.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/UiTweens.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"

using namespace engine;

bool ReviveOfferWall::IsRewardedVideoAvailable() const {
  return Tovra_AdsManager::IsVideoAvailable();
}

// False means nothing was opened or frozen, which lets CrashRevive fall back to the free panel.
bool ReviveOfferWall::ShowOfferWall() {
  if (!IsRewardedVideoAvailable()) {
    Log::Info("Rewarded Video Not Available !");
    return false;
  }
  if (OfferWall) OfferWall->SetActive(true);
  StartLifetimer();
  Time::timeScale = 0;
  return true;
}

void ReviveOfferWall::StartLifetimer() {
  if (ShowAdButton) ShowAdButton->SetInteractable(true);
  // A timer left from an earlier offer would otherwise run on and fail the level.
  if (timer_) timer_->Kill();
  timer_.reset();
  if (!timerProgressBar) return;
  timerProgressBar->SetFillAmount(1);
  if (timerCountDown) timerCountDown->text = std::to_string(static_cast<int>(lifetimeOfOfferwall));
  Ref<ReviveOfferWall> self = this;
  auto tween = DOFillAmount(timerProgressBar.get(), 0, lifetimeOfOfferwall);
  // SetUpdate(true) runs the tween on unscaled time, so it advances while the game is frozen.
  tween->SetEase(Ease::Linear).SetUpdate(true).SetTarget(this);
  // A raw pointer, because a shared one held in the tween's own callback would keep the tween
  // alive.
  Tween* raw = tween.get();
  tween->OnUpdate([self, raw] {
    if (!self || !self->timerCountDown) return;
    // With a lifetime of 10 and 3.7 seconds elapsed, this shows 10 - 3 = 7.
    int left =
        static_cast<int>(self->lifetimeOfOfferwall) - static_cast<int>(std::floor(raw->Elapsed()));
    self->timerCountDown->text = std::to_string(left);
  });
  tween->OnComplete([self] {
    if (self) self->Fail();
  });
  timer_ = tween;
}

void ReviveOfferWall::ShowRewardedVideo() {
  if (ShowAdButton) ShowAdButton->SetInteractable(false);
  // Paused so that the offer can't run out during the video.
  if (timer_) timer_->Pause();
  Ref<ReviveOfferWall> self = this;
  Tovra_AdsManager::ShowRewardedVideo([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

void ReviveOfferWall::RewardedVideoCompleted() {
  Time::timeScale = 1;
  if (timer_) timer_->Kill();
  timer_.reset();
  // Once per scene: the revive is the same however often it runs.
  if (!reviveListenerAdded_) {
    reviveListenerAdded_ = true;
    Ref<Tovra_GameController> controller = gameController;
    OnRewardedVideoComplete.AddListener([controller] {
      if (controller) controller->RevivePlayer();
    });
  }
  // Invoked after the listener is added, so the first video already revives.
  OnRewardedVideoComplete.Invoke();
  if (OfferWall) OfferWall->SetActive(false);
}

void ReviveOfferWall::CancelOfferWall() {
  if (timer_) timer_->Kill();
  timer_.reset();
  Fail();
}

void ReviveOfferWall::Fail() {
  Time::timeScale = 1;
  if (gameController) {
    // Set before LevelFailed so the short delay is in place when it runs.
    gameController->GameLooseDelay = 0.1f;
    gameController->LevelFailed();
  }
  gameObject()->SetActive(false);
}
