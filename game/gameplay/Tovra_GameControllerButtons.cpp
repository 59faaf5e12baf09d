// What the panel buttons and the track's small triggers call.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/boot/SceneLoading.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/GameManager.h"

using namespace engine;

// The name is passed on twice, as the first two arguments of Event. With no LogEvents instance the
// event is dropped, so callers need no check of their own.
void Tovra_GameController::LogEvent(const std::string& name, const std::string& value) const {
  if (LogEvents* events = LogEvents::Instance()) events->Event(name, name, value);
}

// An unset reference is skipped, so a scene may leave out panels it does not use.
void Tovra_GameController::Show(const Ref<GameObject>& g, bool on) const {
  if (g) g->SetActive(on);
}

void Tovra_GameController::SetText(const Ref<Text>& t, const std::string& value) const {
  if (t) t->text = value;
}

void Tovra_GameController::LeaveTo(const std::string& sceneName) {
  // One way out: a second press while the first load runs does nothing.
  if (leaving_) return;
  // NextLevel, RetryLevel and MainMenu test this flag too, before they log or change anything, so
  // a repeated press has no side effects.
  leaving_ = true;
  Show(gameplay_UI.pausePanel, false);
  Show(gameplay_UI.loadingPanel, true);
  LoadingWidgets widgets;
  widgets.loadingPanel = gameplay_UI.loadingPanel;
  widgets.fillBar = gameplay_UI.loadingBarFill;
  widgets.progressText = gameplay_UI.loadProgressText;
  SceneLoading::Start(this, LoadingScreen::Gameplay, widgets, sceneName);
}

// The early test matters most here: selectedLevel moves on before LeaveTo is reached, so without
// it a double press would skip a level.
void Tovra_GameController::NextLevel() {
  if (leaving_) return;
  LogEvent("gameplay_to_next_level", "completed");
  GameManager& gm = GameManager::Instance();
  if (gm.isSpecialLevel) {
    // The next event is the player's choice, and may still be for sale.
    if (soundProps.defaultBtnSFX) soundProps.defaultBtnSFX->Play();
    LeaveTo(std::string(EnumName(SpecialLevelsScene)));
    return;
  }
  // With ten levels, index 3 goes to 4 and index 9 goes back to 0. The loop makes at most one full
  // round, so a list with nothing to ride ends where it began and does not hang. An empty list
  // leaves the selection alone.
  int c = static_cast<int>(gm.currentGameMode == GameMode::GT_Stunt ? gt_StuntLevel_Props.size()
                                                                    : gameplay_Level_Props.size());
  // The list wraps round and passes by a level that cannot be ridden.
  for (int tries = 0; tries < c; ++tries) {
    gm.selectedLevel = gm.selectedLevel < c - 1 ? gm.selectedLevel + 1 : 0;
    if (!LevelUnavailable(gm.selectedLevel)) break;
  }
  // Awake reads this in the next scene and draws a bicycle at random.
  if (gm.currentGameMode == GameMode::FREE) gm.randomizeVehicleInFreeMode = true;
  if (soundProps.defaultBtnSFX) soundProps.defaultBtnSFX->Play();
  LeaveTo(gm.currentGameMode == GameMode::Offroad ? std::string("OffRoadLevels")
                                                  : std::string(EnumName(NextScene)));
}

// Loads the same scene again with selectedLevel untouched, so Awake sets up the same level.
void Tovra_GameController::RetryLevel() {
  if (leaving_) return;
  LogEvent("gameplay_to_replay_level", "completed");
  LeaveTo(SceneManager::GetActiveScene().name);
}

void Tovra_GameController::MainMenu() {
  if (leaving_) return;
  LogEvent("gameplay_to_main_menu", "completed");
  if (soundProps.defaultBtnSFX) soundProps.defaultBtnSFX->Play();
  GameManager::Instance().isShowMenuInAppPanel = true;
  LeaveTo(std::string(
      EnumName(GameManager::Instance().isSpecialLevel ? SpecialLevelsScene : PreviousScene)));
}

// isClicked lets only the first press through; a second would flip timerPaused back and set the
// clock going behind the panel. The flag is needed beside timeScale because TimeManager and
// PlayTimeManager wait in real time, which a frozen game does not stop.
void Tovra_GameController::PauseGame(bool showAd) {
  if (isClicked) return;
  isClicked = true;
  timerPaused = !timerPaused;
  if (soundProps.defaultBtnSFX) soundProps.defaultBtnSFX->Play();
  AudioListener::pause = true;
  if (showAd) Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnPause);
  Time::timeScale = 0;
}

// timerPaused is flipped, not cleared, so each call must answer one PauseGame: false becomes true
// there and false again here.
void Tovra_GameController::ResumeGame() {
  Time::timeScale = 1;
  Tovra_AdsManager::forceStopAdaptive = true;
  isClicked = false;
  AudioListener::pause = false;
  if (soundProps.defaultBtnSFX) soundProps.defaultBtnSFX->Play();
  timerPaused = !timerPaused;
  Tovra_AdsManager::HideAdaptiveBanner();
  // Pausing and resuming quickly could leave an earlier run still waiting; stopping it first keeps
  // one banner sequence at a time.
  StopRoutine("ResumeBanners");
  StartRoutine(ResumeBanners(), "ResumeBanners");
}

Routine Tovra_GameController::ResumeBanners() {
  co_await Seconds(0.2);
  Tovra_AdsManager::ShowBanner();
  co_await Seconds(0.1);
  Tovra_AdsManager::HideAdaptiveBanner();
}

void Tovra_GameController::hideAdaptive() {
  Tovra_AdsManager::HideBanner();
  Tovra_AdsManager::HideAdaptiveBanner();
}

void Tovra_GameController::openAd(const std::string& link) {
  Application::OpenURL(link);
}

void Tovra_GameController::ShowAds(int id) {
  // The id is a bare number from the caller, so it is checked before it becomes an enum value;
  // others are ignored.
  if (id < 0 || id >= kAD_PlaceholdersCount) return;
  Tovra_AdsManager::ShowInterstitial(static_cast<AD_Placeholders>(id));
}

// Adds to this ride's own count and shows it; the saved coins are not changed here.
void Tovra_GameController::Coin(int PickCoins) {
  CoinsCount += PickCoins;
  SetText(gameplay_UI.totalCoins, std::to_string(CoinsCount));
}

void Tovra_GameController::LandSlidingIndicator() {
  if (gameplay_UI.LandSlidingImage) gameplay_UI.LandSlidingImage->gameObject()->SetActive(true);
  Invoke(
      "ImageDelay", [this] { ImageDelay(); }, 2);
}

void Tovra_GameController::ImageDelay() {
  if (gameplay_UI.LandSlidingImage) gameplay_UI.LandSlidingImage->gameObject()->SetActive(false);
}
