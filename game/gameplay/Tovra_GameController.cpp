/*
 * Sets a ride up from the choices held in GameManager. Awake clears the last ride's results there,
 * settles which level and bicycle to use, puts them in place through SetInitialProps and starts
 * the clock the mode calls for. Start then joins the controls, camera and recorder to that
 * bicycle, or leaves at once when the level cannot be ridden. currentLevel and currentPlayer are
 * plain indexes into the scene's lists, so the lookups check them and give null when nothing fits.
 * When a level opens with an instruction, its countdown waits for StartPlaying.
 */
#include "game/gameplay/Tovra_GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/keyboardControls.h"
#include "game/gameplay/replay/RideReplay.h"
#include "game/services/ads/AdsConfigManager.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

using namespace engine;

namespace {

constexpr const char* kOutOfBound = "Either level array is empty or level index out of bound";

}  // namespace

void Tovra_GameController::Awake() {
  // The first controller to wake keeps the place. OnDestroy clears it only for that same object,
  // so a second one going away does not unregister the first.
  if (!instance) instance = this;
  // PauseGame stops both of these and they are static, so they outlive the controller. Setting
  // them here means a ride does not depend on how the last one ended.
  Time::timeScale = 1;
  AudioListener::pause = false;

  GameManager& gm = GameManager::Instance();
  gm.totalKills = 0;
  gm.objectivesAchieved = 0;
  gm.flipCount = 0;
  gm.stopPlaying = false;
  gm.showStats = false;
  gm.isVideoAvailable = false;
  if (!gm.Initialized) {
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  // The debug fields count from 1 and the manager from 0, so playLevel 3 selects index 2. This
  // must come before currentLevel and currentPlayer are read back from the manager below, where
  // currentPlayer turns from a one-based setting into a zero-based index.
  if (isDebug) {
    gm.selectedLevel = playLevel - 1;
    gm.selectedPlayer = currentPlayer - 1;
    gm.selectedTexture = currentTexture - 1;
    gm.currentGameMode = CurrentDebugMode;
  }
  GamePlaySettings();

  currentLevel = gm.selectedLevel;
  // With no bicycles listed the index still ends at 0, and rideBicycle() then gives null because
  // it checks the size again.
  int bikes = static_cast<int>(playerProps.size());
  if (gm.currentGameMode == GameMode::FREE && gm.randomizeVehicleInFreeMode && bikes > 0)
    currentPlayer = Random::Range(0, bikes);
  else
    currentPlayer = gm.selectedPlayer;
  // A choice this scene has no bicycle for still rides: the first one.
  if (currentPlayer < 0 || currentPlayer >= bikes) currentPlayer = 0;

  const bool offroad = gm.currentGameMode == GameMode::Offroad;
  if (gameplay_UI.gameLevel) {
    // A free ride has no level number to show, so the label goes together with its parent. Other
    // modes show the index plus one.
    if (gm.currentGameMode == GameMode::FREE) {
      if (Transform* parent = gameplay_UI.gameLevel->transform()->parent())
        parent->gameObject()->SetActive(false);
    } else {
      gameplay_UI.gameLevel->text = std::to_string(currentLevel + 1);
    }
  }
  // Off-road rides count the coins they pick up instead, from none.
  SetText(gameplay_UI.totalCoins,
          std::to_string(offroad ? CoinsCount : SaveData::Instance().Coins));

  // Whole minutes and the rest: 125 seconds become 2 minutes and 5 seconds. An off-road ride skips
  // SetTime because GameTimer writes its clock from LevelTime.
  if (Gameplay_Level_Props* level = normalLevel()) {
    totalMinutes = level->timeInSeconds / 60;
    totalSeconds = level->timeInSeconds % 60;
    if (!offroad) SetTime();
    // Every ride needs its level in place and its bicycle on the spawn
    // point, time-based or not; the countdown waits for the instruction's
    // play button when there is one, so it never runs twice.
    if (gm.currentGameMode != GameMode::Racing) SetInitialProps();
    if (level->showInstruction)
      StartRoutine(ShowStartInstruction(), "ShowStartInstruction");
    else if (level->isTimeBased && !offroad && gm.currentGameMode != GameMode::TIME_TRIAL)
      StartRoutine(TimeManager(), "TimeManager");
  } else {
    Log::Info(kOutOfBound);
  }

  if (gm.currentGameMode == GameMode::TIME_TRIAL) {
    // A time trial's clock is the ride's own time: it counts up from zero,
    // with no countdown beside it taking each second back, so the best time
    // saved is what the rider took.
    totalMinutes = 0;
    totalSeconds = 0;
    ShowMinuteClock();
    StartRoutine(PlayTimeManager(), "PlayTimeManager");
  } else if (offroad) {
    // The first tick has no delay and reads LevelTime, so SetInitialProps has to have run by now.
    // A level of 90 seconds drops to 89 on that tick and shows 01:29.
    InvokeRepeating(
        "GameTimer", [this] { GameTimer(); }, 0, 1);
  } else if (gameplay_UI.levelTime && !(normalLevel() && normalLevel()->isTimeBased)) {
    // A level against the clock shows its countdown; only rides without
    // one lose the clock.
    if (Transform* parent = gameplay_UI.levelTime->transform()->parent())
      parent->gameObject()->SetActive(false);
  }

  // Racing levels live in their own list, so the index is checked against that one. The block
  // above left racing out, which keeps the set-up from running twice.
  if (gm.currentGameMode == GameMode::Racing) {
    if (currentLevel >= 0 && currentLevel < static_cast<int>(racingModeLevels.size()))
      SetInitialProps();
    else
      Log::Info(kOutOfBound);
  }

  Tovra_AdsManager::CheckNetworkConnection();
  Tovra_AdsManager::HideAdaptiveBanner();
  Tovra_AdsManager::ShowBanner();
  Invoke(
      "RewardedInterstitialDelay", [this] { RewardedInterstitialDelay(); }, 1);
  std::string started = "gameplay_" + std::to_string(currentLevel + 1) + "_started";
  LogEvent(started, "started");
}

// Racing always answers false, as the index would refer to a different list. The index itself is
// not range-checked: one that is not in unavailableLevels counts as available.
bool Tovra_GameController::LevelUnavailable(int index) const {
  return GameManager::Instance().currentGameMode != GameMode::Racing &&
         std::find(unavailableLevels.begin(), unavailableLevels.end(), index) !=
             unavailableLevels.end();
}

// Runs after Awake, so the level and bicycle are already chosen. An unavailable level returns
// early, and then no controls are joined, no recorder is attached and no ride is reported to the
// ads.
void Tovra_GameController::Start() {
  if (LevelUnavailable(currentLevel)) {
    // Nothing to ride: back to the grid, where it shows as unavailable.
    Log::Warning("Level " + std::to_string(currentLevel + 1) +
                 " cannot be ridden: its data is bad");
    LeaveTo("MyLevelSelection");
    return;
  }
  if (bikeCamera) bikeCamera->SetInitialProps(currentPlayer);
  // The on-screen and key controls drive the ride's bicycle; by now every
  // component of the scene has woken.
  if (Bicycle_code* bike = rideBike()) {
    if (auto* buttons = FindObjectOfType<InputControls>(true))
      buttons->controlHub = bike->controlHub;
    if (auto* keys = FindObjectOfType<keyboardControls>(true)) keys->controlHub = bike->controlHub;
  }
  // Last of the scene, so the recorder sees the input record as every
  // writer left it.
  RideReplay::Attach(*this);
  if (AdsConfigManager* ads = AdsConfigManager::Instance()) ads->RideBegun();
}

void Tovra_GameController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Shows one of the two steering layouts and hides the other, so they never both take the screen.
// The setting is read once here, during Awake.
void Tovra_GameController::GamePlaySettings() {
  Show(gameplay_UI.cycleAllControls, true);
  bool right = SaveData::Instance().isRightControls;
  Show(gameplay_UI.cycleRightControls, right);
  Show(gameplay_UI.cycleLeftControls, !right);
}

// The pointer leads into the vector itself, so it must not be kept across a change to the list's
// size.
Gameplay_Level_Props* Tovra_GameController::normalLevel() {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(gameplay_Level_Props.size()))
    return nullptr;
  return &gameplay_Level_Props[currentLevel];
}

