/*
 * Ties the race kit to the game's session, save data, ads and screens. Install hangs callbacks on
 * the RaceManager and the RaceScreen, and the manager then drives the rest: preferences are copied
 * in from GameManager, and laps, finishes and knock-outs come back as saved records, coins, panels
 * and events. PayReward and RefreshPanels share pendingCount_, which holds the coin count until
 * the results panel is visible. The methods at the end leave the race for another scene or reload
 * it.
 */
#include "game/racing/RaceGameHooks.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/biker_logic_mecanim.h"
#include "game/boot/DelayedCounter.h"
#include "game/boot/SceneLoading.h"
#include "game/boot/ScreenFader.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceCameraManager.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceReplay.h"
#include "game/racing/kit/RaceScreen.h"
#include "game/racing/kit/RacerStatistics.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/analytics/LogEvents.h"
#include "game/services/remote_config/AD_Placeholders.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

using namespace engine;

namespace {

constexpr int kMaxOpponents = 7;

// Returns a pointer into the saved list, or null for a missing list or an index outside it. That
// lets a caller ask for selectedLevel + 1 after the last track and simply find nothing to open.
RacingLevelProps* TrackRecord(int index) {
  auto& list = SaveData::Instance().RacingLevelsData;
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[index];
}

}  // namespace

void RaceGameHooks::Install() {
  RaceManager* race = manager;
  if (!race) return;
  // The callbacks that need this component hold a Ref and test it before use; a bare this would
  // dangle if the manager outlived the component.
  Ref<RaceGameHooks> self = this;
  race->onLoadPreferences = [self](RaceManager& m) {
    if (self) self->LoadRacePreferences(m);
  };
  race->onNameOpponent = [self](RacerStatistics& r) {
    if (self) self->NameOpponent(r);
  };
  race->onRacerFinished = [self](RacerStatistics& r) {
    if (self) self->RacerFinished(r);
  };
  race->onLapCompleted = [self](RacerStatistics& r, float lap) {
    if (self) self->LapCompleted(r, lap);
  };
  race->onKnockedOut = [self](RacerStatistics& r) {
    if (self) self->KnockedOut(r);
  };
  race->onRaceEnding = [](int) { Tovra_AdsManager::HideBanner(); };
  race->onRaceComplete = [self](int rank) {
    if (!self) return;
    self->PayReward(rank);
    self->StartRoutine(self->BannerRefresh(), "BannerRefresh");
  };
  race->onPauseChanged = [self](bool paused) {
    if (self) self->PauseChanged(paused);
  };
  if (RaceScreen* s = screen)
    s->onRefreshPanels = [self] {
      if (self) self->RefreshPanels();
    };
}

// Copies the session's choices into the manager. The session counts opponents and the manager
// counts racers, so one is added for the player: 0 gives a lone rider, and 9 is cut to 7 and gives
// 8.
void RaceGameHooks::LoadRacePreferences(RaceManager& m) {
  GameManager& g = GameManager::Instance();
  m.playerBicycle = playerBicycle;
  std::string name = KeyValueStore::GetString("PlayerName");
  // An empty stored name leaves the name the manager already has.
  if (!name.empty()) {
    m.playerName = name;
    Log::Info("Loading Player Name : " + name);
  }
  m.totalLaps = g.lapCount;
  // Up to seven opponents: the grid and the standings hold eight.
  m.totalRacers = Mathf::Clamp(g.totalRacers, 0, kMaxOpponents) + 1;
  m.aiDifficulty = g.aiDifficulty;
  m.raceType = g.raceType;
  // The failure event numbers the race by this key.
  KeyValueStore::SetInt("TrackIndex", g.selectedLevel);
  KeyValueStore::Save();
  RaceReward reward;
  reward.currency = g.levelreward;
  // One entry is appended, so a list that was empty has a reward for first place only; PayReward
  // returns early for places beyond the list.
  m.rewards.push_back(reward);
}

void RaceGameHooks::NameOpponent(RacerStatistics& r) {
  if (GameManager::Instance().currentGameMode != GameMode::Racing || opponentNames.empty()) return;
  int i = Random::Range(0, static_cast<int>(opponentNames.size()));
  r.racerName = opponentNames[i];
  // Taking the name out keeps it from being drawn twice. Once the list is empty, further opponents
  // keep the name they came with.
  opponentNames.erase(opponentNames.begin() + i);
}

