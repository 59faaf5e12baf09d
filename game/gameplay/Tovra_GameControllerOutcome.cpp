// The end of a ride: completion with its reward, unlocks and best time,
// failure, the doubled reward, and the revive.
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/CrashDetector.h"
#include "game/gameplay/RideRestart.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/replay/RideReplay.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

using namespace engine;

namespace {

// Adds `amount` to the balance; a negative amount (a time bonus of a ride
// whose clock ran out) takes it down to zero at the lowest.
void PayCoins(int amount) {
  // Held by reference, so the clamped sum written at the end goes straight into the save data;
  // writing it to disk is left to the callers.
  int& coins = SaveData::Instance().Coins;
  // The sum is taken in 64 bits so it cannot overflow before the cap: 1999999900 plus 500 gives
  // 2000000400, which is stored as 2000000000.
  long long next = static_cast<long long>(coins) + amount;
  // A deduction stops at zero, so 40 coins less 100 leaves 0. A balance already below zero is kept
  // as it is: -20 less 5 stays -20.
  if (amount < 0 && next < 0) next = coins < 0 ? coins : 0;
  if (next > 2000000000LL) next = 2000000000LL;
  coins = static_cast<int>(next);
}

}  // namespace

// Pays timeReward in proportion to the share of timeInSeconds still left, counting one second less
// than the clock shows. With 1:31 left of 120 seconds and a reward of 200, left is 90, the share
// 0.75 and the bonus 150.
int Tovra_GameController::TimeBonus(int minutes, int seconds, int timeInSeconds, int timeReward) {
  // Guards the division below; a level without a time allowance earns no bonus.
  if (timeInSeconds < 1) return 0;
  float left = static_cast<float>(minutes * 60 + seconds - 1);
  float share = left / static_cast<float>(timeInSeconds);
  float scaled = share * 100.0f * static_cast<float>(timeReward) / 100.0f;
  // Floor rounds downwards for negative values too. At 0:00 left is -1, so an allowance of 50 and
  // a reward of 25 give -0.5, which becomes -1 coin.
  return static_cast<int>(std::floor(scaled));
}

// Pads both parts to two digits: 75 becomes "01 : 15" and 600 becomes "10 : 00". Below 600 seconds
// the minutes have a single digit, hence that test for the leading zero.
std::string Tovra_GameController::BestTimeText(int seconds) {
  int minutes = seconds / 60, rest = seconds % 60;
  return (seconds < 600 ? "0" : "") + std::to_string(minutes) + " : " + (rest < 10 ? "0" : "") +
         std::to_string(rest);
}

// Settles the reward at once and leaves the panels, counters and best time to CompletionSequence,
// which runs on after a delay.
void Tovra_GameController::LevelComplete() {
  // A second call must not pay the reward again or start a second sequence.
  if (isCompleteCalled) return;
  isCompleteCalled = true;
  Log::Info("Complete");
  RideReplay::Finished(*this);
  Show(gameplay_UI.cycleAllControls, false);
  GameManager& gm = GameManager::Instance();
  // Cleared first because CalculateRewardAmount adds to it; an amount left from an earlier
  // calculation would be paid again.
  winReward = 0;
  if (gm.currentGameMode == GameMode::GT_Stunt) {
    // Stunt levels take their reward from their own list; an index outside it leaves the reward at
    // 0.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(gt_StuntLevel_Props.size()))
      winReward = gt_StuntLevel_Props[currentLevel].winReward;
  } else if (const Gameplay_Level_Props* level = normalLevel()) {
    winReward = level->winReward;
  }
  // The base reward has to be in winReward by now, since this call adds the bonuses to it and pays
  // the total.
  CalculateRewardAmount();
  StartRoutine(CompletionSequence(), "CompletionSequence");
}

