#pragma once

class ControlHub;
class RaceGameHooks;
class RaceManager;
class RaceScreen;

namespace content {

// The race's canvas: the riding buttons, the standings and the player's
// position, lap and clock, the count, the race-info line, and the pause,
// fail, finish, results and mode-unlock panels with their buttons.
RaceScreen* BuildRaceScreen(RaceManager* race, RaceGameHooks* hooks, ControlHub* hub);

}  // namespace content
