#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The gameplay panels' video offers: double the coins of a finished level
// (benefit 0) or revive the rider (benefit 1). The offers show once a
// rewarded video is ready, and their buttons are usable exactly while one is.
class Tovra_OfferWall : public engine::Behaviour {
 public:
  static constexpr int kDoubleCoins = 0;
  static constexpr int kRevive = 1;

  bool EnabeOfferWall = true;
  // Each offer is an object with a button on it.
  std::vector<engine::Ref<engine::GameObject>> OfferWalls;
  int SequenceID = 0;
  // What the video being watched pays for.
  int refIndex = 0;

  void ShowRewardedVideo(int _index);
  void ChekRewardedVideo();
  void RewardedVideoCompleted();

 protected:
  void Start() override;

 private:
  void ShowOffers(bool shown);
  engine::Routine ShowWhenReady();
  engine::Routine Poll();
};