// Used by both endings. It adds the time, kill and objective bonuses to winReward, pays the sum
// into the balance, fills the coin labels and saves.
void Tovra_GameController::CalculateRewardAmount() {
  GameManager& gm = GameManager::Instance();
  const std::string flips = std::to_string(gm.flipCount);
  for (auto* t : {&gameplay_UI.freeMode_levelCompleteFlips, &gameplay_UI.levelCompleteFlips,
                  &gameplay_UI.levelFailedFlips, &gameplay_UI.gameCompleteFlips})
    SetText(*t, flips);
  const Gameplay_Level_Props* L = normalLevel();
  // Without level properties only the flip labels are filled; nothing is paid or saved.
  if (!L) return;
  float a = 0;
  if (L->isTimeBased && L->timeInSeconds >= 1) {
    int minutes = totalMinutes, seconds = totalSeconds;
    if (gm.currentGameMode == GameMode::TIME_TRIAL) {
      // The time trial's clock shows the time taken; the bonus is for the
      // time left of the level's allowance.
      const int left = L->timeInSeconds - (totalMinutes * 60 + totalSeconds);
      // Division and remainder both truncate towards zero, so the pair adds up to left again
      // inside TimeBonus even when the allowance is overrun: -65 splits into -1 and -5. With 120
      // seconds allowed and 1:15 ridden, left is 45, giving 0 and 45.
      minutes = left / 60;
      seconds = left % 60;
    }
    a = static_cast<float>(TimeBonus(minutes, seconds, L->timeInSeconds, L->timeReward));
  }
  int b = L->isKillingIncluded ? gm.totalKills * L->perKillReward : 0;
  int c = L->isObjecttiveIncluded ? gm.objectivesAchieved * L->perObjectiveReward : 0;
  int pay = static_cast<int>(static_cast<float>(b) + (a + static_cast<float>(c)));
  // winReward keeps the full total after the payment, because DoubleYourCoins pays that same
  // amount once more.
  winReward += pay;
  PayCoins(winReward);

  // The labels are built from the base reward and the bonuses afresh, not from winReward, so the
  // stunt mode has to swap in the reward from its own list here as well.
  int W = L->winReward;
  if (gm.currentGameMode == GameMode::GT_Stunt) {
    W = currentLevel < static_cast<int>(gt_StuntLevel_Props.size())
            ? gt_StuntLevel_Props[currentLevel].winReward
            : 0;
  }
  float v = static_cast<float>(b) + (static_cast<float>(c) + (a + static_cast<float>(W)));
  const std::string shown = std::to_string(static_cast<int>(v));
  SetText(gameplay_UI.levelCompleteCoins, shown);
  SetText(gameplay_UI.gameCompleteCoins, shown);
  if (gm.currentGameMode != GameMode::GT_Stunt)
    SetText(gameplay_UI.freeMode_levelCompleteCoins, shown);
  Tovra_SaveLoad::SaveProgress();
}

// Sets the mute flag on the sources, which RevivePlayer clears again when the ride goes on.
void Tovra_GameController::MuteBicycle() {
  Bicycle_code* bike = rideBike();
  if (!bike) return;
  for (auto* s : {&bike->pedalingSound, &bike->pedalingIdleSound, &bike->collisionSound})
    if (*s) (*s)->mute = true;
}

// Switches the object two levels above each label, so whatever else sits under it appears and
// disappears with the time. A label without a grandparent is left alone.
void Tovra_GameController::ShowBestTimes(bool show) {
  for (auto* t : {&gameplay_UI.bestTime1, &gameplay_UI.bestTime2}) {
    if (!*t) continue;
    Transform* parent = (*t)->transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) grand->gameObject()->SetActive(show);
  }
}

// Announces a mode only while it is still marked locked. It shows the panel and leaves isLocked
// untouched.
void Tovra_GameController::ShowModeUnlock(const char* message, int modePosition) {
  auto& modes = SaveData::Instance().gameModes;
  if (!modes || modePosition >= static_cast<int>(modes->size())) return;
  if (!(*modes)[modePosition].isLocked) return;
  Show(gameplay_UI.ModeUnlockPanel, true);
  SetText(gameplay_UI.ModeUnlockPanelText, message);
}