void RaceGameHooks::RacerFinished(RacerStatistics& r) {
  RaceManager* m = manager;
  if (!m) return;
  GameManager& g = GameManager::Instance();
  if (r.isPlayer) {
    m->EndRace(r.rank);
    if (r.rank == 1) {
      if (g.currentGameMode == GameMode::Racing) {
        // Winning a Racing track opens the next one: with selectedLevel 2, record 3 is unlocked
        // and saved at once. Other modes and lower places open nothing.
        if (RacingLevelProps* next = TrackRecord(g.selectedLevel + 1)) {
          next->islooked = false;
          Tovra_SaveLoad::SaveProgress();
        }
      }
      if (GameObject* fx = finishParticles) fx->SetActive(true);
      StartRoutine(WinningSequence(), "WinningSequence");
      if (RaceCameraManager* c = cameras) c->ActivateCinematicCamera();
    } else {
      StartRoutine(LosingSequence(), "LosingSequence");
    }
  }
  for (AudioSource* a : r.gameObject()->GetComponentsInChildren<AudioSource>(true))
    a->mute = true;
  m->HandToAI(r, m->continueAfterFinish);
  std::string event = "racing_lvl_completed" + std::to_string(g.selectedLevel + 1);
  LogEvents::Instance()->Event(event, event, "completed");
}

// The player's bicycle stops being ridden for it and brakes as the sequence says.
void RaceGameHooks::Brake(float vertical) {
  if (GameObject* bike = playerBicycle)
    if (auto* driver = bike->GetComponent<RaceAIDriver>()) driver->SetEnabled(false);
  if (ControlHub* hub = playerControlHub) hub->Vertical = vertical;
}

void RaceGameHooks::SoundEffects(bool on) {
  for (const Ref<AudioSource>& s : soundEffects)
    if (s) s->mute = !on;
}

// The waits add up: the animation starts 0.3 s after the finish, and the full brake and the
// silence come at 2.3 s. IK is off during the animation so that pinned limbs do not hold it back.
Routine RaceGameHooks::WinningSequence() {
  co_await Seconds(0.3);
  if (biker_logic_mecanim* rider = playerRider) {
    if (rider->myAnimator) rider->myAnimator->SetInteger("StuntAnim", 6);
    rider->useIk = false;
    rider->resetIkAfterTime(2);
  }
  co_await Seconds(2.0);
  Brake(-1);
  SoundEffects(false);
}

// A loser gets no animation and brakes at half strength after 2 s. The losing sound starts after
// the other effects are muted.
Routine RaceGameHooks::LosingSequence() {
  co_await Seconds(2.0);
  Brake(-0.5f);
  SoundEffects(false);
  if (AudioSource* s = losingSound) s->Play();
}

Routine RaceGameHooks::BannerRefresh() {
  co_await Seconds(0.2);
  Tovra_AdsManager::ShowBanner();
  co_await Seconds(0.1);
  Tovra_AdsManager::HideAdaptiveBanner();
}

void RaceGameHooks::PayReward(int rank) {
  RaceManager* m = manager;
  if (!m || rank < 1) return;
  // Places count from 1 and the list from 0. A place without an entry, or with a currency below 1,
  // returns here and is paid nothing, bonuses included.
  if (static_cast<int>(m->rewards.size()) < rank || m->rewards[rank - 1].currency < 1) return;
  const RaceReward& entry = m->rewards[rank - 1];
  // For a win with a nitro bonus of 50, a level bonus of 100 and a currency of 500, 650 coins are
  // added.
  int total = m->nitroBonus + m->levelBonus + (rank == 1 ? m->rewards[0].currency : 0);
  m->lastRewardTotal = total;
  SaveData::Instance().Coins += total;
  Tovra_SaveLoad::SaveProgress();
  RaceScreen* s = screen;
  if (s) {
    s->reward = m->levelBonus;
    if (Text* t = s->currencyText) {
      if (t->GetComponent<DelayedCounter>())
        // Counted up once the results show: a closed panel would jump to the end.
        pendingCount_ = {0, entry.currency};
      else
        t->text = std::to_string(entry.currency);
    }
    // If the entry names both a vehicle and a track, the vehicle is the one shown.
    std::string unlock = !entry.vehicleUnlock.empty() ? entry.vehicleUnlock : entry.trackUnlock;
    if (Text* t = s->unlockText) t->text = unlock.empty() ? "" : "You Unlocked : " + unlock;
    // DoubleReward pays this amount a second time, so it holds the entry's currency without the
    // bonuses.
    s->reward = entry.currency;
  }
  Log::Info("Reward Currency : " + std::to_string(entry.currency));
}

