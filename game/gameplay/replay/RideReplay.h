#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/gameplay/replay/RideRecording.h"

class Tovra_GameController;
class RidePlayer;
class RideRecorder;

// Where rides meet recordings: every ride of the gameplay scene is
// recorded; a time-trial or career ride that beats its level's best run
// becomes that level's ghost; a script can ask for the next ride to be
// written to a file, or for a recording to be ridden again.
namespace RideReplay {

// Called by the controller once the scene is built, when the player
// dismisses the level's opening instruction, and at the finish.
void Attach(Tovra_GameController& controller);
void Played();
void Finished(Tovra_GameController& controller);

// The next ride is written to `path` when it finishes or its scene ends.
// The random numbers are seeded afresh, and the seed kept in the
// recording, so a replay draws the same ones.
void ArmRecording(const std::string& path);
// The next ride rides `ride` again instead of taking the player's input.
void ArmReplay(RideRecording ride);
void Disarm();
bool replayArmed();

// Loads the recording's scene with its session and seed and rides it from
// the same point of the frame clock it was recorded at (reloading a few
// frames later until it is); `frame` runs one frame.
bool BeginReplay(const RideRecording& ride, const std::function<void()>& frame, std::string& error);
// The replayed ride has run every recorded step (or there is none).
bool replayDone();
// True when every keyframe and the finish time matched; else what differed.
bool ReplayVerdict(std::string& message);
// A file name of a script: a relative one is under the data folder's replays/.
std::string ResolvePath(const std::string& file);

RideRecorder* recorder();
RidePlayer* player();

// The ghost file of a level under the data folder, and whether a ghost may
// ride along in the mode (time trial and career).
std::string GhostPath(int mode, int levelIndex);
bool ModeHasGhost(int mode);
// The level's best run; empty when there is none, it is damaged (logged), or
// it was recorded with another physics version (the player is told once).
std::optional<RideRecording> LoadGhost(int mode, int levelIndex, std::string* notice = nullptr);
// Keeps `ride` as the level's ghost when it finished faster than the stored one.
bool OfferGhost(const RideRecording& ride);

}  // namespace RideReplay