// Moves an unlock counter on only when the level just won is the newest one open. With counter 3
// and selectedLevel 2 it becomes 4, which in career announces the stunt mode; replaying
// selectedLevel 0 changes nothing.
void Tovra_GameController::RaiseCounter(int& counter) {
  GameManager& gm = GameManager::Instance();
  if (gm.selectedLevel + 1 != counter) return;
  counter += 1;
  switch (gm.currentGameMode) {
    case GameMode::CAREER:
      if (counter == 4) ShowModeUnlock("congratulations! gt stunt mode is unlocked.", 1);
      break;
    case GameMode::TIME_TRIAL:
      if (counter == 4) ShowModeUnlock("congratulations! free mode is unlocked.", 5);
      if (counter == 6) ShowModeUnlock("congratulations! offroad mode is unlocked.", 6);
      break;
    case GameMode::GT_Stunt:
      if (counter == 4) ShowModeUnlock("congratulations! racing mode is unlocked.", 2);
      break;
    default:
      break;
  }
}

// Runs after LevelComplete has paid the reward. It waits, swaps the music for the win sound,
// records the progress, picks one panel to show, saves, and then freezes the game.
Routine Tovra_GameController::CompletionSequence() {
  GameManager& gm = GameManager::Instance();
  SaveData& save = SaveData::Instance();
  const GameMode mode = gm.currentGameMode;
  if (soundProps.sparklesSfx) soundProps.sparklesSfx->Play();
  if (soundProps.cheerSfx) soundProps.cheerSfx->Play();
  if (Bicycle_code* bike = rideBike()) bike->bikeSpeed = 5;
  co_await Seconds(mode == GameMode::FREE ? 1.0 : GameWinDelay);

  if (soundProps.bgMusic) soundProps.bgMusic->Stop();
  MuteBicycle();
  if (soundProps.winSFX) soundProps.winSFX->Play();

  if (gm.isSpecialLevel) {
    // An event stands beside the career: its win is ticked on its button,
    // and no career or time-trial counter or time moves.
    WinSpecialLevel();
  } else if (mode == GameMode::TIME_TRIAL) {
    int t = totalMinutes * 60 + totalSeconds;
    // The level grid grows this list to one entry per level; a ride started
    // without it (straight from a menu) must not lose its time.
    if (save.playTime.size() < gameplay_Level_Props.size())
      save.playTime.resize(gameplay_Level_Props.size(), 0);
    if (currentLevel >= 0 && currentLevel < static_cast<int>(save.playTime.size())) {
      // A reference into the list, so the lower time is stored in place. With 90 stored a ride of
      // 85 replaces it and one of 95 does not; the 0 that resize fills in counts as no time yet.
      int& stored = save.playTime[currentLevel];
      // Nothing below one second is a time anyone rode (a damaged record).
      if (t < stored || stored <= 0) stored = t;
      SetText(gameplay_UI.bestTime1, BestTimeText(stored));
      SetText(gameplay_UI.bestTime2, BestTimeText(stored));
    }
  }

  const std::string n = std::to_string(currentLevel + 1);
  // Events are tested first, so one whose number equals the mode's last level does not show the
  // game complete panel.
  if (gm.isSpecialLevel) {
    ShowBestTimes(false);
    Show(gameplay_UI.levelCompletePanel, true);
    LogEvent("special_lvl_completed" + n, "completed");
  } else if (currentModeTotaLevels == currentLevel + 1) {
    switch (mode) {
      case GameMode::CAREER:
        LogEvent("career_gameplay_completed", "completed");
        break;
      case GameMode::Offroad:
        LogEvent("offroad_gameplay_completed", "completed");
        break;
      case GameMode::GT_Stunt:
        LogEvent("gt_gameplay_completed", "completed");
        break;
      case GameMode::TIME_TRIAL:
        LogEvent("time_gameplay_completed", "completed");
        break;
      default:
        break;
    }
    if (mode == GameMode::TIME_TRIAL) ShowBestTimes(true);
    if (soundProps.gameCompleteSFX) soundProps.gameCompleteSFX->Play();
    Show(gameplay_UI.gameCompletePanel, true);
  } else {
    // Stays empty for free mode, which shows its own panel, and so skips the shared level complete
    // panel below.
    std::string event;
    switch (mode) {
      case GameMode::CAREER:
        RaiseCounter(save.CareerLevelsUnlocked);
        event = "career_lvl_completed" + n;
        break;
      case GameMode::TIME_TRIAL:
        RaiseCounter(save.TimeLevelsUnlocked);
        event = "time_lvl_completed" + n;
        break;
      case GameMode::GT_Stunt:
        RaiseCounter(save.GTLevelsUnlocked);
        event = "gt_lvl_completed" + n;
        break;
      case GameMode::Offroad:
        RaiseCounter(save.OffroadLevelsUnlocked);
        event = "offroad_lvl_completed" + n;
        break;
      case GameMode::FREE:
        Show(gameplay_UI.freeMode_LevelComplete, true);
        LogEvent("free_milestone_complete_" + std::to_string(currentLevel), "completed");
        break;
      default:
        break;
    }
    if (!event.empty()) {
      ShowBestTimes(mode == GameMode::TIME_TRIAL);
      Show(gameplay_UI.levelCompletePanel, true);
      LogEvent(event, "completed");
    }
  }
  SetText(gameplay_UI.totalCoins, std::to_string(save.Coins));
  // CalculateRewardAmount saved the coins before the delay; the counters, event wins and best
  // times changed since then need this second save.
  Tovra_SaveLoad::SaveProgress();
  Time::timeScale = 0;
  // The time scale is now 0, so this wait counts real seconds; one in game time would not end. The
  // sounds play on until it is over.
  co_await RealSeconds(3);
  AudioListener::pause = true;
}