// The cast only lets both versions share one range check; the other version changes nothing.
const Gameplay_Level_Props* Tovra_GameController::normalLevel() const {
  return const_cast<Tovra_GameController*>(this)->normalLevel();
}

GameObject* Tovra_GameController::rideBicycle() const {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(playerProps.size())) return nullptr;
  return playerProps[currentPlayer].player.get();
}

// Searched for afresh on each call and not cached, so callers that need it often should hold the
// result. Null when there is no bicycle or it carries no such component.
Bicycle_code* Tovra_GameController::rideBike() const {
  GameObject* g = rideBicycle();
  return g ? g->GetComponentInChildren<Bicycle_code>(true) : nullptr;
}

// On false both outputs are left untouched, so the caller must test the result before using them.
// Until a reset point is passed, the pose is the spawn point that SetInitialProps wrote.
bool Tovra_GameController::respawnPose(Vector3& position, Vector3& euler) const {
  Bicycle_code* bike = rideBike();
  if (!bike) return false;
  position = bike->resetPos;
  euler = bike->resetRotation.eulerAngles();
  return true;
}

namespace {

// Activates entry `index` of a level list, or destroys every other entry
// (`destroyOthers`) or just hides them; returns the chosen entry.
template <class Props>
Props* ActivateLevel(std::vector<Props>& list, int index, bool destroyOthers) {
  // Stays null when the index fits no entry, and then every level in the list is hidden or
  // destroyed. Only the scene objects go; the records stay in the list, so indexes keep their
  // meaning.
  Props* chosen = nullptr;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    GameObject* g = list[i].gameLevel.get();
    if (i == index) {
      chosen = &list[i];
      if (g) g->SetActive(true);
    } else if (g) {
      if (destroyOthers)
        Destroy(g);
      else
        g->SetActive(false);
    }
  }
  return chosen;
}

}  // namespace

