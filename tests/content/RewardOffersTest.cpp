/*
 * Checks the loaders of the daily rewards and the store offers against the lists the game ships
 * and against small broken files. The broken files are written into the test's own data directory
 * and then loaded by path. A loader returns false on bad input and describes the file and field in
 * its error string, which the tests search for the expected text.
 */
#include <fstream>
#include <string>
#include <vector>

#include "content/data/RewardOffers.h"
#include "tests/support/EngineTest.h"

using content::DailyRewardCard;
using content::RewardOffers;
using content::StoreOffer;

namespace {

class RewardOffersData : public spokes::test::EngineTest {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A second call with the same name replaces the file.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = data_->str() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(RewardOffersData, TheShippedListsHoldFifteenDaysAndTheThreeOffersInPlace) {
  std::vector<DailyRewardCard> cards;
  std::string error;
  ASSERT_TRUE(RewardOffers::LoadDailyRewards(RewardOffers::DailyRewardsPath(), cards, error))
      << error;
  // The size is asserted, not just expected, because the checks below index up to card 14.
  ASSERT_EQ(cards.size(), 15u);
  // The bicycle cards sit where the claim unlocks a bicycle; the large
  // last card is the biggest reward.
  for (size_t i : {1u, 6u, 9u})
    EXPECT_EQ(cards[i].rewardType, RewardType::PLAYER) << i;
  EXPECT_EQ(cards[14].rewardType, RewardType::UNLOCK_EVERYTHING);

  std::vector<StoreOffer> offers;
  ASSERT_TRUE(RewardOffers::LoadStore(RewardOffers::StorePath(), offers, error)) << error;
  ASSERT_EQ(offers.size(), 3u);
  // The numeric value of each button type must equal its position in the list, so the order of the
  // offers in the file is part of the data.
  for (size_t i = 0; i < offers.size(); ++i)
    EXPECT_EQ(static_cast<size_t>(offers[i].btnType), i);
}

TEST_F(RewardOffersData, ABadValueNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  std::vector<DailyRewardCard> cards;
  for (const Case& c :
       {Case{R"({"rewards": []})", "daily.json: rewards: expected a list"},
        Case{R"({"rewards": [{"day": "Day 1", "rewardName": "C", "rewardType": "GEMS"}]})",
             "daily.json: rewards[0].rewardType: expected one of COINS"},
        Case{R"({"rewards": [{"day": "Day 1", "rewardName": "C", "rewardType": "COINS",
                 "rewardAmount": -5}]})",
             "daily.json: rewards[0].rewardAmount: expected a number from 0"},
        Case{R"({"rewards": [{"rewardName": "C", "rewardType": "COINS"}]})",
             "daily.json: rewards[0].day: missing"}}) {
    // A new error string for each case keeps a message left by the case before from satisfying the
    // search.
    std::string error;
    EXPECT_FALSE(RewardOffers::LoadDailyRewards(Write("daily.json", c.text), cards, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::vector<StoreOffer> offers;
  std::string error;
  // UnlockAllPlayers is refused here because of its position: the first place belongs to
  // UnlockAllLevels.
  EXPECT_FALSE(RewardOffers::LoadStore(
      Write("store.json", R"({"offers": [{"btnType": "UnlockAllPlayers", "title": "B",
                                          "caption": "c", "totalVideoCount": 3}]})"),
      offers, error));
  EXPECT_NE(error.find("store.json: offers[0].btnType: expected UnlockAllLevels in this place"),
            std::string::npos)
      << error;
  // The type is right this time, so loading gets as far as the count, where 2.5 is refused and not
  // rounded.
  EXPECT_FALSE(RewardOffers::LoadStore(
      Write("store.json", R"({"offers": [{"btnType": "UnlockAllLevels", "title": "B",
                                          "caption": "c", "totalVideoCount": 2.5}]})"),
      offers, error));
  EXPECT_NE(error.find("totalVideoCount: expected a whole number"), std::string::npos) << error;
}

}  // namespace
