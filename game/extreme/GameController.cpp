/*
 * Runs a ride as a chain of timed routines, from set-up through the choice of controls to a win or
 * a failure, and then out to another scene. Start prepares GameManager and launches SetUpRide,
 * which must set ready_ before onControlsSelection will start anything. While isStartgame is set
 * the ride can be paused, and the finish line and hurdles take effect. endLevel and Failed exclude
 * each other through finished_ and failed_, and both go through StopRide. Coins and unlocks go
 * into SaveData, while the chosen level and cycle live in GameManager and so carry over a scene
 * reload.
 */
#include "game/extreme/GameController.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/services/ads/AdsConfigManager.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

// This and the three helpers after it pass over an unset reference, so a scene may leave out a
// panel, label or sound without breaking the ride.
void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Say(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

void Play(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->Play();
}

void Mute(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->mute = true;
}

void PlayRandom(const ExtremeSfx& sfx, const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  if (!sfx.generalSource || clips.empty()) return;
  // Range must leave out its upper bound for the index to be valid: three clips need 0, 1 or 2.
  // The early return keeps an empty list from being indexed.
  const auto& clip =
      clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  if (clip) sfx.generalSource->PlayOneShot(clip.get());
}

void LogEvent(const std::string& name) {
  LogEvents::Instance()->Event(name, name, "completed");
}

}  // namespace

void GameController::Awake() {
  // The first controller to wake keeps the slot. OnDestroy clears it only for that one, so a
  // duplicate going away does not unhook the live controller.
  if (!Instance) Instance = this;
}