// Marks the event at currentLevel as won, growing the list when it is too short. With 2 entries
// and currentLevel 4, entries 2, 3 and 4 are added, each with its index as levelNo.
void Tovra_GameController::WinSpecialLevel() {
  if (currentLevel < 0) return;
  auto& events = SaveData::Instance().specialLevelsData;
  // A ride started without the grid (a script) still keeps its win.
  while (events.size() <= static_cast<size_t>(currentLevel)) {
    SpecialLevelSaveableAttributes e;
    e.levelNo = static_cast<int>(events.size());
    events.push_back(e);
  }
  events[static_cast<size_t>(currentLevel)].isCompleted = true;
}

const char* FailReasonText(FailReason reason) {
  switch (reason) {
    case FailReason::TimeUp:
      return "TIME IS UP";
    case FailReason::Fell:
      return "YOU FELL OFF";
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum.
    case FailReason::Crashed:
      break;
  }
  return "YOU CRASHED";
}

// Tells a fall from a crash by the detector's reason text, so the string here must match the one
// CrashDetector sets. A missing bicycle or detector counts as a crash.
FailReason Tovra_GameController::CrashReason() const {
  GameObject* bicycle = rideBicycle();
  const CrashDetector* detector = bicycle ? bicycle->GetComponent<CrashDetector>() : nullptr;
  if (detector && detector->lastReason() == "lying on the ground") return FailReason::Fell;
  return FailReason::Crashed;
}

void Tovra_GameController::LevelFailed() {
  LevelFailed(CrashReason());
}

