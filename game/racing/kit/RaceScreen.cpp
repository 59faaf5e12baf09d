/*
 * Turns the race manager's state and the racers' statistics into panels and text. Each frame
 * Update reduces the state to one number and refreshes the panels only when it changes, then runs
 * down the timed message and rewrites the live readouts. ShowFail refreshes the panels itself, and
 * the standings are built from the ranks already stored in the racers.
 */
#include "game/racing/kit/RaceScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/racing/kit/RaceManager.h"
#include "game/racing/kit/RaceRanking.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

namespace {

// Skips a missing widget and an unchanged string, so it can be called every frame.
void SetText(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

void Show(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

std::string RaceScreen::FormatTime(float seconds) {
  if (seconds < 0) seconds = 0;
  int whole = static_cast<int>(seconds);
  int hundredths = static_cast<int>(std::round((seconds - static_cast<float>(whole)) * 100));
  // Rounding can reach a full second: 59.996 gives 59 and 100, which the carry turns into 1:00.00
  // instead of 0:59.100.
  if (hundredths == 100) {
    ++whole;
    hundredths = 0;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d.%02d", whole / 60, whole % 60, hundredths);
  return buffer;
}

// A new message replaces the current one and its time. With seconds at 0 or below the timer in
// Update never runs, so the text stays until it is replaced or cleared.
void RaceScreen::ShowRaceInfo(const std::string& text, float seconds, Color color) {
  if (!raceInfoText) return;
  raceInfoText->text = text;
  raceInfoText->color = color;
  infoLeft_ = seconds;
}

void RaceScreen::ClearRaceInfo() {
  infoLeft_ = 0;
  SetText(raceInfoText, "");
}

// The flag must be set before the refresh, which reads it to swap the HUD and results for the fail
// panel.
void RaceScreen::ShowFail(const std::string& title, const std::string& message) {
  failing_ = true;
  SetText(failTitleText, title);
  SetText(failMessageText, message);
  RefreshPanels();
}

std::string RaceScreen::Standings() const {
  if (!manager) return "";
  // One slot per rank; a racer whose rank is still outside 1..n gets no line.
  std::vector<const RacerStatistics*> order(manager->racers().size(), nullptr);
  for (const Ref<RacerStatistics>& r : manager->racers())
    if (r && r->rank >= 1 && r->rank <= static_cast<int>(order.size()))
      order[r->rank - 1] = r.get();
  bool score = RaceRanking::RanksByScore(manager->raceType);
  std::string out;
  for (const RacerStatistics* r : order) {
    if (!r) continue;
    std::string line = std::to_string(r->rank) + ". " + r->racerName;
    // Tested first, so a racer with both flags set reads DNF, not out.
    if (r->didNotFinish)
      line += "  DNF";
    else if (r->knockedOut)
      line += "  out";
    else if (score)
      line += "  " + std::to_string(static_cast<int>(
                         RaceRanking::Score(*r, manager->raceType, manager->raceDistance())));
    else if (r->finished)
      line += "  " + FormatTime(r->finishTime);
    else if (manager->raceCompleted())
      line += "  riding";
    out += (out.empty() ? "" : "\n") + line;
  }
  return out;
}

void RaceScreen::RefreshPanels() {
  if (!manager) return;
  RaceState s = manager->state();
  RacerStatistics* player = manager->player();
  bool complete = s == RaceState::Complete;
  bool replaying = s == RaceState::Replay;
  bool finished = player && player->finished;
  Show(pausePanel, s == RaceState::Paused);
  Show(failPanel, failing_ && s != RaceState::Paused);
  Show(finishPanel, finished && !complete && !replaying && s != RaceState::Paused);
  Show(resultsPanel, complete && !failing_);
  Show(replayPanel, replaying);
  Show(hudPanel, !complete && !replaying && !failing_);
  if (complete) SetText(resultsText, Standings());
  // Runs last, so the hook sees the panels already switched.
  if (onRefreshPanels) onRefreshPanels();
}

void RaceScreen::Update() {
  if (!manager) return;
  RaceState s = manager->state();
  RacerStatistics* player = manager->player();
  // The state takes the multiples of 4 and the two flags the values below, so no two combinations
  // collide: Racing while failing is 1 * 4 + 2 = 6.
  int panels = static_cast<int>(s) * 4 + (failing_ ? 2 : 0) + (player && player->finished ? 1 : 0);
  if (panels != shownPanels_) {
    shownPanels_ = panels;
    RefreshPanels();
  }
  if (infoLeft_ > 0) {
    // Unscaled: a message stays readable while the race is paused.
    infoLeft_ -= Time::unscaledDeltaTime;
    if (infoLeft_ <= 0) ClearRaceInfo();
  }
  int count = manager->countdownValue();
  SetText(countdownText, count > 0 ? std::to_string(count) : "");
  if (!player) return;
  int racers = static_cast<int>(manager->racers().size());
  SetText(positionText, "POS " + std::to_string(player->rank) + "/" + std::to_string(racers));
  // Held at the last lap, so lap 4 of 3 still reads LAP 3/3.
  int lap = player->lap > manager->totalLaps ? manager->totalLaps : player->lap;
  SetText(lapText, "LAP " + std::to_string(lap) + "/" + std::to_string(manager->totalLaps));
  bool clock =
      manager->raceType == RaceType::TimeTrial || manager->raceType == RaceType::Checkpoints;
  float shown =
      clock ? player->timeLeft : (player->finished ? player->finishTime : manager->raceTime());
  SetText(timeText, (clock ? "LEFT " : "") + FormatTime(shown));
  // The list is rebuilt from all racers, so it is refreshed only every tenth frame.
  if (Time::frameCount % 10 == 0) {
    SetText(standingsText, Standings());
    // The others keep coming home behind the player.
    if (s == RaceState::Complete) SetText(resultsText, Standings());
  }
}
