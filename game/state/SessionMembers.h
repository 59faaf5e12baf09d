#pragma once

#include <type_traits>

#include "game/state/GameManager.h"

// The session state's fields, in declaration order: the "game" dump section
// shows each of them and a script's "session FIELD VALUE" sets those marked
// kScript, both by walking this list and nothing else. A new field of
// GameManager goes here once.
//
// A visitor gets each field's name and member (const when only reading):
//   Bool, Text, Texts, Sprite(name, field[, kScript])
//   Int(name, field, lo, hi[, kScript])   a script may set lo..hi
//   Enum(name, field, noun[, kScript])    a member name or its number; the
//                                         noun says which ("a mode name")
namespace session_members {

enum Settable { kShown, kScript };

// What a script may set a counter to when nothing narrower holds.
inline constexpr int kCountMax = 1000000;

template <class V, class G>
requires std::is_same_v<std::remove_const_t<G>, GameManager>
void Members(V& v, G& g) {
  v.Bool("Initialized", g.Initialized);
  v.Enum("currentGameMode", g.currentGameMode, "a mode name", kScript);
  v.Enum("currentSelectedEnvironment", g.currentSelectedEnvironment, "an environment name",
         kScript);
  v.Int("totalLevelsCount", GameManager::totalLevelsCount, 0, kCountMax);
  v.Int("gt_StuntTotalLevelsCount", GameManager::gt_StuntTotalLevelsCount, 0, kCountMax);
  v.Int("extremeTotalLevelsCount", GameManager::extremeTotalLevelsCount, 0, kCountMax);
  v.Int("offroadTotalLevelsCount", GameManager::offroadTotalLevelsCount, 0, kCountMax);
  v.Bool("isVideoAvailable", g.isVideoAvailable, kScript);
  v.Bool("isWaterEnter", g.isWaterEnter);
  v.Bool("isSaveDataTesting", g.isSaveDataTesting);
  v.Int("flipCount", g.flipCount, 0, kCountMax, kScript);
  v.Text("GameStatus", g.GameStatus, kScript);
  v.Int("objectivesAchieved", g.objectivesAchieved, 0, kCountMax, kScript);
  v.Int("SessionStatus", g.SessionStatus, 0, kCountMax, kScript);
  v.Bool("SessionAd", g.SessionAd);
  v.Int("selectedPlayer", g.selectedPlayer, 0, kCountMax, kScript);
  v.Int("selectedLevel", g.selectedLevel, 0, kCountMax, kScript);
  v.Int("totalKills", g.totalKills, 0, kCountMax, kScript);
  v.Int("selectedTexture", g.selectedTexture, 0, kCountMax, kScript);
  v.Bool("stopPlaying", g.stopPlaying);
  v.Bool("showStats", g.showStats, kScript);
  v.Int("interstitialShowCount", g.interstitialShowCount, 0, kCountMax);
  v.Int("videoShowCount", g.videoShowCount, 0, kCountMax);
  v.Bool("randomizeVehicleInFreeMode", g.randomizeVehicleInFreeMode, kScript);
  v.Texts("sessionObjs", g.sessionObjs);
  v.Bool("isShowMenuInAppPanel", g.isShowMenuInAppPanel, kScript);
  v.Bool("isForcedUnlockedLevels", g.isForcedUnlockedLevels, kScript);
  v.Bool("isForcedUnlockedPlayers", g.isForcedUnlockedPlayers, kScript);
  v.Enum("raceType", g.raceType, "a race type", kScript);
  v.Enum("aiDifficulty", g.aiDifficulty, "a difficulty", kScript);
  v.Sprite("playerSprite", g.playerSprite);
  v.Sprite("opponentSprite", g.opponentSprite);
  v.Text("opponetname", g.opponetname);
  v.Int("lapCount", g.lapCount, 1, 100, kScript);
  v.Int("totalRacers", g.totalRacers, 0, 100, kScript);
  v.Int("levelreward", g.levelreward, 0, kCountMax, kScript);
  v.Int("levelPrice", g.levelPrice, 0, kCountMax);
  v.Int("PlayerRank", g.PlayerRank, 0, kCountMax);
  v.Int("currenLap", g.currenLap, 0, kCountMax);
  v.Bool("israceFinished", g.israceFinished);
  v.Bool("isSpecialLevel", g.isSpecialLevel, kScript);
  v.Enum("specialLevelGridMode", g.specialLevelGridMode, "a mode name");
}

}  // namespace session_members
