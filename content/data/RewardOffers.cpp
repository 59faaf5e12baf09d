/*
 * Supplies the daily reward cards and the store's video offers, read from JSON on first use and
 * kept from then on. DailyRewards and Store each hold their own static cache and pass it to Cached
 * with a loader and a built-in list; a loader's failure is logged and the built-in list is cached
 * in its place. LoadDailyRewards and LoadStore can also be called directly with a path, in which
 * case they bypass the caches and report failure to the caller.
 */
#include "content/data/RewardOffers.h"

#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

constexpr auto kMust = JsonFields::kRequired;

constexpr std::pair<RewardType, std::string_view> kRewardTypes[] = {
    {RewardType::COINS, "COINS"},
    {RewardType::PLAYER, "PLAYER"},
    {RewardType::REMOVE_ADS, "REMOVE_ADS"},
    {RewardType::UNLOCK_ALL_BIKES, "UNLOCK_ALL_BIKES"},
    {RewardType::UNLOCK_EVERYTHING, "UNLOCK_EVERYTHING"}};
// The order counts as well as the names: LoadStore expects the offer at index i to have the type
// of entry i here, so moving an entry changes which files are accepted.
constexpr std::pair<UnlockingType, std::string_view> kUnlockingTypes[] = {
    {UnlockingType::UnlockAllLevels, "UnlockAllLevels"},
    {UnlockingType::UnlockAllPlayers, "UnlockAllPlayers"},
    {UnlockingType::UnlockAllGame, "UnlockAllGame"}};

void ReadReward(JsonFields& f, DailyRewardCard& card) {
  f.Text("day", card.day, kMust)
      .Text("rewardName", card.rewardName, kMust)
      .Choice("rewardType", card.rewardType, kRewardTypes, kMust)
      .Number("rewardAmount", card.rewardAmount, 0, 1e6f);
}

void ReadOffer(JsonFields& f, StoreOffer& offer) {
  f.Choice("btnType", offer.btnType, kUnlockingTypes, kMust)
      .Text("title", offer.title, kMust)
      .Text("caption", offer.caption, kMust)
      .Int("totalVideoCount", offer.totalVideoCount, 1, 100);
}

// Loads only while `cache` is empty, then returns a reference into it, so `cache` must outlive the
// caller's use of the list. A fallback list is cached like a loaded one: after a failure the file
// is not tried again and the error is logged once.
template <class T>
const std::vector<T>& Cached(std::optional<std::vector<T>>& cache, const char* what,
                             bool (*load)(const std::string&, std::vector<T>&, std::string&),
                             const std::string& path, std::vector<T> (*builtIn)()) {
  if (!cache) {
    std::vector<T> list;
    std::string error;
    if (!load(path, list, error)) {
      engine::Log::Error(std::string(what) + ": " + error + "; using the built-in list");
      list = builtIn();
    }
    cache = std::move(list);
  }
  return *cache;
}

}  // namespace

std::string RewardOffers::DailyRewardsPath() {
  return ContentFolder() + "/data/daily_rewards.json";
}

std::string RewardOffers::StorePath() {
  return ContentFolder() + "/data/store_offers.json";
}

bool RewardOffers::LoadDailyRewards(const std::string& path, std::vector<DailyRewardCard>& out,
                                    std::string& error) {
  return LoadJsonList<DailyRewardCard>(path, "rewards", &ReadReward, out, error);
}

bool RewardOffers::LoadStore(const std::string& path, std::vector<StoreOffer>& out,
                             std::string& error) {
  // Read into a local list first, so `out` stays as it was when the order check below rejects the
  // file.
  std::vector<StoreOffer> offers;
  if (!LoadJsonList<StoreOffer>(path, "offers", &ReadOffer, offers, error)) return false;
  // The store addresses its offers by place: levels, bicycles, whole game.
  for (size_t i = 0; i < offers.size(); ++i)
    if (offers[i].btnType != kUnlockingTypes[i < 3 ? i : 2].first) {
      // From the fourth offer on, the index is held at 2: a level offer at i = 3 fails with
      // "offers[3].btnType: expected UnlockAllGame in this place".
      error = path.substr(path.find_last_of('/') + 1) + ": offers[" + std::to_string(i) +
              "].btnType: expected " + std::string(kUnlockingTypes[i < 3 ? i : 2].second) +
              " in this place";
      return false;
    }
  out = std::move(offers);
  return true;
}

std::vector<DailyRewardCard> RewardOffers::BuiltInDailyRewards() {
  std::vector<DailyRewardCard> cards;
  // Each day pays 250 more than the last: i = 0 gives "Day 1" with 250 coins, i = 6 gives "Day 7"
  // with 1750.
  for (int i = 0; i < 7; ++i)
    cards.push_back({"Day " + std::to_string(i + 1), "COINS", RewardType::COINS,
                     250.0f * static_cast<float>(i + 1)});
  return cards;
}

std::vector<StoreOffer> RewardOffers::BuiltInStore() {
  // This list does not pass through LoadStore's order check, so the order levels, bicycles, whole
  // game has to be kept by hand here.
  return {{UnlockingType::UnlockAllLevels, "ALL LEVELS", "Every level of every mode", 5},
          {UnlockingType::UnlockAllPlayers, "ALL BICYCLES", "Every bicycle in the garage", 5},
          {UnlockingType::UnlockAllGame, "EVERYTHING", "All levels, all bicycles, no ads", 10}};
}

const std::vector<DailyRewardCard>& RewardOffers::DailyRewards() {
  static std::optional<std::vector<DailyRewardCard>> cache;
  return Cached(cache, "Daily rewards", &LoadDailyRewards, DailyRewardsPath(),
                &BuiltInDailyRewards);
}

const std::vector<StoreOffer>& RewardOffers::Store() {
  static std::optional<std::vector<StoreOffer>> cache;
  return Cached(cache, "Store offers", &LoadStore, StorePath(), &BuiltInStore);
}

}  // namespace content
