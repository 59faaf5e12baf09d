/*
 * Holds the one shared progress record, created on first use, and builds separate records from
 * individual field values.
 */
#include "game/state/SaveData.h"

#include <utility>

SaveData& SaveData::Instance() {
  static SaveData instance;
  return instance;
}

// The default constructor runs first, so a field without a parameter, such as ProfileName or
// hashOfSaveData, keeps its new-game value. Mind the argument order: swapping timeLevelsUnlocked
// and gtLevelsUnlocked in a call still compiles.
SaveData::SaveData(bool ads, int careerLevelsUnlocked, int offroadLevelsUnlocked,
                   int timeLevelsUnlocked, int gtLevelsUnlocked, int coins, bool sound, bool music,
                   bool vibration, bool rightControls, std::vector<int> playTimes,
                   std::vector<PlayerProps> players,
                   std::optional<std::vector<ModeSelectionSaveableAttributes>> modes,
                   std::optional<std::vector<EnvironmentSaveableAttributes>> environmentRecords,
                   Tovra_DailyRewardsSaveableData dailyRewards,
                   std::optional<std::vector<RacingLevelProps>> racingLevels,
                   int extremeLevelsUnlocked,
                   std::optional<std::vector<storeSavebleAttributes>> store)
    : SaveData() {
  RemoveAds = ads;
  CareerLevelsUnlocked = careerLevelsUnlocked;
  OffroadLevelsUnlocked = offroadLevelsUnlocked;
  TimeLevelsUnlocked = timeLevelsUnlocked;
  GTLevelsUnlocked = gtLevelsUnlocked;
  Coins = coins;
  isSound = sound;
  isMusic = music;
  isVibration = vibration;
  isRightControls = rightControls;
  // Taken by value and then moved: a caller passing a named vector pays for one copy, and the
  // record shares no storage with it.
  playTime = std::move(playTimes);
  Players = std::move(players);
  gameModes = std::move(modes);
  environments = std::move(environmentRecords);
  dailyRewardsData = std::move(dailyRewards);
  RacingLevelsData = std::move(racingLevels);
  extremeUnlocked = extremeLevelsUnlocked;
  storeData = std::move(store);
}
