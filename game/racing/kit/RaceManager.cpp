/*
 * Runs a race from the grid to the result. Start fills the grid, freezes the bicycles and starts
 * the countdown, which frees them and opens the clock. From then on a fixed step projects the
 * racers onto the racing line, turns their movement into progress, gates and laps, lets the rules
 * act and ranks the field. A racer's race ends by finishing, by being knocked out or by the finish
 * closing on them. Where a finish or knock-out hook is set, it takes over what follows; otherwise
 * the manager ends the race or hands the bicycle to the AI itself.
 */
#include "game/racing/kit/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "game/racing/kit/RaceAIDriver.h"
#include "game/racing/kit/RaceRanking.h"
#include "game/racing/kit/RaceReplay.h"
#include "game/racing/kit/RaceRescue.h"
#include "game/racing/kit/RaceRetirement.h"
#include "game/racing/kit/RaceRules.h"
#include "game/racing/kit/RaceScreen.h"
#include "game/racing/kit/RacerStatistics.h"

using namespace engine;

const char* RaceStateName(RaceState state) {
  switch (state) {
    case RaceState::StartingGrid:
      return "StartingGrid";
    case RaceState::Racing:
      return "Racing";
    case RaceState::Paused:
      return "Paused";
    case RaceState::Complete:
      return "Complete";
    case RaceState::KnockedOut:
      return "KnockedOut";
    case RaceState::Replay:
      return "Replay";
  }
  return "";
}

namespace {

constexpr float kGridFirstRow = 8;  // metres behind the lap line
constexpr float kGridRowGap = 6;
constexpr float kProjectWindow = 40;

}  // namespace

RaceManager::RaceManager() = default;
RaceManager::~RaceManager() = default;

// Makes the rules on first use and again whenever raceType has changed since. A rebuild drops
// whatever the old rules had stored, so do not keep the returned reference across a change of
// type.
const RaceRules& RaceManager::rules() const {
  if (!rules_ || rules_->type() != raceType) rules_ = RaceRules::For(raceType);
  return *rules_;
}

// Calls rules() for its side effect: rules_ then exists and matches raceType before it is handed
// out for changing.
RaceRules& RaceManager::rulesToRun() {
  std::as_const(*this).rules();
  return *rules_;
}

void RaceManager::Awake() {
  instance = this;
}

void RaceManager::OnDestroy() {
  // A newer manager may have taken the place already; only the current one may clear it.
  if (instance == this) instance = nullptr;
}

RaceAITuning RaceManager::Tuning() const {
  return RaceAITuning::For(aiDifficulty, customTuning);
}

RacerStatistics* RaceManager::player() const {
  for (const Ref<RacerStatistics>& r : racers_)
    if (r && r->isPlayer) return r.get();
  return nullptr;
}

int RaceManager::ActiveRacers() const {
  int n = 0;
  for (const Ref<RacerStatistics>& r : racers_)
    if (r && r->racing()) ++n;
  return n;
}

// Two racers to a row, even slots left and odd slots right. Slot 3 is in row 3 / 2 = 1, so it
// stands at -8 - 6 = -14 m; on a road 6 m wide it is 1.2 m right of the line, and from 8 m of
// width the offset stays at 1.6 m.
Vector3 RaceManager::GridPosition(int slot) const {
  float d = -kGridFirstRow - kGridRowGap * static_cast<float>(slot / 2);
  float side = (slot % 2 == 0 ? -1.0f : 1.0f) * Mathf::Min(roadWidth * 0.2f, 1.6f);
  return line.PointAt(d) + line.RightAt(d) * side;
}

Quaternion RaceManager::GridRotation(int slot) const {
  float d = -kGridFirstRow - kGridRowGap * static_cast<float>(slot / 2);
  return Quaternion::LookRotation(line.DirectionAt(d));
}

void RaceManager::Place(GameObject* bike, int slot) {
  if (!bike) return;
  Vector3 ground = GridPosition(slot);
  bike->transform()->SetPositionAndRotation(ground + Vector3(0, rideHeight_, 0),
                                            GridRotation(slot));
  if (auto* code = bike->GetComponent<Bicycle_code>()) {
    // Until the first gate is passed, a reset brings the bicycle back to its grid place.
    code->resetPos = bike->transform()->position();
    code->resetRotation = bike->transform()->rotation();
  }
}

