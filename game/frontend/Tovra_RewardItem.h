#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

// What a daily claim grants.
enum class RewardType {
  COINS = 0,
  PLAYER = 1,
  REMOVE_ADS = 2,
  UNLOCK_ALL_BIKES = 3,
  UNLOCK_EVERYTHING = 4
};

// One card of the daily rewards, in the order they are claimed.
struct Tovra_RewardItem {
  // The card's day label, also the saved element's name.
  std::string day;
  // How captions name the reward: the coin unit, a bicycle's name.
  std::string rewardName;
  engine::Ref<engine::Sprite> rewardImage;
  RewardType rewardType = RewardType::COINS;
  // Coins for a COINS card; what is paid is its whole part.
  float rewardAmount = 0;
  // Kept for the scene's sake; which bicycle a PLAYER card unlocks goes by
  // the card's place in the sequence.
  int playerIndexToUnlock = 0;
  bool claimed = false;
  // The card: its image and shine ("Shine") with "Text Day", "Image Reward"
  // and "Text Reward" below it.
  engine::Ref<engine::GameObject> rewardUiObject;
};