void GameController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameController::Start() {
  // As any ride: the start's app-open, if still due, never opens over it.
  if (AdsConfigManager* ads = AdsConfigManager::Instance()) ads->RideBegun();
  engine::Time::timeScale = 1;
  Show(Ui.loadingScreen, true);
  managerInstance = &GameManager::Instance();
  // Started on its own (--scene), the ride still pays into the saved record.
  if (!managerInstance->Initialized) {
    // Marking the run as initialised keeps the next ride from loading the record again over what
    // has been earned since.
    managerInstance->Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  // These overrides have to be in place before SetUpRide starts, because SetUpLevel reads both
  // choices from GameManager.
  if (isdebug) {
    managerInstance->selectedLevel = debugLevel;
    managerInstance->selectedPlayer = debugPlayer;
  }
  Tovra_AdsManager::CheckNetworkConnection();
  Tovra_AdsManager::HideAdaptiveBanner();
  Tovra_AdsManager::ShowBanner();
  StartRoutine(SetUpRide());
}

void GameController::Update() {
  // Escape on the desktop is the pause button, and the resume one.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || leaving_) return;
  // The panel is tested first because isStartgame stays true during a pause; the other way round,
  // Escape would pause again instead of resuming.
  if (Ui.pausePanel && Ui.pausePanel->activeSelf())
    resumeGame();
  else if (isStartgame)
    pauseGame();
}

void GameController::SetUpLevel() {
  int count = static_cast<int>(levels.size());
  currentLevel = managerInstance->selectedLevel;
  if (currentLevel < 0 || currentLevel >= count) {
    // A stale or hand-edited choice: ride the first level rather than none.
    engine::Log::Warning("Either level array is empty or level index out of bound");
    currentLevel = 0;
    // Written back as well, since nextClick counts on from GameManager's value and not from
    // currentLevel.
    managerInstance->selectedLevel = 0;
  }
  // With no levels currentLevel still ends up as 0, but the player's place, the cycle and the
  // spawner are left untouched.
  if (count == 0) return;
  const ExtremeLevelsData& level = levels[static_cast<size_t>(currentLevel)];
  Show(level.levelObj, true);
  if (mainPlayer && level.SpwanPonit)
    mainPlayer->transform()->SetPositionAndRotation(level.SpwanPonit->position(),
                                                    level.SpwanPonit->rotation());
  int cycles = static_cast<int>(playersCycles.size());
  currentPlayer = managerInstance->selectedPlayer;
  // Unlike the level, a cycle choice out of range is corrected only here; GameManager keeps the
  // value it had.
  if (currentPlayer < 0 || currentPlayer >= cycles) currentPlayer = 0;
  if (CommonPlayerMineScript && cycles > 0 && playersCycles[static_cast<size_t>(currentPlayer)])
    CommonPlayerMineScript->cycle = playersCycles[static_cast<size_t>(currentPlayer)]->transform();
  enemyCyclesCount = level.enemyCount;
  // The spawner needs its count, route and player before SetUpRide calls spawnracers half a second
  // later.
  if (SpwaningRef) {
    SpwaningRef->EnemyCount = level.enemyCount;
    SpwaningRef->currentPathManager = level.pathManager;
    if (cycles > 0 && playersCycles[static_cast<size_t>(currentPlayer)])
      SpwaningRef->player = playersCycles[static_cast<size_t>(currentPlayer)]->transform();
  }
}

engine::Routine GameController::SetUpRide() {
  co_await engine::RealSeconds(1);
  SetUpLevel();
  co_await engine::RealSeconds(0.5);
  if (SpwaningRef) SpwaningRef->spawnracers(0);
  Say(Ui.Levelno, "LEVEL " + std::to_string(currentLevel + 1));
  co_await engine::RealSeconds(1);
  Show(Ui.loadingScreen, false);
  Play(Sfx.gameplayBg);
  Show(Ui.controlsPanel, true);
  Show(Ui.Hud, true);
  if (currentPlayer < static_cast<int>(playersCycles.size()))
    Show(playersCycles[static_cast<size_t>(currentPlayer)], true);
  // Set only once the level, the enemies and the panels are in place; until then
  // onControlsSelection ignores any choice.
  ready_ = true;
  LogEvent("extreme_gameplay_strted_lvl" + std::to_string(currentLevel + 1));
}

void GameController::onControlsSelection(int index) {
  // The choice is made once, from the panel the set-up shows.
  if (!ready_ || controlsChosen_) return;
  controlsChosen_ = true;
  if (CommonPlayerMineScript) CommonPlayerMineScript->SetControls(index);
  if (index == 1) Show(Ui.ArrowControls, true);
  // From here Escape can pause and hurdles, dead zones and the finish line count. The enemies and
  // the player's cycle are released in the same call, so they set off together.
  isStartgame = true;
  Show(Ui.controlsPanel, false);
  if (SpwaningRef) SpwaningRef->ActivePathforRacers();
  if (CommonPlayerMineScript) CommonPlayerMineScript->isStartRuning = true;
  Play(Sfx.playerCycleSource);
}

void GameController::StopRide() {
  isStartgame = false;
  Show(Ui.Hud, false);
  Show(Ui.ArrowControls, false);
  if (CommonPlayerMineScript) CommonPlayerMineScript->isStartRuning = false;
  Mute(Sfx.gameplayBg);
  Mute(Sfx.playerCycleSource);
}

void GameController::endLevel() {
  // The first outcome stands. The flag is set before anything else happens, so a repeated finish
  // cannot pay the reward twice, nor can a late crash turn a win into a failure.
  if (finished_ || failed_) return;
  finished_ = true;
  if (playerCamRef) playerCamRef->playEndingParticles();
  StopRide();
  Play(Sfx.PartyPurposeSource);
  Play(Sfx.WinSource);
  StartRoutine(WinSequence());
}

engine::Routine GameController::WinSequence() {
  co_await engine::RealSeconds(1);
  Show(Ui.LevelComplete, true);
  co_await engine::RealSeconds(0.1);
  StartRoutine(RewardRoutine());
  LogEvent("extreme_gameplay_compltd_lvl" + std::to_string(currentLevel + 1));
  // Runs while RewardRoutine is still in its 0.1 s wait. The order matters because updatelvl does
  // not save: the new unlock is stored by the SaveProgress that follows the coins.
  updatelvl();
}

engine::Routine GameController::RewardRoutine() {
  co_await engine::RealSeconds(0.1);
  // Three kills on a level worth 200 give 3 * 10 = 30, and 230 in all. The total is kept in
  // totalReward for doubleReward.
  killedReward = killedEnemies * kKillReward;
  Say(Ui.killCountText, std::to_string(killedReward));
  int levelReward = currentLevel < static_cast<int>(levels.size())
                        ? levels[static_cast<size_t>(currentLevel)].levelReward
                        : 0;
  Say(Ui.levelRewardText, std::to_string(levelReward));
  totalReward = levelReward + killedReward;
  Say(Ui.totalRewardtext, std::to_string(totalReward));
  SaveData::Instance().Coins += totalReward;
  Tovra_SaveLoad::SaveProgress();
}

void GameController::updatelvl() {
  SaveData& save = SaveData::Instance();
  if (save.extremeUnlocked >= static_cast<int>(levels.size())) return;
  save.extremeUnlocked += 1;
  // The counter grows by one and stops at the number of levels, so the message appears on the step
  // from 3 to 4 and needs at least four levels.
  if (save.extremeUnlocked == kModeUnlockAt) {
    Show(Ui.NewModeUnlockPanel, true);
    Say(Ui.NewModeUnlockPanelText, kModeUnlockMessage);
  }
}

void GameController::doubleReward() {
  Say(Ui.totalRewardtext, std::to_string(2 * totalReward));
  // RewardRoutine has already paid the total once, so only one more share is added: after 230 the
  // label reads 460 and the record gains another 230.
  SaveData::Instance().Coins += totalReward;
  Tovra_SaveLoad::SaveProgress();
}

void GameController::Failed() {
  // isStartgame is not tested here, because a crash has already cleared it by the time GameEnd
  // reports the failure.
  if (finished_ || failed_) return;
  failed_ = true;
  StopRide();
  Play(Sfx.playerDieSource);
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnFailed);
  StartRoutine(FailSequence());
}