void RaceManager::Start() {
  // Preferences load first because they may change the very values that are clamped and used
  // below.
  if (onLoadPreferences) onLoadPreferences(*this);
  totalRacers = Mathf::Clamp(totalRacers, 1, 8);
  totalLaps = Mathf::Max(totalLaps, 1);
  // Gate 0 is the lap line, and the code below counts on it: {120, 260} becomes {0, 120, 260}. A
  // lap resets a racer's checkpoint to this index.
  if (checkpoints.empty() || checkpoints.front() != 0) checkpoints.insert(checkpoints.begin(), 0);
  rules_ = RaceRules::For(raceType);
  SetUpRacers();
  // Hold goes through racers_, so it has to follow SetUpRacers.
  Hold(true);
  state_ = RaceState::StartingGrid;
  StartRoutine(Countdown(), "Countdown");
}

// Builds the field slot by slot. The ride height is measured before the loop, because Place both
// needs it and moves the player's bicycle away from where it was built.
void RaceManager::SetUpRacers() {
  racers_.clear();
  LayerMask::SetLayerName(racerLayer, "Racer");
  LayerMask::SetLayerName(outLayer, "OutOfRace");
  for (int layer : {racerLayer, outLayer, 2})  // 2: the riders' sensors
    Physics::IgnoreLayerCollision(outLayer, layer);
  // The bicycle's root stands this high over the ground it was built on.
  if (GameObject* bike = playerBicycle)
    rideHeight_ = bike->transform()->position().y -
                  line.PointAt(line.Project(bike->transform()->position())).y;
  int slots = totalRacers;
  for (int slot = 0; slot < slots; ++slot) {
    // The player starts from the back of the grid.
    bool isPlayer = slot == slots - 1;
    GameObject* bike = nullptr;
    if (isPlayer) {
      bike = playerBicycle;
    } else if (spawnOpponent) {
      bike = spawnOpponent(slot + 1, GridPosition(slot), GridRotation(slot));
    }
    // A slot without a bicycle stays empty and the others keep their places, so racers_ can be
    // shorter than totalRacers.
    if (!bike) continue;
    Place(bike, slot);
    auto* stats = bike->GetComponent<RacerStatistics>();
    if (!stats) stats = bike->AddComponent<RacerStatistics>();
    stats->isPlayer = isPlayer;
    if (isPlayer) {
      bike->tag = "Player";
      stats->racerName = playerName;
    } else {
      stats->racerName = "Racer " + std::to_string(slot + 1);
      if (onNameOpponent) onNameOpponent(*stats);
    }
    // Progress starts below zero: on a 400 m line slot 0 has progress -8 and along 392. The run up
    // to the lap line therefore adds nothing to the first lap's distance, though its time counts.
    float d = -kGridFirstRow - kGridRowGap * static_cast<float>(slot / 2);
    stats->progress = d;
    stats->along = line.Wrap(d);
    rules().BeginRacer(*this, *stats);
    if (auto* driver = bike->GetComponent<RaceAIDriver>()) {
      driver->manager = this;
      driver->stats = stats;
      driver->slot = slot;
      // Spreads the opponents up to 4% either side of the tuning's top speed: 26.5 km/h becomes
      // about 25.4 to 27.6.
      if (!isPlayer) driver->pace = Random::Range(0.96f, 1.04f);
    }
    if (auto* rescue = bike->GetComponent<RaceRescue>()) {
      rescue->manager = this;
      rescue->stats = stats;
    }
    RaceRetirement::MoveLayer(bike->transform(), 0, racerLayer);
    auto* retirement = bike->GetComponent<RaceRetirement>();
    if (!retirement) retirement = bike->AddComponent<RaceRetirement>();
    retirement->manager = this;
    retirement->stats = stats;
    racers_.push_back(stats);
  }
  // The rules begin once the whole field is listed, and ranking here gives the grid valid
  // standings before the first fixed step.
  rulesToRun().Begin(*this);
  Rank();
}

// Only sideways and forward movement is frozen, so a bicycle can still settle on its wheels.
// Letting go clears all the body's constraints, not just these two.
void RaceManager::Hold(bool hold) {
  for (const Ref<RacerStatistics>& r : racers_) {
    if (!r) continue;
    if (auto* body = r->GetComponent<Rigidbody>())
      body->SetConstraints(hold ? RigidbodyConstraints::FreezePositionX |
                                      RigidbodyConstraints::FreezePositionZ
                                : RigidbodyConstraints::None);
  }
}

// With countdownFrom at 3 the hook gets 3, 2 and 1 a second apart, then 0 for the start; with 0
// the race starts right after the grid wait.
Routine RaceManager::Countdown() {
  co_await Seconds(gridSeconds);
  for (int i = countdownFrom; i > 0; --i) {
    countdown_ = i;
    if (onCountdownStep) onCountdownStep(i);
    if (AudioSource* s = countdownSound) s->Play();
    co_await Seconds(1.0);
  }
  countdown_ = 0;
  Hold(false);
  // Opens FixedUpdate's clock and lets the AI drivers ride, so it comes after the bicycles are
  // freed.
  started_ = true;
  state_ = RaceState::Racing;
  if (onCountdownStep) onCountdownStep(0);
  if (AudioSource* s = goSound) s->Play();
  ShowRaceInfo("GO!", 1);
}