// Pays and saves straight away, then hands the sounds, the panel and the ad to FailureSequence
// after a delay.
void Tovra_GameController::LevelFailed(FailReason reason) {
  if (isfailedCalled) return;
  isfailedCalled = true;
  Show(gameplay_UI.cycleAllControls, false);
  // The panel shows what the failure paid in all: the bonuses of the clock
  // and counters (which may take coins back) and the lose reward.
  const int before = SaveData::Instance().Coins;
  CalculateRewardAmount();
  if (Gameplay_Level_Props* L = normalLevel()) {
    // Saved at once: nothing else may save before the player leaves.
    PayCoins(L->loseReward);
    Tovra_SaveLoad::SaveProgress();
    // With these at zero, a later calculation on the same level properties finds no time, kill or
    // objective bonus to pay a second time.
    L->timeReward = 0;
    L->perKillReward = 0;
    L->perObjectiveReward = 0;
  }
  SetText(gameplay_UI.levelFailedCoins, std::to_string(SaveData::Instance().Coins - before));
  SetText(gameplay_UI.levelFailedReason, FailReasonText(reason));
  const std::string n = std::to_string(currentLevel + 1);
  switch (GameManager::Instance().currentGameMode) {
    case GameMode::CAREER:
      LogEvent(
          (GameManager::Instance().isSpecialLevel ? "special_lvl_failed" : "career_lvl_failed") + n,
          "failed");
      break;
    case GameMode::GT_Stunt:
      LogEvent("gt_lvl_failed" + n, "failed");
      break;
    case GameMode::TIME_TRIAL:
      LogEvent("time_lvl_failed" + n, "failed");
      break;
    case GameMode::FREE:
      LogEvent("free_milestone_failed" + n, "failed");
      break;
    case GameMode::Offroad:
      LogEvent("offroad_lvl_failed" + n, "failed");
      break;
    default:
      break;
  }
  StartRoutine(FailureSequence(), "FailureSequence");
}

Routine Tovra_GameController::FailureSequence() {
  co_await Seconds(GameLooseDelay);
  if (soundProps.bgMusic) soundProps.bgMusic->Stop();
  MuteBicycle();
  if (soundProps.loseSFX) soundProps.loseSFX->Play();
  LogEvent("gameplay_" + std::to_string(currentLevel + 1) + "_failed", "completed");
  Show(gameplay_UI.levelFailPanel, true);
  SetText(gameplay_UI.totalCoins, std::to_string(SaveData::Instance().Coins));
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnFailed);
}

// Pays winReward a second time. A win of 350 was already paid at completion, so another 350 goes
// into the balance and the labels show 700.
void Tovra_GameController::DoubleYourCoins() {
  GameManager::Instance().showStats = false;
  PayCoins(winReward);
  const std::string doubled = std::to_string(2 * winReward);
  SetText(gameplay_UI.freeMode_levelCompleteCoins, doubled);
  SetText(gameplay_UI.levelCompleteCoins, doubled);
  SetText(gameplay_UI.gameCompleteCoins, doubled);
  SetText(gameplay_UI.totalCoins, std::to_string(SaveData::Instance().Coins));
  Tovra_SaveLoad::SaveProgress();
}

// Undoes what the failure did to the ride: the controls return, the bicycle is heard again and the
// fail panel closes. The coins paid by LevelFailed stay in the balance.
void Tovra_GameController::RevivePlayer() {
  Time::timeScale = 1;
  GameManager& gm = GameManager::Instance();
  gm.showStats = false;
  gm.isVideoAvailable = false;
  Show(gameplay_UI.cycleAllControls, true);
  if (RideRestart* restart = FindObjectOfType<RideRestart>()) restart->Request();
  if (Bicycle_code* bike = rideBike()) {
    // The failure muted them; a ride that goes on is heard again.
    for (auto* s : {&bike->pedalingSound, &bike->pedalingIdleSound, &bike->collisionSound})
      if (*s) (*s)->mute = false;
    bike->CycleSounds(true);
  }
  Show(gameplay_UI.levelFailPanel, false);
  GamePlaySettings();
}
