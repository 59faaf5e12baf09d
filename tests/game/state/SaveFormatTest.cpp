#include <gtest/gtest.h>

#include <string>

#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

// A record with every member away from its new-game value.
SaveData EveryMemberSet() {
  SaveData s;
  s.RemoveAds = true;
  s.CareerLevelsUnlocked = 12;
  s.OffroadLevelsUnlocked = 3;
  s.TimeLevelsUnlocked = 7;
  s.GTLevelsUnlocked = 5;
  s.extremeUnlocked = 2;
  s.SelectedAvatar = 4;
  s.ProfileName = "Zoë \"Z\" Ridge";
  s.ProfileCreated = true;
  s.isSound = false;
  s.isMusic = true;
  s.isVibration = false;
  s.isRightControls = false;
  s.Coins = 98765;
  s.Players = {{"BMX", 3, 4, 5, false}, {"Racer", 8, 6, 7, true}};
  s.playTime = {41, 0, 73};
  s.gameModes =
      std::vector<ModeSelectionSaveableAttributes>{{"CAREER", false, 0}, {"GT_Stunt", true, 2}};
  s.environments = std::vector<EnvironmentSaveableAttributes>{{"MOUNTAINS", false}, {"CITY", true}};
  s.hashOfSaveData = "3f1c";
  s.dailyRewardsData.rewards =
      std::vector<Tovra_DailyRewardSaveableAttributes>{{"Day1", true}, {"Day2", false}};
  s.dailyRewardsData.lastRewardClaimTime = "2026-12-20 08:15:00";
  s.RacingLevelsData = std::vector<RacingLevelProps>{{0, false, 61.3f}, {1, true, 0}};
  s.storeData = std::vector<storeSavebleAttributes>{{2}, {0}};
  return s;
}

// That record exactly as the game has written it into players' stores: the
// text must stay byte for byte the same, and read back into the same record.
constexpr const char* kWrittenByTheGame = R"json(
{
    "RemoveAds": true,
    "CareerLevelsUnlocked": 12,
    "OffroadLevelsUnlocked": 3,
    "TimeLevelsUnlocked": 7,
    "GTLevelsUnlocked": 5,
    "extremeUnlocked": 2,
    "SelectedAvatar": 4,
    "ProfileName": "Zoë \"Z\" Ridge",
    "ProfileCreated": true,
    "isSound": false,
    "isMusic": true,
    "isVibration": false,
    "isRightControls": false,
    "Coins": 98765,
    "Players": [
        {
            "playerName": "BMX",
            "playerHealth": 3,
            "playerDamage": 4,
            "playerRange": 5,
            "isLocked": false
        },
        {
            "playerName": "Racer",
            "playerHealth": 8,
            "playerDamage": 6,
            "playerRange": 7,
            "isLocked": true
        }
    ],
    "playTime": [
        41,
        0,
        73
    ],
    "gameModes": [
        {
            "modeName": "CAREER",
            "isLocked": false,
            "rewardedVideosToWatch": 0
        },
        {
            "modeName": "GT_Stunt",
            "isLocked": true,
            "rewardedVideosToWatch": 2
        }
    ],
    "environments": [
        {
            "name": "MOUNTAINS",
            "locked": false
        },
        {
            "name": "CITY",
            "locked": true
        }
    ],
    "hashOfSaveData": "3f1c",
    "dailyRewardsData": {
        "rewards": [
            {
                "name": "Day1",
                "isClaimed": true
            },
            {
                "name": "Day2",
                "isClaimed": false
            }
        ],
        "lastRewardClaimTime": "2026-12-20 08:15:00"
    },
    "RacingLevelsData": [
        {
            "levelNo": 0,
            "islooked": false,
            "levelBestTime": 61.3
        },
        {
            "levelNo": 1,
            "islooked": true,
            "levelBestTime": 0.0
        }
    ],
    "storeData": [
        {
            "watchedVideoCount": 2
        },
        {
            "watchedVideoCount": 0
        }
    ]
})json";

// The members added since, as the game writes them after the others.
constexpr const char* kAddedSince = R"json(,
    "specialLevelsData": [
        {
            "levelNo": 0,
            "isLocked": false,
            "isCompleted": true
        },
        {
            "levelNo": 1,
            "isLocked": true,
            "isCompleted": false
        }
    ]
})json";

TEST(SaveFormat, RecordsWrittenBeforeStillReadAndWriteTheSame) {
  const std::string stored = std::string(kWrittenByTheGame).substr(1);
  const SaveData expected = EveryMemberSet();

  // A record from before the events reads cleanly, with none of them yet.
  SaveData loaded;
  SaveDataJson::ReadResult result = SaveDataJson::Apply(stored, loaded);
  EXPECT_TRUE(result.clean()) << (result.problems.empty() ? "" : result.problems.front());
  EXPECT_EQ(loaded, expected);

  // Written again, it is the same text with the new members at the end, so
  // an older build still reads every member it knows.
  SaveData withEvents = expected;
  withEvents.specialLevelsData = {{0, false, true}, {1, true, false}};
  const std::string written = SaveDataJson::ToText(withEvents);
  const std::string before = stored.substr(0, stored.size() - 2);
  EXPECT_EQ(written, before + kAddedSince);
  SaveData reread;
  EXPECT_TRUE(SaveDataJson::Apply(written, reread).clean());
  EXPECT_EQ(reread, withEvents);
}

// A save writes its text and digest from one walk of the record: the very
// text and digest the record and its digest copy give on their own.
TEST(SaveFormat, ASaveWritesTheRecordsTextWithTheDigestOfItsCopy) {
  SaveData live = EveryMemberSet();
  live.specialLevelsData = {{0, false, true}};
  live.ProfileName = "Zo\xc3\xab \xff broken";
  SaveData copy(live.RemoveAds, live.CareerLevelsUnlocked, live.OffroadLevelsUnlocked,
                live.TimeLevelsUnlocked, live.GTLevelsUnlocked, live.Coins, live.isSound,
                live.isMusic, live.isVibration, live.isRightControls, live.playTime, live.Players,
                live.gameModes, live.environments, live.dailyRewardsData, live.RacingLevelsData,
                live.extremeUnlocked, live.storeData);
  copy.specialLevelsData = live.specialLevelsData;
  const std::string digest = Tovra_SaveLoad::HashGenerator(SaveDataJson::ToText(copy));

  const std::string text = SaveDataJson::ToSavedText(live, &Tovra_SaveLoad::HashGenerator);
  EXPECT_EQ(live.hashOfSaveData, digest);
  EXPECT_EQ(text, SaveDataJson::ToText(live));
}

}  // namespace
}  // namespace state_test