void RaceManager::Update() {
  if (unfocused_) {
    unfocused_ = false;
    // Returning here keeps a pause key pressed in the same frame from undoing the pause at once.
    if (state_ == RaceState::Racing && !raceCompleted_) return TogglePause();
  }
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P)) TogglePause();
}

void RaceManager::OnApplicationFocus(bool focused) {
  // Seen in the next frame, so a trip away that no frame saw is no pause.
  unfocused_ = !focused;
}

// Remembers the state it interrupts, so a pause after a knock-out goes back to KnockedOut and not
// to Racing. It changes only the state: FixedUpdate does not test for Paused, so stopping time is
// up to the onPauseChanged handler.
void RaceManager::TogglePause() {
  if (raceCompleted_ || state_ == RaceState::StartingGrid) return;
  if (state_ == RaceState::Paused) {
    state_ = beforePause_;
    if (onPauseChanged) onPauseChanged(false);
  } else {
    beforePause_ = state_;
    state_ = RaceState::Paused;
    if (onPauseChanged) onPauseChanged(true);
  }
}

void RaceManager::ShowRaceInfo(const std::string& text, float seconds) {
  if (showRaceInfo && raceScreen) raceScreen->ShowRaceInfo(text, seconds, Color::white());
}

void RaceManager::FixedUpdate() {
  if (!started_ || line.empty() || state_ == RaceState::Replay) return;
  float dt = Time::fixedDeltaTime;
  raceTime_ += dt;
  // The whole field moves before the rules step and the ranking, so racers are compared at the
  // same moment.
  for (const Ref<RacerStatistics>& r : racers_)
    if (r) Track(*r, dt);
  rulesToRun().Step(*this);
  Rank();
  if (closesAt_ >= 0) {
    RacerStatistics* p = player();
    // Shown once, to a player still riding, and only if the window is longer than the 10 s it
    // announces.
    if (!closingNoticeShown_ && closesAt_ - raceTime_ <= 10 && FinishWindow() > 10 && p &&
        p->racing()) {
      closingNoticeShown_ = true;
      ShowRaceInfo("The finish closes in 10 s", 2);
    }
    // Checked after tracking, so a racer who crosses the line in this very step still counts as a
    // finisher.
    if (raceTime_ >= closesAt_) CloseFinish();
  }
}

// A positive finishWindow wins; otherwise it is half the reference lap, such as 45 s for a 90 s
// lap, but not less than the minimum.
float RaceManager::FinishWindow() const {
  return finishWindow > 0 ? finishWindow : Mathf::Max(kMinFinishWindow, referenceLapTime * 0.5f);
}

float RaceManager::closesIn() const {
  return closesAt_ < 0 ? -1 : Mathf::Max(0.0f, closesAt_ - raceTime_);
}

// The winner has been home for the window: a racer who stopped riding, or
// is too far behind to matter, is out of the race and the race is over.
void RaceManager::CloseFinish() {
  // Cleared first, so the finish closes only once.
  closesAt_ = -1;
  std::vector<RacerStatistics*> left;
  for (const Ref<RacerStatistics>& r : racers_)
    if (r && r->racing()) left.push_back(r.get());
  // The one furthest behind is out first, so the standings keep their order.
  std::sort(left.begin(), left.end(),
            [](const RacerStatistics* a, const RacerStatistics* b) { return a->rank > b->rank; });
  for (RacerStatistics* r : left) {
    r->knockedOut = true;
    r->didNotFinish = true;
    r->knockOutOrder = ++knockOutCount_;
    r->finishTime = raceTime_;
  }
  // All of them are marked and ranked before any hook runs, so a hook sees the final standings and
  // not a half-closed field.
  Rank();
  if (!left.empty()) ShowRaceInfo("The finish is closed", 2);
  for (RacerStatistics* r : left) {
    if (auto* retirement = r->GetComponent<RaceRetirement>()) retirement->Begin();
    if (onKnockedOut) {
      onKnockedOut(*r);
      continue;
    }
    HandToAI(*r, true);
    if (r->isPlayer) EndRace(r->rank);
  }
}

