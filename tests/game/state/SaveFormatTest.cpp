#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/SaveDataMembers.h"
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
// text and digest the record and its digest copy (the profile and the
// digest itself at their new-game values) give on their own.
TEST(SaveFormat, ASaveWritesTheRecordsTextWithTheDigestOfItsCopy) {
  SaveData live = EveryMemberSet();
  live.specialLevelsData = {{0, false, true}};
  live.ProfileName = "Zo\xc3\xab \xff broken";
  SaveData copy = live;
  copy.SelectedAvatar = 0;
  copy.ProfileName.clear();
  copy.ProfileCreated = false;
  copy.hashOfSaveData.clear();
  const std::string digest = Tovra_SaveLoad::HashGenerator(SaveDataJson::ToText(copy));

  const std::string text = SaveDataJson::ToSavedText(live, &Tovra_SaveLoad::HashGenerator);
  EXPECT_EQ(live.hashOfSaveData, digest);
  EXPECT_EQ(text, SaveDataJson::ToText(live));
  // Saved digests stay what they were: these four and nothing else are left out.
  EXPECT_EQ(SaveDataJson::OutsideDigest(),
            (std::vector<std::string>{"SelectedAvatar", "ProfileName", "ProfileCreated",
                                      "hashOfSaveData"}));
}

// Changes the `target`-th member the member list walks, whatever its kind,
// so that its text changes; the others it leaves alone.
struct ChangeOneMember {
  explicit ChangeOneMember(int t) : target(t) {}
  int target;
  int at = 0;
  std::string key;
  bool outside = false;

  bool Mine(const char* k) {
    if (at++ != target) return false;
    key = k;
    return true;
  }
  bool Mine(save_members::OutsideDigest k) {
    bool mine = Mine(k.key);
    outside = outside || mine;
    return mine;
  }
  template <class K>
  void Bool(K k, bool& f) {
    if (Mine(k)) f = !f;
  }
  template <class K>
  void String(K k, std::string& f) {
    if (Mine(k)) f += "x";
  }
  template <class K>
  void Int(K k, int& f, int lo, int hi) {
    if (Mine(k)) f = f == hi ? lo : f + 1;
  }
  template <class K>
  void Float(K k, float& f) {
    if (Mine(k)) f += 1;
  }
  template <class K, class T>
  void List(K k, std::vector<T>& list) {
    if (Mine(k)) list.emplace_back();
  }
  template <class K>
  void List(K k, std::vector<int>& list, int lo, int) {
    if (Mine(k)) list.push_back(lo);
  }
  template <class K, class T, class... Bounds>
  void List(K k, std::optional<std::vector<T>>& list, Bounds...) {
    if (!Mine(k)) return;
    if (!list) list.emplace();
    list->emplace_back();
  }
  template <class K, class R>
  void Object(K k, R& record) {
    if (!Mine(k)) return;
    ChangeOneMember first(0);
    save_members::Members(first, record);
  }
};

// The digest is built from the member list itself: every member of the
// saved record, one added tomorrow too, moves the digest when it changes,
// unless the list marks it outside the digest.
TEST(SaveFormat, EveryMemberOfTheListIsInTheDigestUnlessMarkedOutside) {
  SaveData base = EveryMemberSet();
  SaveData scratch = base;
  SaveDataJson::ToSavedText(scratch, &Tovra_SaveLoad::HashGenerator);
  const std::string digest = scratch.hashOfSaveData;
  int members = 0;
  for (int i = 0;; ++i) {
    SaveData changed = base;
    ChangeOneMember change(i);
    save_members::Members(change, changed);
    if (change.key.empty()) break;
    ++members;
    SCOPED_TRACE(change.key);
    ASSERT_NE(SaveDataJson::ToText(changed), SaveDataJson::ToText(base)) << "not changed";
    SaveDataJson::ToSavedText(changed, &Tovra_SaveLoad::HashGenerator);
    if (change.outside)
      EXPECT_EQ(changed.hashOfSaveData, digest);
    else
      EXPECT_NE(changed.hashOfSaveData, digest);
  }
  EXPECT_EQ(members, 23);
}

}  // namespace
}  // namespace state_test