// PayReward has already paid the reward once, so one more is added and the text counts from the
// single to the double amount, 500 to 1000. The coins are saved before the text is looked up, so a
// screen without one still pays.
void RaceGameHooks::DoubleReward() {
  RaceScreen* s = screen;
  if (!s) return;
  SaveData::Instance().Coins += s->reward;
  Tovra_SaveLoad::SaveProgress();
  Text* t = s->currencyText;
  if (!t) return;
  if (auto* counter = t->GetComponent<DelayedCounter>()) {
    // The first delay is remembered so that repeated calls halve the same number: 0.04 gives 0.02
    // every time, not 0.01 on the second call. A negative value means it has not been read yet.
    if (baseCountingDelay_ < 0) baseCountingDelay_ = counter->countingDelay;
    counter->countingDelay = baseCountingDelay_ / 2;
    counter->StartCounting(s->reward, s->reward * 2);
  } else {
    t->text = std::to_string(s->reward * 2);
  }
}

void RaceGameHooks::LapCompleted(RacerStatistics& r, float lapTime) {
  if (!r.isPlayer) return;
  RacingLevelProps* record = TrackRecord(GameManager::Instance().selectedLevel);
  // A best time of 0 means none has been set, so the first lap always counts. After that a lap
  // must be strictly faster: against 62.0, another 62.0 changes nothing and 61.5 is stored.
  if (!record || (record->levelBestTime != 0 && record->levelBestTime <= lapTime)) return;
  record->levelBestTime = lapTime;
  // Kept at once: a race the player goes on to lose would never save it.
  Tovra_SaveLoad::SaveProgress();
  RaceManager* m = manager;
  if (m && m->showRaceInfo && screen) screen->ShowRaceInfo("New best time!", 2, Color::white());
}

// Pausing stops the clock and silences the listener through global values, so the resuming half
// has to put back both.
void RaceGameHooks::PauseChanged(bool paused) {
  if (paused) {
    Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnPause);
    Time::timeScale = 0;
    AudioListener::volume = 0;
    return;
  }
  Time::timeScale = 1;
  Tovra_AdsManager::forceStopAdaptive = true;
  if (RaceScreen* s = screen) s->ClearRaceInfo();
  AudioListener::pause = false;
  AudioListener::volume = 1;
  Tovra_AdsManager::HideAdaptiveBanner();
  StartRoutine(BannerRefresh(), "BannerRefresh");
}

// Handles two endings. A racer still riding when the finish closed is handed to the AI, and for
// the player the race ends with its standings. Any other knock-out gives the player a fail panel
// and a state of its own, while an opponent only gets a message.
void RaceGameHooks::KnockedOut(RacerStatistics& r) {
  RaceManager* m = manager;
  if (!m) return;
  RaceType type = m->raceType;
  if (r.didNotFinish) {
    // The finish closed with this racer still out there: no fail panel, the
    // race is over and its standings show.
    m->HandToAI(r, true);
    if (r.isPlayer) {
      m->EndRace(r.rank);
      SoundEffects(false);
      if (AudioSource* s = losingSound) s->Play();
      // TrackIndex was stored from 0 by LoadRacePreferences, so a stored 4 is reported as
      // level_failed_5.
      std::string event = "level_failed_" + std::to_string(KeyValueStore::GetInt("TrackIndex") + 1);
      FirebaseAnalytics::Event(event, event, "failed");
    }
    return;
  }
  if (r.isPlayer) {
    // The state is set to KnockedOut here instead of calling EndRace, which is kept for a player
    // who gets a place in the standings.
    m->SetState(RaceState::KnockedOut);
    m->HandToAI(r, true);
    if (RaceScreen* s = screen) {
      if (type == RaceType::Elimination)
        s->ShowFail("ELIMINATED", "You were eliminated from the race.");
      else if (type == RaceType::LapKnockout)
        s->ShowFail("KNOCKED OUT", "You were knocked out of the race.");
      else
        s->ShowFail("TIMED OUT", "You ran out of time.");
    }
    std::string event = "level_failed_" + std::to_string(KeyValueStore::GetInt("TrackIndex") + 1);
    FirebaseAnalytics::Event(event, event, "failed");
    if (RaceReplay* replay = m->replay) replay->StopRecording();
  }
  // Reached for the player as well as for opponents, since the branch above does not return.
  if (m->showRaceInfo && screen) {
    const char* what = type == RaceType::Elimination   ? " eliminated."
                       : type == RaceType::LapKnockout ? " knocked out."
                                                       : " timed out.";
    screen->ShowRaceInfo(r.racerName + what, 2, Color::white());
  }
}

