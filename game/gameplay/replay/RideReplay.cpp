/*
 * Decides what happens to a ride when its scene starts and when it ends. ArmRecording and
 * ArmReplay leave a request in the file's shared state, and Attach picks it up once the level is
 * built, adding either a RidePlayer or a RideRecorder to the controller's object. Finished then
 * closes that component, writes the recording, offers it as the level's ghost and works out the
 * medal. A request must therefore be armed before the scene runs Attach; BeginReplay does this
 * itself, loading the scene again until the ride starts at the recorded clock phase.
 */
#include "game/gameplay/replay/RideReplay.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/replay/RideGhost.h"
#include "game/gameplay/replay/RideMedals.h"
#include "game/gameplay/replay/RidePlayer.h"
#include "game/gameplay/replay/RideRecorder.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

// Requests waiting for a ride. Attach uses them up, so one request serves one ride; if both a path
// and a replay are set, the replay goes first and the path stays for a later ride.
std::optional<std::string> armedPath;
constexpr uint32_t kRecordingSeed = 1;
uint32_t armedSeed = 0;
std::optional<RideRecording> armedReplay;
Ref<RideRecorder> liveRecorder;
Ref<RidePlayer> livePlayer;

}  // namespace

namespace RideReplay {

void ArmRecording(const std::string& path) {
  armedPath = path;
  // One seed for every recording, so the same ride recorded twice is the
  // same file, whatever the run drew before it.
  armedSeed = kRecordingSeed;
  // Seeding here rather than in Attach makes the numbers drawn while the scene is built part of
  // the recorded sequence. BeginReplay seeds before its LoadScene for the same reason.
  Random::InitState(armedSeed);
}

std::string ResolvePath(const std::string& file) {
  std::filesystem::path p(file);
  // An absolute path goes back untouched and no folder is made for it; "a.ride" becomes
  // replays/a.ride under the data folder.
  if (p.is_absolute()) return file;
  std::filesystem::path folder =
      std::filesystem::path(Application::persistentDataPath()) / "replays";
  // With an error_code the call reports a failure instead of throwing. The code is not looked at,
  // and the path is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / p).string();
}

bool BeginReplay(const RideRecording& ride, const std::function<void()>& frame,
                 std::string& error) {
  const RideHeader& h = ride.header;
  if (!SceneManager::IsRegistered(h.scene)) {
    error = "the recording rides in scene '" + h.scene + "', which this game does not have";
    return false;
  }
  // Recorded steps reproduce the motion only if each covers the same time, so the ride is refused
  // before any session state is changed. The small tolerance allows for float rounding.
  if (std::fabs(h.fixedStep - Time::fixedDeltaTime) > 1e-6f) {
    error = "the recording was made with another physics step";
    return false;
  }
  // The frame clock runs through a few phases against the fixed steps; a
  // stunt's timing depends on which one the ride started in.
  constexpr int kPhases = 12;
  for (int attempt = 0; attempt < kPhases; ++attempt) {
    // A level that opens frozen on its instruction holds the clock still:
    // the next try starts a frame later, as from a running screen.
    if (attempt > 0 && Time::timeScale == 0) {
      Time::timeScale = 1;
      frame();
    }
    // Everything below is set again on each try: Attach has emptied armedReplay by then, and the
    // previous try may have drawn random numbers and moved the generator on.
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = static_cast<GameMode>(h.mode);
    gm.selectedLevel = h.levelIndex;
    gm.selectedPlayer = h.bicycle;
    gm.randomizeVehicleInFreeMode = false;  // the recorded bicycle, not a draw
    gm.currentSelectedEnvironment = static_cast<EnvironmentEnum>(h.environment);
    gm.selectedTexture = h.texture;
    Random::InitState(h.seed);
    ArmReplay(ride);
    SceneManager::LoadScene(h.scene);
    // This frame gives the new scene its chance to run Attach, which sets livePlayer. The phase
    // noted there is compared below within 0.001 of a step: 0.2504 passes for a recorded 0.25,
    // while 0.33 leads to another load.
    frame();
    RidePlayer* p = livePlayer.get();
    if (!p) {
      // No ride took the recording, so it is dropped here; left armed, it would take over the next
      // ride the player starts.
      armedReplay.reset();
      error = "scene '" + h.scene + "' started no ride to replay";
      return false;
    }
    // One frame later each time, so every phase comes round.
    if (std::fabs(p->startPhase() - h.startPhase) < 1e-3f) return true;
  }
  // After twelve tries the last loaded ride is kept and the call still succeeds. Whether the
  // different start mattered shows in ReplayVerdict.
  Log::Warning("replay: the ride starts at another point of the frame clock than recorded");
  return true;
}

// Counting a missing player as done lets a loop waiting on this end; ReplayVerdict then tells the
// two cases apart.
bool replayDone() {
  RidePlayer* p = livePlayer.get();
  return !p || p->done();
}

// Tests run from the most telling to the least: a differing keyframe is reported even if the ride
// also stopped early or finished at another time, since it shows where the two rides parted.
bool ReplayVerdict(std::string& message) {
  RidePlayer* p = livePlayer.get();
  if (!p) {
    message = "no replay is running";
    return false;
  }
  if (p->firstMismatch() >= 0) {
    message = "replay differs from the recording at keyframe " +
              std::to_string(p->firstMismatch()) + ": " + p->mismatchText();
    return false;
  }
  const RideHeader& h = p->recording().header;
  if (!p->done()) {
    message =
        "replay stopped at step " + std::to_string(p->step()) + " of " + std::to_string(h.steps);
    return false;
  }
  // A negative time means no finish. The first test catches a ride that finished on one side only,
  // such as -1 against 42.5; two unfinished rides with the same negative time match. Two real
  // times may differ by 0.0001 s.
  if ((h.finishTime >= 0) != (p->finishTime() >= 0) ||
      std::fabs(h.finishTime - p->finishTime()) > 1e-4f) {
    message = "replay finished in " + std::to_string(p->finishTime()) + " s, the recording in " +
              std::to_string(h.finishTime) + " s";
    return false;
  }
  message = "replay matches the recording: " + std::to_string(p->keyframesChecked()) + " keyframes";
  return true;
}

// Taking the recording by value gives BeginReplay a fresh copy to arm on every try, while Attach
// may move the stored one away.
void ArmReplay(RideRecording ride) {
  armedReplay = std::move(ride);
}

// Drops waiting requests only. A ride already attached keeps its player, or its recorder with the
// path to write to.
void Disarm() {
  armedPath.reset();
  armedReplay.reset();
}

bool replayArmed() {
  return armedReplay.has_value();
}

RideRecorder* recorder() {
  return liveRecorder.get();
}

RidePlayer* player() {
  return livePlayer.get();
}

bool ModeHasGhost(int mode) {
  return mode == static_cast<int>(GameMode::CAREER) ||
         mode == static_cast<int>(GameMode::TIME_TRIAL);
}

// Level indices count from 0 and file names from 1, so index 4 ends in "_5.ride".
std::string GhostPath(int mode, int levelIndex) {
  return Application::persistentDataPath() + "/ghosts/" +
         std::string(EnumName(static_cast<GameMode>(mode))) + "_" + std::to_string(levelIndex + 1) +
         ".ride";
}

std::optional<RideRecording> LoadGhost(int mode, int levelIndex, std::string* notice) {
  std::string path = GhostPath(mode, levelIndex);
  std::error_code ec;
  // A level without a ghost is the ordinary case, so it leaves without a log line, unlike a file
  // that fails to load.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string error;
  auto ride = RideRecording::Load(path, error);
  if (!ride) {
    Log::Warning("ghost: " + error);
    return std::nullopt;
  }
  if (ride->header.physicsVersion != kRidePhysicsVersion) {
    // Told once a run, not every time the level starts.
    static std::set<std::string> told;
    if (told.insert(path).second && notice)
      *notice = "Your ghost of this level was ridden on an older bicycle and is left out";
    return std::nullopt;
  }
  // The file name alone does not prove what is inside: a ghost copied over from another level or
  // mode, or one that never reached the finish, is left out.
  if (ride->header.mode != mode || ride->header.levelIndex != levelIndex || !ride->finished())
    return std::nullopt;
  return ride;
}

bool OfferGhost(const RideRecording& ride) {
  if (!ride.finished() || !ModeHasGhost(ride.header.mode)) return false;
  // A stored ghost that LoadGhost turns down, damaged or from another physics version, counts as
  // none and is overwritten. A tie keeps the old one: against 41.2 s, a new 41.2 is refused and
  // 41.1 is saved.
  if (auto best = LoadGhost(ride.header.mode, ride.header.levelIndex))
    if (best->header.finishTime <= ride.header.finishTime) return false;
  std::string path = GhostPath(ride.header.mode, ride.header.levelIndex);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  if (!ride.Save(path, error)) {
    Log::Error("ghost: cannot keep the best run: " + error);
    return false;
  }
  return true;
}

void Attach(Tovra_GameController& controller) {
  Bicycle_code* bike = controller.rideBike();
  // Leaving before the armed requests are touched keeps them waiting for a ride that has a
  // bicycle.
  if (!bike) return;
  GameObject* host = controller.gameObject();
  const GameManager& gm = GameManager::Instance();
  RideHeader header;
  header.scene = host->scene() ? host->scene()->name : std::string();
  header.mode = static_cast<int>(gm.currentGameMode);
  header.levelIndex = controller.currentLevel;
  header.bicycle = controller.currentPlayer;
  header.environment = static_cast<int>(gm.currentSelectedEnvironment);
  header.texture = gm.selectedTexture;
  header.fixedStep = Time::fixedDeltaTime;
  header.startPhase = Engine::HasCurrent() ? Engine::Current().fixedStepFraction() : 0;
  // The seed is noted only for a ride armed by ArmRecording, the case where the generator was set
  // to a known state.
  if (armedPath) header.seed = armedSeed;
  const GtStuntLevelList& gt = controller.gt_StuntLevel_Props;
  if (gm.currentGameMode == GameMode::GT_Stunt) {
    if (controller.currentLevel >= 0 && controller.currentLevel < static_cast<int>(gt.size()) &&
        gt[controller.currentLevel].gameLevel)
      header.levelName = gt[controller.currentLevel].gameLevel->name;
  } else if (const Gameplay_Level_Props* level = controller.normalLevel()) {
    if (level->gameLevel) header.levelName = level->gameLevel->name;
  }

  // This branch returns before a recorder is added, so a replayed ride is not recorded again and
  // cannot become a ghost.
  if (armedReplay) {
    RidePlayer* p = host->AddComponent<RidePlayer>();
    p->bike = bike;
    p->controlHub = bike->controlHub;
    p->Load(std::move(*armedReplay), header.startPhase);
    // Moving the recording out leaves the optional still holding a value, so without this reset
    // the next Attach would replay an emptied recording.
    armedReplay.reset();
    // The recording drives; an autopilot left on would flip twice.
    if (auto* pilot = bike->GetComponent<RideAutopilot>()) pilot->SetEnabled(false);
    livePlayer = p;
    return;
  }
  RideRecorder* r = host->AddComponent<RideRecorder>();
  r->bike = bike;
  r->controlHub = bike->controlHub;
  r->autopilot = bike->GetComponent<RideAutopilot>();
  r->recording().header = header;
  liveRecorder = r;
  if (armedPath) {
    r->writeTo = *armedPath;
    armedPath.reset();
  }
  // A special event shares the career's mode and numbers, not its tracks:
  // it neither meets a career level's ghost nor leaves one.
  if (ModeHasGhost(header.mode) && !gm.isSpecialLevel) {
    std::string notice;
    auto ghost = LoadGhost(header.mode, header.levelIndex, &notice);
    if (!notice.empty()) Log::Info("ghost: " + notice);
    // The component is added for a notice alone too, because Setup is what receives the text for
    // the player.
    if (ghost || !notice.empty()) {
      RideGhost* g = host->AddComponent<RideGhost>();
      g->recorder = r;
      g->Setup(*bike, std::move(ghost), notice);
    }
  }
}

void Played() {
  if (RideRecorder* r = liveRecorder.get()) r->Played();
}

// Returns 0 when there is no time to measure against, which Finished takes as no medal. GT_Stunt
// reads its own level list, with the index checked; the other three modes share normalLevel().
float ReferenceTime(const Tovra_GameController& c) {
  const GameMode mode = GameManager::Instance().currentGameMode;
  if (mode != GameMode::CAREER && mode != GameMode::TIME_TRIAL && mode != GameMode::GT_Stunt &&
      mode != GameMode::Offroad)
    return 0;
  if (mode == GameMode::GT_Stunt) {
    const auto& gt = c.gt_StuntLevel_Props;
    return c.currentLevel >= 0 && c.currentLevel < static_cast<int>(gt.size())
               ? gt[c.currentLevel].referenceTime
               : 0;
  }
  const Gameplay_Level_Props* level = c.normalLevel();
  return level ? level->referenceTime : 0;
}

// Finish must come before the time is read and before Write, so the file and the ghost carry the
// final header. With a replay instead of a recorder, the time comes from the player and no ghost
// is offered.
void Finished(Tovra_GameController& controller) {
  const bool special = GameManager::Instance().isSpecialLevel;
  float seconds = -1;
  if (RidePlayer* p = livePlayer.get()) {
    p->Finish();
    seconds = p->finishTime();
  }
  if (RideRecorder* r = liveRecorder.get()) {
    r->Finish();
    seconds = r->recording().header.finishTime;
    r->Write();
    if (!special) OfferGhost(r->recording());
  }
  float reference = ReferenceTime(controller);
  if (seconds < 0 || reference <= 0) return;
  // An event's medal is shown on its panel; the grid's medals are the career's.
  if (!special)
    RideMedals::Award(static_cast<int>(GameManager::Instance().currentGameMode),
                      controller.currentLevel, RideMedals::MedalFor(seconds, reference));
  if (GameObject* panel = controller.gameplay_UI.levelCompletePanel.get())
    for (Text* t : panel->GetComponentsInChildren<Text>(true))
      if (t->gameObject()->name == "levelCompleteMedal")
        t->text = RideMedals::PanelText(seconds, reference);
}

}  // namespace RideReplay
