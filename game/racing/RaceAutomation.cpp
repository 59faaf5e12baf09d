// The runner's "race FIELD VALUE" command: the race choices a track card
// writes into the session state (selectedLevel, totalRacers, lapCount,
// raceType, aiDifficulty, levelreward, currentGameMode), so a script can
// start "RacingGamplay" as a card would.
#include "game/racing/RaceAutomation.h"

#include <charconv>
#include <string>
#include <vector>

#include "game/state/GameManager.h"

namespace {

bool ParseInt(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool RaceCommand(const std::vector<std::string>& args, std::string& error) {
  const char* usage =
      "expected race FIELD NUMBER with FIELD one of selectedLevel, totalRacers, lapCount, "
      "raceType, aiDifficulty, levelreward, currentGameMode";
  int v = 0;
  if (args.size() != 2 || !ParseInt(args[1], v)) {
    error = usage;
    return false;
  }
  GameManager& g = GameManager::Instance();
  const std::string& f = args[0];
  auto inRange = [&](int lo, int hi) {
    if (v >= lo && v <= hi) return true;
    error = f + " takes " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  };
  if (f == "selectedLevel") {
    g.selectedLevel = v;
  } else if (f == "totalRacers") {
    if (!inRange(0, 7)) return false;
    g.totalRacers = v;
  } else if (f == "lapCount") {
    if (!inRange(1, 20)) return false;
    g.lapCount = v;
  } else if (f == "raceType") {
    if (!inRange(0, 6)) return false;
    g.raceType = static_cast<RaceType>(v);
  } else if (f == "aiDifficulty") {
    if (!inRange(0, 3)) return false;
    g.aiDifficulty = static_cast<AIDifficulty>(v);
  } else if (f == "levelreward") {
    g.levelreward = v;
  } else if (f == "currentGameMode") {
    if (!inRange(0, 6)) return false;
    g.currentGameMode = static_cast<GameMode>(v);
  } else {
    error = usage;
    return false;
  }
  return true;
}
