#include "game/frontend/Tovra_OfferWall.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"

void Tovra_OfferWall::Start() {
  if (!OfferWalls.empty()) {
    ShowOffers(false);
    StartRoutine(ShowWhenReady(), "ShowWhenReady");
  }
  StartRoutine(Poll(), "Poll");
}

void Tovra_OfferWall::ShowOffers(bool shown) {
  for (const engine::Ref<engine::GameObject>& offer : OfferWalls)
    if (offer) offer->SetActive(shown);
}

// The result panels freeze the game, so the offers count real seconds.
// A video that loads later still brings the offers up, as soon as it is ready.
engine::Routine Tovra_OfferWall::ShowWhenReady() {
  co_await engine::RealSeconds(1.0);
  while (!Tovra_AdsManager::IsVideoAvailable())
    co_await engine::RealSeconds(1.0);
  ShowOffers(true);
  GameManager::Instance().isVideoAvailable = true;
}

engine::Routine Tovra_OfferWall::Poll() {
  for (;;) {
    co_await engine::RealSeconds(1.0);
    ChekRewardedVideo();
  }
}

void Tovra_OfferWall::ChekRewardedVideo() {
  const bool ready = Tovra_AdsManager::IsVideoAvailable();
  for (const engine::Ref<engine::GameObject>& offer : OfferWalls)
    if (offer && offer->activeInHierarchy())
      if (auto* button = offer->GetComponent<engine::Button>()) button->SetInteractable(ready);
}

void Tovra_OfferWall::ShowRewardedVideo(int _index) {
  refIndex = _index;
  StopRoutine("ShowWhenReady");
  engine::Ref<Tovra_OfferWall> self = this;
  Tovra_AdsManager::ShowRewardedVideo([self] {
    if (self) self->RewardedVideoCompleted();
  });
  // One benefit per video, and each offer once: a doubled reward cannot be
  // doubled again.
  ShowOffers(false);
}

void Tovra_OfferWall::RewardedVideoCompleted() {
  Tovra_GameController* controller = Tovra_GameController::instance.get();
  if (!controller) return;
  if (refIndex == kDoubleCoins) {
    engine::Log::Info("Offer: coins doubled");
    controller->DoubleYourCoins();
  } else if (refIndex == kRevive) {
    controller->RevivePlayer();
  }
}