// Turns a new position into progress. The projection starts from the racer's last place on the
// line, and the step is taken the short way round the loop: on a 400 m line, going from 398 to 2
// gives -396, which becomes +4.
void RaceManager::Track(RacerStatistics& r, float dt) {
  Vector3 p = r.transform()->position();
  float along = line.Project(p, r.along, kProjectWindow, &r.lateral);
  float delta = along - r.along;
  float half = line.length() * 0.5f;
  if (delta > half) delta -= line.length();
  if (delta < -half) delta += line.length();
  r.along = along;
  // Out of the race: where it stands still counts for its ride off the
  // line, but it has ridden its race.
  if (r.knockedOut) return;
  // Small steps count with their sign, so riding backwards loses progress.
  if (std::fabs(delta) < 25) {
    r.progress += delta;
  } else {
    // A jump this far is a restart or a fall across the infield, not riding:
    // measure again from the last checkpoint, never gaining distance by it.
    float cp =
        r.lastCheckpoint < static_cast<int>(checkpoints.size()) ? checkpoints[r.lastCheckpoint] : 0;
    // Measured the short way round as well: with the gate at 300 on a 400 m line, a racer at 290
    // gets Wrap(-10) = 390, which becomes -10.
    float offset = line.Wrap(along - cp);
    if (offset > half) offset -= line.length();
    r.progress = Mathf::Min(r.progress, CheckpointDistance(r) + offset);
  }
  // Gates, laps and the clock below are only for those still racing; a finisher riding on just
  // keeps its progress up to date.
  if (!r.racing()) return;

  rules().Ride(r, dt);
  Checkpoints(r);
  if (rules().clocked()) {
    r.timeLeft -= dt;
    // Asked again because Checkpoints may just have finished this racer; a finish in the same step
    // beats a clock that runs out.
    if (r.racing() && r.timeLeft <= 0) {
      r.timeLeft = 0;
      KnockOut(r);
    }
  }
}

// The race distance at the last gate passed: with two laps of 400 m done and that gate at 120, it
// is 920. An index beyond the list counts as the lap line.
float RaceManager::CheckpointDistance(const RacerStatistics& r) const {
  float c =
      r.lastCheckpoint < static_cast<int>(checkpoints.size()) ? checkpoints[r.lastCheckpoint] : 0;
  return line.length() * static_cast<float>(r.lapsCompleted) + c;
}

void RaceManager::Checkpoints(RacerStatistics& r) {
  int count = static_cast<int>(checkpoints.size());
  float lapBase = line.length() * static_cast<float>(r.lapsCompleted);
  // A loop, since one step can pass several gates. Only the next gate is tested, so checkpoints
  // must be in ascending order.
  while (r.checkpoint + 1 < count && r.progress >= lapBase + checkpoints[r.checkpoint + 1]) {
    r.checkpoint += 1;
    r.lastCheckpoint = r.checkpoint;
    // A fall or a restart puts the bicycle back here.
    if (auto* code = r.GetComponent<Bicycle_code>()) {
      float d = checkpoints[r.checkpoint] + 2;
      code->resetPos = line.PointAt(d) + Vector3(0, rideHeight_, 0);
      code->resetRotation = Quaternion::LookRotation(line.DirectionAt(d));
    }
    rules().Gate(*this, r);
  }
  // Gates and laps are both judged by progress, so gates that lie within the lap are passed before
  // it completes.
  if (r.progress >= lapBase + line.length()) CompleteLap(r);
}

void RaceManager::CompleteLap(RacerStatistics& r) {
  float lapTime = raceTime_ - r.lapStartTime;
  r.lapStartTime = raceTime_;
  r.lapsCompleted += 1;
  r.lapTimes.push_back(lapTime);
  r.lastLapTime = lapTime;
  // Zero or less means no lap has been timed yet, so the first one is taken as it is.
  if (r.bestLapTime <= 0 || lapTime < r.bestLapTime) r.bestLapTime = lapTime;
  r.checkpoint = 0;
  r.lastCheckpoint = 0;
  // The lap line counts as gate 0, reported after the counters have moved on to the new lap.
  rules().Gate(*this, r);
  if (onLapCompleted) onLapCompleted(r, lapTime);
  // The last lap ends here, so the lap number stays at 3 in a race of 3 laps, and LapDone is not
  // called for it.
  if (r.lapsCompleted >= totalLaps) {
    Finish(r);
    return;
  }
  r.lap = r.lapsCompleted + 1;
  rulesToRun().LapDone(*this, r);
}