void RaceGameHooks::RefreshPanels() {
  RaceScreen* s = screen;
  if (!s) return;
  GameObject* results = s->resultsPanel;
  // The count waits until the results panel is active in the hierarchy, then is cleared, so later
  // refreshes do not start it again.
  if (pendingCount_.second > 0 && results && results->activeInHierarchy() && s->currencyText) {
    if (auto* counter = s->currencyText->GetComponent<DelayedCounter>())
      counter->StartCounting(pendingCount_.first, pendingCount_.second);
    pendingCount_ = {};
  }
  if (s->modeUnlockMessageShown) return;
  SaveData& save = SaveData::Instance();
  if (!save.RacingLevelsData || !save.gameModes) return;
  auto unlocked = std::count_if(save.RacingLevelsData->begin(), save.RacingLevelsData->end(),
                                [](const RacingLevelProps& p) { return !p.islooked; });
  // The saved modes follow the mode screen's order, which is the screen's
  // to choose: the extreme entry is found by its name.
  const std::string extreme(EnumName(GameMode::ExtremeRacing));
  auto entry = std::find_if(
      save.gameModes->begin(), save.gameModes->end(),
      [&extreme](const ModeSelectionSaveableAttributes& m) { return m.modeName == extreme; });
  // The message needs exactly four open tracks while the extreme mode is still locked; with three
  // or five it stays away. It is an announcement only: nothing here changes isLocked.
  if (unlocked != 4 || entry == save.gameModes->end() || !entry->isLocked) return;
  s->modeUnlockMessageShown = true;
  if (GameObject* panel = s->modeUnlockPanel) panel->SetActive(true);
  if (Text* t = s->modeUnlockText) t->text = "congratulations! extreme mode is unlocked.";
}

// The clock scale and the listener volume are global, so a pause left on could carry over into the
// next scene. Going through TogglePause keeps the manager's own paused state in step.
void RaceGameHooks::ResumeIfPaused() {
  if (RaceManager* m = manager)
    if (m->paused()) m->TogglePause();
}

void RaceGameHooks::Load(const std::string& scene) {
  LoadingWidgets none;
  SceneLoading::Start(this, LoadingScreen::Gameplay, none, scene);
}

void RaceGameHooks::Next() {
  Time::timeScale = 1;
  Tovra_AdsManager::HideBanner();
  // The track cards, where the track this race may have opened waits.
  Load(screen ? screen->nextScene : "MyLevelSelection");
}

void RaceGameHooks::Exit() {
  ResumeIfPaused();
  Tovra_AdsManager::HideBanner();
  Load(screen ? screen->menuScene : "MyMainMenu");
}

void RaceGameHooks::Restart() {
  Tovra_AdsManager::HideAdaptiveBanner();
  ResumeIfPaused();
  // The name is copied now because the load may run later, from the fader's callback.
  std::string scene = SceneManager::GetActiveScene().name;
  RaceScreen* s = screen;
  ScreenFader* fader = ScreenFader::Instance;
  if (!s || !s->fadeOnExit || !fader || !fader->image()) {
    Load(scene);
    return;
  }
  // A second press during the fade would queue another load. The flag is not cleared here, as the
  // reload replaces this scene.
  if (restarting_) return;
  restarting_ = true;
  // Black first, then the reload behind it, at twice the usual fade.
  Ref<RaceGameHooks> self = this;
  fader->FadeInOut(s->fadeDuration / 2, 0, [self, scene] {
    if (self) self->Load(scene);
  });
}

void RaceGameHooks::SelectMode(int mode) {
  GameManager::Instance().currentGameMode = static_cast<GameMode>(mode);
}

// Loads the saved progress once per run, for a race scene entered before anything else has done
// so. Once Initialized is set, later calls leave the progress in memory alone.
void RaceGameHooks::LoadRecordIfFirst() {
  GameManager& g = GameManager::Instance();
  if (g.Initialized) return;
  g.Initialized = true;
  Tovra_SaveLoad::LoadProgress();
}
