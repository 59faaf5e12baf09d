/*
 * Reads the daily reward cards and the store offers from JSON into typed lists and keeps both for
 * the rest of the run. A getter goes through Cached, which runs the loader on first use and takes
 * the hard-coded list if loading fails. The loaders share small field readers that return false
 * with a message locating the bad value. A loader collects entries in a local vector and moves it
 * to the caller after the last one has passed, so a failed load leaves `out` untouched.
 */
#include "content/data/RewardOffers.h"

#include <cmath>
#include <optional>

#include "content/data/ContentFolder.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// LoadDailyRewards casts a name's position here straight to RewardType, so the order has to follow
// the enum's values.
constexpr const char* kRewardTypes[] = {"COINS", "PLAYER", "REMOVE_ADS", "UNLOCK_ALL_BIKES",
                                        "UNLOCK_EVERYTHING"};
// The position serves twice: it is cast to UnlockingType, and it is the place the offer must hold
// in the file.
constexpr const char* kUnlockingTypes[] = {"UnlockAllLevels", "UnlockAllPlayers", "UnlockAllGame"};

// The list under `key` of the file at `path`, or why not.
std::optional<Json> ListOf(const std::string& path, const char* key, std::string& file,
                           std::string& error) {
  // A path without a slash works too: find_last_of gives npos, npos + 1 wraps to 0 and the whole
  // path is kept.
  file = path.substr(path.find_last_of('/') + 1);
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    error = readError;
    return std::nullopt;
  }
  // The order of the tests matters: `contains` comes before `[]`, so a missing key is not looked
  // up. An empty list counts as bad, which sends the getter to its built-in list.
  if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_array() || (*doc)[key].empty()) {
    error = file + ": " + key + ": expected a list";
    return std::nullopt;
  }
  // Copied out, because the document that owns the list is destroyed on return.
  return (*doc)[key];
}

// Reads a required string. An empty one passes, and `out` keeps its value on failure.
bool Text(const Json& j, const char* key, std::string& out, const std::string& where,
          std::string& error) {
  if (!j.contains(key) || !j[key].is_string()) {
    error = where + "." + key + ": expected a string";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// Turns a name into its index in `names`, with N deduced from the array. The match is exact, case
// included: "REMOVE_ADS" in kRewardTypes gives 2.
template <size_t N>
bool Member(const Json& j, const char* key, const char* const (&names)[N], int& out,
            const std::string& where, std::string& error) {
  std::string name;
  if (!Text(j, key, name, where, error)) return false;
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      out = static_cast<int>(i);
      return true;
    }
  std::string all;
  for (const char* n : names)
    all += std::string(all.empty() ? "" : ", ") + n;
  error = where + "." + key + ": expected one of " + all + ", not '" + name + "'";
  return false;
}

// Reads an optional number. A missing key succeeds and leaves `out` alone, so the value the caller
// put there is the default. Both limits are inclusive.
bool Number(const Json& j, const char* key, double min, double max, double& out,
            const std::string& where, std::string& error) {
  if (!j.contains(key)) return true;
  const Json& v = j[key];
  // is_number has to come first, since get<double> throws on a string or an object.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
      v.get<double>() > max) {
    error = where + "." + key + ": expected a number from " +
            std::to_string(static_cast<long long>(min)) + " to " +
            std::to_string(static_cast<long long>(max));
    return false;
  }
  out = v.get<double>();
  return true;
}

// The cache is filled on failure as well, so a bad file is read and logged once, not on every
// call. The returned reference stays good because nothing empties the cache again.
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
  std::string file;
  std::optional<Json> list = ListOf(path, "rewards", file, error);
  if (!list) return false;
  std::vector<DailyRewardCard> cards;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& j = (*list)[i];
    std::string where = file + ": rewards[" + std::to_string(i) + "]";
    DailyRewardCard card;
    int type = 0;
    double amount = 0;
    if (!j.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    // The chain stops at the first bad field, so `error` describes that one.
    if (!Text(j, "day", card.day, where, error) ||
        !Text(j, "rewardName", card.rewardName, where, error) ||
        !Member(j, "rewardType", kRewardTypes, type, where, error) ||
        !Number(j, "rewardAmount", 0, 1e6, amount, where, error))
      return false;
    card.rewardType = static_cast<RewardType>(type);
    card.rewardAmount = static_cast<float>(amount);
    cards.push_back(std::move(card));
  }
  out = std::move(cards);
  return true;
}

bool RewardOffers::LoadStore(const std::string& path, std::vector<StoreOffer>& out,
                             std::string& error) {
  std::string file;
  std::optional<Json> list = ListOf(path, "offers", file, error);
  if (!list) return false;
  std::vector<StoreOffer> offers;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& j = (*list)[i];
    std::string where = file + ": offers[" + std::to_string(i) + "]";
    StoreOffer offer;
    int type = 0;
    // Stands when the file gives no totalVideoCount.
    double videos = 1;
    if (!j.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    if (!Member(j, "btnType", kUnlockingTypes, type, where, error) ||
        !Text(j, "title", offer.title, where, error) ||
        !Text(j, "caption", offer.caption, where, error) ||
        !Number(j, "totalVideoCount", 1, 100, videos, where, error))
      return false;
    // Number lets fractions through: 5.0 passes here, 2.5 is refused.
    if (videos != std::floor(videos)) {
      error = where + ".totalVideoCount: expected a whole number";
      return false;
    }
    // The store addresses its offers by place: levels, bicycles, whole game.
    if (type != static_cast<int>(i)) {
      // `type` is at most 2, so a fourth entry can't match its place and is refused; clamping the
      // index to 2 keeps that message inside the array. A shorter list in the right order passes.
      error = where + ".btnType: expected " + kUnlockingTypes[i < 3 ? i : 2] + " in this place";
      return false;
    }
    offer.btnType = static_cast<UnlockingType>(type);
    offer.totalVideoCount = static_cast<int>(videos);
    offers.push_back(std::move(offer));
  }
  out = std::move(offers);
  return true;
}

// Seven coin cards rising by 250 a day: 250 on day 1, 1750 on day 7.
std::vector<DailyRewardCard> RewardOffers::BuiltInDailyRewards() {
  std::vector<DailyRewardCard> cards;
  for (int i = 0; i < 7; ++i)
    cards.push_back({"Day " + std::to_string(i + 1), "COINS", RewardType::COINS,
                     250.0f * static_cast<float>(i + 1)});
  return cards;
}

// Keeps the same order that LoadStore demands, since offers are found by place.
std::vector<StoreOffer> RewardOffers::BuiltInStore() {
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