void RaceManager::Finish(RacerStatistics& r) {
  if (!r.racing()) return;
  r.finished = true;
  r.finishOrder = ++finishCount_;
  r.finishTime = raceTime_;
  // Ranked before the hooks and EndRace, which pass the rank on.
  Rank();
  // A race on the clock ends for each racer by its clock; every other one
  // closes its finish a while after the winner.
  if (finishCount_ == 1 && !rules().clocked()) {
    closesAt_ = raceTime_ + FinishWindow();
    // Told to a player still out there, who may be the one it closes on.
    if (RacerStatistics* p = player(); p && p->racing())
      ShowRaceInfo(r.racerName + " is home: the finish closes in " +
                       std::to_string(static_cast<int>(std::lround(FinishWindow()))) + " s",
                   3);
  }
  // A set hook takes over entirely: ending the race and handing over the bicycle are then its job.
  if (onRacerFinished) {
    onRacerFinished(r);
    return;
  }
  if (r.isPlayer) EndRace(r.rank);
  HandToAI(r, continueAfterFinish);
}

void RaceManager::KnockOut(RacerStatistics& r) {
  if (!r.racing()) return;
  r.knockedOut = true;
  r.knockOutOrder = ++knockOutCount_;
  r.finishTime = raceTime_;
  Rank();
  // Starts the ride off the road; the AI driver then steers the bicycle to its stopping place,
  // which is why it is always switched on below.
  if (auto* retirement = r.GetComponent<RaceRetirement>()) retirement->Begin();
  if (onKnockedOut) {
    onKnockedOut(r);
    return;
  }
  // Unlike a closed finish, a knock-out does not call EndRace here, so the race goes on for the
  // others.
  if (r.isPlayer) state_ = RaceState::KnockedOut;
  HandToAI(r, true);
}

void RaceManager::Rank() {
  std::vector<RacerStatistics*> list;
  for (const Ref<RacerStatistics>& r : racers_)
    if (r) list.push_back(r.get());
  RaceRanking::Assign(list, rules(), raceDistance());
}

void RaceManager::EndRace(int playerRank) {
  // Several paths can lead here; only the first one counts.
  if (raceEnded_) return;
  raceEnded_ = true;
  // Set at once, not with the Complete state 1.5 s later, so the race cannot be paused in between.
  raceCompleted_ = true;
  if (RaceReplay* r = replay) r->StopRecording();
  if (onRaceEnding) onRaceEnding(playerRank);
  StartRoutine(EndOfRace(playerRank), "EndOfRace");
}

Routine RaceManager::EndOfRace(int rank) {
  co_await Seconds(1.5);
  state_ = RaceState::Complete;
  if (onRaceComplete) onRaceComplete(rank);
  // The replay starts after the completion hook has run.
  if (RaceReplay* r = replay; r && replayAfterFinish) r->StartReplay();
}

// Gives the bicycle to its AI driver, or with ride false leaves it without one. For the player,
// the input sources and the autopilot are switched off first, or they would compete with the
// driver for the same input record.
void RaceManager::HandToAI(RacerStatistics& r, bool ride) {
  GameObject* bike = r.gameObject();
  if (r.isPlayer) {
    for (auto* c : FindObjectsOfType<InputControls>(true))
      c->SetEnabled(false);
    for (auto* c : FindObjectsOfType<keyboardControls>(true))
      c->SetEnabled(false);
    for (auto* c : FindObjectsOfType<mobileControls>(true))
      c->SetEnabled(false);
    if (auto* pilot = bike->GetComponent<RideAutopilot>()) pilot->SetEnabled(false);
  }
  auto* driver = bike->GetComponent<RaceAIDriver>();
  if (driver) {
    driver->manager = this;
    driver->stats = &r;
    driver->SetEnabled(ride);
  }
  // Nobody writes the input from now on, so the last pedalling or steering must not stay in it.
  if (!ride)
    if (auto* code = bike->GetComponent<Bicycle_code>())
      if (ControlHub* hub = code->controlHub) hub->Clear();
}

// Puts the racer down 2 m plus `ahead` beyond the last gate. Does nothing without a bicycle, its
// input record or a line.
void RaceManager::Respawn(RacerStatistics& r, float ahead) {
  auto* code = r.GetComponent<Bicycle_code>();
  if (!code || !code->controlHub || line.empty()) return;
  float d = CheckpointDistance(r) + 2 + ahead;
  Vector3 ground = line.PointAt(d);
  code->resetPos = ground + Vector3(0, rideHeight_, 0);
  code->resetRotation = Quaternion::LookRotation(line.DirectionAt(d));
  code->controlHub->restartBike = true;
  r.respawns += 1;
  // Place and progress move along with the bicycle, so Track measures on from the new spot and
  // does not take the move for a jump.
  r.along = line.Wrap(d);
  r.progress = d;
}
