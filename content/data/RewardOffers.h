#pragma once

#include <string>
#include <vector>

#include "game/frontend/Tovra_RewardItem.h"
#include "game/frontend/Tovra_StoreManager.h"

namespace content {

// One card of the daily reward sequence (content/data/daily_rewards.json).
struct DailyRewardCard {
  std::string day;
  std::string rewardName;
  RewardType rewardType = RewardType::COINS;
  float rewardAmount = 0;
};

// One unlock-by-video offer of the store (content/data/store_offers.json).
struct StoreOffer {
  UnlockingType btnType = UnlockingType::UnlockAllLevels;
  std::string title;
  std::string caption;
  int totalVideoCount = 1;
};

// The designer's lists. A bad file or value is logged naming the file and
// field, and the built-in list takes its place.
class RewardOffers {
 public:
  static const std::vector<DailyRewardCard>& DailyRewards();
  static const std::vector<StoreOffer>& Store();
  // Read one file; false with `error` naming the file and field.
  static bool LoadDailyRewards(const std::string& path, std::vector<DailyRewardCard>& out,
                               std::string& error);
  static bool LoadStore(const std::string& path, std::vector<StoreOffer>& out, std::string& error);
  static std::string DailyRewardsPath();
  static std::string StorePath();
  static std::vector<DailyRewardCard> BuiltInDailyRewards();
  static std::vector<StoreOffer> BuiltInStore();
};

}  // namespace content
