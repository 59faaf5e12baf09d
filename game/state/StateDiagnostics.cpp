// The runner's dump shows the session state and the record as stored, so a
// script can check what a flow changed and what actually reached the disk.
#include "game/state/StateDiagnostics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"
#include "game/state/GameManager.h"
#include "game/state/SaveDataJson.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using json = nlohmann::ordered_json;

}  // namespace

json GameSection() {
  const GameManager& g = GameManager::Instance();
  json o = json::object();
  o["Initialized"] = g.Initialized;
  o["currentGameMode"] = static_cast<int>(g.currentGameMode);
  o["currentSelectedEnvironment"] = static_cast<int>(g.currentSelectedEnvironment);
  o["totalLevelsCount"] = GameManager::totalLevelsCount;
  o["gt_StuntTotalLevelsCount"] = GameManager::gt_StuntTotalLevelsCount;
  o["extremeTotalLevelsCount"] = GameManager::extremeTotalLevelsCount;
  o["offroadTotalLevelsCount"] = GameManager::offroadTotalLevelsCount;
  o["isVideoAvailable"] = g.isVideoAvailable;
  o["isWaterEnter"] = g.isWaterEnter;
  o["isSaveDataTesting"] = g.isSaveDataTesting;
  o["flipCount"] = g.flipCount;
  o["GameStatus"] = g.GameStatus;
  o["objectivesAchieved"] = g.objectivesAchieved;
  o["SessionStatus"] = g.SessionStatus;
  o["SessionAd"] = g.SessionAd;
  o["selectedPlayer"] = g.selectedPlayer;
  o["selectedLevel"] = g.selectedLevel;
  o["totalKills"] = g.totalKills;
  o["selectedTexture"] = g.selectedTexture;
  o["stopPlaying"] = g.stopPlaying;
  o["showStats"] = g.showStats;
  o["interstitialShowCount"] = g.interstitialShowCount;
  o["videoShowCount"] = g.videoShowCount;
  o["randomizeVehicleInFreeMode"] = g.randomizeVehicleInFreeMode;
  o["sessionObjs"] = g.sessionObjs;
  o["isShowMenuInAppPanel"] = g.isShowMenuInAppPanel;
  o["isForcedUnlockedLevels"] = g.isForcedUnlockedLevels;
  o["isForcedUnlockedPlayers"] = g.isForcedUnlockedPlayers;
  o["raceType"] = static_cast<int>(g.raceType);
  o["aiDifficulty"] = static_cast<int>(g.aiDifficulty);
  o["playerSprite"] = g.playerSprite ? json(g.playerSprite->name) : json(nullptr);
  o["opponentSprite"] = g.opponentSprite ? json(g.opponentSprite->name) : json(nullptr);
  o["opponetname"] = g.opponetname;
  o["lapCount"] = g.lapCount;
  o["totalRacers"] = g.totalRacers;
  o["levelreward"] = g.levelreward;
  o["levelPrice"] = g.levelPrice;
  o["PlayerRank"] = g.PlayerRank;
  o["currenLap"] = g.currenLap;
  o["israceFinished"] = g.israceFinished;
  o["isSpecialLevel"] = g.isSpecialLevel;
  return o;
}

json SaveSection() {
  std::string text = Tovra_SaveLoad::StoredText();
  if (text.empty()) return nullptr;
  std::optional<json> doc = SaveDataJson::Parse(text);
  return doc ? std::move(*doc) : json(nullptr);
}
