#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

// The saved document's members, record by record, in document order. The
// writer and the reader of SaveDataJson both walk these lists and nothing
// else, so a field is saved and loaded, or neither. A new field goes here
// once, at the end of its record: the order is the order in every saved
// document.
//
// A visitor gets each member's name and field (const when writing):
//   Bool, String, Float(name, field)
//   Int(name, field, lo, hi)         read values are held to [lo, hi]
//   List(name, list)                 a list of records, each walked in turn
//   List(name, list, lo, hi)         a list of ints
//   Object(name, record)             a nested record, walked in turn
// A member of the saved record named OutsideDigest{"name"} is left out of its
// integrity digest (the digest is computed with its new-game value); every
// other member is in it, new ones too.
namespace save_members {

struct OutsideDigest {
  const char* key;
  operator const char*() const { return key; }
};

template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();
// Coins are held below this when read, so adding any reward cannot overflow.
inline constexpr int kMaxCoins = 1'000'000'000;

template <class V, RecordOf<PlayerProps> R>
void Members(V& v, R& p) {
  v.String("playerName", p.playerName);
  v.Int("playerHealth", p.playerHealth, kIntMin, kIntMax);
  v.Int("playerDamage", p.playerDamage, kIntMin, kIntMax);
  v.Int("playerRange", p.playerRange, kIntMin, kIntMax);
  v.Bool("isLocked", p.isLocked);
}

template <class V, RecordOf<ModeSelectionSaveableAttributes> R>
void Members(V& v, R& m) {
  v.String("modeName", m.modeName);
  v.Bool("isLocked", m.isLocked);
  v.Int("rewardedVideosToWatch", m.rewardedVideosToWatch, 0, kIntMax);
}

template <class V, RecordOf<EnvironmentSaveableAttributes> R>
void Members(V& v, R& e) {
  v.String("name", e.name);
  v.Bool("locked", e.locked);
}

template <class V, RecordOf<Tovra_DailyRewardSaveableAttributes> R>
void Members(V& v, R& d) {
  v.String("name", d.name);
  v.Bool("isClaimed", d.isClaimed);
}

template <class V, RecordOf<Tovra_DailyRewardsSaveableData> R>
void Members(V& v, R& d) {
  v.List("rewards", d.rewards);
  v.String("lastRewardClaimTime", d.lastRewardClaimTime);
}

template <class V, RecordOf<RacingLevelProps> R>
void Members(V& v, R& t) {
  v.Int("levelNo", t.levelNo, 0, kIntMax);
  v.Bool("islooked", t.islooked);
  v.Float("levelBestTime", t.levelBestTime);
}

template <class V, RecordOf<storeSavebleAttributes> R>
void Members(V& v, R& s) {
  v.Int("watchedVideoCount", s.watchedVideoCount, 0, kIntMax);
}

template <class V, RecordOf<SpecialLevelSaveableAttributes> R>
void Members(V& v, R& e) {
  v.Int("levelNo", e.levelNo, 0, kIntMax);
  v.Bool("isLocked", e.isLocked);
  v.Bool("isCompleted", e.isCompleted);
}

template <class V, RecordOf<SaveData> R>
void Members(V& v, R& s) {
  // Unlock counters past a mode's level count would open buttons that do not
  // exist; below one, not even the first level could be played.
  v.Bool("RemoveAds", s.RemoveAds);
  v.Int("CareerLevelsUnlocked", s.CareerLevelsUnlocked, 1, GameManager::totalLevelsCount);
  v.Int("OffroadLevelsUnlocked", s.OffroadLevelsUnlocked, 1, GameManager::offroadTotalLevelsCount);
  v.Int("TimeLevelsUnlocked", s.TimeLevelsUnlocked, 1, GameManager::totalLevelsCount);
  v.Int("GTLevelsUnlocked", s.GTLevelsUnlocked, 1, GameManager::gt_StuntTotalLevelsCount);
  v.Int("extremeUnlocked", s.extremeUnlocked, 1, GameManager::extremeTotalLevelsCount);
  // The profile is not progress: renaming it leaves the digest alone.
  v.Int(OutsideDigest{"SelectedAvatar"}, s.SelectedAvatar, 0, kIntMax);
  v.String(OutsideDigest{"ProfileName"}, s.ProfileName);
  v.Bool(OutsideDigest{"ProfileCreated"}, s.ProfileCreated);
  v.Bool("isSound", s.isSound);
  v.Bool("isMusic", s.isMusic);
  v.Bool("isVibration", s.isVibration);
  v.Bool("isRightControls", s.isRightControls);
  v.Int("Coins", s.Coins, 0, kMaxCoins);
  v.List("Players", s.Players);
  v.List("playTime", s.playTime, 0, kIntMax);
  v.List("gameModes", s.gameModes);
  v.List("environments", s.environments);
  v.String(OutsideDigest{"hashOfSaveData"}, s.hashOfSaveData);
  v.Object("dailyRewardsData", s.dailyRewardsData);
  v.List("RacingLevelsData", s.RacingLevelsData);
  v.List("storeData", s.storeData);
  v.List("specialLevelsData", s.specialLevelsData);
}

}  // namespace save_members
