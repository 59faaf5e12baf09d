#pragma once

#include <optional>
#include <string>
#include <vector>

// The element records of the saved progress. What is saved of each record,
// and in which order, is its member list in SaveDataMembers.h; never rename a
// saved member, or old saves stop loading into it.

struct PlayerProps {
  std::string playerName;
  int playerHealth = 0;
  int playerDamage = 0;
  int playerRange = 0;
  bool isLocked = true;
  bool operator==(const PlayerProps&) const = default;
};

struct RacingLevelProps {
  int levelNo = 0;
  // Locked; the spelling is in every saved document.
  bool islooked = true;
  float levelBestTime = 0;
  bool operator==(const RacingLevelProps&) const = default;
};

struct ModeSelectionSaveableAttributes {
  std::string modeName;
  bool isLocked = false;
  int rewardedVideosToWatch = 0;
  bool operator==(const ModeSelectionSaveableAttributes&) const = default;
};

struct EnvironmentSaveableAttributes {
  std::string name;
  bool locked = false;
  bool operator==(const EnvironmentSaveableAttributes&) const = default;
};

struct storeSavebleAttributes {
  int watchedVideoCount = 0;
  bool operator==(const storeSavebleAttributes&) const = default;
};

// One special event of the level grid, by its place in the grid: bought
// (or open from the start) and won.
struct SpecialLevelSaveableAttributes {
  int levelNo = 0;
  bool isLocked = true;
  bool isCompleted = false;
  bool operator==(const SpecialLevelSaveableAttributes&) const = default;
};

struct Tovra_DailyRewardSaveableAttributes {
  std::string name;
  bool isClaimed = false;
  bool operator==(const Tovra_DailyRewardSaveableAttributes&) const = default;
};

struct Tovra_DailyRewardsSaveableData {
  // How a claim time is written and read back ("%Y-%m-%d %H:%M:%S", local time).
  static constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";
  // The earliest time the format can hold: "never claimed", so the first
  // reward is due at once.
  static constexpr const char* kNeverClaimed = "0001-01-01 00:00:00";

  std::optional<std::vector<Tovra_DailyRewardSaveableAttributes>> rewards;
  std::string lastRewardClaimTime = kNeverClaimed;
  bool operator==(const Tovra_DailyRewardsSaveableData&) const = default;
};

// The player's saved progress: one record for the whole game, kept by
// Tovra_SaveLoad. Screens change it and save at once; loading overwrites the
// fields of this same object, so a screen may hold on to Instance().
class SaveData {
 public:
  static SaveData& Instance();

  // A new game.
  SaveData() = default;

  bool RemoveAds = false;
  int CareerLevelsUnlocked = 1;
  int OffroadLevelsUnlocked = 1;
  int TimeLevelsUnlocked = 1;
  int GTLevelsUnlocked = 1;
  int extremeUnlocked = 1;
  int SelectedAvatar = 0;
  std::string ProfileName;
  bool ProfileCreated = false;
  bool isSound = true;
  bool isMusic = true;
  bool isVibration = true;
  bool isRightControls = true;
  int Coins = 0;
  std::vector<PlayerProps> Players;
  // Best time-trial time per level in whole seconds; 0: none yet.
  std::vector<int> playTime;
  // Absent until the mode screen first builds them.
  std::optional<std::vector<ModeSelectionSaveableAttributes>> gameModes;
  std::optional<std::vector<EnvironmentSaveableAttributes>> environments;
  std::string hashOfSaveData;
  Tovra_DailyRewardsSaveableData dailyRewardsData;
  std::optional<std::vector<RacingLevelProps>> RacingLevelsData = std::vector<RacingLevelProps>{};
  std::optional<std::vector<storeSavebleAttributes>> storeData;
  // Empty until the level grid first shows its events.
  std::vector<SpecialLevelSaveableAttributes> specialLevelsData;

  bool operator==(const SaveData&) const = default;
};