// Picks the list that belongs to the mode, switches its level on, takes LevelTime from the record
// and then places the bicycle. Awake calls it before any clock that reads LevelTime.
void Tovra_GameController::SetInitialProps() {
  GameManager& gm = GameManager::Instance();
  Log::Info("Mode=" + std::string(EnumName(gm.currentGameMode)));
  const std::string n = std::to_string(currentLevel + 1);
  Transform* spawn = nullptr;
  if (gm.currentGameMode == GameMode::GT_Stunt) {
    auto* level = ActivateLevel(gt_StuntLevel_Props, currentLevel, false);
    LogEvent("gt_lvl_started" + n, "started");
    currentModeTotaLevels = static_cast<int>(gt_StuntLevel_Props.size());
    if (level) {
      LevelTime = static_cast<float>(level->timeInSeconds);
      spawn = level->spawnPoint.get();
    }
    // Only the other modes' parents are switched off. This mode's own parent is not switched on
    // here, so it has to be active already.
    Show(normallevelsParent, false);
    Show(racingModeLevelParent, false);
  } else if (gm.currentGameMode == GameMode::Racing) {
    auto* level = ActivateLevel(racingModeLevels, currentLevel, false);
    LogEvent("racing_lvl_started" + n, "started");
    currentModeTotaLevels = static_cast<int>(racingModeLevels.size());
    if (level) LevelTime = static_cast<float>(level->timeInSeconds);
    Show(normallevelsParent, false);
    Show(gt_StuntLevelsParent, false);
  } else {
    // The normal list destroys the levels not chosen instead of hiding them, so another level can
    // only be reached by loading the scene again, as NextLevel does.
    auto* level = ActivateLevel(gameplay_Level_Props, currentLevel, true);
    if (level) {
      LevelTime = static_cast<float>(level->timeInSeconds);
      spawn = level->spawnPoint.get();
    }
    // Only the event name differs between these modes. The number is joined straight on, so the
    // first career level logs career_lvl_started1.
    switch (gm.currentGameMode) {
      case GameMode::CAREER:
        LogEvent((gm.isSpecialLevel ? "special_lvl_started" : "career_lvl_started") + n, "started");
        Log::Info("CareerEvent");
        break;
      case GameMode::Offroad:
        LogEvent("offroad_lvl_started" + n, "started");
        break;
      case GameMode::TIME_TRIAL:
        LogEvent("t_trial_lvl_started" + n, "started");
        break;
      case GameMode::FREE:
        LogEvent("free_lvl_started" + n, "started");
        break;
      default:
        break;
    }
    currentModeTotaLevels = static_cast<int>(gameplay_Level_Props.size());
    Show(racingModeLevelParent, false);
    Show(gt_StuntLevelsParent, false);
  }

  GameObject* bicycle = rideBicycle();
  if (!bicycle) return;
  // The racing branch sets no spawn point, so a racing bicycle is neither moved nor switched on
  // here.
  if (gm.currentGameMode != GameMode::Racing) {
    if (spawn) {
      bicycle->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
      // A restart before the first reset point returns here, not to where
      // the bicycle was built.
      if (Bicycle_code* bike = rideBike()) {
        bike->resetPos = spawn->position();
        bike->resetRotation = spawn->rotation();
      }
    }
    if (!LevelUnavailable(currentLevel)) bicycle->SetActive(true);
  }

  // Indexing is within range because rideBicycle() has just returned an object for currentPlayer.
  if (!playerProps[currentPlayer].playerTextures.empty()) SetMaterials();
}