engine::Routine GameController::FailSequence() {
  co_await engine::RealSeconds(1);
  Show(Ui.levelFailed, true);
  LogEvent("extreme_gameplay_failed_lvl" + std::to_string(currentLevel + 1));
}

void GameController::playenemyDie() {
  PlayRandom(Sfx, Sfx.enemyDieClips);
  // Counted even when no clip can be played, since RewardRoutine turns this number into coins.
  killedEnemies += 1;
  Say(Ui.killsHud, "KNOCK-OFFS " + std::to_string(killedEnemies));
}

void GameController::playJumpClip() {
  PlayRandom(Sfx, Sfx.playerJumpClips);
}

void GameController::nextClick() {
  GameManager& gm = GameManager::Instance();
  // With five levels, index 4 is the last and leads to the menu. Otherwise the same scene is
  // loaded again, and SetUpLevel reads the raised index.
  if (gm.selectedLevel >= static_cast<int>(levels.size()) - 1) {
    home();
    return;
  }
  gm.selectedLevel += 1;
  LoadScene(engine::SceneManager::GetActiveScene().name);
}

void GameController::home() {
  // Left from the pause panel, the menu must not open frozen and silent.
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  LoadScene("MyMainMenu");
}

void GameController::restart() {
  // Pausing sets both of these, so a restart from the pause panel has to undo them. The selected
  // level is left alone, which brings the same one back.
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  LoadScene(engine::SceneManager::GetActiveScene().name);
}

void GameController::LoadScene(const std::string& sceneName) {
  // One way out: a second press while the first load runs changes nothing.
  if (leaving_) return;
  leaving_ = true;
  StartRoutine(LoadSceneRoutine(sceneName));
}

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's temporary string would dangle after the first wait.
engine::Routine GameController::LoadSceneRoutine(std::string sceneName) {
  Tovra_AdsManager::HideBanner();
  co_await engine::RealSeconds(0.5);
  Tovra_AdsManager::HideAdaptiveBanner();
  Show(Ui.loadingScreen, true);
  co_await engine::RealSeconds(1);
  // If the load fails the player stays in this scene, so the loading screen goes and leaving_ is
  // cleared to let the buttons and Escape work again.
  if (!engine::SceneManager::LoadScene(sceneName)) {
    Show(Ui.loadingScreen, false);
    leaving_ = false;
  }
}

void GameController::pauseGame() {
  Show(Ui.pausePanel, true);
  engine::AudioListener::pause = true;
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnPause);
  // Time stops but isStartgame stays set, so the ride carries on where it was once resumeGame
  // restores the scale.
  engine::Time::timeScale = 0;
}

void GameController::resumeGame() {
  engine::Time::timeScale = 1;
  Tovra_AdsManager::forceStopAdaptive = true;
  Show(Ui.pausePanel, false);
  engine::AudioListener::pause = false;
  Tovra_AdsManager::HideAdaptiveBanner();
  StartRoutine(ResumeBanner());
}

engine::Routine GameController::ResumeBanner() {
  co_await engine::Seconds(0.2);
  Tovra_AdsManager::ShowBanner();
  co_await engine::Seconds(0.1);
  // The adaptive banner is hidden again after ShowBanner, so the sequence ends with it down, as it
  // does in resumeGame.
  Tovra_AdsManager::HideAdaptiveBanner();
}