void Tovra_GameController::SetMaterials() {
  GameObject* bicycle = rideBicycle();
  if (!bicycle) return;
  SetTextures(bicycle, playerProps[currentPlayer].playerTextures);
}

// Paints two separate things: the object tagged PlayerSkin takes the current bicycle's own
// texture, and the body renderers under refObject take theirs from refTextures. Each list is
// checked against the chosen index by itself, so one may be painted without the other.
// currentPlayer must be a valid index before the call.
void Tovra_GameController::SetTextures(GameObject* refObject,
                                       const std::vector<Ref<Texture2D>>& refTextures) {
  int t = GameManager::Instance().selectedTexture;
  const auto& own = playerProps[currentPlayer].playerTextures;
  if (t < 0) return;
  if (GameObject* skin = GameObject::FindWithTag("PlayerSkin"); skin && t < (int)own.size())
    if (auto* r = skin->GetComponentInChildren<MeshRenderer>(true))
      if (Material* m = r->material()) m->mainTexture = own[t];
  if (!refObject || t >= static_cast<int>(refTextures.size())) return;
  for (MeshRenderer* r : refObject->GetComponentsInChildren<MeshRenderer>(true)) {
    Material* shared = r->sharedMaterial();
    // The match is case-sensitive and may fall anywhere in the name: Red_Body_2 counts, Red_body
    // does not.
    if (shared && shared->name.find("_Body") != std::string::npos)
      r->material()->mainTexture = refTextures[t];
  }
}

// Freezes the game and types the text one character at a time. The waits use real time because
// game time stands still, so 80 characters take at least 0.8 seconds. The game stays frozen after
// the last character, until StartPlaying.
Routine Tovra_GameController::ShowStartInstruction() {
  const Gameplay_Level_Props* level = normalLevel();
  if (!level) co_return;
  Time::timeScale = 0;
  Show(gameplay_UI.instructionPanel, true);
  SetText(gameplay_UI.startInstruction, "");
  std::string text = level->levelInstruction;
  for (char c : text) {
    if (gameplay_UI.startInstruction) gameplay_UI.startInstruction->text += c;
    co_await RealSeconds(0.01);
  }
}

void Tovra_GameController::StartPlaying() {
  RideReplay::Played();
  Time::timeScale = 1;
  Show(gameplay_UI.instructionPanel, false);
  // The text may still be typing when play is pressed; stopping it keeps it from writing on into
  // the hidden panel.
  StopRoutine("ShowStartInstruction");
  // The instruction may be dismissed only once; a second press must not
  // start a second countdown beside the first.
  const Gameplay_Level_Props* level = normalLevel();
  const GameMode mode = GameManager::Instance().currentGameMode;
  // Off-road rides and time trials are left out because Awake has already started their own
  // clocks.
  if (level && level->isTimeBased && mode != GameMode::Offroad && mode != GameMode::TIME_TRIAL) {
    StopRoutine("TimeManager");
    StartRoutine(TimeManager(), "TimeManager");
  }
}

void Tovra_GameController::RewardedInterstitialDelay() {
  Tovra_AdsManager::HideAdaptiveBanner();
}

// 7 gives 07 and 12 stays 12, while a negative value is written without padding. A value of 60
// comes from SetTime, which holds a borrowed minute as 60 seconds.
std::string Tovra_GameController::ClockPart(int value) {
  if (value == 60) return "00";
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}
